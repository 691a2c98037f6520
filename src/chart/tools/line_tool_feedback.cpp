// What the line tool inverts onto the screen, and the end of a gesture, which removes all of it.
#include "chart/model/chart_object.h"
#include "chart/tools/feedback.h"
#include "chart/tools/line_tool.h"
#include "chart/tools/mouse_state.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "layout/connectors/connection_points.h"
#include "layout/connectors/routing.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/input.h"

using namespace platform;

namespace luma {
namespace {

// Feedback is drawn by inverting the screen, so drawing the same thing a second time removes it.
// The flags bandShown and markersShown and the optional highlight record what is on the screen at
// the moment, and the points must not change between showing the band and removing it.
// AcquireLineToolDC takes the mouse capture and the screen context together, and EndLineTracking
// gives both back after erasing what is left. RepaintLineToolFeedback draws the recorded state
// again on a view that has just been painted.
POINT InView(LineToolState& tool, POINT point) {
    return tool.headingPanes ? PanePointsToParent(tool.currentPane, point) : point;
}

void InvertMarkers(const LineToolState& tool, HDC dc) {
    for (const POINT point : tool.markers)
        DrawConnectionPointMarker(dc, {ConnectionSide::Centre, point}, MarkerRadius(dc));
}

void InvertHighlight(const LineToolState& tool, HDC dc) {
    // No highlight draws nothing, so callers can invert the old and the new one without testing.
    if (tool.highlight) DrawHighlightedMarker(dc, {ConnectionSide::Centre, *tool.highlight});
}

void InvertBand(const LineToolState& tool, HDC dc, bool whole) {
    const std::vector<POINT>& points = tool.points;
    if (!tool.pointList) {
        if (points.size() > 1) Polyline(dc, points);
        return;
    }
    if (points.empty()) return;
    // Segment by segment, as it has grown: one figure would invert its crossings once only.
    const auto segment = [&](POINT from, POINT to) {
        Polyline(dc, std::array{PanePointsToParent(tool.startPane, from), PanePointsToParent(tool.startPane, to)});
    };
    // The loose segment runs from the last fixed point to the pointer. With points A, B, C it is
    // the only one drawn unless whole is set, which adds A-B and B-C.
    segment(points.back(), tool.end);
    for (size_t i = 1; whole && i < points.size(); ++i) segment(points[i - 1], points[i]);
}

void ReleaseLineToolDC(MouseGesture& mouse) {
    LineToolState& tool = mouse.lineTool;
    if (!tool.dc) return;
    // The context and the capture window are cleared before ReleaseCapture, because Windows sends
    // WM_CAPTURECHANGED from within that call.
    ReleaseChartScreenDC(std::exchange(tool.dc, {}));
    tool.feedbackView = mouse.feedback.captureWnd = {};
    ReleaseCapture();
}

/// The kind that a drag draws. Clicking at both ends gives the picked kind itself.
ConnectorRouteKind DraggedKind(ConnectorRouteKind picked) {
    // Masking out the vertical end lets both orientations of the bow match.
    if ((picked & ~Route::EndsVertically) == Route::Bow) return Route::AutoElbowCurve;
    // A straight line has no orientation to choose. Other kinds drop theirs and get the automatic
    // bit, which leaves the choice to the drag.
    return picked == Route::Straight ? picked : (picked & ~Route::OrientationBits) | Route::AutoOrientBit;
}

} // namespace

HDC AcquireLineToolDC(HWND pane) {
    LineToolState& tool = GestureOf(pane).lineTool;
    // While the context is held, the pane argument has no effect.
    if (tool.dc) return tool.dc;
    SetCapture(pane);
    GestureOf(pane).feedback.captureWnd = pane;
    tool.feedbackView = GetPaneView(pane);
    tool.dc = GetChartScreenDC(tool.feedbackView);
    PrepareFeedbackDC(tool.dc);
    return tool.dc;
}

void ToggleConnectionMarkers(LineToolState& tool, ChartObject* shape) {
    // Shown markers are removed whatever shape is passed, so changing to another shape takes two
    // calls.
    if (tool.markersShown) {
        HighlightConnectionPoint(tool, nullptr);
        InvertMarkers(tool, tool.dc);
        tool.markersShown = false;
        tool.markerShape = nullptr;
        return;
    }
    tool.markerShape = shape;
    if (!shape || !tool.dc) return;
    tool.markers = GetConnectionPoints(*shape);
    // Converted once and kept, so that erasing inverts the same positions as drawing did.
    for (POINT& point : tool.markers) point = InView(tool, point);
    InvertMarkers(tool, tool.dc);
    tool.markersShown = true;
}

void HighlightConnectionPoint(LineToolState& tool, POINT* point) {
    std::optional<POINT> wanted;
    // With no markers on the screen the caller's point stays where it is.
    if (point) {
        if (!tool.markerShape || !tool.markersShown) return;
        *point = NearestConnectionPoint(*tool.markerShape, *point, gUnitsPer100Pixels).point;
        wanted = InView(tool, *point);
    }
    if (wanted == tool.highlight) return;
    InvertHighlight(tool, tool.dc);
    tool.highlight = wanted;
    InvertHighlight(tool, tool.dc);
}

void BeginRubberBand(HWND pane, bool redrawAll) {
    LineToolState& tool = GestureOf(pane).lineTool;
    if (!tool.feedback) return;
    const HDC dc = AcquireLineToolDC(pane);
    // A band that is already shown must not be inverted again, as that would erase it.
    if (!std::exchange(tool.bandShown, true)) InvertBand(tool, dc, redrawAll);
}

void DrawRubberBand(LineToolState& tool, bool redrawAll) {
    // redrawAll must have the value that the band was drawn with, or segments are left behind or
    // newly inverted.
    if (std::exchange(tool.bandShown, false)) InvertBand(tool, tool.dc, redrawAll);
}

void RepaintLineToolFeedback(HWND view, HDC dc) {
    const MouseGesture* mouse = FindGesture(view);
    // Other views have none of this feedback on them, so they are left alone.
    if (!mouse || view != mouse->lineTool.feedbackView) return;
    const LineToolState& tool = mouse->lineTool;
    const ScopedSaveDC saved(dc);
    PrepareFeedbackDC(dc);
    // Painting has wiped the fixed segments as well, so the whole band is needed here.
    if (tool.bandShown) InvertBand(tool, dc, true);
    if (tool.markersShown) InvertMarkers(tool, dc);
    InvertHighlight(tool, dc);
}

void EndLineTracking(MouseGesture& mouse) {
    LineToolState& tool = mouse.lineTool;
    StopAutoScroll(mouse.feedback);
    // Markers and band are erased first: this needs both the context, released next, and the
    // points, cleared after that.
    ToggleConnectionMarkers(tool, nullptr);
    DrawRubberBand(tool, true);
    ReleaseLineToolDC(mouse);
    tool.points.clear();
    // A continuation keeps the drawn kind and gKeepStoredEnds for the line it goes on with.
    if (!tool.continuation) {
        gKeepStoredEnds = false;
        tool.drawnKind = DraggedKind(tool.pickedKind);
    }
    tool.autoOrientation = tool.undoPending = true;
    tool.pointList = tool.freehand = tool.trackingBegun = tool.running = tool.headingPanes = false;
    tool.startSide = tool.endSide = ConnectionSide::Centre;
}

void CancelLineTool(MouseGesture& mouse) {
    EndLineTracking(mouse);
}

} // namespace luma
