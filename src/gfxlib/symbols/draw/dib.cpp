// Between virtual bitmaps and packed DIBs.
#include "gfxlib/symbols/draw/dib.h"

#include "platform/base/bytes.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/guards.h"
#include "qor/qorlib/symbol_drawing.h"
#include "qor/qorvm.h"

#include <algorithm>

using namespace platform;

using namespace qor;

namespace gfx {
namespace {

// Turns packed DIBs into virtual bitmaps and lines of virtual bitmaps back into packed DIBs.
// VbmFromDib copies plain 1, 4, 8 and 24 bit data line by line; runs and other formats are first
// converted, and the result goes through the same function again. DibFromVbm builds the header,
// colour table and rows in one buffer, in that order. Both sides swap red and blue at 24 bits,
// since the two formats store them the other way round.
constexpr std::size_t kInfoHeaderSize = 40, kQuadSize = 4;
constexpr int kTrueColorBits = 24, kMostIndexBits = 8;
constexpr unsigned kLargestColorTable = 4096;
constexpr DWORD kBitFields = 3;
constexpr std::size_t kMasksSize = 3 * sizeof(DWORD);

// Rows are padded to whole 32-bit units: 5 pixels of 24 bits are 120 bits, which round up to 128,
// so 16 bytes.
constexpr std::size_t DibRowBytes(std::size_t width, int bits) {
    return (width * bits + 31) / 32 * 4;
}

// The swap is its own inverse, so it serves both directions. It stops at the shorter of the width
// and the row, and leaves padding alone.
void ExchangeRedAndBlue(std::span<BYTE> row, int width) {
    for (std::size_t at = 0; at < 3 * std::size_t(width) && at + 2 < row.size(); at += 3)
        std::swap(row[at], row[at + 2]);
}

std::vector<COLORREF> ColorsOfDib(ByteView dib, const DibLayout& layout) {
    std::vector<COLORREF> colors;
    // Above 8 bits the loop ends before the shift, and the table stays empty. A header that claims
    // 300 colours at 4 bits yields 16.
    for (int index = 0; layout.bitCount <= kMostIndexBits && index < std::min(layout.colorCount, 1 << layout.bitCount);
         ++index) {
        const ByteView entry = dib.subspan(layout.colorTableOffset + index * layout.colorEntrySize);
        colors.push_back(RGB(entry[2], entry[1], entry[0]));
    }
    return colors;
}

/// How long a DIB is by its own header.
std::size_t StatedSize(const BYTE* dib) {
    ByteReader header({dib, kInfoHeaderSize});
    // The height is negative for a top-down DIB. It is widened before abs, because the lowest
    // 32-bit value has no positive counterpart in 32 bits.
    const std::size_t headerSize = header.U32(), width = header.U32(), height = std::abs(std::int64_t(header.I32()));
    header.U16();
    const int bits = header.U16();
    const DWORD compression = header.U32();
    header.Take(3 * sizeof(DWORD));
    const std::size_t used = header.U32(), colors = used ? used : bits <= kMostIndexBits ? 1 << bits : 0;
    // The three masks are a block of their own only behind a 40-byte header; longer headers hold
    // them inside.
    const std::size_t masks = compression == kBitFields && headerSize == kInfoHeaderSize ? kMasksSize : 0;
    return headerSize + masks + colors * kQuadSize + DibRowBytes(width, bits) * height;
}

} // namespace

std::vector<COLORREF> ColorTableOf(HVBM bitmap) {
    const unsigned count = VBMGETBITMAPCAPS(bitmap, VBM_COLORS);
    // A count above the limit is taken as direct colour and gives an empty table.
    std::vector<COLORREF> colors(count <= kLargestColorTable ? count : 0);
    colors.resize(VBMGETCOLORTABLE(bitmap, 0, colors.size(), colors.data()));
    return colors;
}

bool StretchVbm(HVBM source, const RECT& from, HVBM target, const RECT& to) {
    return VBMSTRETCHBLT(source, target, {}, {}, Narrow(from), Narrow(to), SRCCOPY, 0, nullptr, nullptr, nullptr,
                         nullptr);
}

HVBM VbmFromDib(ByteView dib, SIZE size) {
    const auto layout = ReadDibLayout(dib);
    if (!layout) return 0;
    if (layout->bitCount <= kMostIndexBits && layout->compression != 0) {
        const Bytes plain = ExpandDibRuns(dib);
        return plain.empty() ? 0 : VbmFromDib(plain, size);
    }
    if (layout->compression != 0 || (layout->bitCount != kTrueColorBits && layout->bitCount > kMostIndexBits)) {
        const Bytes plain = GetDIBits(OwnedBitmap(CreateDIBitmap(dib)), kTrueColorBits);
        return plain.empty() ? 0 : VbmFromDib(plain, size);
    }
    OwnedVbm bitmap(VBMCREATE(size.cx, size.cy, 1, BYTE(layout->bitCount), VM_MOVEABLE));
    const std::vector<COLORREF> colors = ColorsOfDib(dib, *layout);
    VBMSETCOLORTABLE(bitmap, 0, colors.size(), colors.data());
    Bytes line(VBMGETBITMAPCAPS(bitmap, VBM_LINEBYTES));
    for (int up = 0; bitmap && up < std::min(size.cy, layout->height); ++up) {
        const std::size_t row = layout->topDown ? layout->height - 1 - up : up;
        const ByteView bits =
            dib.subspan(layout->bitsOffset + row * layout->rowBytes, std::min(layout->rowBytes, line.size()));
        std::copy_n(bits.data(), bits.size(), line.data());
        if (layout->bitCount == kTrueColorBits) ExchangeRedAndBlue(line, size.cx);
        VBMSETBANDBYTES(bitmap, size.cy - 1 - up, 1, line.data(), line.size());
    }
    return bitmap.Release();
}

Bytes DibFromVbm(HVBM bitmap, int firstLine, int lines, std::span<const COLORREF> colors) {
    const int width = int(VBMGETBITMAPCAPS(bitmap, VBM_WIDTH)), bits = int(VBMGETBITMAPCAPS(bitmap, VBM_BITSPIXEL));
    Bytes dib;
    ByteWriter out(dib);
    out.U32(kInfoHeaderSize).I32(width).I32(lines).U16(1).U16(bits);
    // The fields written so far take 16 bytes; growing to 40 zeroes the rest. Zero for the colours
    // used means a full table, so 4 bits need 16 entries in `colors`.
    dib.resize(kInfoHeaderSize);
    for (const COLORREF color : colors) out.U8(GetBValue(color)).U8(GetGValue(color)).U8(GetRValue(color)).U8(0);
    Bytes row(DibRowBytes(width, bits));
    // A positive height means bottom-up, so the last line goes first: 7, 6, 5, 4 for four lines
    // from 4.
    for (int line = firstLine + lines - 1; line >= firstLine; --line) {
        VBMGETBANDBYTES(bitmap, line, 1, row.data(), row.size());
        if (bits == kTrueColorBits) ExchangeRedAndBlue(row, width);
        out.Append(row);
    }
    return dib;
}

} // namespace gfx

using namespace gfx;

HVBM CREATEVBMFROMDIB(const void* packedDib, int width, int height) {
    const auto* dib = static_cast<const BYTE*>(packedDib);
    // The length is not passed in, so the memory must reach as far as the header states.
    if (!dib || LoadLittleEndian<DWORD>({dib, sizeof(DWORD)}, 0) < kInfoHeaderSize) return 0;
    return Guarded([&] { return VbmFromDib({dib, StatedSize(dib)}, {width, height}); });
}
