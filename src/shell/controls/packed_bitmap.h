// A bitmap as plain bytes: how icon grids cache pictures and palette files store them.
#pragma once

#include "files/streams/stream.h"
#include "platform/base/types.h"
#include "platform/graphics/bitmap.h"

#include <optional>

namespace luma {

using platform::BITMAP, platform::Bytes, platform::HBITMAP;

struct PackedBitmap {
    BITMAP header;
    Bytes bits;
};

std::optional<PackedBitmap> MakePackedBitmap(HBITMAP bitmap);
[[nodiscard]] HBITMAP CreateBitmapFromPacked(const PackedBitmap& packed);

/// The stored form: a header of 14 bytes, then the bits.
Bytes EncodePackedBitmap(const PackedBitmap& packed);
[[nodiscard]] bool WritePackedBitmap(StreamHandle stream, const PackedBitmap& packed);
/// Nothing when the header is unsound or the stream ends early.
std::optional<PackedBitmap> ReadPackedBitmap(StreamHandle stream);

} // namespace luma
