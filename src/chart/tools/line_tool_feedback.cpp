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

HWND gFeedbackView{};
// In the view's coordinates, as they were drawn.
ConnectionPointSet gMarkers{};
std::optional<POINT> gHighlight;

POINT InView(POINT point) {
    return gLineTool.headingPanes ? PanePointToParent(gLineTool.currentPane, point) : point;
}

void InvertMarkers(HDC dc) {
    for (const POINT point : gMarkers) DrawConnectionPointMarker(dc, {ConnectionSide::Centre, point}, MarkerRadius(dc));
}

void InvertHighlight(HDC dc) {
    if (gHighlight) DrawHighlightedMarker(dc, {ConnectionSide::Centre, *gHighlight});
}

void InvertBand(HDC dc, bool whole) {
    const std::vector<POINT>& points = gLineTool.points;
    if (!gLineTool.pointList) {
        if (points.size() > 1) Polyline(dc, points);
        return;
    }
    if (points.empty()) return;
    // Segment by segment, as it has grown: one figure would invert its crossings once only.
    const auto segment = [&](POINT from, POINT to) {
        Polyline(dc,
                 std::array{PanePointToParent(gLineTool.startPane, from), PanePointToParent(gLineTool.startPane, to)});
    };
    segment(points.back(), gLineTool.end);
    for (size_t i = 1; whole && i < points.size(); ++i) segment(points[i - 1], points[i]);
}

void ReleaseLineToolDC(MouseGesture& mouse) {
    if (!gLineTool.dc) return;
    ReleaseChartScreenDC(std::exchange(gLineTool.dc, {}));
    gFeedbackView = mouse.feedback.captureWnd = {};
    ReleaseCapture();
}

/// The kind that a drag draws. Clicking at both ends gives the picked kind itself.
ConnectorRouteKind DraggedKind(ConnectorRouteKind picked) {
    if ((picked & ~Route::EndsVertically) == Route::Bow) return Route::AutoElbowCurve;
    return picked == Route::Straight ? picked : (picked & ~Route::OrientationBits) | Route::AutoOrientBit;
}

} // namespace

HDC AcquireLineToolDC(HWND pane) {
    if (gLineTool.dc) return gLineTool.dc;
    SetCapture(pane);
    GestureOf(pane).feedback.captureWnd = pane;
    gFeedbackView = GetPaneView(pane);
    gLineTool.dc = GetChartScreenDC(gFeedbackView);
    PrepareFeedbackDC(gLineTool.dc);
    return gLineTool.dc;
}

void ToggleConnectionMarkers(ChartObject* shape) {
    LineToolState& tool = gLineTool;
    if (tool.markersShown) {
        HighlightConnectionPoint(nullptr);
        InvertMarkers(tool.dc);
        tool.markersShown = false;
        tool.markerShape = nullptr;
        return;
    }
    tool.markerShape = shape;
    if (!shape || !tool.dc) return;
    gMarkers = GetConnectionPoints(*shape);
    for (POINT& point : gMarkers) point = InView(point);
    InvertMarkers(tool.dc);
    tool.markersShown = true;
}

void HighlightConnectionPoint(POINT* point) {
    std::optional<POINT> wanted;
    if (point) {
        if (!gLineTool.markerShape || !gLineTool.markersShown) return;
        *point = NearestConnectionPoint(*gLineTool.markerShape, *point, gUnitsPer100Pixels).point;
        wanted = InView(*point);
    }
    if (wanted == gHighlight) return;
    InvertHighlight(gLineTool.dc);
    gHighlight = wanted;
    InvertHighlight(gLineTool.dc);
}

void BeginRubberBand(HWND pane, bool redrawAll) {
    if (!gLineTool.feedback) return;
    const HDC dc = AcquireLineToolDC(pane);
    if (!std::exchange(gLineTool.bandShown, true)) InvertBand(dc, redrawAll);
}

void DrawRubberBand(bool redrawAll) {
    if (std::exchange(gLineTool.bandShown, false)) InvertBand(gLineTool.dc, redrawAll);
}

void RepaintLineToolFeedback(HWND view, HDC dc) {
    if (view != gFeedbackView) return;
    const ScopedSaveDC saved(dc);
    PrepareFeedbackDC(dc);
    if (gLineTool.bandShown) InvertBand(dc, true);
    if (gLineTool.markersShown) InvertMarkers(dc);
    InvertHighlight(dc);
}

void EndLineTracking(MouseGesture& mouse) {
    LineToolState& tool = gLineTool;
    StopAutoScroll(mouse.feedback);
    ToggleConnectionMarkers(nullptr);
    DrawRubberBand(true);
    ReleaseLineToolDC(mouse);
    tool.points.clear();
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
