// Integer arithmetic on points and rectangles.
#include "shell/util/geometry.h"
#include "platform/base/rect.h"

#include <cmath>

using namespace platform;

namespace luma {

// Does its arithmetic in whole units, so halves and roots lose their fraction. Functions that take
// a RECT by plain reference change it in place, the others return a new value. The two that push a
// rectangle into bounds shift it first and cut afterwards, but differ in which edges win when it
// is too large.
RECT GetPointsBounds(std::span<const POINT> points) {
    if (points.empty()) return {};
    // Seeded with the first point, since zeros would pull the origin into the bounds.
    RECT bounds = RectAt(points.front(), {});
    for (const POINT point : points) {
        bounds = {std::min(bounds.left, point.x), std::min(bounds.top, point.y), std::max(bounds.right, point.x),
                  std::max(bounds.bottom, point.y)};
    }
    return bounds;
}

int PointDistance(POINT a, POINT b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return int(std::sqrt(dx * dx + dy * dy));
}

POINT RectCenter(const RECT& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

POINT GetRectCenter(const RECT& rect) {
    return {rect.left + rect.Width() / 2, rect.top + rect.Height() / 2};
}

POINT ClampPointToRect(POINT point, const RECT& rect) {
    return {std::max(rect.left, std::min(point.x, rect.right)), std::max(rect.top, std::min(point.y, rect.bottom))};
}

void CenterSpan(RECT& rect, int length, bool horizontal) {
    int& start = horizontal ? rect.left : rect.top;
    int& end = horizontal ? rect.right : rect.bottom;
    // Needs the old end, so the start is set first: 10 to 20 with length 5 becomes 13 to 18.
    start = (start + end) / 2 - length / 2;
    end = start + length;
}

void CenterRectOnRect(const RECT& anchor, RECT& rect) {
    OffsetRectByDelta(rect, GetRectCenter(rect), GetRectCenter(anchor));
}

void OffsetRectByDelta(RECT& rect, POINT from, POINT to) {
    rect = Moved(rect, to - from);
}

void ConstrainRectToBounds(const RECT& bounds, RECT& rect, int margin) {
    const RECT room = Inflated(bounds, -margin, -margin);
    // Right and bottom win: with room 10 to 90, a span of 20 to 120 moves to -10 to 90, then is
    // cut to 10 to 90.
    OffsetRect(rect, rect.right > room.right ? room.right - rect.right : std::max(0, room.left - rect.left),
               rect.bottom > room.bottom ? room.bottom - rect.bottom : std::max(0, room.top - rect.top));
    rect.left = std::max(rect.left, room.left);
    rect.top = std::max(rect.top, room.top);
}

void MoveRectInside(const RECT& bounds, RECT& rect, int margin, bool clip) {
    const RECT room = Inflated(bounds, -margin, -margin);
    OffsetRect(rect, std::min(0, room.right - rect.right), std::min(0, room.bottom - rect.bottom));
    // Runs second, so left and top win: 20 to 120 in room 10 to 90 ends at 10 to 110 before
    // clipping.
    OffsetRect(rect, std::max(0, room.left - rect.left), std::max(0, room.top - rect.top));
    if (!clip) return;
    rect.right = std::min(rect.right, room.right);
    rect.bottom = std::min(rect.bottom, room.bottom);
}

void FitRectToAspect(RECT& rect, SIZE aspect) {
    if (aspect.cx == 0 || aspect.cy == 0) return;
    const SIZE room = rect.Size();
    // Compares proportions by cross-multiplying, in 64 bits against overflow. For 200 by 100 at
    // 4:3, 600 <= 400 fails, so the height stays and the width becomes 133.
    const bool keepsWidth = std::int64_t(room.cx) * aspect.cy <= std::int64_t(room.cy) * aspect.cx;
    const SIZE size = keepsWidth ? SIZE{room.cx, MulDiv(aspect.cy, room.cx, aspect.cx)}
                                 : SIZE{MulDiv(aspect.cx, room.cy, aspect.cy), room.cy};
    rect = RectAt(rect.TopLeft() + POINT{(room.cx - size.cx) / 2, (room.cy - size.cy) / 2}, size);
}

} // namespace luma
