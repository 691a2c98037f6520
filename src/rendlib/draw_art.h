// Rendering a vector drawing.
#pragma once

#include "rendlib/art_image.h"
#include "rendlib/palette.h"
#include "rendlib/render_info.h"

namespace rend {

using platform::HDC, platform::RECT;

/// `target` is in pixels, and `palette` may be null. Lays the drawing's texts out anew.
void DRAW_KVR_ART(ArtImage& image, const DrawInfo& info, PaletteInfo* palette, HDC dc, const RECT& target);

} // namespace rend
