// Draws a template's grid under the shapes.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::HDC, platform::HWND, platform::RECT;

/// `dc` is mapped to chart units; only what meets `paint` is drawn, and nothing while the grid is off.
void DrawTemplateGrid(HWND view, HDC dc, const RECT& paint);

} // namespace luma
