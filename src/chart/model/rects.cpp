// Rectangle arithmetic in chart units.
#include "chart/model/rects.h"
#include "platform/base/rect.h"

using namespace platform;

namespace luma {
namespace {

// Stateless helpers that compare, unite, shift and scale rectangles. KeepRectInChartRange applies
// the shift that ShiftIntoChart works out for each axis. MapRectBetweenRects sends two opposite
// corners through MapPointBetweenRects, which scales each axis by MapCoordinate.
constexpr int kFirstCoordinate = 1;
constexpr int kLastCoordinate = 32511;

int MapCoordinate(int value, int fromStart, int fromLength, int toStart, int toLength) {
    const int offset = value - fromStart;
    // With 15 in a frame from 10 of length 20, mapped to one from 100 of length 40, the offset 5
    // becomes 10 and the result 110. The sum is 64-bit so that it cannot overflow before the
    // clamp.
    return Clamp16(std::int64_t{toStart} + (fromLength == 0 ? offset : MulDiv(offset, toLength, fromLength)));
}

} // namespace

bool RectInsideRect(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool IsRectZero(const RECT& rect) {
    return rect == RECT{};
}

RECT UnionRectsSkipEmpty(const RECT& a, const RECT& b) {
    if (IsRectZero(a)) return b;
    if (IsRectZero(b)) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

RECT CopyNormalizedRect(const RECT& rect) {
    return RectBetween(rect.TopLeft(), rect.BottomRight());
}

POINT ShiftIntoChart(const RECT& rect) {
    const auto shift = [](int low, int high) {
        // The low edge wins: a rectangle too long for the range may still overhang the high end. A
        // low of -4 gives 5; a high of 32520 gives -9.
        return low < kFirstCoordinate ? kFirstCoordinate - low : std::min(kLastCoordinate - high, 0);
    };
    return {shift(rect.left, rect.right), shift(rect.top, rect.bottom)};
}

RECT KeepRectInChartRange(const RECT& rect) {
    return Moved(rect, ShiftIntoChart(rect));
}

POINT MapPointBetweenRects(POINT point, const RECT& from, const RECT& to) {
    return {MapCoordinate(point.x, from.left, from.Width(), to.left, to.Width()),
            MapCoordinate(point.y, from.top, from.Height(), to.top, to.Height())};
}

RECT MapRectBetweenRects(const RECT& rect, const RECT& from, const RECT& to) {
    const POINT topLeft = MapPointBetweenRects(rect.TopLeft(), from, to);
    const POINT bottomRight = MapPointBetweenRects(rect.BottomRight(), from, to);
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

} // namespace luma
