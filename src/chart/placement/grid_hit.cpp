// Finds the cells under a point.
#include "chart/placement/grid_hit.h"

#include <algorithm>

#include "chart/model/chart.h"
#include "chart/model/grid_snap.h"
#include "chart/model/rects.h"
#include "chart/view/chart_template.h"
#include "layout/template/axis_access.h"
#include "layout/template/ring_geometry.h"
#include "layout/template/snap_sides.h"
#include "shell/util/settings.h"

using namespace platform;

namespace luma {
namespace {

// Turns a point into a cell span and fine positions. FindCell picks the cell, by ellipses on ring
// and placeholder templates and by boundaries elsewhere; MergedSpan widens it over merged cells
// and MeasureSides fills in the fine positions the snap word asks for. Off the grid, a lookup
// stops after FindCell unless the wizard flag is set, so callers must check `evaluated` or InGrid
// first. AssignCellAtPoint stores the result in a shape, and FindSnappedShapeAtCell uses the span
// to search the draw order.
struct RoundCell {
    POINT cell; ///< column and row, from 1
    RECT ellipse;
};

std::optional<RoundCell> FindRoundCell(const Template& tmpl, POINT point) {
    const int count = tmpl.IsList() ? tmpl.nPlaceholders : tmpl.nColBounds() - 1;
    // Rings are tried from 1 upwards and the first hit wins, so a point in several ellipses gets
    // the lowest number. Placeholder 3 gives cell {3, 2}, ring 3 gives {3, 3}.
    for (int i = 1; i <= count; ++i) {
        const RoundCell round = tmpl.IsList() ? RoundCell{{i, 2}, GetPlaceholderRect(tmpl, i - 1, 1)}
                                              : RoundCell{{i, i}, GetRingRect(tmpl, i)};
        if (PointInEllipse(point, round.ellipse)) return round;
    }
    if (tmpl.GetListMode() != ListMode::CircleSpoke) return std::nullopt;
    const RECT centre = GetPlaceholderRect(tmpl, 0, 0);
    return PointInEllipse(point, centre) ? std::optional(RoundCell{{1, 1}, centre}) : std::nullopt;
}

/// With `sign` -1 the boundaries descend.
std::optional<int> FindLinearCell(const GridAxis& along, int coordinate, int sign) {
    // A cell owns its start boundary but not its end. With `sign` -1 and boundaries 300, 200, 100,
    // coordinate 200 fails cell 1 (-200 < -200) and lands in cell 2.
    for (int i = 1; i <= along.CellCount(); ++i)
        if (sign * along.bounds[i - 1] <= sign * coordinate && sign * coordinate < sign * along.bounds[i]) return i;
    return std::nullopt;
}

struct FoundCell {
    POINT cell{1, 1};
    GridHitStatus status{};
};

FoundCell FindCell(const Chart& chart, POINT point) {
    const Template& tmpl = *chart.descTemplate;
    if (tmpl.IsList() || tmpl.IsRadial()) {
        const std::optional<RoundCell> round = FindRoundCell(tmpl, point);
        return round ? FoundCell{round->cell, {GridHit::Column, GridHit::Row}} : FoundCell{};
    }
    FoundCell found;
    // A pyramid keeps column 1 and only tests whether the point lies within its sloping sides at
    // that height.
    if (tmpl.IsPyramid()) {
        found.status.Set(GridHit::Column, std::abs(point.x - tmpl.X(0)) <= GetPyramidHalfWidth(tmpl, point.y));
    } else {
        const std::optional<int> column = FindLinearCell(tmpl.Along(Axis::X), point.x, 1);
        // A miss on either side still gives the last column, so that the wizard, which goes on off
        // the grid, has a valid cell.
        found.cell.x = column.value_or(tmpl.nColBounds() - 1);
        found.status.Set(GridHit::Column, column.has_value());
    }
    const std::optional<int> row = FindLinearCell(tmpl.Along(Axis::Y), point.y, IsInvertedPyramid(chart) ? -1 : 1);
    found.cell.y = row.value_or(tmpl.nRowBounds() - 1);
    found.status.Set(GridHit::Row, row.has_value());
    return found;
}

/// The span of the cell and those merged with it, except towards sides that sit at a position.
RECT MergedSpan(const Template& tmpl, POINT cell, SnapType snap) {
    const auto merged = [&](SideMode side, CellFlag direction) {
        return IsPositioned(side) ? 0 : tmpl.MergedNeighbours(cell.x, cell.y, direction);
    };
    // The span holds boundary indices: column 3 with one cell merged to its left gives left 3 - 1
    // - 1 = 1 and right 3, which covers columns 2 and 3.
    return {cell.x - 1 - merged(snap.left, CellFlag::MergesLeft), cell.y - 1 - merged(snap.top, CellFlag::MergesUp),
            cell.x + merged(snap.right, CellFlag::MergesRight), cell.y + merged(snap.bottom, CellFlag::MergesDown)};
}

bool IsHeadingCell(const Template& tmpl, POINT cell) {
    const RECT span = MergedSpan(tmpl, cell, {});
    for (int column = span.left + 1; column <= span.right; ++column)
        for (int row = span.top + 1; row <= span.bottom; ++row)
            if (tmpl.Cell(column, row).flags.Has(CellFlag::Heading)) return true;
    return false;
}

POINT FineOfLowSides(const Template& tmpl, POINT point, POINT cell, const RECT& span) {
    if (tmpl.IsRadial()) return RadialPointToFine(tmpl, point, cell.x - 1, true);
    if (tmpl.IsList()) return PlaceholderPointToFine(tmpl, point, span);
    POINT fine;
    for (const Axis axis : kBothAxes) {
        const GridAxis along = tmpl.Along(axis);
        // Measured within the found cell alone, not the merged span. Descending boundaries make
        // the last argument false.
        const int start = along.Bound(Coord(cell, axis) - 1);
        const int end = along.Bound(Coord(cell, axis));
        Coord(fine, axis) = ScaleToFineSteps(Coord(point, axis), start, end, along.nFine, start <= end);
    }
    return fine;
}

/// A shape with both sides at positions reaches on from the point, into whichever cell holds its far side.
void MeasureHighSide(const GridAxis& along, Axis axis, int coordinate, bool reachesOn, CellHit& hit) {
    // A reference into the span, so the loop widens the hit itself. With boundaries 0, 100, 200,
    // 300 and coordinate 250, cell 1 moves on to 3; anything past 300 stays in 3 too.
    int& cell = High(hit.span, axis);
    while (reachesOn && cell < along.CellCount() && coordinate > along.Bound(cell)) ++cell;
    High(hit.fine, axis) = ScaleToFineSteps(coordinate, along.Bound(cell - 1), along.Bound(cell), along.nFine, false);
}

void MeasureSides(const Chart& chart, POINT point, POINT cell, const RECT* shapeRect, CellHit& hit) {
    const Template& tmpl = *chart.descTemplate;
    const POINT lowFine = FineOfLowSides(tmpl, point, cell, hit.span);
    const POINT rounded = PointToGridFine(chart, point).point;
    // On a ring the two fine positions are one vector.
    const bool vector = (tmpl.IsRadial() || tmpl.IsList()) && IsPositioned(hit.snap.top);
    for (const Axis axis : kBothAxes) {
        const GridAxis along = tmpl.Along(axis);
        const SideMode lowMode = LowSide(hit.snap, axis);
        const SideMode highMode = HighSide(hit.snap, axis);
        if (IsPositioned(lowMode) || vector) Low(hit.fine, axis) = Coord(lowFine, axis);
        // The two fine positions of a centred side add up to `nFine`: with 10 steps, a low of 3
        // gives a high of 7.
        if (IsPositioned(lowMode) && highMode == SideMode::CentreAtPosition)
            High(hit.fine, axis) = along.nFine - Low(hit.fine, axis);
        if (highMode != SideMode::Position) continue;
        const bool reachesOn = shapeRect && lowMode == SideMode::Position;
        // With both sides at positions the point is the low side, so the far side is the rounded
        // point plus the shape's length. Otherwise the point itself is measured.
        const int far = reachesOn ? Coord(rounded, axis) + Length(*shapeRect, axis) : Coord(point, axis);
        MeasureHighSide(along, axis, far, reachesOn && along.style == AxisStyle::Linear, hit);
    }
}

} // namespace

CellHit FindCellAtPoint(HWND view, POINT point, const RECT* shapeRect, SnapType snap) {
    CellHit hit;
    hit.snap = WithAllSides(snap, SideMode::Floating);
    const Chart* chart = GetTemplatedChart(view);
    if (!chart) return hit;
    const Template& tmpl = *chart->descTemplate;
    const auto [cell, status] = FindCell(*chart, point);
    hit.status = status;
    if (!hit.InGrid() && !gAppFlags.Has(AppFlag::Wizard)) return hit;

    hit.evaluated = true;
    hit.snap = snap;
    hit.span = MergedSpan(tmpl, cell, snap);
    MeasureSides(*chart, point, cell, shapeRect, hit);
    // Taken after MeasureSides, which may have moved the span's high sides.
    if (!tmpl.IsList()) hit.rect = tmpl.SpanRect(hit.span);
    hit.status.Set(GridHit::TakesShapes, tmpl.Cell(cell.x, cell.y).TakesShapes());
    hit.status.Set(GridHit::Heading, IsHeadingCell(tmpl, cell));
    return hit;
}

CellHit AssignCellAtPoint(HWND view, POINT point, ChartObject& shape) {
    const CellHit hit = FindCellAtPoint(view, point, &shape.rcBounds, shape.shape.wSnapType);
    // Span and word are written even off the grid, which leaves the shape floating; fine positions
    // are kept when nothing was measured.
    shape.shape.rcCells = hit.span;
    shape.shape.wSnapType = hit.snap;
    if (hit.evaluated && !shape.bFlags.Has(ObjectFlag::BoundedByDividers)) shape.shape.finePos = hit.fine;
    return hit;
}

ChartObject* FindSnappedShapeAtCell(HWND view, POINT point) {
    const CellHit hit = FindCellAtPoint(view, point);
    if (!hit.InGrid()) return nullptr;
    // InGrid is true only when a chart with a template was found, so this pointer is not null
    // here.
    for (ChartObject* object = GetTemplatedChart(view)->lpOrderTail; object; object = object->lpOrderPrev)
        if (object->IsShape() && SitsInCell(object->shape.wSnapType) && RectInsideRect(hit.span, object->shape.rcCells))
            return object;
    return nullptr;
}

} // namespace luma
