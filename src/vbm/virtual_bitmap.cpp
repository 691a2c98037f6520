// Formats, bands and the pixel operations.
#include "vbm/virtual_bitmap.h"

#include "platform/base/handle_table.h"

using namespace platform;

using namespace qor;

namespace vbm {
namespace {

// Stores pixels in the layout of old devices: planes side by side within a line, lines padded to
// 16-bit words and gathered into bands. Creation looks up the format, sizes the bands and supplies
// default colours; the bitmap can then be handed to a table that gives out handles. Reading and
// writing deal in raw values, and separate conversions turn these into colours and back through
// the table or the device's channel order. The byte count kept beside the table limits what may be
// created next.
constexpr int kBandBytes = 32768;
/// What the bitmaps that clients hold may take together, as a machine's memory once bounded them: a few bytes of a
/// file may claim a bitmap of gigabytes, and a file may claim many.
constexpr std::int64_t kHeldBytesBudget = std::int64_t(128) << 20;
// Takes a grey class to its own-table class: 0x0300 becomes 0x0030.
constexpr int kOwnTableShift = 4;

struct Format {
    int key;
    int colors; ///< 0 for direct colour.
    FormatClass formatClass;
};

constexpr Format kFormats[] = {
    {FormatKey(1, 1), 2, FormatClass::Mono},      {FormatKey(1, 2), 4, FormatClass::Grey4},
    {FormatKey(2, 1), 4, FormatClass::Grey4},     {FormatKey(1, 4), 16, FormatClass::Grey16},
    {FormatKey(4, 1), 16, FormatClass::Grey16},   {FormatKey(1, 8), 256, FormatClass::Grey256},
    {FormatKey(8, 1), 256, FormatClass::Grey256}, {FormatKey(3, 1), 8, FormatClass::Planes8},
    {FormatKey(1, 16), 0, FormatClass::Direct16}, {FormatKey(1, 24), 0, FormatClass::Direct24},
    {FormatKey(1, 32), 0, FormatClass::Direct24}, {FormatKey(3, 8), 0, FormatClass::Direct24},
};

// Greys are spread evenly from black to white: four colours give 0, 85, 170 and 255. With three
// planes, bits 0, 1 and 2 switch red, green and blue, so index 5 is magenta. Direct formats get an
// empty table, which other code takes as the sign of direct colour.
std::vector<COLORREF> DefaultColors(const Format& format) {
    std::vector<COLORREF> colors;
    for (int i = 0; i < format.colors; ++i) {
        const int grey = 255 * i / (format.colors - 1);
        colors.push_back(format.formatClass == FormatClass::Planes8
                             ? RGB(255 * (i & 1), 255 * (i >> 1 & 1), 255 * (i >> 2))
                             : RGB(grey, grey, grey));
    }
    return colors;
}

/// Moves the three colour bytes from COLORREF order to the device's, or back. The top byte stays.
DWORD Reordered(DWORD value, ColorOrder order, bool toDevice) {
    if (order == ColorOrder::Rgb) return value;
    DWORD result = value & 0xFF000000;
    for (int byte = 0; byte < 3; ++byte) {
        // Halving the flags 1, 2 and 4 gives the byte positions 0, 1 and 2. For Bgr, byte 0 has
        // flag 4 and so takes byte 2: 0x112233 becomes 0x332211.
        const int channel = (int(order) >> (4 * byte) & 0xF) / 2;
        const int from = toDevice ? channel : byte, to = toDevice ? byte : channel;
        result |= DWORD(BYTE(value >> (8 * from))) << (8 * to);
    }
    return result;
}

using BitmapHandle = Handle<struct VirtualBitmapTag>;

HandleTable<BitmapHandle, VirtualBitmap>& Bitmaps() {
    static HandleTable<BitmapHandle, VirtualBitmap> bitmaps;
    return bitmaps;
}

/// The bytes of the bitmaps in the table.
std::int64_t gHeldBytes = 0;

} // namespace

int NearestIndex(std::span<const COLORREF> table, COLORREF color) {
    int nearest = 0, best = INT32_MAX;
    for (int index = 0; index < int(table.size()) && best != 0; ++index) {
        const int red = GetRValue(table[index]) - GetRValue(color), green = GetGValue(table[index]) - GetGValue(color),
                  blue = GetBValue(table[index]) - GetBValue(color);
        const int distance = red * red + green * green + blue * blue;
        // Equality lets a later entry win a tie, while the loop stops at an exact match. Distances
        // 12, 3, 3 give index 2, but 3, 0, 0 give 1. An empty table gives 0.
        if (distance <= best) {
            best = distance;
            nearest = index;
        }
    }
    return nearest;
}

std::unique_ptr<VirtualBitmap> VirtualBitmap::Create(int width, int height, int planes, int bits, WORD memFlags) {
    const Format* format = std::ranges::find(kFormats, FormatKey(planes, bits), &Format::key);
    if (format == std::end(kFormats) || width <= 0 || height <= 0 || width > INT16_MAX || height > INT16_MAX)
        return nullptr;
    // Each plane's line is rounded up to whole words: 17 pixels of one bit take 4 bytes.
    const int widthBytes = (bits * width + 15) / 16 * 2, lineBytes = planes * widthBytes;
    const int linesPerBand = std::clamp(kBandBytes / lineBytes, 1, height);
    const int bands = (height + linesPerBand - 1) / linesPerBand;
    // The last band is kept at full size. At 100 by 1000 with 8 bits, a band holds 327 lines, so 4
    // bands take 130800 bytes rather than 100000.
    const std::int64_t total = std::int64_t(bands) * linesPerBand * lineBytes;
    if (lineBytes > UINT16_MAX || total > kHeldBytesBudget - gHeldBytes) return nullptr;

    auto bitmap = std::make_unique<VirtualBitmap>();
    bitmap->def = {memFlags, Narrow(width), Narrow(height), WORD(widthBytes), BYTE(planes), BYTE(bits), DWORD(total)};
    bitmap->formatClass = format->formatClass;
    bitmap->nLinesPerBand = linesPerBand;
    bitmap->bandLocks.resize(bands);
    bitmap->rgbColorTable = DefaultColors(*format);
    bitmap->bytes.resize(total);
    return bitmap;
}

bool VirtualBitmap::HasGreyTable() const {
    return formatClass == FormatClass::Grey4 || formatClass == FormatClass::Grey16 ||
           formatClass == FormatClass::Grey256;
}

bool VirtualBitmap::HasOwnTable() const {
    return formatClass == FormatClass::Own4 || formatClass == FormatClass::Own16 || formatClass == FormatClass::Own256;
}

// The caller must see that the colours fit behind `first`. Even a partial store changes a grey
// class, and later stores leave the class as it is.
void VirtualBitmap::StoreColors(std::size_t first, std::span<const COLORREF> colors) {
    std::ranges::copy(colors, rgbColorTable.begin() + first);
    if (HasGreyTable()) formatClass = FormatClass(WORD(formatClass) >> kOwnTableShift);
}

// Pixels below 8 bits are packed from the high end of a byte: at 4 bits, x = 3 is the low nibble
// of byte 1. Larger ones are read low byte first. Plane 0 supplies the lowest bits of the result.
// The caller keeps x inside the line.
DWORD VirtualBitmap::ReadRaw(ByteView line, int x) const {
    const int bits = def.vbmBitsPixel, firstBit = x * bits;
    DWORD raw = 0;
    for (int plane = 0; plane < def.vbmPlanes; ++plane) {
        const BYTE* pixel = &line[plane * def.vbmWidthBytes + firstBit / 8];
        DWORD value = bits < 8 ? *pixel >> (8 - bits - firstBit % 8) & ((1 << bits) - 1) : 0;
        for (int byte = 0; byte < bits / 8; ++byte) value |= DWORD(pixel[byte]) << (8 * byte);
        raw |= value << (plane * bits);
    }
    return raw;
}

void VirtualBitmap::WriteRaw(std::span<BYTE> line, int x, DWORD raw) const {
    const int bits = def.vbmBitsPixel, firstBit = x * bits;
    for (int plane = 0; plane < def.vbmPlanes; ++plane) {
        BYTE* pixel = &line[plane * def.vbmWidthBytes + firstBit / 8];
        const DWORD value = raw >> (plane * bits);
        if (bits < 8) {
            // The mask protects the neighbours in the same byte and cuts off excess bits of the
            // value. At 2 bits, x = 1 gives shift 4 and mask 0x30.
            const int shift = 8 - bits - firstBit % 8, mask = ((1 << bits) - 1) << shift;
            *pixel = BYTE((*pixel & ~mask) | (value << shift & mask));
        }
        for (int byte = 0; byte < bits / 8; ++byte) pixel[byte] = BYTE(value >> (8 * byte));
    }
}

COLORREF VirtualBitmap::RawToColor(DWORD raw) const {
    if (IsMono()) return raw ? kWhite : kBlack;
    if (!rgbColorTable.empty()) return rgbColorTable[raw];
    // Five bits times 8 reach 248 at most, so white does not come back as 255. The fields are
    // still in device order until the reordering below.
    if (formatClass == FormatClass::Direct16)
        raw = RGB((raw & 0x1F) * 8, (raw >> 5 & 0x1F) * 8, (raw >> 10 & 0x1F) * 8);
    return Reordered(raw, colorOrder, false);
}

DWORD VirtualBitmap::ColorToRaw(COLORREF color) const {
    if (IsMono()) return color == kWhite;
    if (!rgbColorTable.empty()) {
        const auto found = std::ranges::find(rgbColorTable, color);
        // A colour missing from the table becomes index 0, which is why NearestRaw first picks a
        // colour that is in it.
        return found == rgbColorTable.end() ? 0 : DWORD(found - rgbColorTable.begin());
    }
    const DWORD raw = Reordered(color, colorOrder, true);
    if (formatClass != FormatClass::Direct16) return raw;
    return GetRValue(raw) / 8 | GetGValue(raw) / 8 << 5 | GetBValue(raw) / 8 << 10;
}

COLORREF VirtualBitmap::NearestColor(COLORREF color) const {
    if (IsMono()) return color == kWhite ? kWhite : kBlack;
    return rgbColorTable.empty() ? color : rgbColorTable[NearestIndex(rgbColorTable, color)];
}

VirtualBitmap* FindBitmap(HVBM handle) {
    return Bitmaps().Find(BitmapHandle(handle));
}

HVBM AddBitmap(std::unique_ptr<VirtualBitmap> bitmap) {
    if (!bitmap) return 0;
    // Taken before the move, which empties the pointer. The bytes count only once a handle exists,
    // and removal subtracts the current size, so a held bitmap must not be resized.
    const auto bytes = std::int64_t(bitmap->bytes.size());
    const HVBM handle = Bitmaps().Add(std::move(bitmap)).value;
    if (handle) gHeldBytes += bytes;
    return handle;
}

bool RemoveBitmap(HVBM handle) {
    const auto removed = Bitmaps().Remove(BitmapHandle(handle));
    if (removed) gHeldBytes -= std::int64_t(removed->bytes.size());
    return removed != nullptr;
}

bool CopyColorTable(VirtualBitmap& bitmap, std::span<const COLORREF> colors) {
    if (!bitmap.IsIndexed()) return true;
    // A shorter table replaces just the first entries and a longer one is ignored; both return
    // false.
    if (!colors.empty() && colors.size() <= bitmap.rgbColorTable.size()) bitmap.StoreColors(0, colors);
    return colors.size() == bitmap.rgbColorTable.size();
}

} // namespace vbm
