// Rectangle arithmetic. OffsetRect and InflateRect change their argument; the rest answer with a new value.
#pragma once

#include "platform/base/types.h"

namespace platform {

constexpr bool IsRectEmpty(const RECT& rect) {
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

/// The right and bottom edges are outside.
constexpr bool PtInRect(const RECT& rect, POINT point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

[[nodiscard]] constexpr RECT RectAt(POINT topLeft, SIZE size) {
    return {topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy};
}

/// The rectangle with these two opposite corners, in whichever order they come.
[[nodiscard]] constexpr RECT RectBetween(POINT a, POINT b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

[[nodiscard]] constexpr RECT Moved(const RECT& rect, POINT by) {
    return {rect.left + by.x, rect.top + by.y, rect.right + by.x, rect.bottom + by.y};
}

[[nodiscard]] constexpr RECT Inflated(const RECT& rect, int dx, int dy) {
    return {rect.left - dx, rect.top - dy, rect.right + dx, rect.bottom + dy};
}

constexpr void OffsetRect(RECT& rect, int dx, int dy) {
    rect = Moved(rect, {dx, dy});
}

constexpr void InflateRect(RECT& rect, int dx, int dy) {
    rect = Inflated(rect, dx, dy);
}

/// The common part; all zero when there is none.
[[nodiscard]] constexpr RECT IntersectRect(const RECT& a, const RECT& b) {
    const RECT common{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                      std::min(a.bottom, b.bottom)};
    return IsRectEmpty(common) ? RECT{} : common;
}

constexpr bool RectsIntersect(const RECT& a, const RECT& b) {
    return !IsRectEmpty(IntersectRect(a, b));
}

/// The bounds of both. An empty rectangle counts for nothing.
[[nodiscard]] constexpr RECT UnionRect(const RECT& a, const RECT& b) {
    if (IsRectEmpty(a)) return IsRectEmpty(b) ? RECT{} : b;
    if (IsRectEmpty(b)) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

/// The bounds of what is left of `rect` without `cut`: it shrinks only when `cut` takes a whole side away.
[[nodiscard]] constexpr RECT SubtractRect(RECT rect, const RECT& cut) {
    const RECT common = IntersectRect(rect, cut);
    if (IsRectEmpty(rect) || common == rect) return {};
    if (common.Height() == rect.Height()) {
        if (common.left == rect.left) rect.left = common.right;
        if (common.right == rect.right) rect.right = common.left;
    } else if (common.Width() == rect.Width()) {
        if (common.top == rect.top) rect.top = common.bottom;
        if (common.bottom == rect.bottom) rect.bottom = common.top;
    }
    return rect;
}

} // namespace platform
