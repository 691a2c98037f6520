// The PCX plug-in: up to 8 bits of palette colour, packed or in planes, and three or four planes of direct colour.
#include "platform/base/bytes.h"
#include "platform/modules/image_plug_in.h"
#include "platform/system/files.h"

namespace platform {
namespace {

// Turns a PCX file into a DecodedImage of COLORREF pixels. DecodePcx reads the whole file, takes
// the header apart, expands the lines into one buffer and then looks up each pixel by itself.
// IsSound has to pass first: the later steps index buffers and palettes by header fields without
// checking them again. The plug-in is registered by the initialiser of gModule, and Entry hands
// DecodePcx to LoadVirtualBitmap.
constexpr std::size_t kHeaderSize = 128, kSmallPaletteOffset = 16, kSmallPaletteColors = 16, kLargePaletteColors = 256;
constexpr BYTE kSignature = 10, kLargePaletteMark = 12, kVersionWithoutPalette = 3;
constexpr BYTE kRunMark = 0xC0, kRunLength = 0x3F;

// COLORREF keeps red in the lowest byte, so 0xAA0000 is a blue and 0x0055AA has red 0xAA and green
// 0x55.
constexpr COLORREF kStandardColors[kSmallPaletteColors] = {
    0x000000, 0xAA0000, 0x00AA00, 0xAAAA00, 0x0000AA, 0xAA00AA, 0x0055AA, 0xAAAAAA,
    0x555555, 0xFF5555, 0x55FF55, 0xFFFF55, 0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF,
};

struct Header {
    BYTE signature = 0, version = 0, packed = 0, bitsPlane = 0, planes = 0;
    WORD left = 0, top = 0, right = 0, bottom = 0, pixelsPerInchX = 0, pixelsPerInchY = 0, planeBytes = 0;

    // Both edges belong to the image: left 0 and right 639 give 640. The subtraction is done in
    // int, so edges in the wrong order give zero or less instead of wrapping.
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    int BitsPixel() const { return bitsPlane * planes; }
    std::size_t LineBytes() const { return std::size_t(planes) * planeBytes; }
};

Header ReadHeader(ByteView file) {
    Header header;
    RecordDecoder at(file);
    at(0, header.signature);
    at(1, header.version);
    at(2, header.packed);
    at(3, header.bitsPlane);
    at(4, header.left);
    at(6, header.top);
    at(8, header.right);
    at(10, header.bottom);
    at(12, header.pixelsPerInchX);
    at(14, header.pixelsPerInchY);
    at(65, header.planes);
    at(66, header.planeBytes);
    return header;
}

bool IsSound(const Header& header) {
    const bool direct = header.bitsPlane == 8 && (header.planes == 3 || header.planes == 4);
    // The test for more than 0 bits comes first because it keeps a zero out of the division.
    // Several planes may add up to 4 bits at most, so a pixel's value stays below the 16 entries
    // of the small palette.
    const bool indexed =
        header.BitsPixel() > 0 && 8 % header.bitsPlane == 0 && (header.planes == 1 || header.BitsPixel() <= 4);
    // The last condition makes each plane's line long enough for the last pixel, which ReadValue
    // relies on.
    return header.signature == kSignature && (direct || indexed) &&
           IsUsableImageSize(header.Width(), header.Height()) &&
           header.planeBytes * 8 >= header.Width() * header.bitsPlane;
}

/// Nothing when the data ends early. Runs may cross from one line to the next.
std::optional<Bytes> Unpack(ByteView data, std::size_t size, bool packed) {
    ByteReader reader(data);
    Bytes bytes;
    while (bytes.size() < size && reader.Ok()) {
        const BYTE code = reader.U8();
        // In packed data 0xC5 0x07 gives five bytes of 7. A single byte from 0xC0 up therefore has
        // to be stored as a run of one. The last run may take the result past `size`.
        if (packed && code >= kRunMark)
            bytes.insert(bytes.end(), code & kRunLength, reader.U8());
        else
            bytes.push_back(code);
    }
    return reader.Ok() ? std::optional(std::move(bytes)) : std::nullopt;
}

std::vector<COLORREF> Triples(ByteView bytes) {
    std::vector<COLORREF> colors;
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) colors.push_back(RGB(bytes[i], bytes[i + 1], bytes[i + 2]));
    return colors;
}

/// Empty for direct colour.
std::vector<COLORREF> ReadPalette(const Header& header, ByteView file) {
    if (header.BitsPixel() > 8) return {};
    if (header.BitsPixel() == 1) return {kBlack, kWhite};
    if (header.BitsPixel() < 8) {
        if (header.version == kVersionWithoutPalette) return {std::begin(kStandardColors), std::end(kStandardColors)};
        // In range because DecodePcx refuses files shorter than the header.
        return Triples(file.subspan(kSmallPaletteOffset, 3 * kSmallPaletteColors));
    }
    constexpr std::size_t kSize = 3 * kLargePaletteColors;
    // The mark is the byte just before the last 768. The size test keeps it behind the header: in
    // the shortest file that passes, 897 bytes, it is at offset 128.
    if (file.size() > kHeaderSize + kSize && file[file.size() - kSize - 1] == kLargePaletteMark)
        return Triples(file.last(kSize));
    std::vector<COLORREF> greys;
    for (int grey = 0; grey < int(kLargePaletteColors); ++grey) greys.push_back(RGB(grey, grey, grey));
    return greys;
}

/// The first plane has the lowest bits, so direct colour comes out as a COLORREF.
DWORD ReadValue(const Header& header, ByteView line, int x) {
    const int bits = header.bitsPlane, firstBit = x * bits;
    DWORD value = 0;
    for (int plane = 0; plane < header.planes; ++plane) {
        const DWORD byte = line[plane * header.planeBytes + firstBit / 8];
        // The leftmost pixel has the highest bits. With 1 bit per plane, pixel 10 is in byte 1 and
        // is shifted down by 8 - 1 - 2 = 5; the bit from plane 2 then becomes bit 2 of the value.
        value |= (byte >> (8 - bits - firstBit % 8) & ((1U << bits) - 1)) << (plane * bits);
    }
    return value;
}

std::optional<DecodedImage> DecodePcx(const std::string& path) {
    const std::optional<Bytes> file = ReadFileContents(path);
    if (!file || file->size() < kHeaderSize) return std::nullopt;
    const Header header = ReadHeader(*file);
    if (!IsSound(header)) return std::nullopt;
    const auto lines =
        Unpack(ByteView(*file).subspan(kHeaderSize), header.LineBytes() * header.Height(), header.packed);
    if (!lines) return std::nullopt;

    DecodedImage image{header.Width(),
                       header.Height(),
                       {},
                       header.BitsPixel(),
                       double(header.pixelsPerInchX),
                       double(header.pixelsPerInchY)};
    const std::vector<COLORREF> palette = ReadPalette(header, *file);
    image.pixels.reserve(std::size_t(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const DWORD value = ReadValue(header, ByteView(*lines).subspan(y * header.LineBytes()), x);
            // An empty palette means direct colour, where the mask drops a fourth plane from the
            // top byte. Otherwise the palette has an entry for each value that the pixel's bits
            // can form.
            image.pixels.push_back(palette.empty() ? value & kWhite : palette[value]);
        }
    }
    return image;
}

WORD Entry(HDC, const char* path, const WORD*) {
    return LoadVirtualBitmap(path, DecodePcx);
}

[[maybe_unused]] const HMODULE gModule = RegisterImagePlugIn(kPcxPlugInName, Entry);

} // namespace
} // namespace platform
