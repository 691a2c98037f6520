// The 3-D, plaque and shadow effects, which are drawn before the body of their shape or band line.
#pragma once

#include "files/shapes/attributes.h"

namespace luma {

using platform::HDC, platform::RECT;

struct Chart;
struct ChartObject;

void Draw3DEffect(const Chart& chart, HDC dc, const ChartObject& object);
void DrawPlaqueEffect(const Chart& chart, HDC dc, const ChartObject& object);

/// An extrusion casts its shadow in its own direction. A shape with a link or a launch has the shadow that marks it.
void DrawShapeShadow(const Chart& chart, HDC dc, const ChartObject& shape);

} // namespace luma
