// Packed device-independent bitmaps.
#include "render/metafile/dib.h"

#include "platform/base/bytes.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/metafile.h"

using namespace platform;

namespace luma {
namespace {

// Checks, measures, stores and draws packed bitmaps. ReadDibLayout stands before each use of a
// block and supplies the sizes and offsets that the rest works with. In a stream the block follows
// a file header, which is written in front of it and dropped again on reading.
constexpr WORD kBitmapSignature = 0x4D42; // "BM"

/// All zero for a block that is no sound bitmap.
DibLayout LayoutOf(ByteView dib) {
    return ReadDibLayout(dib).value_or(DibLayout{});
}

} // namespace

bool IsValidDib(ByteView dib) {
    return ReadDibLayout(dib).has_value();
}

int GetDibWidth(ByteView dib) {
    return LayoutOf(dib).width;
}

int GetDibHeight(ByteView dib) {
    return LayoutOf(dib).height;
}

bool WriteDibToStream(StreamHandle stream, ByteView dib) {
    const auto layout = ReadDibLayout(dib);
    if (!layout) return false;
    Bytes header;
    // The fields are the signature, the total size, a reserved zero and the distance from the
    // file's start to the pixels. With a bitsOffset of 40 that distance is 54.
    ByteWriter(header)
        .U16(kBitmapSignature)
        .U32(DWORD(kBitmapFileHeaderSize + dib.size()))
        .U32(0)
        .U32(DWORD(kBitmapFileHeaderSize + layout->bitsOffset));
    return StreamWrite(stream, header) && StreamWrite(stream, dib);
}

Bytes ReadDibFromStream(StreamHandle stream, size_t length) {
    // The length includes the file header; a smaller one would wrap round in the subtraction
    // below.
    if (length < kBitmapFileHeaderSize) return {};
    const auto header = StreamReadBytes(stream, kBitmapFileHeaderSize);
    if (!header || LoadLittleEndian<WORD>(*header, 0) != kBitmapSignature) return {};
    auto dib = StreamReadBytes(stream, length - kBitmapFileHeaderSize);
    return dib && IsValidDib(*dib) ? std::move(*dib) : Bytes{};
}

HPALETTE PaletteFromDib(ByteView dib) {
    const DibLayout layout = LayoutOf(dib);
    std::vector<PALETTEENTRY> entries;
    for (int i = 0; i < layout.colorCount; ++i) {
        const ByteView color = dib.subspan(layout.colorTableOffset + size_t(i) * layout.colorEntrySize);
        // The table stores blue, green, red, the reverse of a palette entry.
        entries.push_back({color[2], color[1], color[0]});
    }
    return entries.empty() ? HPALETTE{} : CreatePalette(entries);
}

bool DrawDib(HDC dc, ByteView dib, const RECT& target, bool withoutPalette) {
    const auto layout = ReadDibLayout(dib);
    if (!layout) return false;
    const OwnedPalette palette(withoutPalette ? HPALETTE{} : PaletteFromDib(dib));
    const HPALETTE previous = palette ? SelectPalette(dc, palette, true) : HPALETTE{};
    if (palette) RealizePalette(dc);

    SetStretchBltMode(dc, COLORONCOLOR);
    const bool drawn = StretchDIBits(dc, target.left, target.top, target.Width(), target.Height(), 0, 0, layout->width,
                                     layout->height, dib);
    // The palette must leave the DC before its owner deletes it.
    if (palette) SelectPalette(dc, previous, true);
    return drawn;
}

Bytes DibToMetafile(ByteView dib) {
    const auto layout = ReadDibLayout(dib);
    if (!layout) return {};
    const HDC dc = CreateMetaFile();
    SetWindowOrg(dc, 0, 0);
    SetWindowExt(dc, layout->width, layout->height);
    // The palette is left out, so the metafile records no palette selection.
    DrawDib(dc, dib, {0, 0, layout->width - 1, layout->height - 1}, true);
    return CloseMetaFileToBytes(dc);
}

} // namespace luma
