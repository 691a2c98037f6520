// Deleting objects, and the check that there is room for new ones.
#include "chart/edit/delete.h"

#include "chart/edit/recompute.h"
#include "chart/gridedit/bounded_areas.h"
#include "chart/gridedit/grid_selection.h"
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/model/draw_order.h"
#include "chart/model/object_classes.h"
#include "chart/model/object_list.h"
#include "chart/model/rects.h"
#include "chart/placement/stacking.h"
#include "chart/select/handles.h"
#include "chart/select/marks.h"
#include "chart/select/selection.h"
#include "chart/tools/connection_markers.h"
#include "chart/tools/mouse_state.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "files/clipboard/edit_commands.h"
#include "layout/connectors/line_chains.h"
#include "layout/template/template.h"
#include "platform/base/rect.h"
#include "platform/windows/messages.h"
#include "shell/charts/chart_windows.h"
#include "shell/util/geometry.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/message_box.h"
#include "shell/util/resource_strings.h"
#include "strings/chart_edit.h"

using namespace platform;

namespace luma {
namespace {

/// With the control points of a curve, whose handles may lie far outside its bounds.
RECT AreaOf(const ChartObject& object) {
    if (!object.IsLine() || object.line.lpPoints.empty()) return object.rcBounds;
    return UnionRectsSkipEmpty(object.rcBounds, GetPointsBounds(object.line.lpPoints));
}

/// The selected grid area is not highlighted where a shape covers it.
void UncoverGridSelection(const Chart& chart, const RECT& cells) {
    // The highlight is drawn for the active chart alone, so other charts have nothing to repaint.
    if (&chart != alpchartActive || !RectsIntersect(cells, gGridSelection.area)) return;
    if (chart.descTemplate && chart.descTemplate->Has(TemplateFlag::AreaAsOneRect) && !gGridSelection.fromDrag) {
        // A shape over a single cell leaves fromDrag off, while one that is two cells wide or high
        // turns it on.
        gGridSelection.fromDrag = cells.Width() > 1 || cells.Height() > 1;
        gGridSelection.fromShape = false;
    }
    InvalidateGridCells(GetChartWindow(chart), gGridSelection.area);
}

// The order matters. What is on the screen is invalidated while the object still has its bounds
// and its labels still point to it. It then leaves the draw order, the list and the line chains,
// and its cells are restacked while rcCells can still be read. Destroying it comes last, since
// each step before uses the object.
void DeleteObject(Chart& chart, ChartObject& object, Restack restack) {
    const HWND view = GetChartWindow(chart);
    if (&object == GetMarkedConnectionShape()) ShowConnectionMarkers(view, nullptr, MarkerMode::Hide);
    InvalidateChartRect(view, AreaOf(object));
    if (object.IsLine()) InvalidateLabelsOf(chart, object);
    RemoveFromDrawOrder(chart, object);
    UnlinkChartObject(object, chart.lpObjects);
    --chart.nObjects;
    UnlinkLineChains(object);
    if (object.IsShape()) {
        if (restack == Restack::Yes) RestackCellShapes(view, object, object.shape.rcCells, false);
        UncoverGridSelection(chart, object.shape.rcCells);
    }
    DestroyChartObject(chart, object);
}

/// Ids are handed out again, so one left behind would come to mean another object.
void DropDanglingLinks(Chart& chart) {
    for (ChartObject* object : ChartObjects(chart)) {
        for (ObjectId* id : {&object->idStart, &object->idEnd}) {
            // Shapes are checked as well as lines, since both carry the two ids.
            if (!FindObjectById(chart, *id)) *id = kNoObject;
        }
    }
}

} // namespace

// Finds the labels by the address of their owner, so it has to run before the line is destroyed.
void InvalidateLabelsOf(const Chart& chart, const ChartObject& line) {
    for (const auto& label : chart.objectStore)
        if (label->IsShape() && label->shape.lpOwnerLine == &line)
            InvalidateChartRect(GetChartWindow(chart), label->rcBounds);
}

void DeleteSelectedObjects(HWND view, UndoAction action) {
    // While a text edit takes the command, the objects stay.
    if (!view || IsChartLocked(view) || HandleTextEditClipboard(WM_CLEAR)) return;
    // Recorded before the first change, so that the undo step holds the chart with its objects and
    // links complete.
    if (action != UndoAction::None) RecordUndo(action);
    Chart& chart = *GetWindowChart(view);
    // Marks left over from another command would be deleted too, because DeleteMarkedObjects goes
    // by bMark alone. The attached lines are found from the marks, so that step sits between
    // marking and deleting.
    ClearObjectMarks(chart);
    MarkSelectedObjects(chart);
    DeleteLinesOfMarkedObjects(chart);
    DeleteMarkedObjects(chart, true);
    RecomputeAllLines(view);
    RepostMouseMove();
}

void DeleteMarkedObjects(Chart& chart, bool handlesHidden, Restack restack) {
    // The selection holds pointers to objects, so it is emptied before any of them is destroyed.
    ClearSelection(chart);
    if (!handlesHidden) ToggleSelectionHandles(true, GetChartWindow(chart));
    // A separate list, because DeleteObject takes objects out of the chart's own list during the
    // loop.
    std::vector<ChartObject*> doomed = ChartObjects(chart);
    std::erase_if(doomed, [](const ChartObject* object) { return !object->bMark; });
    bool dividers = false;
    for (ChartObject* object : doomed) {
        // Asked before the deletion, after which the object can no longer be read.
        dividers |= IsDividerOrFreeLine(*object);
        DeleteObject(chart, *object, restack);
    }
    // One pass after the last deletion covers the links to all deleted objects.
    DropDanglingLinks(chart);
    // Areas between dividers may have lost a side; without a deleted divider or free line the
    // search is spared.
    if (dividers) DeleteUnboundedAreas();
}

bool CheckRoomForObjects(const Chart& chart, int count) {
    if (HasRoomForObjects(chart, count)) return true;
    AppMessageBox(gFrame.window, FormatResString(Str::ChartIsFull, ObjectIdTable::kMaxObjects),
                  MB_OK | MB_ICONEXCLAMATION, true, Str::ChartIsFull);
    return false;
}

} // namespace luma
