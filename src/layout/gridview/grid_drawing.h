// Draws a template's grid under the shapes.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::HDC, platform::RECT;

struct Chart;

/// `dc` is mapped to chart units; only what meets `paint` is drawn, and nothing while the grid is off.
void DrawTemplateGrid(const Chart& chart, HDC dc, const RECT& paint);

} // namespace luma
