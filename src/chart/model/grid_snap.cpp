// Points and positions on a linear grid.
#include "chart/model/grid_snap.h"

#include <algorithm>

#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "layout/template/axis_access.h"
#include "layout/template/snap_sides.h"

using namespace platform;

namespace luma {
namespace {

/// How near the pointer must be for the near point to follow it onto the grid.
constexpr int kFineReach = 40;
// Reach for a point pulled to a whole line or a cell centre, where the jumps are wider than
// between fine steps.
constexpr int kCellReach = 80;

int AtFraction(int from, int to, int fraction) {
    // The product is formed in 64 bits, as a wide span times a Q15 fraction can exceed an int.
    // From 100 to 200, half a cell gives 150.
    return from + int((std::int64_t(to - from) * fraction) >> 15);
}

int RoundToFineStep(int fraction, int steps) {
    // Adding half before the shift rounds to the nearest step. With 4 steps, 0.3 of a cell gives
    // 1.2 + 0.5, cut to 1, so a quarter. From 0.9 the result is a whole cell, and the index is not
    // raised. `steps` must not be zero.
    return ((fraction * steps + kCellCentre) >> 15) * kCellWhole / steps;
}

/// The cell, from 1, that holds a coordinate inside the grid.
int CellHolding(const GridAxis& along, int coordinate) {
    // Keeps bounds[low] <= coordinate < bounds[high], which the caller must have ensured for the
    // outer boundaries. With bounds 0, 10, 20, 30, a coordinate of 25 ends at low = 2, cell 3; a
    // coordinate on a boundary belongs to the cell after it.
    int low = 0;
    for (int high = along.CellCount(); low + 1 < high;) {
        const int middle = (low + high) / 2;
        (along.bounds[middle] <= coordinate ? low : high) = middle;
    }
    return low + 1;
}

/// A point on its way to the grid, with the mode that each axis has reached.
struct Snapper {
    struct {
        DragSnapMode x;
        DragSnapMode y;
    } modes;
    POINT pointer;
    GridPos pos;

    Snapper(const Chart& chart, POINT point, DragSnapMode xMode, DragSnapMode yMode)
        : modes{xMode, yMode}, pointer(point) {
        // Without snapping the position stays zero, which frees both axes below, just as a point
        // off the grid frees the axis concerned.
        if (chart.settings.SnapsToGrid()) pos = PointToGrid(chart, point).pos;
        for (const Axis axis : kBothAxes)
            if (CellIndex(pos, axis) == 0) Coord(modes, axis) = DragSnapMode::Free;
    }

    bool Steps(Axis axis) const {
        return Coord(modes, axis) == DragSnapMode::GridLine || Coord(modes, axis) == DragSnapMode::CentreOnGrid;
    }

    /// Moves back onto the cells that lie whole snap steps from the anchor.
    void AlignToAnchor(const GridAxis& along, Axis axis, const GridPos& anchor) {
        // The remainder takes the sign of the difference, so the cell moves towards the anchor
        // from either side. With anchor 5 and step 3, cell 9 becomes 8 and cell 3 becomes 5.
        CellIndex(pos, axis) -= (CellIndex(pos, axis) - CellIndex(anchor, axis)) % std::max(along.nSnapStep, 1);
        Fraction(pos, axis) = Fraction(anchor, axis);
        DragSnapMode& mode = Coord(modes, axis);
        // The stepping is done; the new mode leaves Round to settle on a line or a centre, and
        // gives NearPoint the longer reach.
        mode = mode == DragSnapMode::GridLine ? DragSnapMode::NearestLine : DragSnapMode::CellCentre;
    }

    /// Goes one snap step further when that is nearer to the pointer.
    void StepIfNearer(const GridAxis& along, Axis axis, int step) {
        // Relies on AlignToAnchor having replaced the mode already.
        const bool centre = Coord(modes, axis) == DragSnapMode::CellCentre;
        const auto distance = [&](int cell) {
            const int target = centre ? (along.Bound(cell - 1) + along.Bound(cell)) / 2 : along.Bound(cell - 1);
            return std::abs(Coord(pointer, axis) - target);
        };
        // Rows offer the last boundary but not the first, columns the first but not the last.
        const int first = !centre && axis == Axis::Y ? 2 : 1;
        const int last = centre ? along.CellCount() - 1 : along.CellCount() + first - 1;
        int& cell = CellIndex(pos, axis);
        // A tie keeps the cell. With lines at 100 and 200 and the pointer at 170, the distances
        // are 70 and 30, so cell 2 steps on to 3.
        if (cell + step >= first && cell + step <= last && distance(cell + step) < distance(cell)) cell += step;
    }

    void Round(const GridAxis& along, Axis axis) {
        int& cell = CellIndex(pos, axis);
        int& fraction = Fraction(pos, axis);
        const DragSnapMode mode = Coord(modes, axis);
        if (mode == DragSnapMode::Free) {
            // Index 0 makes GridPositionToPoint leave this coordinate alone.
            cell = 0;
        } else if (mode == DragSnapMode::NearestLine) {
            // Past the middle the nearest line is the one that opens the next cell; exactly in the
            // middle it is still this cell's own.
            cell += fraction > kCellCentre;
            fraction = 0;
        } else {
            fraction = mode == DragSnapMode::CellCentre ? kCellCentre : RoundToFineStep(fraction, along.nFine);
        }
    }

    POINT NearPoint(POINT snapped) const {
        POINT near = pointer;
        for (const Axis axis : kBothAxes) {
            // Depends on NearestLine and CellCentre being the last modes of the enumeration. The
            // axes are judged apart, so a point may follow the grid in x and the pointer in y.
            const int reach = Coord(modes, axis) >= DragSnapMode::NearestLine ? kCellReach : kFineReach;
            if (std::abs(Coord(snapped, axis) - Coord(pointer, axis)) < reach) Coord(near, axis) = Coord(snapped, axis);
        }
        return near;
    }
};

/// An item of a checklist takes this many rows: its text covers the first two and is centred on both.
constexpr int kChecklistItemRows = 3;

// Rows count from 1, so rows 1 and 2 of an item hold text and row 3 does not; the text columns are
// the odd ones.
bool IsChecklistTextRow(const Template& tmpl, int column, int row) {
    return BaseKind(tmpl.bKind) == TemplateKind::Checklist && tmpl.nRowSnapStep == kChecklistItemRows &&
           column % 2 == 1 && row % kChecklistItemRows != 0;
}

} // namespace

bool GridPositionToPoint(const Chart& chart, const GridPos& pos, POINT& point, bool doubleRow) {
    if (!chart.descTemplate) return true;
    bool written = true;
    for (const Axis axis : kBothAxes) {
        const GridAxis along = chart.descTemplate->Along(axis);
        const int cell = CellIndex(pos, axis);
        // The last row has none below it to share, and stays a single row.
        const int last = doubleRow && axis == Axis::Y && cell < along.CellCount() ? cell + 1 : cell;
        // A coordinate whose index is off the grid keeps the caller's value, so callers fill the
        // point beforehand. For rows 100 to 120 and 120 to 140, half a cell gives 110, or 120 with
        // `doubleRow`.
        if (cell >= 1 && cell <= along.CellCount())
            Coord(point, axis) = AtFraction(along.Bound(cell - 1), along.Bound(last), Fraction(pos, axis));
        else
            written = false;
    }
    return written;
}

bool GridToPoint(const Chart& chart, const GridPos& pos, POINT& point) {
    return GridPositionToPoint(chart, pos, point, false);
}

GridLookup PointToGrid(const Chart& chart, POINT point, int xFraction, int yFraction) {
    GridLookup found{.point = point};
    if (!chart.descTemplate || !chart.descTemplate->IsLinear()) return found;
    for (const Axis axis : kBothAxes) {
        const GridAxis along = chart.descTemplate->Along(axis);
        const int coordinate = Coord(point, axis);
        // The last boundary itself counts as outside. The other axis is still looked up, so a
        // position can be half filled.
        if (coordinate < along.bounds.front() || coordinate >= along.bounds.back()) {
            found.inside = false;
            continue;
        }
        const int cell = CellIndex(found.pos, axis) = CellHolding(along, coordinate);
        const int low = Low(found.cell, axis) = along.bounds[cell - 1];
        const int high = High(found.cell, axis) = along.bounds[cell];
        // The cell found satisfies low <= coordinate < high, so the divisor is never zero. In a
        // cell from 100 to 140, 110 gives a quarter.
        Fraction(found.pos, axis) = int(std::int64_t(coordinate - low) * kCellWhole / (high - low));
        Coord(found.point, axis) = AtFraction(low, high, axis == Axis::X ? xFraction : yFraction);
    }
    return found;
}

GridLookup PointToGridFine(const Chart& chart, POINT point) {
    GridLookup found = PointToGrid(chart, point);
    // PointToGrid put the cell's corner here; a point off the grid is to come back unchanged.
    found.point = point;
    if (!found.inside || !chart.descTemplate) return found;
    if (chart.settings.SnapsToGrid()) {
        found.pos.fx = RoundToFineStep(found.pos.fx, chart.descTemplate->nColFine);
        found.pos.fy = RoundToFineStep(found.pos.fy, chart.descTemplate->nRowFine);
    }
    GridToPoint(chart, found.pos, found.point);
    return found;
}

SnappedPoint SnapPointToGrid(const Chart& chart, POINT point, const GridPos& anchor, DragSnapMode xMode,
                             DragSnapMode yMode, const RECT* shape) {
    if (!chart.descTemplate) return {{}, point, point};
    Snapper snapper(chart, point, xMode, yMode);
    for (const Axis axis : kBothAxes) {
        const GridAxis along = chart.descTemplate->Along(axis);
        if (snapper.Steps(axis)) {
            const int step = std::max(along.nSnapStep, 1);
            // Must be read before the alignment, which can move the cell onto the anchor. With
            // anchor 5, step 3 and the pointer in cell 3, the cell becomes 5, and only this flag
            // makes cell 2 the next candidate.
            const bool backwards = CellIndex(snapper.pos, axis) < CellIndex(anchor, axis) && step > 1;
            snapper.AlignToAnchor(along, axis, anchor);
            snapper.StepIfNearer(along, axis, backwards ? -step : step);
        }
        snapper.Round(along, axis);
    }

    // Starts from the pointer, so that a free axis keeps its coordinate.
    POINT snapped = point;
    GridToPoint(chart, snapper.pos, snapped);
    for (const Axis axis : kBothAxes)
        if (shape && Coord(snapper.modes, axis) == DragSnapMode::NearestLine)
            Coord(snapped, axis) += Length(*shape, axis) / 2;
    return {snapper.pos, snapped, snapper.NearPoint(snapped)};
}

SnappedPoint SnapDragPointToGrid(const Chart& chart, POINT point, const GridPos& anchor, SnapType snap,
                                 DragSnapMode xMode, DragSnapMode yMode, const RECT* dragged) {
    if (!chart.descTemplate) return {{}, point, point};
    const Template& tmpl = *chart.descTemplate;
    Snapper snapper(chart, point, xMode, yMode);
    // The row and the mode are noted before AlignToAnchor changes both.
    const int ownRow = snapper.pos.row;
    const bool centresRow = snapper.modes.y == DragSnapMode::CentreOnGrid;
    for (const Axis axis : kBothAxes)
        if (snapper.Steps(axis)) snapper.AlignToAnchor(tmpl.Along(axis), axis, anchor);
    const bool doubleRow = centresRow && IsChecklistTextRow(tmpl, snapper.pos.col, ownRow);
    // Goes to the first text row of the pointer's own item: row 5 gives 5 - (2 - 1) = 4, and row 4
    // stays. The centre of the double row is then the line between the two.
    if (doubleRow) snapper.pos.row = ownRow - (ownRow % kChecklistItemRows - 1);
    for (const Axis axis : kBothAxes) snapper.Round(tmpl.Along(axis), axis);

    POINT snapped = point;
    GridPositionToPoint(chart, snapper.pos, snapped, doubleRow);
    for (const Axis axis : kBothAxes) {
        if (!dragged || Coord(snapper.modes, axis) != DragSnapMode::NearestLine) continue;
        const int length = Length(*dragged, axis);
        // The result is the shape's centre. For a high side on a boundary at 300 and a length of
        // 61 it is 300 - 61 + 30 = 269; halving the length separately keeps the far edge exact
        // when it is odd.
        if (LowSide(snap, axis) == SideMode::GridLine)
            Coord(snapped, axis) += length >> 1;
        else if (HighSide(snap, axis) == SideMode::GridLine)
            Coord(snapped, axis) = tmpl.Along(axis).Bound(CellIndex(snapper.pos, axis)) - length + (length >> 1);
    }
    // A pointer at or before the first boundary on either axis gets no pull on both.
    const bool pastOrigin = point.x > tmpl.X(0) && point.y > tmpl.Y(0);
    return {snapper.pos, snapped, pastOrigin ? snapper.NearPoint(snapped) : point};
}

POINT ClampPointToGrid(const Chart& chart, POINT point) {
    if (!chart.descTemplate) return point;
    for (const Axis axis : kBothAxes) {
        const std::span<const int> bounds = chart.descTemplate->Along(axis).bounds;
        // std::clamp needs its limits in ascending order, whichever way the boundaries run.
        const auto [first, last] = std::minmax(bounds.front(), bounds.back());
        Coord(point, axis) = std::clamp(Coord(point, axis), first, last);
    }
    return point;
}

bool DeriveSnapType(const Chart& chart, ChartObject& shape) {
    if (shape.bFlags.Has(ObjectFlag::BoundedByDividers) || GetObjectShapeFlags(chart, shape).Has(ShapeFlag::Trapezoid))
        return false;
    // A shape that does not float is converted only when the chart has a fine grid to express its
    // place.
    if (!shape.bFlags.Has(ObjectFlag::Floating) && !chart.settings.HasFineGrid()) return false;

    SnapType& snap = shape.shape.wSnapType;
    if (!chart.descTemplate || !chart.descTemplate->IsLinear() || !chart.settings.SnapsToGrid()) {
        snap.SetAllSides(SideMode::Floating);
        return true;
    }
    for (const Axis axis : kBothAxes) {
        SideMode& low = LowSide(snap, axis);
        SideMode& high = HighSide(snap, axis);
        // Centring concerns both sides at once, so the low side decides for the pair. A grid line,
        // by contrast, is replaced side by side: GridLine with Floating becomes Position with
        // Floating.
        if (low == SideMode::CentreOnGrid) low = high = SideMode::CentreAtPosition;
        if (low == SideMode::GridLine) low = SideMode::Position;
        if (high == SideMode::GridLine) high = SideMode::Position;
    }
    return true;
}

} // namespace luma
