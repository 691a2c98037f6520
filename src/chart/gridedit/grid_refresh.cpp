// Re-places a chart's objects, and keeps its used extent and its heading panes in step with the grid.
#include "chart/gridedit/grid_refresh.h"

#include <algorithm>

#include "chart/edit/recompute.h"
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/model/object_list.h"
#include "chart/placement/cell_placement.h"
#include "chart/view/chart_template.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "layout/template/axis_access.h"
#include "layout/template/snap_sides.h"
#include "platform/base/scope_exit.h"
#include "platform/windows/paint.h"
#include "platform/windows/window.h"
#include "shell/util/geometry.h"

using namespace platform;

namespace luma {
namespace {

// Puts a chart's objects back in place after a grid change and updates what depends on them.
// RefreshChartAndRulers places the shapes, routes the lines, measures the used extent and then
// lays out the heading panes, in that order, because each line needs its shapes in place and the
// extent is read from the objects. ScaleGridShapes is a separate step for shapes whose length the
// grid does not fix; it expects the template to hold the new sizes already.
void PlaceRingOfObjects(HWND view, ChartObject* head) {
    std::vector<ChartObject*> objects;
    for (ChartObject* object = head; object && (objects.empty() || object != head); object = object->lpNext)
        objects.push_back(object);
    for (ChartObject* object : objects)
        if (object->IsShape()) PlaceShapeInCell(view, *object);
    for (ChartObject* object : objects)
        if (object->IsLine()) RecomputeLineAndSiblings(view, *object);
}

void InvalidateRuler(HWND view, ViewChild id) {
    if (const HWND ruler = GetDlgItem(view, id)) InvalidateRect(ruler, nullptr, true);
}

void ShowHeadingPane(HWND pane, POINT origin, SIZE size) {
    if (!pane) return;
    SetPaneOrigin(pane, origin);
    // The offset of -1 pushes the left and top border out of the view's client area.
    MoveWindow(pane, -1, -1, size.cx, size.cy);
    // SW_SHOWNA shows the pane without activating it, so the keyboard focus stays where it is.
    ShowWindow(pane, SW_SHOWNA);
    InvalidateRect(pane, nullptr, true);
}

void ScaleLength(RECT& bounds, Axis axis, SnapType snap, int numerator, int denominator) {
    const SideMode low = LowSide(snap, axis);
    // When both sides are tied to cell edges, the length follows from the cells and must not be
    // scaled here.
    const bool ownsLength = low == SideMode::Floating || HighSide(snap, axis) == SideMode::Floating || IsCentred(low);
    // The shape keeps its centre: a length of 200 scaled by 3 / 2 becomes 300. A zero denominator
    // leaves the bounds alone.
    if (ownsLength && denominator > 0 && numerator != denominator)
        CenterSpan(bounds, Clamp16(MulDiv(Length(bounds, axis), numerator, denominator)), axis == Axis::X);
}

} // namespace

void RefreshChartAndRulers(RulerRefresh rulers) {
    if (!alpchartActive) return;
    Chart& chart = *alpchartActive;
    const HWND view = GetChartWindow(chart);
    // The flag stays set until the function returns, so it also covers the extent and the heading
    // panes.
    const ScopedValue replacing(chart.replacingObjects, true);
    PlaceRingOfObjects(view, chart.lpObjects);
    UpdateUsedExtent(chart);
    InvalidateChartRect(view);
    // UpdateUsedExtent repaints a ruler when the extent changes; this covers grid changes that
    // leave the extent as it was.
    if (rulers == RulerRefresh::Horizontal || rulers == RulerRefresh::Both) InvalidateRuler(view, kHorzRuler);
    if (rulers == RulerRefresh::Vertical || rulers == RulerRefresh::Both) InvalidateRuler(view, kVertRuler);
    LayoutHeadingPanes(view);
}

void UpdateUsedExtent(Chart& chart, const ChartObject* object) {
    if (!chart.descTemplate) return;
    // With an object, the current extent is the starting point and can only grow; the full
    // measurement below may also shrink it.
    POINT extent{chart.nRulerParamX, chart.nRulerParamY};
    if (object)
        GrowExtentByRect(object->rcBounds, extent);
    else
        extent = GetChartObjectsExtent(chart);
    if (std::exchange(chart.nRulerParamX, extent.x) != extent.x) InvalidateRuler(GetChartWindow(chart), kHorzRuler);
    if (std::exchange(chart.nRulerParamY, extent.y) != extent.y) InvalidateRuler(GetChartWindow(chart), kVertRuler);
}

void LayoutHeadingPanes(HWND view) {
    constexpr int kBorders = 2;
    const HWND columnHeadings = GetDlgItem(view, kColumnHeadingPane);
    const HWND rowHeadings = GetDlgItem(view, kRowHeadingPane);
    if (!columnHeadings && !rowHeadings) return;

    const RECT client = GetClientRect(view);
    // Column headings follow the view sideways but stay put vertically, and row headings do the
    // reverse. Each pane therefore takes one coordinate from the scrolled origin and one from the
    // unscrolled one.
    const POINT unscrolled{-GetPaneOffsetX(view), -GetPaneOffsetY(view)};
    const SIZE corner{GetHeadingColumnsWidth(view), GetHeadingRowsHeight(view)};
    const POINT scrolled = GetPaneOrigin(view);
    ShowHeadingPane(columnHeadings, {scrolled.x, unscrolled.y}, {client.Width() + kBorders, corner.cy});
    ShowHeadingPane(rowHeadings, {unscrolled.x, scrolled.y}, {corner.cx, client.Height() + kBorders});
    if (corner.cx > 0 && corner.cy > 0) ShowHeadingPane(GetDlgItem(view, kCornerPane), unscrolled, corner);
}

void ScaleGridShapes(Chart& chart, Axis axis, int newSpan, int oldSpan) {
    // newSpan is the divisor further down, so it has to be positive.
    if (!chart.descTemplate || newSpan <= 0) return;
    for (ChartObject* object : ChartObjects(chart)) {
        if (!object->IsShape()) continue;
        const SnapType snap = object->shape.wSnapType;
        if (!GetObjectShapeFlags(chart, *object).Has(ShapeFlag::KeepAspect)) {
            ScaleLength(object->rcBounds, axis, snap, newSpan, oldSpan);
            continue;
        }
        // A shape that keeps its proportions follows the shorter side of its cells.
        const RECT cells = chart.descTemplate->SpanRect(object->shape.rcCells);
        // The cells already have their new size, so the old length is computed back from it. If a
        // width goes from 100 to 200 beside a height of 120, the shorter side goes from 100 to
        // 120, and both sides of the shape scale by 120 / 100. Had the width been above 120 before
        // and after, the shape would keep its size.
        const int across = Length(cells, OtherAxis(axis));
        const int after = std::min(Length(cells, axis), across);
        const int before = std::min(MulDiv(Length(cells, axis), oldSpan, newSpan), across);
        for (const Axis side : kBothAxes) ScaleLength(object->rcBounds, side, snap, after, before);
    }
}

} // namespace luma
