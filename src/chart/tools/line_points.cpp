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

constexpr int kPointDragThreshold = 2;
/// A curve's points come as anchor, handle, handle, anchor and so on.
constexpr int kSegment = 3;
constexpr int kHandleRadiusPixels = 3;

struct PointEdit {
    std::vector<POINT> before{};
    std::vector<POINT> points{};
    int moved = 0;
    bool curve = false;
    bool closed = false;
    POINT press{};
    ObjectRef target{}; ///< The shape that a dragged end would attach to.
    ConnectionSide side = ConnectionSide::Centre;

    int Last() const { return int(points.size()) - 1; }
    bool MovesEnd() const { return !closed && (moved == 0 || moved == Last()); }
    bool MovesHandle() const { return curve && moved % kSegment != 0; }
    int Anchor() const { return moved % kSegment == 1 ? moved - 1 : moved + 1; }
    /// The handle on the other side of the moved handle's anchor, if there is one.
    std::optional<int> Partner() const {
        const int partner = 2 * Anchor() - moved;
        return partner >= 0 && partner <= Last() ? std::optional(partner) : std::nullopt;
    }
};

PointEdit gEdit;

void Press(const ToolEvent& event, int index) {
    const Line& line = event.mouse.hitObject->line;
    const std::vector<POINT> points = GetLinePoints(*event.mouse.hitObject, CurveDetail::ControlPoints);
    if (index < 0 || index >= int(points.size()) || !StartHoldTimer(event.view)) return;
    const bool freeCurve = line.lineKind == Route::FreeCurve;
    gEdit = {.before = points,
             .points = points,
             .moved = index,
             .curve = freeCurve && line.curveFlags.Has(CurveFlag::BezierPoints) && points.size() % kSegment == 1,
             .closed = freeCurve && line.curveFlags.Has(CurveFlag::Closed),
             .press = event.chartPoint};
    event.mouse.buttonHeld = true;
    event.mouse.state = MouseState::Moving;
}

bool StartDrag(const ToolEvent& event, int threshold) {
    if (!event.mouse.holdTimerWnd) return true;
    if (event.message != WM_TIMER && !IsFartherThan(event.chartPoint, gEdit.press, threshold)) return false;
    StopHoldTimer(event.mouse);
    HideSelectionHandles(true);
    BeginXorFeedback(event.mouse, event.view);
    ShowToolCursor(ToolCursor::DragLinePoint);
    return true;
}

void DrawCurveHandle(HDC dc, POINT anchor, POINT handle) {
    const int radius = gUnitsPer100Pixels * kHandleRadiusPixels / 100;
    Polyline(dc, std::array{anchor, handle});
    Ellipse(dc, Inflated(RectAt(handle, {}), radius, radius));
}

/// Only the segments that the drag changes.
void DrawLinePointFeedback(HDC dc, const PointEdit& edit, int reach) {
    const int centre = edit.MovesHandle() ? edit.Anchor() : edit.moved;
    const int first = std::max(centre - reach, 0);
    const auto window = std::span(edit.points).subspan(first, std::min(centre + reach, edit.Last()) - first + 1);
    if (!edit.curve) {
        Polyline(dc, window);
        return;
    }
    for (std::size_t start = 0; start + kSegment < window.size(); start += kSegment) {
        Polyline(dc, FlattenBezierPath(window.subspan(start, kSegment + 1), 1));
    }
    if (!edit.MovesHandle()) return;
    DrawCurveHandle(dc, edit.points[centre], edit.points[edit.moved]);
    if (const auto partner = edit.Partner()) DrawCurveHandle(dc, edit.points[centre], edit.points[*partner]);
}

void ShowEdit(const ToolEvent& event, int reach) {
    UpdateAutoScroll(event.mouse.feedback, event.view, event.panePoint);
    PointEdit shown = gEdit;
    for (POINT& point : shown.points) point += event.panePoint - event.chartPoint;
    ShowFeedback(event.mouse.feedback, [shown, reach](HDC dc) { DrawLinePointFeedback(dc, shown, reach); });
}

/// Pulls a dragged end onto the nearest connection point of the shape under it.
POINT AimEnd(const ToolEvent& event, POINT point) {
    ChartObject* shape = HitTestShapes(event.chartPoint, true);
    const ObjectId otherEnd = gEdit.moved == 0 ? event.mouse.hitObject->idEnd : event.mouse.hitObject->idStart;
    if (shape && (shape->nId == otherEnd || GetObjectShapeFlags(*alpchartActive, *shape).Has(ShapeFlag::NoLines))) {
        shape = nullptr;
    }
    if (shape != GetMarkedConnectionShape()) ShowConnectionMarkers(event.view, nullptr, MarkerMode::Hide);
    ShowConnectionMarkers(event.view, shape, MarkerMode::Show);
    gEdit.target = shape;
    const ConnectionPoint nearest =
        shape ? NearestConnectionPoint(*shape, event.chartPoint, gUnitsPer100Pixels) : ConnectionPoint{.point = point};
    if (shape) HighlightDropConnectionPoint(event.view, nearest.point);
    gEdit.side = nearest.side;
    return nearest.point;
}

/// Turns the opposite handle with the moved one, so that the curve stays as smooth as it was.
void TurnPartner(int partner, bool scale) {
    const POINT anchor = gEdit.before[gEdit.Anchor()];
    const auto angleOf = [anchor](POINT handle) { return VectorAngleTenths(handle.x - anchor.x, handle.y - anchor.y); };
    constexpr int kTurn = 3600;
    const int turned = angleOf(gEdit.points[gEdit.moved]) - angleOf(gEdit.before[gEdit.moved]);
    const int angle = (angleOf(gEdit.before[partner]) + turned + kTurn) % kTurn;
    int length = PointDistance(anchor, gEdit.before[partner]);
    if (const int pressed = PointDistance(anchor, gEdit.before[gEdit.moved]); scale && pressed != 0) {
        length = Clamp16(MulDiv(length, PointDistance(anchor, gEdit.points[gEdit.moved]), pressed));
    }
    gEdit.points[partner] = ClampPointToPage(anchor + POINT{ScaleByCosine(angle, length), ScaleBySine(angle, length)});
}

void MoveAnchor(int index, POINT by) {
    const int reach = gEdit.curve ? 1 : 0;
    for (int near = std::max(index - reach, 0); near <= std::min(index + reach, gEdit.Last()); ++near) {
        gEdit.points[near] += by;
    }
}

void MovePoint(const ToolEvent& event) {
    POINT point = ClampPointToPage(event.mouse.pointer.snappedPoint);
    if (gEdit.MovesEnd()) point = AimEnd(event, point);
    gEdit.points = gEdit.before;
    if (gEdit.MovesHandle()) {
        gEdit.points[gEdit.moved] = point;
        if (const auto partner = gEdit.Partner(); partner && !(event.keys & MK_SHIFT))
            TurnPartner(*partner, event.keys & MK_CONTROL);
        return;
    }
    const POINT by = point - gEdit.before[gEdit.moved];
    MoveAnchor(gEdit.moved, by);
    if (gEdit.closed && gEdit.moved == 0) MoveAnchor(gEdit.Last(), by);
}

/// Every segment stays parallel to an axis: a neighbouring corner follows, and an end holds the dragged corner back.
void MoveCorner(POINT pointer) {
    gEdit.points = gEdit.before;
    POINT& corner = gEdit.points[gEdit.moved] = ClampPointToPage(pointer);
    for (const int index : {gEdit.moved - 1, gEdit.moved + 1}) {
        POINT& neighbour = gEdit.points[index];
        const auto shared = neighbour.x == gEdit.before[gEdit.moved].x ? &POINT::x : &POINT::y;
        if (index == 0 || index == gEdit.Last()) {
            corner.*shared = neighbour.*shared;
        } else {
            neighbour.*shared = corner.*shared;
        }
    }
}

void StorePoints(HWND view, ChartObject& object) {
    Line& line = object.line;
    InvalidateChartRect(view, object.rcBounds);
    RecordUndo(UndoAction::Move);
    line.lpPoints = gEdit.points;
    line.nPoints = int(gEdit.points.size());
    line.ptStart = gEdit.points.front();
    line.ptEnd = gEdit.points.back();
    line.gridStart = PointToGrid(*alpchartActive, line.ptStart).pos;
    line.gridEnd = PointToGrid(*alpchartActive, line.ptEnd).pos;
    if (gEdit.MovesEnd()) {
        (gEdit.moved == 0 ? object.idStart : object.idEnd) = gEdit.target ? gEdit.target->nId : kNoObject;
        (gEdit.moved == 0 ? line.startSide : line.endSide) = gEdit.side;
    }
    RecomputeLineAndSiblings(view, object);
    InvalidateChartRect(view, object.rcBounds);
}

void Release(const ToolEvent& event) {
    if (event.mouse.holdTimerWnd) return FinishClick(event);
    ShowConnectionMarkers(event.view, nullptr, MarkerMode::Hide);
    EndDrag(event.mouse);
    if (event.chartPoint != gEdit.press && gEdit.points != gEdit.before)
        StorePoints(event.view, *event.mouse.hitObject);
}

} // namespace

void EditLinePoints(const ToolEvent& event) {
    if (event.message == WM_LBUTTONDOWN) return Press(event, -1 - event.mouse.hitKind);
    if (event.message == WM_LBUTTONUP) return Release(event);
    if (!StartDrag(event, kPointDragThreshold)) return;
    MovePoint(event);
    ShowEdit(event, gEdit.curve ? kSegment : 1);
}

void DragConnectorCorner(const ToolEvent& event) {
    if (event.message == WM_LBUTTONDOWN) return Press(event, kHitLineEnd - event.mouse.hitKind);
    if (event.message == WM_LBUTTONUP) return Release(event);
    if (!StartDrag(event, kDragThreshold)) return;
    MoveCorner(event.mouse.pointer.snappedPoint);
    ShowEdit(event, gEdit.Last());
}

} // namespace luma
