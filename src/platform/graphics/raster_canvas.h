// Inside the layer only: drawing on retained images, for windows and bitmaps.
#pragma once

#include "platform/graphics/canvas.h"
#include "platform/graphics/surface.h"

namespace platform {

std::unique_ptr<Canvas> MakeSurfaceCanvas(std::shared_ptr<Surface> surface);
std::unique_ptr<Canvas> MakeBitmapCanvas(std::shared_ptr<BitmapData> bitmap);

} // namespace platform
