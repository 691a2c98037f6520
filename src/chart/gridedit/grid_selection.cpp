// Sets the selected grid area from a dragged rectangle or a shape, and moves it by the keyboard.
#include "chart/gridedit/grid_selection.h"

#include <algorithm>

#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/model/rects.h"
#include "chart/placement/cell_placement.h"
#include "chart/select/area_select.h"
#include "chart/select/handles.h"
#include "chart/select/selection.h"
#include "chart/view/chart_template.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "chart/view/scroll.h"
#include "layout/template/axis_access.h"
#include "layout/template/ring_geometry.h"
#include "platform/base/rect.h"

using namespace platform;

namespace luma {
namespace {

// Turns a dragged rectangle, a shape or an arrow command into the area kept in gGridSelection.
// AreaInside picks the rule for the kind of template, and each rule takes just what lies
// completely inside the rectangle. The Select functions change the state without drawing, while
// the Show functions invert the old highlight, change the state and invert again. Keyboard moves
// go through MoveGridSelection, which also selects the objects in the new area.
RECT SelectListPlaceholder(const Template& tmpl, const RECT& dragged) {
    for (int i = 0; i < tmpl.nPlaceholders; ++i)
        if (RectInsideRect(dragged, GetPlaceholderRect(tmpl, i, 1))) return PlaceholderArea(i);
    const bool centre = tmpl.GetListMode() == ListMode::CircleSpoke;
    return centre && RectInsideRect(dragged, GetPlaceholderRect(tmpl, 0, 0)) ? kCentreArea : RECT{};
}

/// The outermost ring inside the rectangle.
RECT SelectRingArea(const Template& tmpl, const RECT& dragged) {
    // Ring 0 stands for no ring. If rings 1 and 2 fit and ring 3 does not, the area becomes {1, 1,
    // 2, 2}.
    int ring = 0;
    while (ring + 1 < tmpl.nColBounds() && RectInsideRect(dragged, GetRingRect(tmpl, ring + 1))) ++ring;
    return ring > 0 ? RECT{ring - 1, ring - 1, ring, ring} : RECT{};
}

/// Sets one axis of `area` to the first and last boundary inside the rectangle.
void TakeBoundsInside(const GridAxis& along, Axis axis, const RECT& dragged, RECT& area) {
    // With boundaries at 0, 100, 200 and 300, a drag from 50 to 250 gives 1 to 2. A single
    // boundary gives an empty span, and none leaves the area as the caller set it.
    bool found = false;
    for (int i = 0; i < along.BoundCount(); ++i) {
        if (along.bounds[i] < Low(dragged, axis) || along.bounds[i] > High(dragged, axis)) continue;
        if (!std::exchange(found, true)) Low(area, axis) = i;
        High(area, axis) = i;
    }
}

/// Drops the outer columns and rows in which no placeholder starts or ends.
RECT ShrinkToPlaceholders(const Template& tmpl, RECT area) {
    // Looks along one line of cells for a placeholder that has its edge there. A cell merged with
    // its neighbour across that edge does not count, because its placeholder goes on beyond it.
    const auto hasEdge = [&](Axis axis, int line, CellFlag merge) {
        for (int i = Low(area, OtherAxis(axis)) + 1; i <= High(area, OtherAxis(axis)); ++i) {
            const CellClass& cell = axis == Axis::X ? tmpl.Cell(line, i) : tmpl.Cell(i, line);
            if (cell.TakesShapes() && !cell.flags.Has(merge)) return true;
        }
        return false;
    };
    while (!IsRectEmpty(area) && !hasEdge(Axis::X, area.left + 1, CellFlag::MergesLeft)) ++area.left;
    while (!IsRectEmpty(area) && !hasEdge(Axis::Y, area.top + 1, CellFlag::MergesUp)) ++area.top;
    while (!IsRectEmpty(area) && !hasEdge(Axis::X, area.right, CellFlag::MergesRight)) --area.right;
    while (!IsRectEmpty(area) && !hasEdge(Axis::Y, area.bottom, CellFlag::MergesDown)) --area.bottom;
    // An area without placeholders collapses to all zeros, the value for no selection.
    return IsRectEmpty(area) ? RECT{} : area;
}

RECT SelectPyramidRows(const Template& tmpl, const RECT& dragged) {
    // A pyramid has one column, so only the rows come from the drag.
    RECT area{0, 0, 1, 0};
    TakeBoundsInside(tmpl.Along(Axis::Y), Axis::Y, dragged, area);
    // The narrower side of the drag, measured from the centre line, limits the width. With the
    // centre at 500 and a drag from 200 to 900, room is 300, and a lower boundary with a half
    // width of 350 is dropped.
    const int room = std::min(tmpl.X(0) - dragged.left, dragged.right - tmpl.X(0));
    while (area.bottom > area.top && GetPyramidHalfWidth(tmpl, tmpl.Y(area.bottom)) > room) --area.bottom;
    return ShrinkToPlaceholders(tmpl, area);
}

RECT AreaInside(const Template& tmpl, const RECT& dragged) {
    if (tmpl.IsList()) return SelectListPlaceholder(tmpl, dragged);
    if (tmpl.IsRadial()) return SelectRingArea(tmpl, dragged);
    if (tmpl.IsPyramid()) return SelectPyramidRows(tmpl, dragged);
    RECT area;
    for (const Axis axis : kBothAxes) TakeBoundsInside(tmpl.Along(axis), axis, dragged, area);
    return ShrinkToPlaceholders(tmpl, area);
}

void ScrollGridSelectionIntoView(HWND view) {
    ScrollRectIntoView(view, GetCellSpanBounds(view, gGridSelection.area));
}

void MoveGridSelection(Axis axis, int direction) {
    if (!alpchartActive || !alpchartActive->descTemplate || gGridSelection.IsEmpty()) return;
    const Template& tmpl = *alpchartActive->descTemplate;
    const HWND view = GetChartWindow(*alpchartActive);
    // Rings have no keyboard movement.
    if (tmpl.IsRadial()) return;

    RECT area = gGridSelection.area;
    if (tmpl.IsList()) {
        // A list has a single sequence of placeholders, so left and up both go back, and right and
        // down both go forward.
        area = direction > 0 ? SelectNextPlaceholder(tmpl, area) : SelectPreviousPlaceholder(tmpl, area);
    } else {
        // An inverted pyramid reverses the direction, so that the highlight moves the way the key
        // points.
        const int step = (IsInvertedPyramid(*alpchartActive) ? -direction : direction) * tmpl.Along(axis).nSnapStep;
        Low(area, axis) += step;
        High(area, axis) += step;
        // A step that would leave the grid ends here, before the selection or the highlight has
        // been touched.
        if (Low(area, axis) < 0 || High(area, axis) > tmpl.Along(axis).CellCount()) return;
    }
    SuspendSelectionHandles();
    ClearSelection(*alpchartActive);
    ShowGridArea(view, area);
    if (tmpl.IsList()) return SelectObjectsInGridCells(view, area);
    SelectObjectsCrossingGridCells(view, area);
    ScrollGridSelectionIntoView(view);
}

} // namespace

void SelectGridArea(HWND pane, const RECT& dragged) {
    const Chart* chart = GetTemplatedChart(pane);
    const Template* tmpl = chart ? GetChartTemplate(*chart) : nullptr;
    // Normalizing lets the user drag from any corner. A pane without a template gets an empty
    // area.
    gGridSelection = {.area = tmpl ? AreaInside(*tmpl, CopyNormalizedRect(dragged)) : RECT{}, .fromDrag = true};
}

void SelectShapeCells(HWND, const ChartObject* shape) {
    // Without a shape the previous selection stays; a line or a floating shape empties the area.
    if (!shape) return;
    const bool snapped = shape->IsShape() && !shape->shape.wSnapType.IsFloating();
    gGridSelection = {.area = snapped ? shape->shape.rcCells : RECT{}, .fromShape = true};
}

void ShowGridArea(HWND pane, const RECT& area) {
    // The old outline has to be inverted while area and fromShape still describe it. fromDrag is
    // kept, so an area drawn as one rectangle stays so when the keyboard moves it.
    DrawGridSelection(pane);
    gGridSelection.area = area;
    gGridSelection.fromShape = false;
    DrawGridSelection(pane);
}

void ShowShapeCells(HWND pane, const ChartObject& shape) {
    DrawGridSelection(pane);
    SelectShapeCells(pane, &shape);
    DrawGridSelection(pane);
}

void ClearGridSelection(HWND pane) {
    if (gGridSelection.IsEmpty()) return;
    DrawGridSelection(pane);
    gGridSelection = {};
}

void InvalidateGridCells(HWND pane, const RECT& span) {
    // The margin lets the repaint reach past the cell edges, where the outer half of the
    // highlight's pen falls.
    constexpr int kMargin = 40;
    if (GetTemplatedChart(pane)) InvalidateChartRect(pane, Inflated(GetCellSpanBounds(pane, span), kMargin, kMargin));
}

void MoveGridSelectionLeft() {
    MoveGridSelection(Axis::X, -1);
}

void MoveGridSelectionRight() {
    MoveGridSelection(Axis::X, 1);
}

void MoveGridSelectionUp() {
    MoveGridSelection(Axis::Y, -1);
}

void MoveGridSelectionDown() {
    MoveGridSelection(Axis::Y, 1);
}

} // namespace luma
