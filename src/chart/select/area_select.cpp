// Selects by area, and fits the selected shapes to their texts.
#include "chart/select/area_select.h"

#include "chart/edit/recompute.h"
#include "chart/edit/undo.h"
#include "chart/gridedit/divider_groups.h"
#include "chart/gridedit/grid_shift.h"
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/model/object_list.h"
#include "chart/model/rects.h"
#include "chart/placement/cell_placement.h"
#include "chart/select/selection.h"
#include "chart/view/chart_template.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "layout/template/snap_sides.h"
#include "platform/base/rect.h"
#include "text/shape/text_fit.h"

using namespace platform;

namespace luma {
namespace {

/// A divider counts with its whole group, a stacked shape at its place in the cell.
RECT SelectableRect(const ChartObject& object) {
    // Taking the stack shift away means that a stacked shape is tested where it would lie at depth
    // 0, so both shapes of a cell are judged by the same place.
    const RECT rect = object.IsDivider() ? GetLineGridSpan(object).rect : object.rcBounds;
    return object.IsShape() ? Moved(rect, -StackShift(object.shape.bDepth)) : rect;
}

// A level or upright line has bounds without height or width. {10, 20, 50, 20} becomes {9, 19, 51,
// 21}, which the containment test can treat like any other rectangle.
RECT WithSomeSize(const RECT& rect) {
    return IsRectEmpty(rect) ? Inflated(rect, 1, 1) : rect;
}

/// Lines are tested against the rectangle between the cells' boundaries, which only a linear grid has.
void SelectByCells(HWND view, const RECT& cells, bool crossing) {
    Chart* chart = GetTemplatedChart(view);
    if (!chart) return;
    // On a grid that is not linear this stays empty, and only the shapes, which are compared by
    // cell indices, can be matched sensibly.
    const RECT rect = chart->descTemplate->IsLinear() ? chart->descTemplate->SpanRect(cells) : RECT{};
    for (ChartObject* object : ChartObjects(*chart)) {
        const RECT& span = object->shape.rcCells;
        bool chosen = false;
        // Both modes need an overlap, and without `crossing` the span must also lie wholly inside.
        // For cells {1, 1, 3, 3} a span {2, 1, 4, 2} is taken only when crossing.
        if (IsGridShape(*object))
            chosen = RectsIntersect(cells, span) && (crossing || RectInsideRect(cells, span));
        else if (object->IsLine() && crossing)
            chosen = !object->IsDivider() && RectsIntersect(rect, object->rcBounds);
        else if (object->IsLine())
            chosen = RectInsideRect(rect, SelectableRect(*object));
        // Dividers are left out when crossing; otherwise one is taken when the span of its whole
        // group fits inside.
        if (chosen) AddToSelection(*chart, *object, false);
    }
}

// Lays out each shape's text and gathers in one result how many were fitted and the largest size,
// which the caller uses as the common size.
FittedShapes ApplyToShapes(HWND view, const SelectionList& shapes, const TextLayoutChange& change) {
    FittedShapes fitted;
    for (ChartObject* shape : shapes) ApplyTextLayoutToObject(view, *shape, change, &fitted);
    return fitted;
}

// Each shape is invalidated before and after the change, since both the area it leaves and the one
// it takes must be repainted.
void ResizeShapes(HWND view, const SelectionList& shapes, SIZE size) {
    for (ChartObject* shape : shapes) {
        InvalidateChartRect(view, shape->rcBounds);
        ResizeSnappedShape(view, *shape, size);
        KeepFittedShapeOnPage(view, *shape);
        InvalidateChartRect(view, shape->rcBounds);
    }
}

} // namespace

// An object has to lie wholly within the rectangle; touching it is not enough.
void SelectObjectsInRect(Chart& chart, const RECT& rect) {
    for (ChartObject* object : ChartObjectsBackwards(chart))
        if (RectInsideRect(rect, WithSomeSize(SelectableRect(*object)))) AddToSelection(chart, *object, false);
}

void SelectObjectsInGridCells(HWND view, const RECT& cells) {
    SelectByCells(view, cells, false);
}

void SelectObjectsCrossingGridCells(HWND view, const RECT& cells) {
    SelectByCells(view, cells, true);
}

void ApplyTextFitToSelection(HWND view, const TextLayoutChange& change) {
    Chart* chart = GetWindowChart(view);
    if (!chart) return;
    // Recorded before anything changes, so that undo returns to the old layout.
    RecordUndo(change.fit ? UndoAction::TextFit : UndoAction::TextChanges);
    SelectionList shapes = SelectedOfKind(*chart, KindFilter::Shape);
    const FittedShapes fitted = ApplyToShapes(view, shapes, change);
    // A single fitted shape already has its own right size, so the common sizing starts at two.
    if (fitted.count >= 2) {
        // At the common width the texts wrap anew, so they are fitted a second time.
        std::erase_if(shapes, [](const ChartObject* shape) { return !shape->bMark; });
        ResizeShapes(view, shapes, fitted.largest);
        // The argument is evaluated first: the texts are laid out at the common width, and the
        // largest size of that pass becomes the final one.
        ResizeShapes(view, shapes, ApplyToShapes(view, shapes, change).largest);
    }
    // Runs however many shapes were fitted, so no mark is left over for the next command that
    // reads them.
    ClearObjectMarks(*chart);
    if (change.fit) RecomputeAllLines(view);
}

} // namespace luma
