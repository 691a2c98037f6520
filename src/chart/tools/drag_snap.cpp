// How the objects of a drag snap, and how far a drag went in cells and fine steps.
#include <algorithm>

#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/select/selection.h"
#include "chart/tools/grid_move.h"
#include "chart/view/chart_template.h"
#include "chart/view/chart_view.h"
#include "layout/template/axis_access.h"
#include "layout/template/ring_geometry.h"
#include "layout/template/snap_sides.h"
#include "platform/base/rect.h"

using namespace platform;

namespace luma {
namespace {

/// The strongest tie among the dragged objects decides how all of them snap.
enum class Tie { None, Position, Divider, Cell };

// The coordinate has the stack shift already taken off, so the two added together give the edge or
// middle of the object's bounds.
struct ObjectEdge {
    Tie tie = Tie::None;
    bool centred = false;
    int coordinate = 0;
    int stackShift = 0;
};

ObjectEdge ShapeEdgeOf(const ChartObject& object, Axis axis) {
    const SideMode low = LowSide(object.shape.wSnapType, axis);
    const SideMode high = HighSide(object.shape.wSnapType, axis);
    // The low side is preferred. The high side decides only when the low one is off the grid and
    // the high one is tied more firmly: a free left side with a right side on a grid line snaps by
    // the right.
    const bool byHighSide =
        !IsOnGrid(low) && (high == SideMode::GridLine || (high == SideMode::Position && low != SideMode::Position));
    const SideMode mode = byHighSide ? high : low;
    const int coordinate = IsCentred(mode) ? Middle(object.rcBounds, axis)
                           : byHighSide    ? High(object.rcBounds, axis)
                                           : Low(object.rcBounds, axis);
    // Stacked shapes are displaced by their depth. The grid is searched without that displacement,
    // and GetDragSnapMode adds it back into the offset.
    const int shift = object.shape.bDepth * kStackOffset;
    const Tie tie = IsOnGrid(mode) ? Tie::Cell : IsPositioned(mode) ? Tie::Position : Tie::None;
    return {tie, IsCentred(mode), coordinate - shift, shift};
}

Tie LineTie(const Chart& chart, const ChartObject& object, Axis axis) {
    const Line& line = object.line;
    if (object.bFlags.Has(ObjectFlag::FreeLine) || line.routeKind == 0) {
        // A cell index of 0 means the end lies in no cell. Both ends need one on this axis for the
        // line to be tied.
        const bool onGrid = CellIndex(line.gridStart, axis) != 0 && CellIndex(line.gridEnd, axis) != 0;
        return onGrid && chart.settings.SnapsToGrid() ? Tie::Position : Tie::None;
    }
    if (object.IsDivider()) return Tie::Divider;
    return line.lineKind & Route::StoredBit ? Tie::Position : Tie::None;
}

/// The edge of the leftmost or topmost tied object, with the strongest tie of them all.
ObjectEdge ReferenceEdge(const Chart& chart, std::span<const ChartObject* const> objects, Axis axis) {
    // The leading edge and the strongest tie may come from different objects. A shape tied by
    // position at 100 and one tied to cells at 300 give coordinate 100 with the cell tie.
    const ChartObject* leading = nullptr;
    ObjectEdge reference;
    Tie strongest = Tie::None;
    bool hasDividers = false;
    for (const ChartObject* object : objects) {
        if (object->IsPicture()) continue;
        const ObjectEdge edge = object->IsShape()
                                    ? ShapeEdgeOf(*object, axis)
                                    : ObjectEdge{LineTie(chart, *object, axis), false, Low(object->rcBounds, axis)};
        // Untied objects have no say, so one lying farther left does not become the reference.
        if (edge.tie == Tie::None) continue;
        strongest = std::max(strongest, edge.tie);
        hasDividers |= edge.tie == Tie::Divider;
        // On equal edges the earlier object stays. GetDragSnapMode lists the reference object
        // ahead of the rest of the selection, so it wins such a draw.
        if (!leading || Low(object->rcBounds, axis) < Low(leading->rcBounds, axis)) leading = object, reference = edge;
    }
    // A fine grid weakens a cell tie to a position tie, and switching snapping off removes the tie
    // altogether. One divider among the objects exempts them all from both rules.
    if (!hasDividers && chart.settings.HasFineGrid()) strongest = std::min(strongest, Tie::Position);
    if (!hasDividers && !chart.settings.SnapsToGrid()) strongest = Tie::None;
    // Applied last, so that not even a divider snaps sideways in a pyramid.
    if (axis == Axis::X && chart.descTemplate->bKind == TemplateKind::Pyramid) strongest = Tie::None;
    reference.tie = strongest;
    return reference;
}

DragSnapMode ModeOf(const ObjectEdge& edge) {
    switch (edge.tie) {
    case Tie::Position: return edge.centred ? DragSnapMode::CentreAtPosition : DragSnapMode::Position;
    case Tie::Divider: return edge.centred ? DragSnapMode::CellCentre : DragSnapMode::NearestLine;
    case Tie::Cell: return edge.centred ? DragSnapMode::CentreOnGrid : DragSnapMode::GridLine;
    default: return DragSnapMode::Free;
    }
}

struct AxisPlace {
    int cell = 0; ///< from 0
    int fine = 0;
};

AxisPlace LocateOnAxis(const GridAxis& along, int coordinate, bool descending) {
    // Descending bounds run from high to low, so being before the first cell means being above the
    // first bound. Such a point counts as the very start of cell 0.
    if (descending ? coordinate > along.bounds.front() : coordinate < along.bounds.front()) return {};
    for (int i = 0; i < along.CellCount(); ++i) {
        // Ordering the pair lets one test serve both directions. A cell includes its low bound but
        // not its high one.
        const auto [low, high] = std::minmax(along.bounds[i], along.bounds[i + 1]);
        if (low <= coordinate && coordinate < high)
            return {i, ScaleToFineSteps(coordinate, low, high, along.nFine, !descending)};
    }
    // Past the end, the result is the last cell with all its fine steps. With bounds 0, 100 and
    // 200, coordinate 250 gives cell 1 and nFine.
    return {along.CellCount() - 1, along.nFine};
}

/// The span of the placeholder that holds the point.
std::optional<RECT> LocateInList(const Template& tmpl, POINT point) {
    const auto holds = [&](int index, int ring) {
        const RECT rect = GetPlaceholderRect(tmpl, index, ring);
        return tmpl.GetListMode() == ListMode::Venn ? PointInEllipse(point, rect) : PtInRect(rect, point);
    };
    // The result encodes a place rather than an area: left is the index and top is the ring. The
    // centre of a circle-spoke list is ring 0 and everything else ring 1.
    if (tmpl.GetListMode() == ListMode::CircleSpoke && holds(0, 0)) return RECT{0, 0, 1, 1};
    // The first match wins, so where the circles of a Venn list overlap, the lowest index is
    // taken.
    for (int i = 0; i < tmpl.nPlaceholders; ++i)
        if (holds(i, 1)) return RECT{i, 1, i + 1, 2};
    return std::nullopt;
}

GridDelta LocateListCells(const Template& tmpl, POINT to, POINT from) {
    const std::optional<RECT> a = LocateInList(tmpl, to);
    const std::optional<RECT> b = LocateInList(tmpl, from);
    // Between the centre and the outer ring, or outside every placeholder, there is no common
    // direction to count along, so the drag is reported as no movement.
    if (!a || !b || a->top != b->top) return {};
    // Going from placeholder 1 to placeholder 3 gives 2 cells across and 0 down.
    return {{a->left - b->left, 0}, PlaceholderPointToFine(tmpl, to, *a) - PlaceholderPointToFine(tmpl, from, *b)};
}

} // namespace

std::optional<GridDelta> LocateGridCells(HWND view, POINT to, POINT from) {
    const Chart* chart = GetTemplatedChart(view);
    if (!chart) return std::nullopt;
    const Template& tmpl = *chart->descTemplate;
    // A radial template yields a zero movement, which callers can tell from the empty result for a
    // view without a templated chart.
    if (tmpl.IsRadial()) return GridDelta{};
    if (tmpl.IsList()) return LocateListCells(tmpl, to, from);

    GridDelta delta;
    for (const Axis axis : kBothAxes) {
        const bool descending = axis == Axis::Y && IsInvertedPyramid(*chart);
        const AxisPlace a = LocateOnAxis(tmpl.Along(axis), Coord(to, axis), descending);
        const AxisPlace b = LocateOnAxis(tmpl.Along(axis), Coord(from, axis), descending);
        // The destination comes first in the parameters, so movement toward later cells is
        // positive.
        Coord(delta.cells, axis) = a.cell - b.cell;
        Coord(delta.fine, axis) = a.fine - b.fine;
    }
    return delta;
}

DragSnap GetDragSnapMode(const ChartObject& reference, POINT pointer, DragSubject subject) {
    // The pointer is the starting value, and only a tied axis replaces it with an edge.
    DragSnap snap{.snapped = pointer};
    if (!alpchartActive || !alpchartActive->descTemplate) return snap;
    const Chart& chart = *alpchartActive;

    std::vector<const ChartObject*> objects;
    // In a selection drag, a reference that is not itself selected has no influence on the
    // snapping.
    if (subject == DragSubject::ReferenceAlone || reference.IsSelected()) objects.push_back(&reference);
    if (subject == DragSubject::Selection)
        for (const ChartObject* selected : GetViewSelection(chart))
            if (selected != &reference) objects.push_back(selected);

    const struct {
        ObjectEdge x, y;
    } edges{ReferenceEdge(chart, objects, Axis::X), ReferenceEdge(chart, objects, Axis::Y)};
    snap.xMode = ModeOf(edges.x);
    snap.yMode = ModeOf(edges.y);
    for (const Axis axis : kBothAxes)
        if (Coord(edges, axis).tie != Tie::None) Coord(snap.snapped, axis) = Coord(edges, axis).coordinate;

    snap.pos = PointToGrid(chart, snap.snapped).pos;
    for (const Axis axis : kBothAxes) {
        const ObjectEdge& edge = Coord(edges, axis);
        if (edge.tie == Tie::None) CellIndex(snap.pos, axis) = 0;
        // Divider and cell ties snap to whole lines or cell centres, so any fraction is dropped. A
        // position tie keeps the fraction it was found with.
        if (edge.tie >= Tie::Divider) Fraction(snap.pos, axis) = edge.centred ? kCellCentre : 0;
    }
    // Converting back moves the point from the object's actual edge to the exact grid place. The
    // offset below is measured from there.
    GridToPoint(chart, snap.pos, snap.snapped);
    // With the pointer at 130, a snapped edge at 100 and no stack shift, the offset is -30, so a
    // pointer at 180 later stands for an edge at 150. A shift of 10 makes the offset -20.
    for (const Axis axis : kBothAxes)
        if (Coord(edges, axis).tie != Tie::None)
            Coord(snap.offset, axis) = Coord(snap.snapped, axis) + Coord(edges, axis).stackShift - Coord(pointer, axis);
    return snap;
}

} // namespace luma
