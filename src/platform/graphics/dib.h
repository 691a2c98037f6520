// Inside the layer only: between packed DIBs and pixels.
#pragma once

#include "platform/graphics/object_data.h"

namespace platform {

std::optional<BitmapData> DecodeDib(ByteView dib);
/// `image` must be opaque; `bitCount` is 1, 4, 8 or 24.
Bytes EncodeDib(const QImage& image, int bitCount);
/// Any image as one that EncodeDib takes: laid on white paper.
QImage OnWhite(const QImage& image);

} // namespace platform
