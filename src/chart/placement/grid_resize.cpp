// Fits a resized shape to the grid.
#include "chart/placement/grid_resize.h"

#include "chart/model/chart.h"
#include "chart/model/draw_order.h"
#include "chart/model/grid_snap.h"
#include "chart/placement/cell_placement.h"
#include "chart/placement/resnap.h"
#include "chart/placement/stacking.h"
#include "chart/view/chart_template.h"
#include "chart/view/chart_view.h"
#include "layout/template/axis_access.h"
#include "layout/template/ring_geometry.h"
#include "layout/template/snap_sides.h"
#include "platform/base/rect.h"
#include "platform/windows/metrics.h"

using namespace platform;

namespace luma {
namespace {

/// Whether one column (or row) has a cell that takes shapes among the rows (or columns) of `cells`.
bool LineTakesShapes(const Template& tmpl, const RECT& cells, Axis axis, int line) {
    for (int i = Low(cells, OtherAxis(axis)); i <= High(cells, OtherAxis(axis)); ++i)
        if ((axis == Axis::X ? tmpl.Cell(line, i) : tmpl.Cell(i, line)).TakesShapes()) return true;
    return false;
}

// Both sides must be tied before the bounds can say which cells are covered; CoveredCells keeps
// the old span on any other axis.
bool HasTiedEdges(SnapType snap, Axis axis) {
    const auto isEdge = [](SideMode mode) { return mode == SideMode::GridLine || mode == SideMode::Position; };
    return isEdge(LowSide(snap, axis)) && isEdge(HighSide(snap, axis));
}

/// The cell, from 1, that holds an edge, or the nearest. A far edge on a boundary belongs to the cell before it.
int CellOfEdge(const GridAxis& along, int coordinate, int sign, bool farEdge) {
    // `farEdge` counts as 1 in the subtraction. With boundaries 0, 100, 200, a near edge at 100
    // gives cell 2, while a far edge at 100 is tested as 99 and gives cell 1.
    int cell = 1;
    while (cell < along.CellCount() && sign * coordinate - farEdge >= sign * along.bounds[cell]) ++cell;
    return cell;
}

/// The first and last column and row, from 1, that the resized shape covers.
RECT CoveredCells(const Chart& chart, const Shape& shape, const RECT& rect) {
    // Boundary indices become cell numbers: left 1 and right 3 mean cells 2 to 3.
    RECT cells{shape.rcCells.left + 1, shape.rcCells.top + 1, shape.rcCells.right, shape.rcCells.bottom};
    for (const Axis axis : kBothAxes) {
        if (!HasTiedEdges(shape.wSnapType, axis)) continue;
        const GridAxis along = chart.descTemplate->Along(axis);
        const int sign = axis == Axis::Y && IsInvertedPyramid(chart) ? -1 : 1;
        // On an upside-down pyramid the first row lies lowest, so the bottom edge finds it and the
        // top edge finds the last row.
        Low(cells, axis) = CellOfEdge(along, sign > 0 ? Low(rect, axis) : High(rect, axis), sign, false);
        // A shape of no length on a boundary would get its far cell before its near one; the
        // maximum keeps the range in order.
        High(cells, axis) =
            std::max(CellOfEdge(along, sign > 0 ? High(rect, axis) : Low(rect, axis), sign, true), Low(cells, axis));
    }
    return cells;
}

/// Only an axis with both sides on grid lines has to keep to the cells that take shapes.
std::optional<RECT> FitCoveredCells(const Template& tmpl, SnapType snap, const RECT& cells) {
    if (FillsCells(snap)) return FitSpanToCells(tmpl, cells);
    RECT span{cells.left - 1, cells.top - 1, cells.right, cells.bottom};
    for (const Axis axis : kBothAxes) {
        if (!BothSidesAre(snap, axis, SideMode::GridLine)) continue;
        RECT line = cells;
        // Collapses the other axis to its first row or column, so that only the cells there decide
        // how this axis is trimmed and widened.
        Low(line, OtherAxis(axis)) = High(line, OtherAxis(axis)) = 1;
        const std::optional<RECT> fitted = FitSpanToCells(tmpl, line);
        // One axis that does not fit rejects the whole span, and ResizeShapeToGrid then leaves
        // `rcCells` as it was.
        if (!fitted) return std::nullopt;
        Low(span, axis) = Low(*fitted, axis);
        High(span, axis) = High(*fitted, axis);
    }
    return span;
}

void ReorderExtrusion(Chart& chart, ChartObject& shape) {
    if (!shape.shape.style.bEffect.IsExtrusion()) return;
    // An extruded shape that overlaps a later one keeps its place in the draw order, unless it is
    // on the panel layer.
    if (shape.wDrawOrderKey != kPanelLayer && OverlapsLaterShape(shape)) return;
    RemoveFromDrawOrder(chart, shape);
    InsertByEffectOrder(GetChartWindow(chart), shape);
}

void RespanFilledCells(Chart& chart, ChartObject& shape, const RECT& span) {
    const RECT oldSpan = shape.shape.rcCells;
    // With the same top left cell the shape keeps its depth in the stack, so only the span and
    // perhaps the draw order change.
    if (span.TopLeft() == oldSpan.TopLeft()) {
        shape.shape.rcCells = span;
        return ReorderExtrusion(chart, shape);
    }
    const CellStack stack = FindTopStackedShape(GetChartWindow(chart), shape, span, false);
    // Returns before anything is written, so a full stack leaves span and depth alone and the
    // later PlaceShapeInCell works from the old cells.
    if (stack.IsFull()) return MessageBeep();
    shape.shape.rcCells = span;
    shape.shape.bDepth = stack.depth;
    if (stack.partner)
        RaiseOverStackPartner(chart, shape, *stack.partner);
    else
        ReorderExtrusion(chart, shape);
    // The shape already carries its new span, so the cells it left have to be passed separately.
    RestackCellShapes(GetChartWindow(chart), shape, oldSpan, false);
}

void MeasurePositionSides(const Template& tmpl, Shape& shape, const RECT& rect, const RECT& cells) {
    for (const Axis axis : kBothAxes) {
        const GridAxis along = tmpl.Along(axis);
        const auto steps = [&](int coordinate, int cell, bool fromLow) {
            return ScaleToFineSteps(coordinate, along.Bound(cell - 1), along.Bound(cell), along.nFine, fromLow);
        };
        // Low sides are measured in the first covered cell and high sides in the last, each with
        // its own value for `fromLow`.
        if (LowSide(shape.wSnapType, axis) == SideMode::Position)
            Low(shape.finePos, axis) = steps(Low(rect, axis), Low(cells, axis), true);
        if (HighSide(shape.wSnapType, axis) == SideMode::Position)
            High(shape.finePos, axis) = steps(High(rect, axis), High(cells, axis), false);
    }
}

/// The ring, from 1, that holds the point; the outermost when none does.
int RingAt(const Template& tmpl, POINT point) {
    // Tries rings from 1 upwards and stops at the last without testing it: 4 column boundaries
    // mean 3 rings, and 3 is the answer for a point outside them all.
    int ring = 1;
    while (ring < tmpl.nColBounds() - 1 && !PointInEllipse(point, GetRingRect(tmpl, ring))) ++ring;
    return ring;
}

} // namespace

std::optional<RECT> FitSpanToCells(const Template& tmpl, RECT cells) {
    // Trims at most one line from each side. Columns go first, so rows are judged only by the
    // columns that remain.
    for (const Axis axis : kBothAxes) {
        int& first = Low(cells, axis);
        int& last = High(cells, axis);
        if (first < tmpl.Along(axis).CellCount() && !LineTakesShapes(tmpl, cells, axis, first)) ++first;
        if (last > 1 && !LineTakesShapes(tmpl, cells, axis, last)) --last;
    }
    RECT span{cells.left - 1, cells.top - 1, cells.right, cells.bottom};
    // Trimming can cross over: a single column 2 that takes no shapes may become first 3 and last
    // 1, which gives an empty span.
    if (IsRectEmpty(span) || !tmpl.CornersTakeShapes(span)) return std::nullopt;

    const auto merged = [&](POINT corner, POINT otherCorner, CellFlag direction) -> std::optional<int> {
        const int count = tmpl.MergedNeighbours(corner.x, corner.y, direction);
        // Both corners of a side must have the same number of merged neighbours, or the widened
        // area would not be a rectangle.
        if (count != tmpl.MergedNeighbours(otherCorner.x, otherCorner.y, direction)) return std::nullopt;
        return count;
    };
    const POINT topRight{cells.right, cells.top};
    const POINT bottomLeft{cells.left, cells.bottom};
    const auto left = merged(cells.TopLeft(), bottomLeft, CellFlag::MergesLeft);
    const auto up = merged(cells.TopLeft(), topRight, CellFlag::MergesUp);
    const auto right = merged(cells.BottomRight(), topRight, CellFlag::MergesRight);
    const auto down = merged(cells.BottomRight(), bottomLeft, CellFlag::MergesDown);
    if (!left || !up || !right || !down) return std::nullopt;
    // Cells 2 to 3 start as left 1 and right 3; one neighbour merged on the left widens that to
    // left 0.
    return RECT{span.left - *left, span.top - *up, span.right + *right, span.bottom + *down};
}

void ResizeShapeToGrid(HWND view, ChartObject& shape, const RECT& newBounds) {
    Chart* chart = GetTemplatedChart(view);
    if (!chart) return;
    const Template& tmpl = *chart->descTemplate;
    const SnapType snap = shape.shape.wSnapType;
    // A shape that fills a placeholder keeps its old bounds; the resize is ignored.
    if (tmpl.IsList() && FillsCells(snap)) return;

    const bool tied = HasTiedEdges(snap, Axis::X) || HasTiedEdges(snap, Axis::Y);
    if (tied && tmpl.IsList()) {
        // Must precede RespanShape, which reads the bounds to find its anchor point and the
        // shape's size.
        shape.rcBounds = newBounds;
        RespanShape(view, shape);
        return RefitShapeText(view, shape);
    }
    if (tied) {
        // Takes off the offset that the depth in the stack adds, so that edges are compared with
        // the boundaries themselves. This needs the depth from before RespanFilledCells, which may
        // change it.
        const RECT rect = Moved(newBounds, -StackShift(shape.shape.bDepth));
        const RECT cells = CoveredCells(*chart, shape.shape, rect);
        if (const std::optional<RECT> span = FitCoveredCells(tmpl, snap, cells); span && FillsCells(snap))
            RespanFilledCells(*chart, shape, *span);
        else if (span)
            shape.shape.rcCells = *span;
        MeasurePositionSides(tmpl, shape.shape, rect, cells);
    }
    // Shapes with no tied axis come straight here with span and fine positions unchanged.
    shape.rcBounds = newBounds;
    PlaceShapeInCell(view, shape);
}

void ResizeShapeSnapPositions(HWND view, ChartObject& shape, const RECT& newBounds) {
    const Chart* chart = GetTemplatedChart(view);
    const Template* tmpl = chart ? GetChartTemplate(*chart) : nullptr;
    const SnapType snap = shape.shape.wSnapType;
    // Any side on a grid line ends the call before the shape is touched.
    if (!tmpl || snap.AnySideIs(SideMode::GridLine)) return;
    const RECT rect = Moved(newBounds, -StackShift(shape.shape.bDepth));
    const auto middleOr = [&](Axis axis, int edge) {
        const bool centred =
            LowSide(snap, axis) == SideMode::CentreAtPosition || HighSide(snap, axis) == SideMode::CentreAtPosition;
        return centred ? Middle(rect, axis) : edge;
    };
    RECT& cells = shape.shape.rcCells;
    RECT& fine = shape.shape.finePos;

    if (snap.left == SideMode::Position || snap.top == SideMode::Position) {
        const POINT probe = snap.left == SideMode::Position ? POINT{rect.left, middleOr(Axis::Y, rect.top)}
                                                            : POINT{middleOr(Axis::X, rect.left), rect.top};
        // Left and top share one boundary index, the one below the ring's number: ring 3 gives 2.
        // Both fine values are replaced together because they form one vector, even if only one
        // side is at a position.
        cells.left = cells.top = RingAt(*tmpl, probe) - 1;
        const POINT vector = RadialPointToFine(*tmpl, probe, cells.left, true);
        fine = {vector.x, vector.y, fine.right, fine.bottom};
    }
    if (snap.right == SideMode::Position || snap.bottom == SideMode::Position) {
        const POINT probe = snap.right == SideMode::Position ? POINT{rect.left, middleOr(Axis::Y, rect.bottom)}
                                                             : POINT{middleOr(Axis::X, rect.right), rect.top};
        // The high pair takes the ring's own number as its boundary, so ring 3 gives 3, and its
        // vector is measured from index 2.
        cells.right = cells.bottom = RingAt(*tmpl, probe);
        const POINT vector = RadialPointToFine(*tmpl, probe, cells.right - 1, false);
        fine = {fine.left, fine.top, vector.x, vector.y};
    }
    shape.rcBounds = newBounds;
    PlaceShapeInCell(view, shape);
}

} // namespace luma
