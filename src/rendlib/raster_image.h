// TIFF and PCX images, which plug-ins turn into virtual bitmaps.
#pragma once

#include "qor/qorvbm.h"
#include "rendlib/palette.h"
#include "rendlib/render_info.h"

namespace rend {

using platform::HDC, platform::RECT, platform::SIZE;

struct RasterImage {
    RasterImage() = default;
    RasterImage(const RasterImage&) = delete;
    RasterImage& operator=(const RasterImage&) = delete;
    ~RasterImage() { VBMDELETE(bitmap); }

    HVBM bitmap = 0;
    SIZE pixels;
    SIZE millimetres; ///< At least 1.
};

/// Null when the plug-in is missing or cannot read the file.
std::unique_ptr<RasterImage> LOAD_VBM(const char* path, unsigned type);
/// `target` is in pixels, and `palette` may be null.
void DRAW_VBM(const RasterImage& image, const VbmDrawInfo& info, PaletteInfo* palette, HDC dc, const RECT& target);

} // namespace rend
