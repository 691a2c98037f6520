// The one door through which mouse messages enter a chart.
#include "chart/tools/dispatch.h"

#include "chart/edit/format_painter.h"
#include "chart/gridedit/grid_selection.h"
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/model/object_classes.h"
#include "chart/select/handles.h"
#include "chart/select/hit_test.h"
#include "chart/select/related.h"
#include "chart/select/selection.h"
#include "chart/select/tool_states.h"
#include "chart/tools/connection_markers.h"
#include "chart/tools/drag.h"
#include "chart/tools/feedback.h"
#include "chart/tools/line_tool.h"
#include "chart/tools/move_tool.h"
#include "chart/tools/palette_drag.h"
#include "chart/tools/place_shape.h"
#include "chart/tools/pointer.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "chart/view/tool_choice.h"
#include "files/links/shape_links.h"
#include "platform/base/rect.h"
#include "platform/windows/input.h"
#include "platform/windows/window.h"
#include "shell/util/mdi_manager.h"
#include "text/shape/text_edit.h"

using namespace platform;

namespace luma {
namespace {

// ---- Presses

bool CanBeDragged(const Chart& chart, const ChartObject& object) {
    if (IsFreeObject(chart, object) && (object.IsShape() || IsDividerOrFreeLine(object))) return true;
    // A shape that is not free can still be dragged if it is bounded, and a connector if its route
    // kind is not 0. PressObject completes a press on any other object at once, without a tool.
    return IsBoundedShape(object) || (object.IsLine() && !IsFreeLine(object) && object.line.routeKind != 0);
}

// The handler is stored before the tool runs. ContinueGesture then sends later moves, releases and
// timer ticks to it, and a tool that picks another handler during its first call is not
// overwritten.
void StartTool(ToolHandler tool, const ToolEvent& event) {
    event.mouse.handler = tool;
    tool(event);
}

// PressHandle calls this for negative hit kinds only. The hit object is dereferenced untested, so
// a negative kind must come with an object.
void PressLineHandle(const ToolEvent& event) {
    const ChartObject& line = *event.mouse.hitObject;
    // The body of a line is no handle: pressing it moves the whole line. As a line is not a shape,
    // SelectToolHandler picks SelectMoveResizeTool for it.
    if (event.mouse.hitKind == kHitLineBody) {
        SelectToolHandler(event);
    } else if (line.line.lineKind == Route::FreeCurve) {
        StartTool(EditLinePoints, event);
    } else if (IsDividerOrFreeLine(line)) {
        // The handler is only stored here, not called, because the next call starts the drag
        // itself. The negated hit kind is the handle number, so kind -2 means handle 2.
        event.mouse.handler = SelectMoveResizeTool;
        ToolBeginLineHandleDrag(event, -event.mouse.hitKind);
    } else if (event.mouse.hitKind <= kHitLineMiddle && !Route::IsCurved(line.line.routeKind)) {
        // Kinds at or below the middle handle are corners only on lines without a curved route. On
        // a curved one the middle goes to BeginConnectorDrag, together with the ends.
        StartTool(DragConnectorCorner, event);
    } else {
        BeginConnectorDrag(event);
    }
}

void PressHandle(const ToolEvent& event) {
    if (event.mouse.hitKind < 0) return PressLineHandle(event);
    // A handle hit without an object belongs to the selection as a group. ContinueGesture relies
    // on the same convention when it lets GroupResizeTool run with a null hit object.
    StartTool(event.mouse.hitObject ? ObjectResizeTool : GroupResizeTool, event);
}

/// False when the object takes no text.
bool TextToolClick(Chart& chart, ChartObject& object) {
    // A refusal makes PressOnChart return false, so OnPress clears the selection and gives the
    // press to the text tool as if it had landed on empty space.
    if (object.IsPicture() || IsDividerOrFreeLine(object) ||
        GetObjectShapeFlags(chart, object).Has(ShapeFlag::NoText)) {
        return false;
    }
    AddToSelection(chart, object, true);
    ToggleSelectionHandles(false, GetChartWindow(chart));
    BeginTextEdit(gFrame.window, GetChartWindow(chart), {.postClick = true});
    return true;
}

/// Changes the selection as the modifier keys ask. False when that leaves nothing to drag.
bool SelectPressedObject(Chart& chart, const ToolEvent& event) {
    ChartObject& object = *event.mouse.hitObject;
    // Control arrives here only together with Shift, since FindPressedObject finds nothing for
    // Control alone. It has to be tested before Shift, or the pair would merely toggle the object.
    if (event.keys & MK_CONTROL) {
        DeselectAll(event.view);
        SelectRelatedOfHitObject(event.view);
        return true;
    }
    if (event.keys & MK_SHIFT) return SelectObjectByClick(event.view, object, ClickSelect::Toggle);
    // This must be tested before the click replaces the selection; afterwards the object would be
    // selected alone on nearly every press. A pending click that survives until the release
    // becomes ClickAgain.
    if (chart.selection == SelectionList{&object}) event.mouse.pendingClick = &object;
    event.mouse.pendingPress = event.panePoint;
    return SelectObjectByClick(event.view, object, ClickSelect::Replace);
}

void PressObject(Chart& chart, const ToolEvent& event) {
    // In a locked chart the press still changes the selection, but goes no further.
    if (!SelectPressedObject(chart, event) || chart.header.locked) return;
    if (CanBeDragged(chart, *event.mouse.hitObject)) return SelectToolHandler(event);
    // No tool takes over an object that cannot be dragged, so there is no FinishClick to come. The
    // selecting and the showing of cells are done here, at the press.
    event.mouse.keepSelection = false;
    if (!event.mouse.hitObject->IsShape()) return;
    // With Shift held, the selection that SelectPressedObject has just made must stand.
    if (!(event.keys & MK_SHIFT)) AddToSelection(chart, *event.mouse.hitObject, true);
    ShowShapeCells(event.view, *event.mouse.hitObject);
}

ChartObject* FindPressedObject(const ToolEvent& event) {
    // Control without Shift ignores the objects under the pointer. The press then falls through to
    // the tool in hand, so a rubber band can start on top of a shape.
    if ((event.keys & (MK_CONTROL | MK_SHIFT)) == MK_CONTROL) return nullptr;
    // Lines have no text of their own: the text tool puts a label on them.
    if (event.mouse.effectiveMode == ToolMode::Text) return HitTestShapesInOrder(event.view, event.chartPoint);
    if (event.keys & MK_SHIFT) return HitTestFrontmost(event.view, event.chartPoint);
    return HitTestForClick(event.view, event.chartPoint, true);
}

/// True when the press was for a handle or an object, or changes nothing; false leaves it to the tool in hand.
bool PressOnChart(Chart& chart, const ToolEvent& event) {
    const bool locked = chart.header.locked;
    const bool text = !locked && event.mouse.effectiveMode == ToolMode::Text;
    // The drawing tool gets its presses even on handles and objects. In a locked chart this test
    // is skipped, as are those for text and handles, and a press can only select.
    if (!locked && event.mouse.effectiveMode == ToolMode::Draw) return false;
    if (!locked && event.mouse.hitKind != kHitNothing) {
        PressHandle(event);
        return true;
    }
    // In a locked chart a handle may have been hit. It is forgotten here, so that the press counts
    // as one on the object itself.
    event.mouse.hitKind = kHitNothing;
    event.mouse.hitObject = FindPressedObject(event);
    if (text) return event.mouse.hitObject && TextToolClick(chart, *event.mouse.hitObject);
    if (event.mouse.hitObject) PressObject(chart, event);
    // A Shift press on empty space counts as handled, which keeps OnPress from clearing a
    // selection that is being built up.
    return event.mouse.hitObject || (event.keys & MK_SHIFT);
}

void UseToolInHand(Chart& chart, const ToolEvent& event) {
    // Area Zoom works in a locked chart too, and a rubber band that has begun keeps its messages
    // whatever the mode is by then. The other tools do nothing while the chart is locked.
    if (gToolChoice.mode == ToolMode::AreaZoom || event.mouse.state == MouseState::RubberBand)
        return RubberBandZoom(event);
    if (!chart.header.locked) (event.mouse.effectiveMode == ToolMode::Pointer ? RubberBandZoom : DrawTool)(event);
}

void OnPress(Chart& chart, const ToolEvent& event) {
    SetFocus(event.view);
    event.mouse.pendingClick = nullptr;
    event.mouse.keepSelection = false;
    // A press that comes while a tool holds the button is dropped, but the pending click has been
    // forgotten by then.
    if (event.mouse.buttonHeld) return;
    // Area Zoom leaves both the object selection and the grid selection as they are.
    if (gToolChoice.mode != ToolMode::AreaZoom) {
        ShowConnectionMarkers(event.view, nullptr, MarkerMode::Hide);
        ClearGridSelection(event.view);
        if (PressOnChart(chart, event)) return;
        // Reached when no handle or object claimed the press. The selection is emptied before the
        // tool runs, so a new band or shape starts from nothing selected.
        DeselectAll(event.view);
        UpdateToolStates(chart);
    }
    UseToolInHand(chart, event);
}

/// True when the double click finished a line or followed a link; otherwise it is one more press.
bool OnDoubleClick(const ToolEvent& event) {
    // Ending a polyline comes first, even when the pointer is over a shape with a link.
    if (FinishPointList(event.view)) return true;
    // While a gesture runs or the format painter is on, the second click of a fast pair is treated
    // as an ordinary press.
    if (IsGestureRunning() || IsFormatPainterOn()) return false;
    event.mouse.hitObject = HitTestFrontmost(event.view, event.chartPoint);
    if (!event.mouse.hitObject || !ActivateShapeLinkOrLaunch(event.view, UINT(event.keys))) return false;
    // With no click pending, the release that ends the double click cannot go to ClickAgain.
    event.mouse.pendingClick = nullptr;
    return true;
}

// ---- Moves and releases

void ClickAgain(Chart& chart, const ToolEvent& event, ChartObject& clicked) {
    // Clicking an object that was already selected alone reaches for what lies behind it. With
    // nothing behind, it tries the band of a heading, and failing that shows the object's cells.
    // The press may have started a move, which EndDrag stops first.
    EndDrag(event.mouse);
    if (ChartObject* beneath = HitTestBehind(event.view, clicked, event.chartPoint)) {
        event.mouse.hitObject = beneath;
        AddToSelection(chart, *beneath, true);
        ShowShapeCells(event.view, *beneath);
    } else if (!SelectBandOfHeading(chart, clicked)) {
        ShowShapeCells(event.view, clicked);
    }
    ToggleSelectionHandles(false, event.view);
}

void ContinueGesture(Chart& chart, const ToolEvent& event) {
    // A move or resize goes straight to the stored handler, not through the tool in hand.
    // GroupResizeTool is exempt from the object test because it starts without a hit object.
    if (event.mouse.state == MouseState::Moving || event.mouse.state == MouseState::Resizing) {
        // The object may have been deleted under the gesture.
        return event.mouse.hitObject || event.mouse.handler == GroupResizeTool ? event.mouse.handler(event)
                                                                               : CancelMouseOperation();
    }
    // Plain pointer movement ends here. A line in progress passes without the button, since it can
    // be drawn by separate clicks.
    if (event.mouse.buttonHeld || event.mouse.lineTool.InProgress()) UseToolInHand(chart, event);
}

void OnMove(Chart& chart, const ToolEvent& event) {
    // With the threshold at 40, a press at x 100 stays a click up to x 140 and is dropped at 141.
    // Moving back does not restore it.
    if (IsFartherThan(event.panePoint, event.mouse.pendingPress, kDragThreshold)) event.mouse.pendingClick = nullptr;
    if (event.mouse.lineTool.InProgress()) {
        // A connector being dragged follows the snapped point, while a new line follows the
        // pointer itself.
        TrackLineTool(event.mouse.pointer.pane,
                      event.mouse.draggedConnector ? event.mouse.pointer.snappedPoint : event.chartPoint);
    } else {
        ContinueGesture(chart, event);
    }
}

void OnRelease(Chart& chart, const ToolEvent& event) {
    // The pending click is taken out before any branch, so it cannot outlive this release.
    ChartObject* pending = std::exchange(event.mouse.pendingClick, nullptr);
    if (event.mouse.draggedConnector) {
        // The release may be at a point no move has reported, so the line is tracked there before
        // it is finished.
        OnMove(chart, event);
        FinishConnectorDrag(event);
    } else if (pending && !event.mouse.feedback.dc) {
        // A feedback device context means a drag is on screen. The release then belongs to that
        // drag, even if the pointer stayed within the threshold.
        ClickAgain(chart, event, *pending);
    } else {
        ContinueGesture(chart, event);
    }
}

void OnRightPress(const ToolEvent& event) {
    // During a rubber band the right button moves the band instead.
    if (event.mouse.state != MouseState::RubberBand) EscapeMouseAction(event.view);
}

/// True when the message belongs to a drag from a palette.
bool OfferToPaletteDrag(const ToolEvent& event) {
    const ChartView* view = GetChartView(event.view);
    if (!view || !view->lpMouseOp) return false;
    if (event.message == WM_MOUSEMOVE) {
        ForwardDragMove(event.view, event.chartPoint, event.panePoint);
    } else if (event.message == WM_LBUTTONUP) {
        ForwardDragDrop(event.view, event.chartPoint, event.panePoint);
    } else if (event.message == WM_LBUTTONDOWN) {
        // A new press abandons the palette drag but is not consumed: the function returns false
        // and the press goes on as usual.
        EndPaletteDrag(true);
    }
    return event.message == WM_MOUSEMOVE || event.message == WM_LBUTTONUP;
}

/// While the mouse is captured, a press may be meant for another window.
bool IsStrayPress(const ToolEvent& event) {
    // ChartMouseDispatch has already turned a double click into a press by now, so a double click
    // outside the pane is caught as well.
    return event.message == WM_LBUTTONDOWN && GetCapture() == event.view &&
           !PtInRect(GetPaneVisibleRect(event.view, true, true), event.panePoint);
}

} // namespace

void ChartMouseDispatch(HWND pane, UINT message, WPARAM keys, POINT pixel) {
    Chart* chart = GetWindowChart(pane);
    if (!chart || !chart->descTemplate) return;
    const HWND view = GetChartWindow(*chart);
    MouseGesture& mouse = GestureOf(view);
    // FinishConnector sets this flag when a press ends one connector and starts the next. Without
    // it, the release of that same press would act on the new connector. The first release uses
    // the flag up.
    if (message == WM_LBUTTONUP && std::exchange(mouse.swallowRelease, false)) return;
    // The event is built from the pointer record, so the record has to be brought up to date
    // first.
    LocatePointer(*chart, pane, pixel);
    ToolEvent event{mouse, view, message, keys, mouse.pointer.chartPoint, mouse.pointer.panePoint};

    if (message == WM_LBUTTONDBLCLK) {
        if (OnDoubleClick(event)) return;
        event.message = WM_LBUTTONDOWN;
    }
    if (IsStrayPress(event)) return CancelMouseOperation();
    if (OfferToPaletteDrag(event)) return;
    // The painter takes every message that gets this far, the right button included, so no tool
    // runs while it is on.
    if (IsFormatPainterOn()) {
        ShowToolCursor(gToolChoice.cursor);
        return FormatPainterMouse(event.view, event.message, event.chartPoint);
    }
    SurveyPointer(*chart, event);
    switch (event.message) {
    case WM_LBUTTONDOWN: return OnPress(*chart, event);
    case WM_MOUSEMOVE: return OnMove(*chart, event);
    case WM_LBUTTONUP: return OnRelease(*chart, event);
    // Timer ticks matter only to a move. One that arrives in another state stops the timer.
    case WM_TIMER: return mouse.state == MouseState::Moving ? ContinueGesture(*chart, event) : StopHoldTimer(mouse);
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: return OnRightPress(event);
    }
}

void SelectToolHandler(const ToolEvent& event) {
    if (!event.mouse.hitObject || !alpchartActive) return;
    if (event.message == WM_LBUTTONDOWN) {
        // Pressing a shape while several objects would move picks the plain rectangle of
        // AlternateTool. A press on a line takes the other tool even then.
        const bool group = event.mouse.hitObject->IsShape() && CountMovingObjects(*alpchartActive, true) > 1;
        event.mouse.handler = group ? AlternateTool : SelectMoveResizeTool;
    } else if (IsPaletteDragRunning()) {
        // A palette drag reaches this point without a press, so its handler is set on its other
        // messages. Outside a palette drag, they use the one chosen at the press.
        event.mouse.handler = SelectMoveResizeTool;
    }
    event.mouse.handler(event);
}

bool IsGestureRunning() {
    const HWND view = ActiveChartView();
    const MouseGesture* mouse = view ? FindGesture(view) : nullptr;
    // Drawing a line counts on its own, because the mouse state can be Idle between two of its
    // clicks.
    return mouse && (mouse->state != MouseState::Idle || mouse->lineTool.InProgress());
}

void HideGestureFeedback(HWND view) {
    MouseGesture& mouse = GestureOf(view);
    LineToolState& tool = mouse.lineTool;
    MouseGesture::Hidden& hidden = mouse.hidden;
    // Calls nest, and only the outermost pair touches the screen. Two hides take the depth to 2;
    // the first show brings it to 1 and returns, and the second brings it to 0 and draws.
    if (hidden.depth++ > 0) return;
    InvertFeedback(mouse.feedback);
    // What is on screen is noted before it is removed, so that ShowGestureFeedback brings back no
    // more than was there.
    hidden.band = tool.bandShown;
    hidden.markerShape = tool.markersShown ? static_cast<ChartObject*>(tool.markerShape) : nullptr;
    if (hidden.band) DrawRubberBand(tool, true);
    if (hidden.markerShape) ToggleConnectionMarkers(tool, nullptr);
}

void ShowGestureFeedback(HWND view) {
    MouseGesture& mouse = GestureOf(view);
    LineToolState& tool = mouse.lineTool;
    const MouseGesture::Hidden& hidden = mouse.hidden;
    if (--mouse.hidden.depth > 0) return;
    // A scroll between the two calls can change the view's mapping, so both device contexts are
    // prepared again before anything is drawn with them.
    for (const HDC dc : {mouse.feedback.dc, tool.dc}) {
        if (dc) PrepareChartDC(view, dc);
    }
    InvertFeedback(mouse.feedback);
    if (hidden.markerShape) ToggleConnectionMarkers(tool, hidden.markerShape);
    if (hidden.band) BeginRubberBand(view, true);
}

void EscapeMouseAction(HWND view) {
    ShowConnectionMarkers(view, nullptr, MarkerMode::Hide);
    if (!alpchartActive) return;
    if (IsGestureRunning() || IsPaletteDragRunning()) {
        // CancelMouseOperation returns early when no gesture runs in the view, so a palette drag
        // on its own must be ended here.
        EndPaletteDrag(true);
        CancelMouseOperation();
    } else if (IsFormatPainterOn()) {
        SetFormatPainterMode(false);
    } else if (GestureOf(view).buttonHeld || alpchartActive->header.locked) {
        return;
    } else if (gToolChoice.mode != ToolMode::Pointer) {
        // From Draw, the first call remembers Draw and selects the pointer, and the next returns
        // to Draw. If the pointer itself is what was remembered, Draw is chosen.
        gToolChoice.remembered = gToolChoice.mode;
        SetToolMode(view, ToolMode::Pointer);
    } else {
        SetToolMode(view, gToolChoice.remembered == ToolMode::Pointer ? ToolMode::Draw : gToolChoice.remembered);
    }
}

void CancelMouseOperation() {
    const HWND view = ActiveChartView();
    if (!view) return;
    MouseGesture& mouse = GestureOf(view);
    // These are cleared even when nothing is running, ahead of the early return.
    mouse.pendingClick = mouse.draggedConnector = nullptr;
    mouse.swallowRelease = false;
    if (!IsGestureRunning() && !mouse.buttonHeld) return;
    EndPaletteDrag(true);
    // The mouse state decides whether there is a placement to cancel, so this has to come before
    // EndDrag makes it Idle.
    if (mouse.state == MouseState::Placing || mouse.state == MouseState::Sizing) CancelPlaceShape(view);
    if (mouse.lineTool.InProgress()) CancelLineTool(mouse);
    ShowConnectionMarkers(view, nullptr, MarkerMode::Hide);
    EndDrag(mouse);
    // EndDrag leaves the arrow cursor, so the cursor is updated for the tool in hand after it.
    UpdateToolCursor(view);
}

} // namespace luma
