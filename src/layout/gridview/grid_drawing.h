// Draws a template's grid under the shapes.
#pragma once

#include "shell/util/base.h"

namespace luma {

/// `dc` is mapped to chart units; only what meets `paint` is drawn, and nothing while the grid is off.
void DrawTemplateGrid(HWND view, HDC dc, const RECT& paint);

} // namespace luma
