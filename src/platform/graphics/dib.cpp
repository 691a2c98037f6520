// Reading and writing device-independent bitmaps.
#include "platform/graphics/dib.h"

#include "platform/base/bytes.h"
#include "platform/graphics/bitmap.h"

#include <unordered_map>

namespace platform {
namespace {

// Turns packed DIBs, which hold a header, a colour table and rows or runs in one block of bytes,
// into images and back. ReadDibLayout checks the header and works out the offsets; decoding then
// relies on that layout, though the end of run data has to be watched for on the way. WalkRuns
// feeds both DecodeRuns and ExpandDibRuns, so the two agree on which pixels the runs set.
// EncodeDib writes uncompressed, bottom-up DIBs, with a table from ColorIndex at 1, 4 and 8 bits.
constexpr DWORD kCoreHeaderSize = 12;
constexpr DWORD kInfoHeaderSize = 40;
constexpr DWORD kUncompressed = 0, kRunLength8 = 1, kRunLength4 = 2, kBitFields = 3;
constexpr std::size_t kMasksSize = 12;

// Rows are padded to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
// units, hence 16 bytes.
std::size_t RowBytes(int width, int bitCount) {
    return (std::size_t(width) * bitCount + 31) / 32 * 4;
}

bool IsRunLength(const DibLayout& layout) {
    return layout.compression == kRunLength8 || layout.compression == kRunLength4;
}

// The decoders count on this check: WalkRuns divides 8 by the bit count, and PackedIndex expects
// pixels that do not straddle bytes.
bool IsKnownFormat(int bitCount, DWORD compression) {
    switch (bitCount) {
    case 1:
    case 24: return compression == kUncompressed;
    case 4: return compression == kUncompressed || compression == kRunLength4;
    case 8: return compression == kUncompressed || compression == kRunLength8;
    case 16:
    case 32: return compression == kUncompressed || compression == kBitFields;
    default: return false;
    }
}

/// Always 256 colours, so that any index is safe.
std::vector<QRgb> ColorTable(ByteView dib, const DibLayout& layout) {
    std::vector<QRgb> colors(256, kOpaqueBlack);
    for (int i = 0; i < std::min(layout.colorCount, 256); ++i) {
        const ByteView entry = dib.subspan(layout.colorTableOffset + i * layout.colorEntrySize);
        colors[i] = qRgb(entry[2], entry[1], entry[0]);
    }
    return colors;
}

std::array<DWORD, 3> ChannelMasks(ByteView dib, const DibLayout& layout) {
    if (layout.compression == kBitFields) {
        // The masks follow the first 40 header bytes, and ReadDibLayout has made sure that they
        // lie within the data. Braces guarantee that the reads run from left to right: red, green,
        // blue.
        ByteReader masks(dib.subspan(kInfoHeaderSize));
        return {masks.U32(), masks.U32(), masks.U32()};
    }
    if (layout.bitCount == 16) return {0x7C00, 0x03E0, 0x001F};
    return {0xFF0000, 0x00FF00, 0x0000FF};
}

// Dividing by the mask scales to 0..255 wherever the mask lies, without a shift: 0x4000 under
// 0x7C00 gives 16384 * 255 / 31744 = 131. The product needs 64 bits, as a mask may reach the top
// of a DWORD.
int Channel(DWORD pixel, DWORD mask) {
    return mask == 0 ? 0 : int(std::uint64_t(pixel & mask) * 255 / mask);
}

// The leftmost pixel is in the highest bits. At 4 bits, x = 3 starts at bit 12, so byte 1 is
// shifted by 8 - 4 - 4 = 0 and its low half remains.
int PackedIndex(const BYTE* row, int x, int bitCount) {
    const int bit = x * bitCount;
    return row[bit / 8] >> (8 - bitCount - bit % 8) & ((1 << bitCount) - 1);
}

void DecodeRows(ByteView dib, const DibLayout& layout, QImage& image) {
    const std::vector<QRgb> colors = ColorTable(dib, layout);
    const auto masks = ChannelMasks(dib, layout);
    for (int y = 0; y < layout.height; ++y) {
        const ByteView row = dib.subspan(layout.bitsOffset + y * layout.rowBytes, layout.rowBytes);
        const BYTE* from = row.data();
        QRgb* to = Row(image, layout.topDown ? y : layout.height - 1 - y).data();
        for (int x = 0; x < layout.width; ++x) {
            if (layout.bitCount <= 8) {
                to[x] = colors[PackedIndex(from, x, layout.bitCount)];
            } else if (layout.bitCount == 24) {
                to[x] = qRgb(from[3 * x + 2], from[3 * x + 1], from[3 * x]);
            } else {
                const DWORD pixel =
                    layout.bitCount == 16 ? LoadLittleEndian<WORD>(row, 2 * x) : LoadLittleEndian<DWORD>(row, 4 * x);
                to[x] = qRgb(Channel(pixel, masks[0]), Channel(pixel, masks[1]), Channel(pixel, masks[2]));
            }
        }
    }
}

/// Hands each pixel that the runs set to `put`(x, y, index), with y counted from the bottom row.
template <class Put> void WalkRuns(ByteView dib, const DibLayout& layout, Put put) {
    enum Code { EndOfRow, EndOfBitmap, Skip };
    ByteReader reader(dib.subspan(layout.bitsOffset));
    int x = 0;
    int y = 0;
    // Pixels past the right edge are dropped; a run does not wrap to the next row.
    const auto next = [&](int index) {
        if (x < layout.width) put(x++, y, index);
    };
    // y is tested before each code, so a skip beyond the last row ends the walk and `put` gets no
    // row outside the image.
    while (y < layout.height) {
        const int count = reader.U8();
        const BYTE value = reader.U8();
        if (!reader.Ok() || (count == 0 && value == EndOfBitmap)) return;
        if (count > 0) {
            // At 4 bits the two halves of the byte take turns: count 3 with value 0x12 gives 1, 2,
            // 1. At 8 bits the whole byte repeats.
            for (int i = 0; i < count; ++i) next(PackedIndex(&value, i % (8 / layout.bitCount), layout.bitCount));
        } else if (value == EndOfRow) {
            x = 0;
            ++y;
        } else if (value == Skip) {
            x = std::min(x + reader.U8(), layout.width);
            y += reader.U8();
        } else {
            // Literals are padded to 16 bits: 5 pixels of 4 bits are 20 bits, which take 4 bytes.
            // If the data ends too early, none of them is put.
            const ByteView literal = reader.Take((value * layout.bitCount + 15) / 16 * 2);
            for (int i = 0; i < value && reader.Ok(); ++i) next(PackedIndex(literal.data(), i, layout.bitCount));
        }
    }
}

void DecodeRuns(ByteView dib, const DibLayout& layout, QImage& image) {
    const std::vector<QRgb> colors = ColorTable(dib, layout);
    image.fill(colors[0]);
    WalkRuns(dib, layout, [&](int x, int y, int index) { Row(image, layout.height - 1 - y)[x] = colors[index]; });
}

/// The table of a DIB that is being written: the image's commonest colours.
class ColorIndex {
public:
    ColorIndex(const QImage& image, int bitCount) {
        if (bitCount == 1) m_entries = {{0, 0, 0}, {255, 255, 255}};
        if (bitCount != 4 && bitCount != 8) return;
        std::unordered_map<QRgb, int> uses;
        for (int y = 0; y < image.height(); ++y)
            for (const QRgb pixel : Row(image, y)) ++uses[pixel];
        std::vector<std::pair<QRgb, int>> colors(uses.begin(), uses.end());
        // Commonest first. Equal counts go by colour value, since the order of a hash map is
        // unspecified and would otherwise show in the table.
        std::ranges::sort(colors, {}, [](const auto& color) { return std::pair(-color.second, color.first); });
        // Cuts the list, or pads it with black, to exactly 16 or 256 entries: the size
        // ReadDibLayout assumes when the header gives no count.
        colors.resize(std::size_t(1) << bitCount);
        for (const auto& [color, count] : colors)
            m_entries.push_back({BYTE(qRed(color)), BYTE(qGreen(color)), BYTE(qBlue(color))});
    }

    const std::vector<PALETTEENTRY>& Entries() const { return m_entries; }

    int Of(QRgb pixel) {
        const auto [known, isNew] = m_known.try_emplace(pixel);
        if (isNew) known->second = NearestEntry(m_entries, FromQRgb(pixel));
        return known->second;
    }

private:
    std::vector<PALETTEENTRY> m_entries;
    std::unordered_map<QRgb, int> m_known;
};

} // namespace

std::optional<DibLayout> ReadDibLayout(ByteView dib) {
    ByteReader reader(dib);
    const DWORD headerSize = reader.U32();
    const bool core = headerSize == kCoreHeaderSize;
    // A header has either exactly 12 bytes or at least 40 and must fit in the data, which keeps
    // the fixed-offset read below in bounds.
    if ((!core && headerSize < kInfoHeaderSize) || headerSize > dib.size()) return std::nullopt;

    DibLayout layout;
    layout.width = core ? reader.U16() : reader.I32();
    const int height = core ? reader.U16() : reader.I32();
    reader.U16(); // Planes.
    layout.bitCount = reader.U16();
    layout.compression = core ? kUncompressed : reader.U32();
    constexpr std::size_t kColorsUsedOffset = 32;
    const DWORD colorsUsed = core ? 0 : LoadLittleEndian<DWORD>(dib, kColorsUsedOffset);
    if (layout.width <= 0 || layout.width > INT16_MAX || height == 0 || height < -INT16_MAX || height > INT16_MAX ||
        !IsKnownFormat(layout.bitCount, layout.compression) || colorsUsed > UINT16_MAX)
        return std::nullopt;

    layout.height = std::abs(height);
    layout.topDown = height < 0;
    // With a 40-byte header the masks come after it and the table starts at 52; a header of, say,
    // 108 bytes already covers them.
    layout.colorTableOffset =
        std::max<std::size_t>(headerSize, layout.compression == kBitFields ? kInfoHeaderSize + kMasksSize : 0);
    // A count of 0 means a full table up to 8 bits and none above. At 8 bits with a 40-byte
    // header, the pixels then start at 40 + 256 * 4 = 1064.
    layout.colorCount = colorsUsed != 0 ? int(colorsUsed) : layout.bitCount <= 8 ? 1 << layout.bitCount : 0;
    layout.colorEntrySize = core ? 3 : 4;
    layout.bitsOffset = layout.colorTableOffset + std::size_t(layout.colorCount) * layout.colorEntrySize;
    layout.rowBytes = RowBytes(layout.width, layout.bitCount);
    // The length of run data is not known here, so only its start is tested; WalkRuns stops by
    // itself when the bytes run out.
    const std::size_t needed = layout.bitsOffset + (IsRunLength(layout) ? 0 : layout.rowBytes * layout.height);
    return needed <= dib.size() ? std::optional(layout) : std::nullopt;
}

// Uncompressed pixels are already backed by the bytes that ReadDibLayout demands, so they count as
// 0. A few bytes of runs can claim 32767 * 32767 pixels, so those count in full.
std::int64_t PixelsBeyondItsBytes(const DibLayout& layout) {
    return IsRunLength(layout) ? std::int64_t(layout.width) * layout.height : 0;
}

bool TakeDibPixels(ByteView dib, std::int64_t& pixelsLeft) {
    const auto layout = ReadDibLayout(dib);
    return !layout || TakeDibPixels(*layout, pixelsLeft);
}

// On failure the budget stays as it was: with 1000 left, 30 * 40 = 1200 pixels are refused and the
// 1000 remain.
bool TakeDibPixels(const DibLayout& layout, std::int64_t& pixelsLeft) {
    const std::int64_t pixels = PixelsBeyondItsBytes(layout);
    if (pixels > pixelsLeft) return false;
    pixelsLeft -= pixels;
    return true;
}

bool IsDecodableDib(ByteView dib) {
    const auto layout = ReadDibLayout(dib);
    return layout && IsDecodableDib(*layout);
}

bool IsDecodableDib(const DibLayout& layout) {
    return std::int64_t(layout.width) * layout.height <= kLargestDecodedPixels;
}

// Empty if the DIB is unreadable or too large, and a plain copy if it has no runs. A run
// compression can only come from a header of 40 bytes or more, so the fixed offsets written below
// exist.
Bytes ExpandDibRuns(ByteView dib) {
    const auto layout = ReadDibLayout(dib);
    if (!layout || !IsDecodableDib(*layout)) return {};
    if (!IsRunLength(*layout)) return Bytes(dib.begin(), dib.end());
    // Runs are read from the bottom row up, whatever the sign of the height.
    constexpr std::size_t kHeightOffset = 8, kCompressionOffset = 16, kImageSizeOffset = 20;
    Bytes plain(dib.begin(), dib.begin() + std::ptrdiff_t(layout->bitsOffset));
    StoreLittleEndian<std::int32_t>(plain, kHeightOffset, layout->height);
    StoreLittleEndian<DWORD>(plain, kCompressionOffset, kUncompressed);
    StoreLittleEndian<DWORD>(plain, kImageSizeOffset, DWORD(layout->rowBytes * layout->height));
    // The new bytes are zero, so skipped pixels get index 0, as in DecodeRuns.
    plain.resize(layout->bitsOffset + layout->rowBytes * layout->height);
    BYTE* const bits = &plain[layout->bitsOffset];
    const int bitCount = layout->bitCount;
    WalkRuns(dib, *layout, [&](int x, int y, int index) {
        const std::size_t bit = std::size_t(x) * bitCount;
        // Or-ing is enough because WalkRuns never moves back, so no pixel is put twice.
        bits[y * layout->rowBytes + bit / 8] |= BYTE(index << (8 - bitCount - bit % 8));
    });
    return plain;
}

std::optional<BitmapData> DecodeDib(ByteView dib) {
    const auto layout = ReadDibLayout(dib);
    if (!layout || !IsDecodableDib(*layout)) return std::nullopt;
    BitmapData bitmap{NewImage(layout->width, layout->height)};
    if (bitmap.image.isNull()) return std::nullopt;
    (IsRunLength(*layout) ? DecodeRuns : DecodeRows)(dib, *layout, bitmap.image);
    const std::vector<QRgb> colors = ColorTable(dib, *layout);
    // A one-bit DIB whose table holds other colours than black and white is not marked.
    bitmap.monochrome =
        layout->bitCount == 1 && colors[0] == BlackOrWhite(colors[0]) && colors[1] == BlackOrWhite(colors[1]);
    return bitmap;
}

Bytes EncodeDib(const QImage& image, int bitCount) {
    ColorIndex colors(image, bitCount);
    const std::size_t rowBytes = RowBytes(image.width(), bitCount);
    Bytes dib;
    ByteWriter writer(dib);
    writer.U32(kInfoHeaderSize).I32(image.width()).I32(image.height()).U16(1).U16(bitCount);
    writer.U32(kUncompressed).U32(DWORD(rowBytes * image.height())).U32(0).U32(0).U32(0).U32(0);
    for (const PALETTEENTRY& entry : colors.Entries()) writer.U8(entry.peBlue).U8(entry.peGreen).U8(entry.peRed).U8(0);

    const std::size_t bitsOffset = dib.size();
    dib.resize(bitsOffset + rowBytes * image.height());
    for (int y = 0; y < image.height(); ++y) {
        BYTE* to = &dib[bitsOffset + (image.height() - 1 - y) * rowBytes];
        int bit = 0;
        for (const QRgb pixel : Row(image, y)) {
            // At 24 bits the pointer itself advances; at fewer bits it stays at the start of the
            // row and `bit` finds the place.
            if (bitCount == 24)
                for (const int channel : {qBlue(pixel), qGreen(pixel), qRed(pixel)}) *to++ = BYTE(channel);
            else
                to[bit / 8] |= colors.Of(pixel) << (8 - bitCount - bit % 8);
            bit += bitCount;
        }
    }
    return dib;
}

QImage OnWhite(const QImage& image) {
    QImage opaque = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ConvertPixels(opaque, [](QRgb pixel) { return Over(pixel, kOpaqueWhite); });
    return opaque;
}

HBITMAP CreateDIBitmap(ByteView dib) {
    auto bitmap = DecodeDib(dib);
    return bitmap ? AddObject<HBITMAP>(std::move(*bitmap)) : HBITMAP{};
}

Bytes GetDIBits(HBITMAP bitmap, int bitCount) {
    const auto data = FindObject(bitmap);
    if (!data || (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24)) return {};
    return EncodeDib(LogicalPixels(*data), bitCount);
}

} // namespace platform
