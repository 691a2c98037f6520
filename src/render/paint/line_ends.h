// The arrowheads, bars, circles and forks at the ends of lines.
#pragma once

#include "files/shapes/attributes.h"

namespace luma {

using platform::HDC, platform::POINT;

/// How far a line stops short of its tip, so that it does not show through a closed shape.
int LineEndSetback(LineEnd end);

/// Draws the shape at one end of the segment in the stroke's colour. Open shapes are filled with the context's brush.
void DrawLineEnd(HDC dc, LineEnd end, const Stroke& stroke, POINT from, POINT to, bool atStart);

} // namespace luma
