// Questions about the side modes of a snap word.
#pragma once

#include "layout/template/template.h"

namespace luma {

using platform::POINT;

inline constexpr SnapType kSnapToGridLines = SnapType::All(SideMode::GridLine);

/// The left or top side.
[[nodiscard]] constexpr auto& LowSide(auto& snap, Axis axis) {
    return axis == Axis::X ? snap.left : snap.top;
}

/// The right or bottom side.
[[nodiscard]] constexpr auto& HighSide(auto& snap, Axis axis) {
    return axis == Axis::X ? snap.right : snap.bottom;
}

[[nodiscard]] constexpr bool IsCentred(SideMode mode) {
    return mode == SideMode::CentreOnGrid || mode == SideMode::CentreAtPosition;
}

/// Tied to a fine position inside a cell.
[[nodiscard]] constexpr bool IsPositioned(SideMode mode) {
    return mode == SideMode::Position || mode == SideMode::CentreAtPosition;
}

/// Tied to a cell as a whole.
[[nodiscard]] constexpr bool IsOnGrid(SideMode mode) {
    return mode == SideMode::GridLine || mode == SideMode::CentreOnGrid;
}

[[nodiscard]] constexpr bool BothSidesAre(SnapType snap, Axis axis, SideMode mode) {
    return LowSide(snap, axis) == mode && HighSide(snap, axis) == mode;
}

[[nodiscard]] constexpr bool FillsCells(SnapType snap) {
    return snap.AllSidesAre(SideMode::GridLine);
}

/// Whether the shape occupies its cell, so that another one there would be stacked on it.
[[nodiscard]] constexpr bool SitsInCell(SnapType snap) {
    return IsOnGrid(snap.left) && IsOnGrid(snap.top);
}

[[nodiscard]] constexpr bool HasPositionedSide(SnapType snap) {
    return snap.AnySideIs(SideMode::Position) || snap.AnySideIs(SideMode::CentreAtPosition);
}

/// Whether the shape goes where it is put, to the nearest fine step, instead of into a cell.
[[nodiscard]] constexpr bool UsesFinePlacement(SnapType snap) {
    return snap.left == SideMode::Position || snap.top == SideMode::CentreAtPosition ||
           (snap.left == SideMode::CentreAtPosition && snap.top == SideMode::Position);
}

/// The same snap class with every side in one mode.
[[nodiscard]] constexpr SnapType WithAllSides(SnapType snap, SideMode mode) {
    snap.SetAllSides(mode);
    return snap;
}

/// How far a shape at this stacking depth sits from its place in the cell.
[[nodiscard]] constexpr POINT StackShift(int depth) {
    return {depth * kStackOffset, depth * kStackOffset};
}

} // namespace luma
