// Points, rectangles and grid positions by axis, so that one routine serves both columns and rows.
#pragma once

#include "layout/template/template.h"

namespace luma {

using platform::RECT;

[[nodiscard]] constexpr auto& Coord(auto& point, Axis axis) {
    return axis == Axis::X ? point.x : point.y;
}

/// Left or top.
[[nodiscard]] constexpr auto& Low(auto& rect, Axis axis) {
    return axis == Axis::X ? rect.left : rect.top;
}

/// Right or bottom.
[[nodiscard]] constexpr auto& High(auto& rect, Axis axis) {
    return axis == Axis::X ? rect.right : rect.bottom;
}

[[nodiscard]] constexpr int Length(const RECT& rect, Axis axis) {
    return High(rect, axis) - Low(rect, axis);
}

[[nodiscard]] constexpr int Middle(const RECT& rect, Axis axis) {
    return (Low(rect, axis) + High(rect, axis)) / 2;
}

[[nodiscard]] constexpr auto& CellIndex(auto& pos, Axis axis) {
    return axis == Axis::X ? pos.col : pos.row;
}

[[nodiscard]] constexpr auto& Fraction(auto& pos, Axis axis) {
    return axis == Axis::X ? pos.fx : pos.fy;
}

} // namespace luma
