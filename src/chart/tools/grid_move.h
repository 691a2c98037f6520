// Moving snapped objects: how a drag snaps, and how it turns into whole cells and fine steps.
#pragma once

#include <optional>

#include "chart/model/grid_snap.h"

namespace luma {

using platform::HWND, platform::POINT, platform::RECT;

struct GridDelta {
    POINT cells{};
    POINT fine{};
};

struct DragSnap {
    DragSnapMode xMode = DragSnapMode::Free;
    DragSnapMode yMode = DragSnapMode::Free;
    GridPos pos{};   ///< of the reference edge; index 0 on a free axis
    POINT snapped{}; ///< the reference edge on the grid
    POINT offset{};  ///< from the pointer to that edge; 0 on a free axis
};

struct MovedSpan {
    RECT span{};
    RECT fine{};
};

/// The cells and fine steps from `from` to `to`: none on target rings, empty without a template.
[[nodiscard]] std::optional<GridDelta> LocateGridCells(HWND view, POINT to, POINT from);

enum class DragSubject { Selection, ReferenceAlone };
/// Whether a confined drag keeps to its bounds on one axis.
enum class DragFixed { No, Horizontally, Vertically };

/// Pulls the pointer of a drag to the grid, so that the dragged objects' reference edge lands on it.
struct DragSnapper {
    struct Result {
        POINT shown;  ///< On the grid only where that is near, so that the feedback moves smoothly.
        POINT target; ///< Where a release would put the reference edge.
    };

    /// Nothing snaps on a grid that is not linear.
    static DragSnapper For(const Chart& chart, const ChartObject& reference, POINT pointer, DragSubject subject);

    Result Snap(const Chart& chart, POINT pointer) const;
    /// Keeps to the template's snap steps.
    Result Settle(const Chart& chart, POINT pointer, const SnappedPoint& snapped) const;
    /// Where the reference edge was at the press.
    POINT Anchor() const { return press + snap.offset; }
    /// The same, without the shift of a stacked shape.
    POINT GridAnchor() const;

    DragSnap snap;
    POINT press;
};

/// How a drag that started at `pointer` snaps in the active chart.
[[nodiscard]] DragSnap GetDragSnapMode(const ChartObject& reference, POINT pointer, DragSubject subject);

/// Commits a drag of the selection, with its undo step. The object under the pointer is the reference; it
/// takes `newSnap` as part of the move.
void MoveSnappedSelection(HWND view, POINT offset, GridDelta delta, bool unsnap, std::optional<SnapType> newSnap = {});

/// Empty when a corner of the moved span falls on a cell that takes no shapes.
[[nodiscard]] std::optional<MovedSpan> MoveCellSpan(const Template& tmpl, const ChartObject& shape, GridDelta delta);

} // namespace luma
