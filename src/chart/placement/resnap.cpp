// Finds the cells for a shape that is to snap again.
#include "chart/placement/resnap.h"

#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/model/grid_snap.h"
#include "chart/placement/cell_placement.h"
#include "chart/view/chart_template.h"
#include "chart/view/mapping.h"
#include "layout/template/axis_access.h"
#include "layout/template/snap_sides.h"
#include "platform/base/scope_exit.h"

using namespace platform;

namespace luma {
namespace {

/// The word as it applies to the shape under the chart's grid mode.
SnapType ForGridMode(const Chart& chart, ChartObject& shape, SnapType snap) {
    // The word is put into the shape only for DeriveSnapType to work on. The result is copied out
    // before `trial` restores the old word, so the shape ends unchanged.
    const ScopedValue trial(shape.shape.wSnapType, snap);
    if (chart.settings.HasFineGrid()) DeriveSnapType(chart, shape);
    return shape.shape.wSnapType;
}

SnapType OwnSnapType(const Chart& chart, const ChartObject& shape) {
    // Grid lines on all sides are the starting word, and text objects keep it.
    SnapType snap = WithAllSides(shape.shape.wSnapType, SideMode::GridLine);
    if (!shape.IsTextObject()) GetShapeSnapType(chart, shape.shape.key, snap);
    return snap;
}

bool TiesAnyPosition(SnapType snap) {
    return std::ranges::any_of(kBothAxes, [&](Axis axis) {
        const SideMode low = LowSide(snap, axis);
        return IsPositioned(low) || (low != SideMode::CentreOnGrid && HighSide(snap, axis) == SideMode::Position);
    });
}

/// Looks up the shape's two corners, since it may cover several cells.
CellHit FindLinearCells(HWND view, const ChartObject& shape, SnapType snap) {
    // Lets the far edge reach slightly over a boundary. In a cell from 100 to 200, a width of 102
    // gives 202 - 3 = 199 and stays in it; 103 gives 200, the next cell.
    constexpr int kOverhang = 3;
    const RECT& bounds = shape.rcBounds;
    const POINT anchor = GetSnapAnchorPoint(view, shape, snap);
    POINT near = bounds.TopLeft();
    POINT far = bounds.BottomRight() - POINT{1, 1};
    for (const Axis axis : kBothAxes)
        if (IsCentred(LowSide(snap, axis))) Coord(near, axis) = Coord(far, axis) = Coord(anchor, axis);
    // If the near corner misses a cell that takes shapes, axes on grid lines try the middle of the
    // shape instead.
    if (!FindCellAtPoint(view, near).TakesShapes())
        for (const Axis axis : kBothAxes)
            if (LowSide(snap, axis) == SideMode::GridLine) Coord(near, axis) = Middle(bounds, axis);

    CellHit start = FindCellAtPoint(view, near, nullptr, snap);
    if (!start.evaluated) return start;
    for (const Axis axis : kBothAxes) {
        if (LowSide(snap, axis) != SideMode::GridLine) continue;
        // Counts from the start of the cell, where the shape will lie, not from its present edge:
        // a cell at 100 and a width of 150 give 250, then 247 with both sides on grid lines.
        Coord(far, axis) = Low(start.rect, axis) + Length(bounds, axis);
        if (HighSide(snap, axis) == SideMode::GridLine) Coord(far, axis) -= kOverhang;
    }
    const CellHit end = FindCellAtPoint(view, far, nullptr, snap);
    // Only high sides come from the far corner. If that corner is off the grid, its floating sides
    // enter the word, and ResnapShape compares that with the wanted one.
    for (const Axis axis : kBothAxes) {
        High(start.span, axis) = High(end.span, axis);
        High(start.fine, axis) = High(end.fine, axis);
        HighSide(start.snap, axis) = HighSide(end.snap, axis);
    }
    start.status.Set(GridHit::TakesShapes, start.TakesShapes() && end.TakesShapes());
    return start;
}

} // namespace

POINT GetSnapAnchorPoint(HWND view, const ChartObject& shape, SnapType snap) {
    const Chart* chart = GetTemplatedChart(view);
    const Template* tmpl = chart ? GetChartTemplate(*chart) : nullptr;
    POINT anchor;
    for (const Axis axis : kBothAxes) {
        const SideMode low = LowSide(snap, axis);
        // On templates that are not linear, a low side on a grid line is looked up by the shape's
        // middle, except for the rows of a pyramid, which keep the edge.
        const bool roundCell = tmpl && !tmpl->IsLinear() && (axis == Axis::X || tmpl->bKind != TemplateKind::Pyramid);
        // The rows of an upside-down pyramid run upwards: a shape's top side lies at the bottom of its bounds.
        const bool upwards = axis == Axis::Y && chart && IsInvertedPyramid(*chart);
        const int lowEdge = upwards ? High(shape.rcBounds, axis) : Low(shape.rcBounds, axis);
        const int highEdge = upwards ? Low(shape.rcBounds, axis) : High(shape.rcBounds, axis);
        if (IsCentred(low) || (low == SideMode::GridLine && roundCell))
            Coord(anchor, axis) = Middle(shape.rcBounds, axis);
        else if (low == SideMode::Floating && HighSide(snap, axis) != SideMode::Floating)
            Coord(anchor, axis) = highEdge;
        else
            Coord(anchor, axis) = lowEdge;
    }
    // The depth's offset is taken off so that a stacked shape finds the same cell as one at the
    // bottom.
    return anchor - StackShift(shape.shape.bDepth);
}

CellHit RespanShape(HWND view, ChartObject& shape) {
    return AssignCellAtPoint(view, GetSnapAnchorPoint(view, shape, shape.shape.wSnapType), shape);
}

ResnapResult ResnapShape(HWND view, ChartObject& shape, bool apply) {
    const Chart* chart = GetTemplatedChart(view);
    if (!chart) return ResnapResult::CannotSnap;
    const bool linear = chart->descTemplate->IsLinear();
    const SnapType own = OwnSnapType(*chart, shape);
    const SnapType wanted = ForGridMode(*chart, shape, own);
    // Both words pass through the grid mode first, so a difference that the mode removes does not
    // count as a change.
    if (!chart->settings.SnapsToGrid() || wanted == ForGridMode(*chart, shape, shape.shape.wSnapType) ||
        (!linear && shape.bFlags.Has(ObjectFlag::Unsnapped) && TiesAnyPosition(own)))
        return ResnapResult::NothingToDo;

    const CellHit hit = linear
                            ? FindLinearCells(view, shape, wanted)
                            : FindCellAtPoint(view, GetSnapAnchorPoint(view, shape, wanted), &shape.rcBounds, wanted);
    // A differing word means a lookup left the grid. A cell that takes no shapes is accepted only
    // for fine placement or a floating word.
    if (hit.snap != wanted || !(UsesFinePlacement(wanted) || wanted.IsFloating() || hit.TakesShapes()))
        return ResnapResult::CannotSnap;
    // Without `apply` this is a trial run, and the shape has not been changed.
    if (!apply) return ResnapResult::Snapped;

    // The old bounds must be invalidated before PlaceShapeInCell replaces them; the second call
    // covers the new ones.
    InvalidateChartRect(view, shape.rcBounds);
    shape.shape.rcCells = hit.span;
    shape.shape.finePos = hit.fine;
    shape.shape.wSnapType = wanted;
    shape.bFlags.Clear(ObjectFlag::Unsnapped);
    PlaceShapeInCell(view, shape);
    InvalidateChartRect(view, shape.rcBounds);
    return ResnapResult::Snapped;
}

bool ConvertSnapToPositions(HWND view, SnapType& snap) {
    const Chart* chart = GetTemplatedChart(view);
    if (!chart || !chart->descTemplate->IsLinear()) return false;
    // Floating sides and those already at positions stay as they are. True means the template is
    // linear, not that a side changed.
    for (SideMode* side : {&snap.left, &snap.top, &snap.right, &snap.bottom}) {
        if (*side == SideMode::GridLine) *side = SideMode::Position;
        if (*side == SideMode::CentreOnGrid) *side = SideMode::CentreAtPosition;
    }
    return true;
}

} // namespace luma
