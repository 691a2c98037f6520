// Rectangle arithmetic in chart units.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::POINT, platform::RECT;

/// Edges count as inside.
bool RectInsideRect(const RECT& outer, const RECT& inner);
bool IsRectZero(const RECT& rect);
/// Only an all-zero rectangle counts as empty, so the bounds of a straight line take part.
RECT UnionRectsSkipEmpty(const RECT& a, const RECT& b);
RECT CopyNormalizedRect(const RECT& rect);
/// The shift that brings the rectangle inside the coordinates that objects may have, and the rectangle so shifted.
POINT ShiftIntoChart(const RECT& rect);
RECT KeepRectInChartRange(const RECT& rect);
/// Scales from one frame into another; an axis on which `from` has no size is only shifted.
RECT MapRectBetweenRects(const RECT& rect, const RECT& from, const RECT& to);
POINT MapPointBetweenRects(POINT point, const RECT& from, const RECT& to);

} // namespace luma
