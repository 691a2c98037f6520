// Integer arithmetic on points and rectangles.
#pragma once

#include "platform/base/types.h"

#include <span>

namespace luma {

using platform::DWORD, platform::POINT, platform::RECT, platform::SIZE;

/// Right and bottom are the largest coordinates themselves.
RECT GetPointsBounds(std::span<const POINT> points);
int PointDistance(POINT a, POINT b);

/// The mean of the edges.
POINT RectCenter(const RECT& rect);
/// The top left corner plus half the size, which rounds the other way for negative coordinates.
POINT GetRectCenter(const RECT& rect);

/// Counts the right and bottom edges as inside.
[[nodiscard]] POINT ClampPointToRect(POINT point, const RECT& rect);

/// Gives one axis this length around its middle.
void CenterSpan(RECT& rect, int length, bool horizontal);
void CenterRectOnRect(const RECT& anchor, RECT& rect);
void OffsetRectByDelta(RECT& rect, POINT from, POINT to);
/// Shifts `rect` into the bounds less the margin, then cuts what sticks out on the left or top.
void ConstrainRectToBounds(const RECT& bounds, RECT& rect, int margin);
/// Shifts `rect` into the bounds less the margin; with `clip` cuts what sticks out on the right or bottom.
void MoveRectInside(const RECT& bounds, RECT& rect, int margin, bool clip);
/// Shrinks `rect` around its centre to these proportions.
void FitRectToAspect(RECT& rect, SIZE aspect);

} // namespace luma
