// Moving several objects together.
#include "chart/gridedit/grid_selection.h"
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/model/object_classes.h"
#include "chart/model/rects.h"
#include "chart/select/handles.h"
#include "chart/select/marks.h"
#include "chart/select/related.h"
#include "chart/tools/drag.h"
#include "chart/tools/feedback.h"
#include "chart/view/pane.h"
#include "platform/base/rect.h"
#include "platform/graphics/drawing.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input.h"
#include "platform/windows/messages.h"
#include "platform/windows/queue.h"

using namespace platform;

namespace luma {
namespace {

/// A group starts to move sooner than a single object.
constexpr int kGroupDragThreshold = 2;
/// Caps Lock with Control shows, by a diagonal stroke, the point that snaps.
constexpr int kAnchorMarkSize = 40;

// Takes the box of the selected free objects, or the hit object's when there are none, and widens
// it by the linked partners. The result tells Press whether free objects were found.
bool TakeBounds(GroupMove& group, const Chart& chart, const ChartObject& hit) {
    const auto bounds = GetSelectionBounds(chart, BoundsOf::FreeObjects);
    group.bounds = bounds.value_or(hit.rcBounds);
    UnionLinkedPartners(chart, group.bounds);
    return bounds.has_value();
}

POINT OffsetFor(const GroupMove& group, const DragSnapper::Result& snapped) {
    const POINT offset = snapped.shown - group.snapper.Anchor();
    // The correction for the chart's edge is added to the step. From an anchor at 100 to a snapped
    // 130 is 30; if ShiftIntoChart gives -10 for the box there, the group moves by 20.
    return offset + ShiftIntoChart(Moved(group.bounds, offset));
}

void Press(const ToolEvent& event) {
    GroupMove& group = event.mouse.group;
    group = {DragSnapper::For(*alpchartActive, *event.mouse.hitObject, event.chartPoint, DragSubject::Selection), {}};
    // The hold timer starts only for a free object or a bounded shape. Without it the button flag
    // and the mouse state stay as they were.
    if ((!TakeBounds(group, *alpchartActive, *event.mouse.hitObject) && !IsBoundedShape(*event.mouse.hitObject)) ||
        !StartHoldTimer(event.view))
        return;
    event.mouse.buttonHeld = true;
    event.mouse.state = MouseState::Moving;
}

void BringRelatedAlong(const ToolEvent& event) {
    GroupMove& group = event.mouse.group;
    const bool held = event.message == WM_TIMER;
    if (!group.relatedPending || !(held || IsFartherThan(event.chartPoint, group.snapper.press, kDragThreshold)))
        return;
    // Cleared before the test below, so that related objects are looked for at most once per
    // press.
    group.relatedPending = false;
    if (!LeadsRelatedObjects(*alpchartActive, *event.mouse.hitObject)) return;
    if (held || event.mouse.keepSelection) SelectRelatedOfHitObject(event.view);
    SelectLinkedPartners(*alpchartActive);
    // The selection may have grown, so the frame is measured again; the snapper keeps its anchor
    // from the press.
    TakeBounds(group, *alpchartActive, *event.mouse.hitObject);
}

void Track(const ToolEvent& event) {
    GroupMove& group = event.mouse.group;
    BringRelatedAlong(event);
    // While the hold timer runs, the press can still be a click. A tick, or a move beyond the
    // threshold, turns it into a drag and starts the feedback.
    if (event.mouse.holdTimerWnd) {
        if (event.message != WM_TIMER && !IsFartherThan(event.chartPoint, group.snapper.press, kGroupDragThreshold))
            return;
        StopHoldTimer(event.mouse);
        BeginXorFeedback(event.mouse, event.view);
        ShowToolCursor(ToolCursor::Move);
    }
    UpdateAutoScroll(event.mouse.feedback, event.view, event.panePoint);
    const auto snapped = group.snapper.Snap(*alpchartActive, event.chartPoint);
    RECT& shown = event.mouse.feedback.rect;
    shown = ShownAtPointer(event.mouse.pointer, Moved(group.bounds, OffsetFor(group, snapped)));
    const bool marksAnchor = IsKeyDown(VK_CAPITAL) && IsKeyDown(VK_CONTROL);
    const RECT mark = ShownAtPointer(event.mouse.pointer, RectAt(snapped.shown, {kAnchorMarkSize, kAnchorMarkSize}));
    // Everything is captured by value: the figure runs again to erase itself, when the feedback's
    // rectangle already holds the next frame and the keys may be up.
    ShowFeedback(event.mouse.feedback, [frame = shown, marksAnchor, mark](HDC dc) {
        DrawTrackingRect(dc, frame);
        if (marksAnchor) Polyline(dc, std::array{mark.TopLeft(), mark.BottomRight()});
    });
}

void ReportStrayTick(HWND view) {
    // The timer is stopped first, since the message box runs a message loop in which further ticks
    // would open more boxes.
    KillTimer(view, kHoldTimer);
    MessageBox(view, "This was not supposed to happen", "?", MB_OK);
}

void Release(const ToolEvent& event) {
    GroupMove& group = event.mouse.group;
    if (event.mouse.holdTimerWnd) return FinishClick(event);
    EndDrag(event.mouse);
    const auto snapped = group.snapper.Snap(*alpchartActive, event.chartPoint);
    const POINT offset = OffsetFor(group, snapped);
    // The frame followed the smooth point, but the cells are counted to the target, where the
    // release really puts the edge.
    const auto cells = LocateGridCells(event.view, snapped.target, group.snapper.GridAnchor());
    if (cells && offset != POINT{} && event.chartPoint != group.snapper.press) {
        MoveSnappedSelection(event.view, offset, *cells, false);
    }
    if (event.mouse.hitObject) ShowShapeCells(event.view, *event.mouse.hitObject);
}

} // namespace

// Press arms the hold timer, Track turns the press into a drag, and Release commits the move or
// finishes a click. They hand the state on in event.mouse, where holdTimerWnd tells a waiting
// press from a running drag.
void AlternateTool(const ToolEvent& event) {
    switch (event.message) {
    case WM_LBUTTONDOWN: return Press(event);
    case WM_MOUSEMOVE: return Track(event);
    case WM_TIMER: return event.mouse.holdTimerWnd ? Track(event) : ReportStrayTick(event.view);
    case WM_LBUTTONUP: return Release(event);
    }
}

} // namespace luma
