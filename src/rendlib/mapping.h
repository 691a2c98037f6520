// Which part of a picture lands where on the device. What cannot be worked out leaves the mapping as it is.
#pragma once

#include "rendlib/art_image.h"
#include "rendlib/raster_image.h"

namespace rend {

using platform::HDC, platform::RECT, platform::WORD;

/// `mapType` is a QorMapType.
void SET_KVR_MAPPING(QorMapping& mapping, const ArtImage& image, const RECT& device, HDC dc, unsigned mapType, WORD p1,
                     WORD p2);
void SET_VBM_MAPPING(QorMapping& mapping, const RasterImage& image, const RECT& device, HDC dc, unsigned mapType,
                     WORD p1, WORD p2);
/// For both kinds of picture. `what` is a QorMapChange; the mapping is tried out on `reference`.
void MODIFY_KVR_MAPPING(QorMapping& mapping, HDC reference, unsigned what, std::uintptr_t value);

} // namespace rend
