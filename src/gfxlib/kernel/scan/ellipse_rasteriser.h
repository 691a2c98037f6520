// The exact pixels on an ellipse's outline, found by midpoint stepping.
#pragma once

#include "gfxlib/kernel/geometry/points.h"

namespace gfx {

using platform::POINT, platform::RECT;

enum class EllipseShape { Arc = 1, Chord = 2, Pie = 4, Ellipse = 8, RoundRect = 16 };

/// Appends the outline anticlockwise, through PointListAppend. The box includes all its edges. For a rounded rectangle
/// `start` is the size of the corners.
void RasteriseEllipse(Points& list, const RECT& box, POINT start, POINT end, EllipseShape shape);

} // namespace gfx
