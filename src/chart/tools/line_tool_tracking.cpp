// Starts a line and follows the pointer with the route that it would take.
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/model/grid_snap.h"
#include "chart/tools/connection_markers.h"
#include "chart/tools/feedback.h"
#include "chart/tools/line_tool.h"
#include "chart/tools/mouse_state.h"
#include "chart/tools/tool_mode.h"
#include "chart/view/chart_template.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "chart/view/tool_choice.h"
#include "layout/connectors/bulge_drag.h"
#include "layout/connectors/connection_points.h"
#include "layout/connectors/curves.h"
#include "layout/connectors/line_geometry.h"
#include "platform/windows/input.h"
#include "shell/util/geometry.h"

#include <cstdlib>

using namespace platform;

namespace luma {
namespace {

/// Within this distance of its start, a line has no direction yet.
constexpr int kNearStart = 80;

// Tests a square, not a circle, and leaves out its edge: for a distance of 80, an offset of (79,
// -79) is within and (80, 0) is not.
bool IsWithin(POINT a, POINT b, int distance) {
    return std::abs(a.x - b.x) < distance && std::abs(a.y - b.y) < distance;
}

/// None once the chart that the line was started in has closed.
TemplateKind StartKind(LineToolState& tool) {
    const Chart* chart = GetWindowChart(tool.startPane);
    return chart ? GetTemplateKind(*chart) : TemplateKind::None;
}

// Segments that continue a line and straight lines are excluded, so they are not turned at the
// start or lined up with a target.
bool IsFlowchartLine(LineToolState& tool) {
    return StartKind(tool) == TemplateKind::Flow && !tool.continuation && tool.drawnKind != Route::Straight;
}

// Changes decidedKind alone; drawnKind keeps the kind as it was chosen, which the other tests rely
// on.
void SetOrientation(LineToolState& tool, ConnectorRouteKind bits, bool on) {
    tool.decidedKind = on ? tool.decidedKind | bits : tool.decidedKind & ~bits;
}

/// Going back to the start of a flowchart's line turns it.
void ToggleAtStart(LineToolState& tool, POINT point) {
    const bool atStart = IsWithin(point, tool.start, kNearStart);
    // Turns on entering the square, not while resting in it. BeginLineDrag sets lingeringAtStart,
    // so the first moves away from the start do not count as a return.
    if (atStart && !tool.lingeringAtStart) tool.decidedKind ^= Route::StartsVertically;
    tool.lingeringAtStart = atStart;
}

/// A bow lies on the side to which the pointer has swung.
bool DecideBowSide(LineToolState& tool, POINT point, bool forced) {
    constexpr std::int64_t kSwing = 320;
    const POINT aim = tool.reference - tool.start, move = point - tool.reference;
    // The cross product gives the side by its sign; 64 bits keep the products of large coordinates
    // from overflowing.
    const std::int64_t turn = std::int64_t(aim.x) * move.y - std::int64_t(aim.y) * move.x;
    const bool passedStart =
        std::min(tool.reference.x, point.x) <= tool.start.x && tool.start.x <= std::max(tool.reference.x, point.x);
    // Dividing the turn by the length of aim gives the sideways distance, which must reach 320.
    // With the start at (0, 0) and the reference at (1000, 0), a move of (200, 300) gives 300000
    // against 320000 and decides nothing, while (200, 400) gives 400000 and does. Crossing the
    // start's x decides at once.
    if (!forced && !passedStart && std::abs(turn) < kSwing * PointDistance({}, aim)) return false;
    SetOrientation(tool, Route::EndsVertically, turn <= 0);
    return true;
}

/// A line leaves the way the pointer first went, and arrives the way it went last.
bool DecideRightAngle(LineToolState& tool, POINT point, bool forced) {
    constexpr int kDecisiveMove = 160;
    // The reference stays put until a decision is made, so many small moves add up to a decisive
    // one.
    if (!forced && IsWithin(point, tool.reference, kDecisiveMove)) return false;
    const POINT move = point - tool.reference;
    // A diagonal move counts as vertical.
    const bool vertical = std::abs(move.y) >= std::abs(move.x);
    // Once the line has left its start, later moves change the end's direction and leave the
    // start's alone.
    if (!tool.undecided) {
        SetOrientation(tool, Route::EndsVertically, vertical);
        return true;
    }
    // The first decision sets both ends. A move of (200, 50) leaves horizontally and arrives
    // vertically, (50, 200) does the reverse, and (0, 200) is vertical at both ends. A level move
    // between two shapes stays horizontal at both ends.
    const bool straightAcross = move.y == 0 && tool.startObject && tool.target;
    SetOrientation(tool, Route::StartsVertically, vertical);
    SetOrientation(tool, Route::EndsVertically, move.x == 0 || (!vertical && !straightAcross));
    return true;
}

void ChooseOrientation(LineToolState& tool, POINT point) {
    const bool bow = Route::IsBow(tool.drawnKind);
    // Kinds with a fixed orientation are left as they are, except that a flowchart line can be
    // turned at its start.
    if (!bow && !(tool.drawnKind & Route::AutoOrientBit)) {
        if (IsFlowchartLine(tool)) ToggleAtStart(tool, point);
    } else if (bow || tool.autoOrientation) {
        // A new route or a change of hovered shape must settle the orientation now, however short
        // the move.
        const bool forced = tool.undecided || tool.hover != tool.previousHover;
        // A forced decision judges the latest step alone, not the whole way from an old reference.
        if (forced) tool.reference = tool.lastPointer;
        if (bow ? DecideBowSide(tool, point, forced) : DecideRightAngle(tool, point, forced)) tool.reference = point;
        // Cleared after the decision, because DecideRightAngle reads it to know whether the start
        // is still open.
        tool.undecided = false;
    }
    const bool inLine = tool.target && std::abs(tool.start.x - tool.end.x) < kNearStart;
    // A flowchart line that leaves vertically for a shape less than 80 to the side of its start
    // gets all orientation bits. This reads tool.end, which TrackEnd must have set before it asks
    // for a route.
    if (IsFlowchartLine(tool) && !tool.lingeringAtStart && inLine && (tool.decidedKind & Route::StartsVertically))
        SetOrientation(tool, Route::OrientationBits, true);
}

bool HasNoRouteYet(LineToolState& tool, POINT point) {
    const bool automatic = tool.drawnKind & Route::AutoOrientBit;
    if (automatic && !tool.startOnShape && IsWithin(point, tool.start, kNearStart)) return true;
    // A straight line that ends in free space is just its two end points.
    if (tool.drawnKind == Route::Straight && !tool.target) return true;
    // Over the shape it started from, a line has nowhere to go yet.
    return (automatic || Route::IsBow(tool.drawnKind)) && tool.hover && tool.hover == tool.startObject;
}

/// In the view's coordinates.
std::vector<POINT> RouteNewConnector(LineToolState& tool, POINT point) {
    if (HasNoRouteYet(tool, point)) {
        // Starts the decision over from this point, so a line brought back to its start can leave
        // in another direction.
        tool.undecided = true;
        tool.reference = point;
        return {tool.startInView, PanePointsToParent(tool.currentPane, point)};
    }
    ChooseOrientation(tool, point);
    // Mapping a pane's origin into the view gives that pane's offset. It matters where heading
    // panes exist, since the two ends may then lie in different panes.
    const POINT startLag = tool.headingPanes ? PanePointsToParent(tool.startPane, POINT{}) : POINT{};
    const POINT endLag = tool.headingPanes ? PanePointsToParent(tool.currentPane, POINT{}) : POINT{};
    // The end comes from tool.end and not from the pointer, as it may have been moved to a
    // connection point.
    return BuildLinePoints({tool.startObject, tool.startSide, tool.startInView, startLag},
                           {tool.target, tool.endSide, PanePointsToParent(tool.currentPane, tool.end), endLag},
                           tool.decidedKind, tool.bulge)
        .points;
}

void ShowRoute(LineToolState& tool, std::vector<POINT> route) {
    // Has to come before the points are replaced, as it works on the route that is still on the
    // screen.
    DrawRubberBand(tool, true);
    tool.points = std::move(route);
    BeginRubberBand(tool.startPane, true);
}

void MoveLooseSegment(LineToolState& tool, POINT end) {
    // Read before the band is redrawn, so it tells whether one was up when the move began.
    const bool nothingShown = !tool.bandShown;
    DrawRubberBand(tool, false);
    tool.end = end;
    BeginRubberBand(tool.startPane, nothingShown);
}

void TrackBulge(LineToolState& tool, POINT point) {
    ConnectorRoute route = tool.bulgeDrag->Track(point);
    // Read after Track, so that the bulge belongs to this point. The drag also supplies the kind,
    // and ChooseOrientation is not consulted.
    tool.bulge = tool.bulgeDrag->Bulge();
    tool.decidedKind = route.kind;
    ShowRoute(tool, std::move(route.points));
}

void FollowWithMarkers(LineToolState& tool, POINT point) {
    const bool draggingEnd = GestureOf(tool.currentPane).draggedConnector;
    // No shape is marked before the line is running, nor while the end of an existing connector is
    // dragged.
    ChartObject* const shape = tool.running && !draggingEnd ? tool.target.get() : nullptr;
    // The old shape's markers go before the new one's come, so that one shape at most is marked.
    if (tool.markerShape != shape || (tool.markersShown && !shape)) ToggleConnectionMarkers(tool, nullptr);
    if (shape && !tool.markersShown) ToggleConnectionMarkers(tool, shape);
    HighlightConnectionPoint(tool, &point);
}

void TrackEnd(LineToolState& tool, POINT point) {
    // The start shape is no target for its own line, which is what lets HasNoRouteYet and the hint
    // treat it as a cancel.
    tool.target = tool.hover == tool.startObject ? nullptr : tool.hover.get();
    const ConnectionPoint end = tool.target && tool.running
                                    ? NearestConnectionPoint(*tool.target, point, gUnitsPer100Pixels)
                                    : ConnectionPoint{{}, point};
    // Moving about on one shape without changing sides leaves the route as it is. Freehand goes
    // on, because it records the points themselves.
    if (tool.target && tool.target == tool.previousHover && end.side == tool.endSide && !tool.freehand) return;
    tool.endSide = end.side;
    FollowWithMarkers(tool, point);

    if (tool.freehand) {
        AddLineToolPoint(tool, point);
    } else if (tool.pointList) {
        MoveLooseSegment(tool, end.point);
    } else {
        // Set before the route is built, which reads it.
        tool.end = end.point;
        ShowRoute(tool, RouteNewConnector(tool, point));
    }
}

void TakeStart(const LinePress& press) {
    LineToolState& tool = GestureOf(press.pane).lineTool;
    tool.startObject = tool.target = press.object;
    tool.markerShape = tool.previousHover = nullptr;
    // The pressed object may be something other than a shape; the line then starts at the snapped
    // point.
    tool.startOnShape = press.object && press.object->IsShape();
    const ConnectionPoint start = tool.startOnShape
                                      ? NearestConnectionPoint(*press.object, press.point, gUnitsPer100Pixels)
                                      : ConnectionPoint{{}, press.snapped};
    tool.startSide = start.side;
    tool.start = tool.end = tool.lastPointer = start.point;
    tool.startInView = PanePointsToParent(press.pane, start.point);
    tool.reference = press.snapped;
    // The list must not be empty, since TrackLineTool and AddLineToolPoint read its last point.
    tool.points = {start.point};
}

void TakeKind(LineToolState& tool, const Chart& chart) {
    constexpr BYTE kFreeElbowBulge = 128;
    // The point list depends on pickedKind, the route on drawnKind, which must already be set when
    // the drag begins.
    tool.pointList = tool.pickedKind == Route::FreeCurve && !tool.continuation;
    tool.freehand = tool.pointList && gToolChoice.manual == ManualTool::Freehand;
    tool.storedRoute = tool.pickedKind & Route::StoredBit;
    // A stored route needs a start inside the grid; elsewhere the bit is dropped, before
    // decidedKind is copied from drawnKind.
    if (tool.storedRoute && !PointToGrid(chart, tool.start, kCellCentre, kCellCentre).inside) {
        tool.storedRoute = false;
        tool.drawnKind &= ~Route::StoredBit;
    }
    tool.decidedKind = tool.drawnKind;
    tool.undecided = tool.drawnKind & Route::AutoOrientBit;
    if (Route::IsBow(tool.drawnKind))
        tool.bulge = DefaultBulge(tool.drawnKind, GetTemplateKind(chart));
    else
        tool.bulge = tool.startOnShape ? DefaultBulge(Route::AutoElbowCurve, {}) : kFreeElbowBulge;
}

} // namespace

bool BeginLineDrag(const LinePress& press) {
    LineToolState& tool = GestureOf(press.pane).lineTool;
    const Chart* chart = GetWindowChart(press.pane);
    if (!chart) return false;
    // The previous line's markers and tracking are cleared before any state of the new line is
    // written.
    ShowConnectionMarkers(press.pane, nullptr, MarkerMode::Hide);
    EndLineTracking(GestureOf(press.pane));

    tool.headingPanes = HasHeadingPanes(GetPaneView(press.pane));
    tool.startPane = tool.currentPane = press.pane;
    tool.feedback = press.feedback;
    tool.lingeringAtStart = true;
    // Comes before TakeKind, which reads the start point and startOnShape.
    TakeStart(press);
    TakeKind(tool, *chart);

    tool.bulgingConnector = press.middleOf;
    // Must exist before the first TrackLineTool, because TrackBulge uses it unchecked.
    if (press.middleOf) tool.bulgeDrag.emplace(*press.middleOf);
    if (tool.pointList)
        BeginRubberBand(press.pane, true);
    else if (press.feedback)
        TrackLineTool(press.pane, press.middleOf ? press.point : press.snapped);
    // Set after the first tracking call, as it is what turns on markers and snapping to connection
    // points.
    tool.running = true;
    return true;
}

void TrackLineTool(HWND pane, POINT point) {
    LineToolState& tool = GestureOf(pane).lineTool;
    if (!tool.InProgress()) return;
    if (tool.feedback && IsKeyDown(VK_CONTROL) && !tool.bulgingConnector) {
        // A polyline is constrained from its last fixed point, a straight line from its start.
        if (tool.pointList)
            point = ConstrainToAngleStep(tool.points.back(), point);
        else if (tool.drawnKind & Route::Straight)
            point = ConstrainToAngleStep(tool.start, point);
    }
    // TakeStart sets lastPointer to the start itself, so without trackingBegun the very first call
    // could be dropped as a repeat.
    if (tool.trackingBegun && point == tool.lastPointer) return;
    tool.currentPane = pane;
    tool.endSnapped = false;
    // For a line from free space to a shape, the point may be moved here, before the route is
    // worked out from it.
    if (tool.trackingBegun && tool.target && !tool.startObject) SnapLineEnd(tool, point);
    if (tool.feedback) UpdateAutoScroll(GestureOf(pane).feedback, GetPaneView(pane), PanePointsToParent(pane, point));

    tool.bulgingConnector ? TrackBulge(tool, point) : TrackEnd(tool, point);
    tool.trackingBegun = tool.InProgress();
    // Updated last, because the calls above compare the new pointer and hover with the previous
    // ones.
    tool.lastPointer = point;
    tool.previousHover = tool.hover;
}

void SnapLineEnd(LineToolState& tool, POINT& point) {
    constexpr int kSnapDistance = 40;
    // With the hover gone, TrackEnd will find no target, and the line ends at a plain point
    // instead of a connection point. The target itself is still needed below.
    tool.hover = nullptr;
    tool.hasTarget = false;
    if (!tool.target || tool.freehand) return;

    POINT snapped = point;
    // Straightens one axis at most, x first: from a start of (100, 100), a pointer at (130, 500)
    // becomes (100, 500).
    if (std::abs(point.x - tool.start.x) < kSnapDistance)
        snapped.x = tool.start.x;
    else if (std::abs(point.y - tool.start.y) < kSnapDistance)
        snapped.y = tool.start.y;
    ClipLineToShapeOutline(*tool.target, tool.start, snapped);
    // Clipping may carry the end far from the pointer; it is then discarded and the point stays
    // unchanged.
    tool.endSnapped = IsWithin(snapped, point, kSnapDistance);
    if (tool.endSnapped) point = snapped;
}

void AddLineToolPoint(LineToolState& tool, POINT point) {
    constexpr size_t kMostClickedPoints = 128;
    if (!tool.InProgress() || point == tool.points.back()) return;
    // At 128 points a clicked line is finished without the new point. Freehand strokes have no
    // such limit.
    if (!tool.freehand && tool.points.size() >= kMostClickedPoints) {
        const HWND view = GetPaneView(tool.startPane);
        // Takes the hovered shape, so the hover is cleared afterwards.
        FinishLineTool(view, tool.hover, false);
        tool.hover = nullptr;
        return EndLineTracking(GestureOf(view));
    }
    // The loose segment is brought to the point before the point is fixed.
    MoveLooseSegment(tool, point);
    tool.points.push_back(point);
}

void LineToolButtonUp(LineToolState& tool, POINT point) {
    // Overwrites any orientation decided during the drag; an automatic kind is then decided anew.
    if (tool.pickedKind != Route::None) tool.drawnKind = tool.decidedKind = tool.pickedKind;
    tool.undecided = tool.drawnKind & Route::AutoOrientBit;
    if (Route::IsBow(tool.drawnKind)) tool.bulge = DefaultBulge(tool.drawnKind, StartKind(tool));
    TrackLineTool(ActiveChartView(), point);
}

} // namespace luma
