// Dragging single points of a line: those of a polyline or curve, and the corners of a connector.
#include "chart/edit/recompute.h"
#include "chart/edit/undo.h"
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/select/handles.h"
#include "chart/select/hit_test.h"
#include "chart/tools/connection_markers.h"
#include "chart/tools/drag.h"
#include "chart/tools/feedback.h"
#include "chart/view/mapping.h"
#include "layout/connectors/connection_points.h"
#include "layout/connectors/curves.h"
#include "layout/connectors/line_geometry.h"
#include "platform/base/rect.h"
#include "platform/graphics/drawing.h"
#include "platform/windows/input.h"
#include "shell/util/geometry.h"

using namespace platform;

namespace luma {
namespace {

// Two mouse gestures run through here from button press to release, and the PointEdit in the mouse
// state carries them from one message to the next. Press copies the line's points, StartDrag waits
// until the press has become a drag, and each later move rebuilds the working points from the
// untouched copy and shows them as feedback. The chart object keeps its old points until Release
// hands over to StorePoints. The two entry points at the end differ in how the hit kind gives the
// point's index and in how a move spreads to the neighbouring points.
constexpr int kPointDragThreshold = 2;
constexpr int kSegment = PointEdit::kSegment;
constexpr int kHandleRadiusPixels = 3;

// An index outside the line, or a hold timer that cannot start, leaves the mouse state as it was,
// so no gesture begins.
void Press(const ToolEvent& event, int index) {
    PointEdit& edit = event.mouse.pointEdit;
    const Line& line = event.mouse.hitObject->line;
    const std::vector<POINT> points = GetLinePoints(*event.mouse.hitObject, CurveDetail::ControlPoints);
    if (index < 0 || index >= int(points.size()) || !StartHoldTimer(event.view)) return;
    const bool freeCurve = line.lineKind == Route::FreeCurve;
    // Consecutive Bézier segments share an anchor, so n of them take n * kSegment + 1 points. With
    // any other count the line is edited as a plain polyline.
    edit = {.before = points,
            .points = points,
            .moved = index,
            .curve = freeCurve && line.curveFlags.Has(CurveFlag::BezierPoints) && points.size() % kSegment == 1,
            .closed = freeCurve && line.curveFlags.Has(CurveFlag::Closed),
            .press = event.chartPoint};
    event.mouse.buttonHeld = true;
    event.mouse.state = MouseState::Moving;
}

// Returns true once the drag is running. The hold timer marks the time before that: while it
// exists the press may still be a click, and either its WM_TIMER or enough movement turns it into
// a drag.
bool StartDrag(const ToolEvent& event, int threshold) {
    PointEdit& edit = event.mouse.pointEdit;
    if (!event.mouse.holdTimerWnd) return true;
    if (event.message != WM_TIMER && !IsFartherThan(event.chartPoint, edit.press, threshold)) return false;
    StopHoldTimer(event.mouse);
    HideSelectionHandles(true);
    BeginXorFeedback(event.mouse, event.view);
    ShowToolCursor(ToolCursor::DragLinePoint);
    return true;
}

void DrawCurveHandle(HDC dc, POINT anchor, POINT handle) {
    // Converts pixels to chart units, so the handle keeps its size on screen. At 150 units per 100
    // pixels the radius is 150 * 3 / 100 = 4, rounded down.
    const int radius = gUnitsPer100Pixels * kHandleRadiusPixels / 100;
    Polyline(dc, std::array{anchor, handle});
    Ellipse(dc, Inflated(RectAt(handle, {}), radius, radius));
}

/// Only the segments that the drag changes.
void DrawLinePointFeedback(HDC dc, const PointEdit& edit, int reach) {
    // A moved handle bends the curve on both sides of its anchor, so the window is centred on the
    // anchor and not on the handle.
    const int centre = edit.MovesHandle() ? edit.Anchor() : edit.moved;
    const int first = std::max(centre - reach, 0);
    // The window is cut off at both ends of the line. Centre 4 with reach 1 gives points 3 to 5, a
    // count of 3; centre 0 gives points 0 and 1.
    const auto window = std::span(edit.points).subspan(first, std::min(centre + reach, edit.Last()) - first + 1);
    if (!edit.curve) {
        Polyline(dc, window);
        return;
    }
    // Relies on the window starting at an anchor, which holds because the centre is an anchor and
    // the reach for a curve is kSegment. The extra point in each piece is the anchor shared with
    // the next.
    for (std::size_t start = 0; start + kSegment < window.size(); start += kSegment) {
        Polyline(dc, FlattenBezierPath(window.subspan(start, kSegment + 1), 1));
    }
    if (!edit.MovesHandle()) return;
    DrawCurveHandle(dc, edit.points[centre], edit.points[edit.moved]);
    if (const auto partner = edit.Partner()) DrawCurveHandle(dc, edit.points[centre], edit.points[*partner]);
}

void ShowEdit(const ToolEvent& event, int reach) {
    PointEdit& edit = event.mouse.pointEdit;
    UpdateAutoScroll(event.mouse.feedback, event.view, event.panePoint);
    PointEdit shown = edit;
    // The pointer is known in both coordinate systems, and the difference moves every point from
    // the chart to the pane. Only the copy is shifted; the edit itself must stay in chart
    // coordinates for StorePoints.
    for (POINT& point : shown.points) point += event.panePoint - event.chartPoint;
    ShowFeedback(event.mouse.feedback, [shown, reach](HDC dc) { DrawLinePointFeedback(dc, shown, reach); });
}

/// Pulls a dragged end onto the nearest connection point of the shape under it.
POINT AimEnd(const ToolEvent& event, POINT point) {
    PointEdit& edit = event.mouse.pointEdit;
    ChartObject* shape = HitTestShapes(event.chartPoint, true);
    // A shape that already holds the line's other end is refused, so that a drag cannot tie both
    // ends to one shape.
    const ObjectId otherEnd = edit.moved == 0 ? event.mouse.hitObject->idEnd : event.mouse.hitObject->idStart;
    if (shape && (shape->nId == otherEnd || GetObjectShapeFlags(*alpchartActive, *shape).Has(ShapeFlag::NoLines))) {
        shape = nullptr;
    }
    // The markers of the previous shape have to go before those of another are shown.
    if (shape != GetMarkedConnectionShape()) ShowConnectionMarkers(event.view, nullptr, MarkerMode::Hide);
    ShowConnectionMarkers(event.view, shape, MarkerMode::Show);
    // Kept for StorePoints, where a null target detaches the end.
    edit.target = shape;
    const ConnectionPoint nearest =
        shape ? NearestConnectionPoint(*shape, event.chartPoint, gUnitsPer100Pixels) : ConnectionPoint{.point = point};
    if (shape) HighlightDropConnectionPoint(event.view, nearest.point);
    edit.side = nearest.side;
    return nearest.point;
}

/// Turns the opposite handle with the moved one, so that the curve stays as smooth as it was.
void TurnPartner(PointEdit& edit, int partner, bool scale) {
    // Angles and lengths are measured on the points as they were at the press, so rounding does
    // not build up from move to move.
    const POINT anchor = edit.before[edit.Anchor()];
    const auto angleOf = [anchor](POINT handle) { return VectorAngleTenths(handle.x - anchor.x, handle.y - anchor.y); };
    constexpr int kTurn = 3600;
    const int turned = angleOf(edit.points[edit.moved]) - angleOf(edit.before[edit.moved]);
    // Adding a full turn keeps the remainder from going negative: a partner at 100 turned by -300
    // ends at 3400, in tenths of a degree.
    const int angle = (angleOf(edit.before[partner]) + turned + kTurn) % kTurn;
    int length = PointDistance(anchor, edit.before[partner]);
    // With scale the partner grows in proportion: length 200, and a moved handle going from 100 to
    // 150, gives 300. A handle that lay on its anchor has no ratio, so the partner then keeps its
    // length.
    if (const int pressed = PointDistance(anchor, edit.before[edit.moved]); scale && pressed != 0) {
        length = Clamp16(MulDiv(length, PointDistance(anchor, edit.points[edit.moved]), pressed));
    }
    edit.points[partner] = ClampPointToPage(anchor + POINT{ScaleByCosine(angle, length), ScaleBySine(angle, length)});
}

// The handles next to a curve's anchor move along with it, which keeps their directions. At an end
// of the line the range is cut to the one handle there.
void MoveAnchor(PointEdit& edit, int index, POINT by) {
    const int reach = edit.curve ? 1 : 0;
    for (int near = std::max(index - reach, 0); near <= std::min(index + reach, edit.Last()); ++near) {
        edit.points[near] += by;
    }
}

void MovePoint(const ToolEvent& event) {
    PointEdit& edit = event.mouse.pointEdit;
    POINT point = ClampPointToPage(event.mouse.pointer.snappedPoint);
    if (edit.MovesEnd()) point = AimEnd(event, point);
    // Starting again from the points at the press makes each move absolute. Without this, the
    // shifts of successive mouse messages would add up.
    edit.points = edit.before;
    if (edit.MovesHandle()) {
        edit.points[edit.moved] = point;
        // Shift moves the handle alone, which may leave a kink at the anchor. Control also scales
        // the partner's length.
        if (const auto partner = edit.Partner(); partner && !(event.keys & MK_SHIFT))
            TurnPartner(edit, *partner, event.keys & MK_CONTROL);
        return;
    }
    const POINT by = point - edit.before[edit.moved];
    MoveAnchor(edit, edit.moved, by);
    // The last point of a closed curve follows the first by the same amount, so the curve stays
    // closed.
    if (edit.closed && edit.moved == 0) MoveAnchor(edit, edit.Last(), by);
}

/// Every segment stays parallel to an axis: a neighbouring corner follows, and an end holds the dragged corner back.
void MoveCorner(PointEdit& edit, POINT pointer) {
    edit.points = edit.before;
    // The corner needs a neighbour on each side, as both are indexed below without a check.
    POINT& corner = edit.points[edit.moved] = ClampPointToPage(pointer);
    for (const int index : {edit.moved - 1, edit.moved + 1}) {
        POINT& neighbour = edit.points[index];
        // The coordinate shared before the drag tells which way the segment runs. Take (100,100),
        // (100,200), (300,200), (300,400) and drag point 1 to (120,250): the fixed end holds x at
        // 100, while point 2 takes y = 250. The corner lands on (100,250).
        const auto shared = neighbour.x == edit.before[edit.moved].x ? &POINT::x : &POINT::y;
        if (index == 0 || index == edit.Last()) {
            corner.*shared = neighbour.*shared;
        } else {
            neighbour.*shared = corner.*shared;
        }
    }
}

void StorePoints(HWND view, ChartObject& object) {
    PointEdit& edit = GestureOf(view).pointEdit;
    Line& line = object.line;
    // The old bounds are invalidated before the change and the new ones after the recompute, so
    // both places are repainted. RecordUndo likewise has to come before the first write to the
    // line.
    InvalidateChartRect(view, object.rcBounds);
    RecordUndo(UndoAction::Move);
    line.lpPoints = edit.points;
    line.nPoints = int(edit.points.size());
    line.ptStart = edit.points.front();
    line.ptEnd = edit.points.back();
    line.gridStart = PointToGrid(*alpchartActive, line.ptStart).pos;
    line.gridEnd = PointToGrid(*alpchartActive, line.ptEnd).pos;
    if (edit.MovesEnd()) {
        (edit.moved == 0 ? object.idStart : object.idEnd) = edit.target ? edit.target->nId : kNoObject;
        (edit.moved == 0 ? line.startSide : line.endSide) = edit.side;
    }
    RecomputeLineAndSiblings(view, object);
    InvalidateChartRect(view, object.rcBounds);
}

void Release(const ToolEvent& event) {
    PointEdit& edit = event.mouse.pointEdit;
    // A hold timer that still exists means that the press never became a drag.
    if (event.mouse.holdTimerWnd) return FinishClick(event);
    ShowConnectionMarkers(event.view, nullptr, MarkerMode::Hide);
    EndDrag(event.mouse);
    // Points that ended up where they began are not stored, which also avoids an undo step that
    // changes nothing.
    if (event.chartPoint != edit.press && edit.points != edit.before) StorePoints(event.view, *event.mouse.hitObject);
}

} // namespace

void EditLinePoints(const ToolEvent& event) {
    PointEdit& edit = event.mouse.pointEdit;
    // Hit kinds count down from -1 for the points: -1 is point 0 and -3 is point 2.
    if (event.message == WM_LBUTTONDOWN) return Press(event, -1 - event.mouse.hitKind);
    if (event.message == WM_LBUTTONUP) return Release(event);
    if (!StartDrag(event, kPointDragThreshold)) return;
    MovePoint(event);
    // An anchor or handle affects the segments on both sides of an anchor, hence kSegment points
    // each way; a polyline's point affects one neighbour each way.
    ShowEdit(event, edit.curve ? kSegment : 1);
}

void DragConnectorCorner(const ToolEvent& event) {
    PointEdit& edit = event.mouse.pointEdit;
    if (event.message == WM_LBUTTONDOWN) return Press(event, kHitLineEnd - event.mouse.hitKind);
    if (event.message == WM_LBUTTONUP) return Release(event);
    if (!StartDrag(event, kDragThreshold)) return;
    MoveCorner(edit, event.mouse.pointer.snappedPoint);
    // The neighbouring corners move too and change the segments beyond them, so the reach covers
    // the whole route.
    ShowEdit(event, edit.Last());
}

} // namespace luma
