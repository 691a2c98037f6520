// Lists of points, their bounds, and their way to and from a caller.
#pragma once

#include "gfxlib/kernel/base.h"

namespace gfx {

using platform::DWORD, platform::HGLOBAL, platform::POINT, platform::RECT;

using Points = std::vector<POINT>;
using PointSpan = std::span<const POINT>;

/// Whether `next` carries on a level, upright or diagonal run through `before` and `last`.
bool IsCollinearRun(POINT before, POINT last, POINT next);
/// Adds a point unless it repeats the last; along a collinear run it replaces the last.
void PointListAppend(Points& list, POINT point);
void PointListAppendMany(Points& list, PointSpan points);
void RemoveDuplicatePoints(Points& points);
/// Without the points that lie within half of `tolerance` of what remains.
[[nodiscard]] Points ThinPoints(Points chain, int tolerance);

// Bounds include all four edges, and start from kVoidRect.
inline constexpr RECT kVoidRect{INT16_MAX, INT16_MAX, -INT16_MAX, -INT16_MAX};

constexpr bool IsVoid(const RECT& bounds) {
    return bounds.right < bounds.left || bounds.bottom < bounds.top;
}
[[nodiscard]] constexpr RECT UnionBounds(const RECT& a, const RECT& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}
[[nodiscard]] constexpr RECT ExtendBounds(const RECT& bounds, POINT point) {
    return UnionBounds(bounds, {point.x, point.y, point.x, point.y});
}
RECT BoundsOf(PointSpan points);
/// Halves toward the top-left corner.
constexpr POINT CentreOf(const RECT& box) {
    return {box.left + box.Width() / 2, box.top + box.Height() / 2};
}

/// None for a null pointer or a count below 1.
Points WidenPoints(const QorPoint* points, int count);
void NarrowPoints(PointSpan points, QorPoint* out);

/// A new memory block of the points in the low word, and their number in the high word; 0 for no points.
DWORD HandOutPoints(PointSpan points);
/// Takes what HandOutPoints gave apart.
HGLOBAL UnpackPointBlock(DWORD packed, int* count);

} // namespace gfx
