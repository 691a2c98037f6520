// Selection handles. They are inverted onto the screen; each view remembers which it shows, so none is left behind.
#include "chart/select/handles.h"

#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/model/object_classes.h"
#include "chart/select/handle_layout.h"
#include "chart/select/selection.h"
#include "chart/tools/connection_markers.h"
#include "chart/tools/mouse_state.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "chart/view/tool_choice.h"
#include "layout/connectors/line_geometry.h"
#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/paint.h"
#include "platform/windows/window.h"
#include "shell/util/idle_tasks.h"
#include "shell/util/screen_metrics.h"
#include "text/model/rich_text_editor.h"

#include <tuple>

using namespace platform;

namespace luma {
namespace {

/// While set, no handles show; the next idle moment clears it and draws them.
bool gHandlesSuspended = false;

/// How near to a selected line, in pixels, counts as on it.
constexpr int kLineBodyReach = 2;

/// The handles that a view has on the screen, sorted.
struct ShownHandles {
    // Kept sorted by Precedes and without duplicates, which the set difference in UpdateHandles
    // relies on. It must match what is inverted on the screen, or the next update would draw
    // handles where it means to erase them.
    std::vector<HandleMark> marks;
};

// Tested before a task is added, so repeated requests share one pending redraw.
TaskHandle gHandlesTask = 0;
// Separate from the suspension: the idle task does not clear it, so the handles stay away until
// HideSelectionHandles(false).
bool gHandlesHidden = false;

// The order means nothing on the screen, but sorting and comparing must both use it.
bool Precedes(const HandleMark& a, const HandleMark& b) {
    const auto key = [](const HandleMark& mark) {
        return std::tuple(mark.anchor.x, mark.anchor.y, mark.shift.x, mark.shift.y, mark.half.cx, mark.look);
    };
    return key(a) < key(b);
}

RECT PixelBox(const PaneMapping& mapping, const HandleMark& mark) {
    // The shift is added after the conversion to pixels, so distance and size stay the same at any
    // zoom. A half size of 3 gives a box of 7 by 7 pixels around the centre.
    const POINT centre = mapping.ToDevice(mark.anchor) + mark.shift;
    return Inflated(RectAt(centre, {1, 1}), mark.half.cx, mark.half.cy);
}

// Drawing and erasing are the same operation: a second call with the same marks restores the
// screen.
void InvertHandles(HWND pane, HDC dc, const std::vector<HandleMark>& marks) {
    const PaneMapping mapping(pane);
    const ScopedSaveDC saved(dc);
    SetMapMode(dc, MM_TEXT);
    SetWindowOrg(dc, 0, 0);
    // With this mode the pen inverts what lies under it, whatever its colour, and the null brush
    // leaves the inside of hollow marks alone.
    SetROP2(dc, R2_NOT);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    // Read after the map mode is set, because the clip box comes back in logical units and is
    // compared with pixel boxes.
    const RECT visible = GetClipBox(dc);
    for (const HandleMark& mark : marks) {
        const RECT box = PixelBox(mapping, mark);
        if (!RectsIntersect(box, visible)) continue;
        switch (mark.look) {
        case HandleLook::Filled: InvertRect(dc, box); break;
        case HandleLook::Hollow: Rectangle(dc, box); break;
        case HandleLook::Circle: Ellipse(dc, box); break;
        }
    }
}

std::vector<HandleMark> WantedHandles(Chart& chart) {
    // Done before the early return, so the group frame is current even while no handles show.
    ComputeGroupBounds(chart);
    if (gHandlesSuspended || gHandlesHidden || &chart != alpchartActive) return {};
    std::vector<HandleMark> marks;
    if (!IsRectEmpty(chart.rcSelGroup)) {
        marks = GroupHandles(chart.rcSelGroup);
    } else {
        for (ChartObject* object : chart.selection) {
            // The shape marked as a connection target gets no handles while it is marked.
            if (object == GetMarkedConnectionShape()) continue;
            const std::vector<HandleMark> own = ObjectHandles(chart, *object);
            marks.insert(marks.end(), own.begin(), own.end());
        }
    }
    // Two handles in one place would cancel each other.
    std::ranges::sort(marks, Precedes);
    marks.erase(std::unique(marks.begin(), marks.end()), marks.end());
    return marks;
}

std::vector<HandleMark>& ShownIn(HWND view) {
    ShownHandles* shown = WindowState<ShownHandles>(view);
    // The record is created empty at first use, which is right for a view that has shown no
    // handles yet.
    return (shown ? *shown : MakeWindowState<ShownHandles>(view)).marks;
}

void UpdateHandles(HWND pane) {
    Chart* chart = GetWindowChart(pane);
    if (!chart) return;
    std::vector<HandleMark> wanted = WantedHandles(*chart);
    // One record serves the chart window and all its panes, so each pane must receive the same
    // changes.
    std::vector<HandleMark>& shown = ShownIn(GetChartWindow(*chart));
    std::vector<HandleMark> changed;
    // Yields the marks that are in just one of the two lists. With A and B shown and B and C
    // wanted, A and C are inverted: A vanishes, C appears and B is not touched.
    std::ranges::set_symmetric_difference(shown, wanted, std::back_inserter(changed), Precedes);
    shown = std::move(wanted);
    if (changed.empty()) return;
    for (const HWND window : GetViewPanes(pane)) InvertHandles(window, ScopedDC(window), changed);
}

TaskResult RedrawHandlesTask() {
    // Cleared first, since WantedHandles returns nothing while it is set.
    gHandlesSuspended = false;
    UpdateHandles(ActiveChartView());
    return TaskResult::Done;
}

/// The number of the last filled handle under the pixel; hollow ones cannot be dragged.
int HitTestFrameHandles(const PaneMapping& mapping, const std::vector<HandleMark>& marks, POINT pixel) {
    for (int number = int(marks.size()); number > 0; --number) {
        const HandleMark& mark = marks[number - 1];
        // The search stops at the first box that contains the pixel, so a hollow handle there
        // hides a filled one with a lower number.
        if (PtInRect(PixelBox(mapping, mark), pixel)) return mark.look == HandleLook::Filled ? number : kHitNothing;
    }
    return kHitNothing;
}

bool IsOnLineBody(const PaneMapping& mapping, const ChartObject& line, POINT pixel) {
    // Works on a polyline of the line, measured in pixels so that the reach does not depend on the
    // zoom. With fewer than two points there is no segment and the answer is false.
    const std::vector<POINT> points = GetLinePoints(line, CurveDetail::Coarse);
    for (std::size_t end = 1; end < points.size(); ++end) {
        const POINT miss =
            ProjectPointOnSegment(mapping.ToDevice(points[end - 1]), mapping.ToDevice(points[end]), pixel) - pixel;
        if (std::abs(miss.x) <= kLineBodyReach && std::abs(miss.y) <= kLineBodyReach) return true;
    }
    return false;
}

/// Unless `bodyCounts`, only the handles are hit, not the line between them.
int HitTestLineHandles(const PaneMapping& mapping, const ChartObject& line, const std::vector<HandleMark>& marks,
                       POINT pixel, bool bodyCounts) {
    const int count = int(marks.size());
    // A connector's two ends keep the first two numbers, however many corners lie between them.
    const bool endsFirst = count > 3 && !IsDividerOrFreeLine(line) && line.line.lineKind != Route::FreeCurve;
    for (int number = 1; number <= count; ++number) {
        if (!PtInRect(PixelBox(mapping, marks[number - 1]), pixel)) continue;
        if (!endsFirst || number == 1) return -number;
        // With five handles in order along a connector, numbers 1 to 5 give -1, -3, -4, -5 and -2.
        // Without `endsFirst` they would give -1 to -5.
        return number == count ? kHitLineEnd : -(number + 1);
    }
    // Tested after the handles, so a handle wins where both lie under the pixel.
    const bool onBody = count > 0 && bodyCounts && IsOnLineBody(mapping, line, pixel);
    return onBody ? kHitLineBody : kHitNothing;
}

/// A shape that sizes itself to a text still to be typed has nothing to drag.
bool IsAwaitingText(const ChartObject& shape) {
    if (!shape.lpEditor || !shape.lpEditor->cells.IsEmpty()) return false;
    return shape.bLock.Has(LockFlag::AwaitingText) ||
           (shape.IsTextObject() && shape.lpEditor->layout.Has(kTextAutoSizeBits));
}

HandleHit FindHandle(Chart& chart, POINT point) {
    const PaneMapping mapping(GetChartWindow(chart));
    const POINT pixel = mapping.ToDevice(point);
    ComputeGroupBounds(chart);
    // While a group frame exists only its handles can be hit, and the result carries no object.
    if (!IsRectEmpty(chart.rcSelGroup)) return {HitTestFrameHandles(mapping, GroupHandles(chart.rcSelGroup), pixel)};

    const int reach = gUnitsPer100Pixels;
    // The text tool puts a label on a line that it is pressed on.
    const MouseGesture* mouse = FindGesture(chart);
    const bool bodyCounts = !mouse || mouse->effectiveMode != ToolMode::Text;
    for (ChartObject* object : chart.selection) {
        // A quick rejection with a margin, because handles lie outside the bounds. Free curves are
        // exempt since their control points may be far off the curve, and so are dividers.
        if (!object->IsDivider() && !PtInRect(Inflated(object->rcBounds, reach, reach), point) &&
            object->line.lineKind != Route::FreeCurve) {
            continue;
        }
        if (object == GetMarkedConnectionShape() || IsAwaitingText(*object)) continue;
        const std::vector<HandleMark> marks = ObjectHandles(chart, *object);
        const int kind = object->IsLine() ? HitTestLineHandles(mapping, *object, marks, pixel, bodyCounts)
                                          : HitTestFrameHandles(mapping, marks, pixel);
        // The first object in selection order that is hit wins.
        if (kind != kHitNothing) return {kind, object};
    }
    return {};
}

} // namespace

SIZE GetHandleSize() {
    return gScreenMetrics.handleSize;
}

void ToggleSelectionHandles(bool anyView, HWND view, HDC dc) {
    if (!GetWindowChart(view)) return;
    // The pane has just been painted and has lost its handles, so the recorded ones are inverted
    // again and the record stays as it is. Using this path on a pane that still shows them would
    // erase them.
    if (dc) return InvertHandles(view, dc, ShownIn(GetPaneView(view)));
    if (!anyView && GetPaneView(view) != ActiveChartView()) return;
    UpdateHandles(view);
}

void ScheduleHandleUpdate() {
    // If the task cannot be queued the redraw happens at once; otherwise a suspension would never
    // end.
    if (!IsIdleTaskValid(gHandlesTask) && !AddIdleTask(gHandlesTask, RedrawHandlesTask, TaskPriority::IdleOnly)) {
        RedrawHandlesTask();
    }
}

void SuspendSelectionHandles() {
    if (gHandlesSuspended || !alpchartActive) return;
    // Set before the update, which then wants no marks and so removes all that are shown. The
    // scheduled task brings them back.
    gHandlesSuspended = true;
    UpdateHandles(ActiveChartView());
    ScheduleHandleUpdate();
}

void HideSelectionHandles(bool hide) {
    // Redraws only when the state really changes, so repeated calls cost nothing.
    if (std::exchange(gHandlesHidden, hide) != hide) UpdateHandles(ActiveChartView());
}

bool SelectObjectByClick(HWND view, ChartObject& object, ClickSelect how) {
    // The view must have a chart; unlike in DeselectAll this is not checked.
    Chart& chart = *GetWindowChart(view);
    if (how == ClickSelect::Replace) {
        // A plain click on an object that is already selected leaves the whole selection as it is,
        // so several objects can be dragged by one of them.
        if (object.IsSelected()) return true;
        ClearSelection(chart);
        GestureOf(view).keepSelection = true;
    }
    if (how == ClickSelect::Toggle && object.IsSelected()) {
        DeselectObjectWithChain(chart, object);
    } else {
        AddToSelection(chart, object, how == ClickSelect::Replace);
    }
    UpdateHandles(view);
    // Asked afresh, because a toggle may just have taken the object out.
    return object.IsSelected();
}

void DeselectAll(HWND view) {
    if (Chart* chart = GetWindowChart(view)) ClearSelection(*chart);
    UpdateHandles(view);
}

HandleHit HitTestSelectionHandles(Chart& chart, POINT point) {
    const HandleHit hit = FindHandle(chart, point);
    // Positive kinds are sizing handles and negative ones belong to lines. On a miss the cursor is
    // left as it was.
    if (hit.kind > 0) {
        gToolChoice.cursor = GetHandleCursor(hit.kind);
    } else if (hit.kind < 0) {
        gToolChoice.cursor =
            hit.object->IsDivider() && hit.kind != kHitLineBody ? GetHandleCursor(-hit.kind) : ToolCursor::LineHandle;
    }
    return hit;
}

} // namespace luma
