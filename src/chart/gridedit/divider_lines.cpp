// The commands that draw divider lines over the selected area of the grid.
#include "chart/gridedit/divider_lines.h"

#include "chart/edit/delete.h"
#include "chart/edit/undo.h"
#include "chart/gridedit/divider_groups.h"
#include "chart/gridedit/grid_refresh.h"
#include "chart/gridedit/grid_selection.h"
#include "chart/model/chart.h"
#include "chart/model/draw_order.h"
#include "chart/model/object_list.h"
#include "chart/select/handles.h"
#include "chart/select/selection.h"
#include "chart/view/chart_template.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "layout/connectors/line_geometry.h"
#include "platform/base/rect.h"
#include "platform/windows/dialog.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/message_box.h"
#include "strings/layout_connectors.h"

#include <vector>

using namespace platform;

namespace luma {
namespace {

/// Which of an area's boundaries on one axis get a line.
enum class Ruling { Every, Outer, Last };

// The last boundary gets a line under all three rulings. From 2 to 5, Every gives 2, 3, 4 and 5,
// Outer gives 2 and 5, and Last gives 5.
bool IsRuled(Ruling ruling, int boundary, int first, int last) {
    return ruling == Ruling::Every || boundary == last || (ruling == Ruling::Outer && boundary == first);
}

/// The two crossings of each line, in the order in which they are made.
std::vector<RECT> PlanLines(const RECT& span, Ruling rows, Ruling columns, bool columnsFirst) {
    std::vector<RECT> lines;
    // Both ends are included, because three rows of cells have four boundaries.
    for (int row = span.top; row <= span.bottom; ++row)
        if (IsRuled(rows, row, span.top, span.bottom)) lines.push_back({span.left, row, span.right, row});
    const size_t horizontal = lines.size();
    for (int column = span.left; column <= span.right; ++column)
        if (IsRuled(columns, column, span.left, span.right)) lines.push_back({column, span.top, column, span.bottom});
    // Rotating keeps the order within each direction: rows r1, r2 and columns c1, c2, c3 become
    // c1, c2, c3, r1, r2.
    if (columnsFirst) std::rotate(lines.begin(), lines.begin() + horizontal, lines.end());
    return lines;
}

void AddDividerGroup(HWND view, DividerGroup group, Ruling rows, Ruling columns) {
    Chart* chart = GetWindowChart(view);
    if (!chart || !chart->descTemplate) return;
    if (!gGridSelection.fromDrag || gGridSelection.IsEmpty()) {
        AppMessageBox(gFrame.window, Str::SelectAreaForDividers, MB_ICONEXCLAMATION);
        return;
    }
    // The selection counts from 0 and crossings from 1, so columns 1 to 4 of the area become 2 to
    // 5.
    const auto plan = PlanLines(Moved(gGridSelection.area, {1, 1}), rows, columns, group == DividerGroup::Vertical);
    // Room is checked for the whole plan before the undo step and the first line, so that a group
    // is not left half drawn.
    if (!CheckRoomForObjects(*chart, int(plan.size()))) return;
    RecordUndo(UndoAction::LineDraw);
    SuspendSelectionHandles();
    // Each new line adds itself to the selection, which should end up holding just this group.
    ClearSelection(*chart);

    const bool floating = GetTemplateKind(*chart) == TemplateKind::DrawForm;
    ChartObject* line = nullptr;
    // Each line is passed on as the predecessor of the next, which links them into one ring; the
    // first has none and starts it.
    for (const RECT& ends : plan)
        line = AddDividerLine(view, line, ends.TopLeft(), ends.BottomRight(), floating, group);
    if (line) UpdateDividerGroupSpan(*line);
    UpdateChartPanes(view);
}

void ShapeDivider(const Chart& chart, Line& line, POINT from, POINT to) {
    line.gridStart = {from.x, from.y};
    line.gridEnd = {to.x, to.y};
    line.ptStart = GridCrossingPoint(chart, from);
    line.ptEnd = GridCrossingPoint(chart, to);
    line.nPoints = 2;
    // The kind follows from the chart points, not from the crossings. A line of no length passes
    // the first test and counts as vertical.
    if (line.ptStart.x == line.ptEnd.x)
        line.lineKind = Route::VerticalDivider;
    else
        line.lineKind = line.ptStart.y == line.ptEnd.y ? Route::HorizontalDivider : Route::SlantedDivider;
}

} // namespace

ChartObject* AddDividerLine(HWND view, ChartObject* previous, POINT from, POINT to, bool floating, DividerGroup group) {
    constexpr DrawOrderKey kUnderShadows = 0x0200, kFormLayer = 0x0400;
    Chart* chart = GetWindowChart(view);
    if (!chart || !HasRoomForObjects(*chart)) return nullptr;
    const ChartSettings& settings = chart->settings;

    ChartObject& divider = AllocChartObject(*chart);
    divider.bKind = ObjectKind::Line;
    divider.bFlags.Set(ObjectFlag::Floating, floating);
    divider.idStart = divider.idEnd = divider.line.endLink = kNoObject;
    divider.shape.rcText = {0, 0, settings.nDefShape2Cx, settings.nDefShape2Cy};
    divider.line.routeKind = ConnectorRouteKind(group);
    divider.line.createdMark = 1;
    // The stroke is the chart's default. ResizeDividerGroup therefore sets that default
    // beforehand, and CopyDividerTo replaces the stroke afterwards.
    divider.line.stroke = settings.lineStroke;
    ShapeDivider(*chart, divider.line, from, to);
    UpdateLineBounds(divider);

    const DrawOrderKey layer = GetTemplateKind(*chart) == TemplateKind::DrawForm ? kFormLayer : kUnderShadows;
    // A line that joins a group takes over its draw order key, so the group stays on one layer.
    divider.wDrawOrderKey = previous ? previous->wDrawOrderKey : layer;
    AddChartObject(*chart, divider);
    InsertInDrawOrderByKey(*chart, divider);
    // The new line is spliced in behind the previous one: in the ring 5, 8, adding 9 after 5 gives
    // 5, 9, 8 and back to 5. The first line of a group links to itself.
    divider.line.startLink = previous ? std::exchange(previous->line.startLink, divider.nId) : divider.nId;

    AddToSelection(*chart, divider, false);
    UpdateUsedExtent(*chart, &divider);
    InvalidateChartRect(view, divider.rcBounds);
    return &divider;
}

// An area three columns wide and two rows high gets four vertical and three horizontal lines.
void AddLineGrid(HWND view) {
    AddDividerGroup(view, DividerGroup::LineGrid, Ruling::Every, Ruling::Every);
}

// The same area gets four vertical lines, then one at the top and one at the bottom.
// RulesEveryBoundary has to agree with the rulings chosen here and in the other commands.
void AddVerticalDividers(HWND view) {
    AddDividerGroup(view, DividerGroup::Vertical, Ruling::Outer, Ruling::Every);
}

// Here the three row boundaries are ruled, and the columns only at the two sides.
void AddHorizontalDividers(HWND view) {
    AddDividerGroup(view, DividerGroup::Horizontal, Ruling::Every, Ruling::Outer);
}

void AddLineFrame(HWND view) {
    AddDividerGroup(view, DividerGroup::Frame, Ruling::Outer, Ruling::Outer);
}

// Only the bottom row boundary is ruled, which leaves the top open between the vertical lines.
void AddLineComb(HWND view) {
    AddDividerGroup(view, DividerGroup::Comb, Ruling::Last, Ruling::Every);
}

} // namespace luma
