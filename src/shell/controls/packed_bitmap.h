// A bitmap as plain bytes: how icon grids cache pictures and palette files store them.
#pragma once

#include "platform/graphics/bitmap.h"
#include "shell/util/base.h"

#include <optional>

namespace luma {

struct PackedBitmap {
    BITMAP header;
    Bytes bits;
};

std::optional<PackedBitmap> MakePackedBitmap(HBITMAP bitmap);
[[nodiscard]] HBITMAP CreateBitmapFromPacked(const PackedBitmap& packed);

inline constexpr std::size_t kPackedBitmapHeaderSize = 14;
/// The stored form: the header, then the bits.
Bytes EncodePackedBitmap(const PackedBitmap& packed);
/// Nothing for a header that is cut short or unsound.
std::optional<BITMAP> DecodePackedBitmapHeader(ByteView header);
std::uint64_t PackedBitsSize(const BITMAP& header);

} // namespace luma
