// Turns the line tool's gesture into a line object.
#include "chart/edit/delete.h"
#include "chart/edit/recompute.h"
#include "chart/edit/undo.h"
#include "chart/gridedit/grid_refresh.h"
#include "chart/model/chart.h"
#include "chart/model/draw_order.h"
#include "chart/model/grid_snap.h"
#include "chart/model/object_list.h"
#include "chart/select/handles.h"
#include "chart/select/selection.h"
#include "chart/tools/line_tool.h"
#include "chart/tools/mouse_state.h"
#include "chart/view/chart_template.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "files/colors/colors_window.h"
#include "layout/connectors/connection_points.h"
#include "layout/connectors/line_geometry.h"
#include "layout/connectors/routing.h"
#include "layout/connectors/stroke_smoothing.h"
#include "platform/base/rect.h"
#include "platform/base/scope_exit.h"
#include "shell/util/geometry.h"

#include <algorithm>
#include <cstdlib>

using namespace platform;

namespace luma {
namespace {

using Points = std::vector<POINT>;

/// Everything that the gesture decided about the new line.
struct Draft {
    // Either shape may be null, which means a loose end.
    ChartObject* startObject;
    ChartObject* endObject;
    ConnectionSide startSide;
    ConnectionSide endSide;
    ConnectorRouteKind kind;
    Points points; ///< Only the two ends, unless the line stores its route.
    BYTE bulge = 0;
    bool storesRoute = false;
    bool bezier = false;

    // Routes between the two ends and ignores any points in between. The bulge has to be set
    // before the call.
    Points Route() const {
        return BuildLinePoints({startObject, startSide, points.front()}, {endObject, endSide, points.back()}, kind,
                               bulge)
            .points;
    }
    // Swaps whatever belongs to one end; kind and bulge stay. A second call restores the draft.
    void Reverse() {
        std::ranges::reverse(points);
        std::swap(startObject, endObject);
        std::swap(startSide, endSide);
    }
};

/// The first points, as far as they lie in the start shape, become its connection point.
void TrimToStartShape(Draft& draft) {
    const ChartObject* shape = draft.startObject;
    Points& points = draft.points;
    if (!shape || !shape->IsShape()) return;
    // The search leaves out the first and the last point, so at least two remain even if the whole
    // stroke lies inside the shape. With a shape from 0 to 50, the points (10,10), (20,20),
    // (80,80), (90,90) lose (20,20).
    const auto outside = std::find_if(points.begin() + 1, points.end() - 1,
                                      [&](POINT point) { return !PtInRect(shape->rcBounds, point); });
    points.erase(points.begin() + 1, outside);
    points[0] = GetConnectionPoint(*shape, draft.startSide);
    // A centre connection has no fixed place on the outline; it depends on the direction to the
    // next point. That is why the inner points are erased first.
    if (draft.startSide == ConnectionSide::Centre) ClipLineToShapeOutline(*shape, points[1], points[0]);
}

/// Smoothing works in pixels, which is how finely the hand was measured. A long stroke is thinned harder.
Points SmoothFreehand(HWND view, const Points& stroke) {
    constexpr int kTolerance = 2, kSmoothness = 12;
    constexpr size_t kMostPoints = 400;
    const PaneMapping mapping(view);
    Points pixels, chain;
    for (const POINT point : stroke) pixels.push_back(mapping.ToDevice(point));
    // The tolerance grows by half each round, rounded down: 2, 3, 4, 6, 9, 13. The loop ends when
    // the chain has between 1 and 400 points.
    for (int tolerance = kTolerance; chain.empty() || chain.size() > kMostPoints; tolerance += tolerance / 2) {
        chain = SmoothStroke(pixels, tolerance, kSmoothness);
        // Sharp turns survive any tolerance, so a scribble must lose points as well.
        if (tolerance < kUnitsPerInch) continue;
        // Removes every second inner point, since the index advances past the point that slid into
        // the gap: 0 to 6 becomes 0, 2, 4, 6. Both ends stay.
        for (size_t i = 1; i + 1 < pixels.size(); ++i) pixels.erase(pixels.begin() + i);
        // Puts the tolerance back so that it stops growing, while each further round still thins
        // the points.
        tolerance = kUnitsPerInch;
    }
    for (POINT& point : chain) point = mapping.ToLogical(point);
    // Going to pixels and back rounds the coordinates. The exact ends are restored so that they
    // still meet the shapes, and so that a closed stroke still compares as closed in
    // ApplyLineDefaults.
    chain.front() = stroke.front();
    chain.back() = stroke.back();
    return chain;
}

void DraftPointList(HWND view, Draft& draft) {
    LineToolState& tool = GestureOf(view).lineTool;
    draft.points = tool.points;
    // Two points make a plain straight line, whose ends DraftLine puts on the shapes later.
    draft.storesRoute = draft.points.size() >= 3;
    draft.kind = draft.storesRoute ? Route::FreeCurve : Route::Straight;
    if (!draft.storesRoute) return;
    // TrimToStartShape handles the start only, so the draft is reversed to trim the other end, and
    // the second reversal restores the direction.
    for (int end = 0; end < 2; ++end) {
        TrimToStartShape(draft);
        draft.Reverse();
    }
    draft.bezier = tool.freehand;
    // Smoothing comes after trimming, so the curve is fitted to the trimmed ends.
    if (draft.bezier) draft.points = SmoothFreehand(view, draft.points);
}

/// A connector with one corner between shapes that are nearly in line would only wriggle.
ConnectorRouteKind Straightened(const Draft& draft) {
    constexpr int kInLine = 40;
    if (!draft.startObject || !draft.endObject || Route::IsCurved(draft.kind)) return draft.kind;
    const POINT apart = RectCenter(draft.startObject->rcBounds) - RectCenter(draft.endObject->rcBounds);
    const ConnectorRouteKind orientation = draft.kind & Route::OrientationBits;
    // Centres at (100,200) and (500,230) are 30 apart in y, under the limit of 40, so the vertical
    // end is dropped and the corner goes. The next case does the same for shapes one above the
    // other, by making both ends vertical.
    if (orientation == Route::EndsVertically && std::abs(apart.y) < kInLine)
        return draft.kind & ~Route::OrientationBits;
    if (orientation == Route::StartsVertically && std::abs(apart.x) < kInLine)
        return draft.kind | Route::OrientationBits;
    return draft.kind;
}

void DraftConnector(HWND view, Draft& draft, bool straighten) {
    LineToolState& tool = GestureOf(view).lineTool;
    const Chart* chart = GetWindowChart(view);
    const TemplateKind kind = chart ? GetTemplateKind(*chart) : TemplateKind::None;
    // Set first, because Route uses it.
    draft.bulge = DefaultBulge(draft.kind, kind);
    // Four points mean at least two corners, and such a route is stored with the line. A shorter
    // one is discarded, and the draft keeps its two ends.
    if (Points route = tool.storedRoute ? draft.Route() : Points{}; route.size() >= 4) {
        draft.points = std::move(route);
        draft.storesRoute = true;
        draft.kind &= ~Route::TwoPointBit;
        // In an organisation chart a line runs from the manager down, whichever way it was drawn.
        const bool upwards = draft.points.back().y < draft.points.front().y;
        if (kind == TemplateKind::Org && draft.kind == Route::OrgVertical && upwards) draft.Reverse();
    } else if (straighten) {
        draft.kind = Straightened(draft);
    }
}

Draft DraftLine(HWND view, ChartObject* endObject, bool straighten) {
    const LineToolState& tool = GestureOf(view).lineTool;
    // The side was chosen for the tool's target. With any other end object it says nothing, and
    // the centre is used.
    const ConnectionSide endSide = endObject && endObject == tool.target ? tool.endSide : ConnectionSide::Centre;
    Draft draft{tool.startObject,
                endObject,
                tool.startSide,
                endSide,
                ConnectorRouteKind(tool.decidedKind & ~Route::AutoOrientBit),
                {tool.start, tool.end}};
    tool.pointList ? DraftPointList(view, draft) : DraftConnector(view, draft, straighten);
    if (!draft.storesRoute) {
        // The ends move from where the mouse was to where the route really starts and stops.
        const Points route = draft.Route();
        draft.points = {route.front(), route.back()};
    }
    return draft;
}

void ApplyLineDefaults(const ChartSettings& settings, ChartObject& object, const Draft& draft) {
    Line& line = object.line;
    const bool freeCurve = draft.kind == Route::FreeCurve;
    line.stroke = settings.lineStroke;
    // A free curve cannot take the band style from the chart's settings and falls back to a solid
    // line.
    if (freeCurve && line.stroke.style == LineStyle::Band) line.stroke.style = LineStyle::Solid;
    line.bandPattern = settings.shapeDefaults.pattern;
    line.firstEnd = settings.firstEnd;
    line.lastEnd = settings.lastEnd;
    // A free curve whose ends meet has no open ends, so none are marked as shown.
    if (!freeCurve || draft.points.front() != draft.points.back())
        line.endsShown = line.initialEndsShown = {LineEndFlag::AtFirstPoint, LineEndFlag::AtLastPoint};
    line.bEffect = settings.lineEffect;
    line.nEffectDepth = settings.lineEffectDepth;
    object.shape.rcText = {0, 0, settings.nDefShape2Cx, settings.nDefShape2Cy};
}

void SetGeometry(const Chart& chart, Line& line, const Draft& draft) {
    line.ptStart = draft.points.front();
    line.ptEnd = draft.points.back();
    line.gridStart = PointToGrid(chart, line.ptStart).pos;
    line.gridEnd = PointToGrid(chart, line.ptEnd).pos;
    line.startSide = draft.startSide;
    line.endSide = draft.endSide;
    line.lineKind = line.routeKind = draft.kind;
    line.bulge = draft.bulge;
    line.curveFlags.Set(CurveFlag::BezierPoints, draft.bezier);
    line.nPoints = int(draft.points.size());
    // Without a stored route nPoints is 2 and lpPoints is left as allocated.
    if (draft.storesRoute) line.lpPoints = draft.points;
}

/// The new line becomes the head of the chain of lines at each of its shapes.
void Attach(ChartObject& line, ChartObject* startObject, ChartObject* endObject) {
    line.idStart = startObject ? startObject->nId : kNoObject;
    // A shape's idEnd heads the chain of lines that start there, and its idStart the chain of
    // those that end there. If idEnd was 7 and the new line is 12, the line's startLink becomes 7
    // and idEnd becomes 12.
    line.line.startLink = startObject ? std::exchange(startObject->idEnd, line.nId) : kNoObject;
    line.idEnd = endObject ? endObject->nId : kNoObject;
    line.line.endLink = endObject ? std::exchange(endObject->idStart, line.nId) : kNoObject;
}

ChartObject& CreateLine(HWND view, Chart& chart, const Draft& draft) {
    LineToolState& tool = GestureOf(view).lineTool;
    constexpr DrawOrderKey kConnectorLayer = 0x4700;
    ChartObject& line = AllocChartObject(chart);
    line.bKind = ObjectKind::Line;
    line.bFlags = ObjectFlag::Floating;
    line.line.createdMark = 1;
    line.wDrawOrderKey = kConnectorLayer;
    ApplyLineDefaults(chart.settings, line, draft);
    SetGeometry(chart, line.line, draft);
    AddChartObject(chart, line);
    InsertInDrawOrderByKey(chart, line);
    // The line must be attached before the recompute below, which works from its links to the
    // shapes.
    Attach(line, draft.startObject, draft.endObject);
    UpdateLineBounds(line);
    // A stored route is already final; anything else is routed now, with tool.creating set just
    // for that call.
    if (draft.storesRoute) {
        ClearObjectMarks(chart);
    } else {
        const ScopedValue creating(tool.creating, true);
        RecomputeLineAndSiblings(view, line);
    }
    return line;
}

} // namespace

bool FinishLineTool(HWND view, ChartObject* endObject, bool straighten) {
    LineToolState& tool = GestureOf(view).lineTool;
    Chart* chart = GetWindowChart(view);
    // A point list needs two points and a connector one. Returning here leaves the gesture
    // running, whereas the return after the room check comes when it has already ended.
    if (!chart || tool.points.size() < (tool.pointList ? 2 : 1)) return false;
    if (tool.target && !tool.startObject) {
        tool.hover = nullptr;
        tool.hasTarget = false;
    }
    // The draft and undoPending are read before EndLineTracking, which clears the points and sides
    // and sets undoPending again.
    const Draft draft = DraftLine(view, endObject, straighten);
    const bool recordsUndo = tool.undoPending;
    EndLineTracking(GestureOf(view));
    // Checked before RecordUndo, so a full chart does not get an undo step for a line that was
    // never made.
    if (!CheckRoomForObjects(*chart)) return false;
    if (recordsUndo) RecordUndo(UndoAction::LineDraw);

    ChartObject& line = CreateLine(view, *chart, draft);
    // Takes over the kind as drawn, which straightening may have changed.
    tool.decidedKind = draft.kind & ~Route::AutoOrientBit;
    SelectObjectByClick(view, line, ClickSelect::Add);
    UpdateUsedExtent(*chart, &line);
    InvalidateChartRect(view, line.rcBounds);
    SetColorTarget(line.IsBandLine() ? ColorKind::Fill1 : ColorKind::Line);
    GestureOf(view).hitObject = nullptr;
    return true;
}

} // namespace luma
