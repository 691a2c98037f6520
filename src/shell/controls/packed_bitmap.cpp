// A bitmap as plain bytes: how icon grids cache pictures and palette files store them.
#include "shell/controls/packed_bitmap.h"

#include "platform/base/bytes.h"

using namespace platform;

namespace luma {
namespace {

/// The type (0), these fields, and four bytes that are always 0.
constexpr std::size_t kHeaderSize = 14;

template <class Codec> void MapHeader(Codec& at, BITMAP& header) {
    at(2, header.bmWidth);
    at(4, header.bmHeight);
    at(6, header.bmWidthBytes);
    at.U8(8, header.bmPlanes);
    at.U8(9, header.bmBitsPixel);
}

bool IsSound(const BITMAP& header) {
    return header.bmWidth > 0 && header.bmHeight > 0 && header.bmPlanes > 0 && header.bmBitsPixel > 0 &&
           header.bmWidthBytes * 8 >= header.bmWidth * header.bmBitsPixel;
}

} // namespace

std::optional<PackedBitmap> MakePackedBitmap(HBITMAP bitmap) {
    const std::optional<BITMAP> header = GetObject(bitmap);
    if (!header) return std::nullopt;
    return PackedBitmap{*header, GetBitmapBits(bitmap)};
}

HBITMAP CreateBitmapFromPacked(const PackedBitmap& packed) {
    return CreateBitmapIndirect(packed.header, packed.bits);
}

Bytes EncodePackedBitmap(const PackedBitmap& packed) {
    Bytes bytes(kHeaderSize);
    RecordEncoder encoder(bytes);
    BITMAP header = packed.header;
    MapHeader(encoder, header);
    ByteWriter(bytes).Append(packed.bits);
    return bytes;
}

bool WritePackedBitmap(StreamHandle stream, const PackedBitmap& packed) {
    return StreamWrite(stream, EncodePackedBitmap(packed));
}

std::optional<PackedBitmap> ReadPackedBitmap(StreamHandle stream) {
    const std::optional<Bytes> stored = StreamReadBytes(stream, kHeaderSize);
    if (!stored) return std::nullopt;
    BITMAP header;
    RecordDecoder decoder(*stored);
    MapHeader(decoder, header);
    if (!IsSound(header)) return std::nullopt;
    auto bits = StreamReadBytes(stream, std::uint64_t(header.bmPlanes) * header.bmHeight * header.bmWidthBytes);
    if (!bits) return std::nullopt;
    return PackedBitmap{header, std::move(*bits)};
}

} // namespace luma
