// Keeps connectors attached: routes them again after their shapes or the grid have changed.
#include "chart/edit/recompute.h"

#include "chart/edit/bus_lines.h"
#include "chart/gridedit/divider_groups.h"
#include "chart/gridedit/grid_refresh.h"
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/model/grid_snap.h"
#include "chart/model/object_classes.h"
#include "chart/model/object_list.h"
#include "chart/tools/line_tool.h"
#include "chart/tools/mouse_state.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "layout/connectors/line_geometry.h"
#include "layout/connectors/line_labels.h"
#include "layout/connectors/routing.h"
#include "layout/template/template.h"
#include "platform/base/rect.h"

#include <unordered_map>

using namespace platform;

namespace luma {
namespace {

void PutOnCrossing(const Chart& chart, GridPos& position, POINT& point) {
    position.fx = position.fy = 0;
    if (position.col > 0 && position.row > 0) point = GridCrossingPoint(chart, {position.col, position.row});
}

void RecomputeDivider(const Chart& chart, ChartObject& divider) {
    PutOnCrossing(chart, divider.line.gridStart, divider.line.ptStart);
    PutOnCrossing(chart, divider.line.gridEnd, divider.line.ptEnd);
    if (IsGroupedDivider(divider)) UpdateDividerGroupSpan(divider);
}

void RecomputeFreeCurve(ChartObject& curve) {
    Line& line = curve.line;
    if (line.lpPoints.size() < 2) return;
    RefitFreeCurve(line.lpPoints, StartOf(curve), EndOf(curve), line.curveFlags.Has(CurveFlag::BezierPoints));
    line.ptStart = line.lpPoints.front();
    line.ptEnd = line.lpPoints.back();
}

/// Converting to the grid and back loses a unit, so a position that still gives the point is kept.
void RefreshGridPosition(const Chart& chart, GridPos& position, POINT point) {
    if (POINT onGrid; !GridToPoint(chart, position, onGrid) || onGrid != point)
        position = PointToGrid(chart, point).pos;
}

bool EndsFollowGrid(const Chart& chart, const ChartObject& connector) {
    const Line& line = connector.line;
    if (chart.replacingObjects && (line.gridStart.col != 0 || line.gridStart.row != 0)) return true;
    const MouseGesture* mouse = FindGesture(chart);
    return line.lineKind != Route::Straight && !Route::IsCurved(line.routeKind) &&
           (!mouse || !mouse->hitObject || connector.IsSelected());
}

/// In an organisation chart the height of the crossbar, which the user may have moved, outlasts a subordinate's move.
void KeepCrossbarHeight(const Chart& chart, const ChartObject& connector, std::vector<POINT>& route) {
    const std::vector<POINT>& stored = connector.line.lpPoints;
    const ChartObject* manager = ObjectById(connector, connector.idStart);
    if (chart.replacingObjects || !chart.descTemplate || chart.descTemplate->bKind != TemplateKind::Org) return;
    if (route.size() != 4 || stored.size() < 3 || !manager || manager->bMark) return;
    if (stored[1].y == stored[2].y && route[1].y == route[2].y) route[1].y = route[2].y = stored[1].y;
}

void StoreRoute(const Chart& chart, Line& line, std::vector<POINT> route) {
    line.ptStart = route.front();
    line.ptEnd = route.back();
    RefreshGridPosition(chart, line.gridStart, line.ptStart);
    RefreshGridPosition(chart, line.gridEnd, line.ptEnd);
    // A route with one corner or none is found again from its ends.
    if (route.size() >= 4)
        line.lineKind &= ~Route::TwoPointBit;
    else
        route.clear();
    line.nPoints = route.empty() ? 2 : int(route.size());
    line.lpPoints = std::move(route);
}

/// Whether the line's points may have changed: a route that is not stored again leaves them as they were.
bool RecomputeConnector(const Chart& chart, ChartObject& connector, bool force) {
    Line& line = connector.line;
    RouteEnd start = StartOf(connector), end = EndOf(connector);
    if (EndsFollowGrid(chart, connector)) {
        if (GridToPoint(chart, line.gridStart, start.point)) {
            GridToPoint(chart, line.gridEnd, end.point);
        } else {
            start.point = line.ptStart;
            line.gridStart = PointToGrid(chart, line.ptStart).pos;
            line.gridEnd = PointToGrid(chart, line.ptEnd).pos;
        }
    }
    ConnectorRoute route = BuildLinePoints(start, end, line.lineKind & ~Route::AutoOrientBit, line.bulge);
    const bool sameKind = line.lineKind == route.kind && line.routeKind == route.kind;
    line.lineKind = line.routeKind = route.kind;

    const bool moved = route.points.front() != line.ptStart || route.points.back() != line.ptEnd;
    const MouseGesture* mouse = FindGesture(chart);
    const bool creating = mouse && mouse->lineTool.creating;
    if (!moved && !force && !creating && !Route::IsCurved(route.kind)) return !sameKind;
    KeepCrossbarHeight(chart, connector, route.points);
    StoreRoute(chart, line, std::move(route.points));
    return true;
}

/// The labels of each line, in the order of the chart's id table. Recomputing lines moves labels but never rebinds
/// them, so one index serves a whole pass over the chart.
using LabelIndex = std::unordered_map<const ChartObject*, std::vector<ChartObject*>>;

LabelIndex IndexLabels(const Chart& chart) {
    LabelIndex index;
    for (ChartObject* label : std::span(chart.idTable.slots).first(chart.idTable.nIdSlots))
        if (label && label->IsShape() && label->shape.lpOwnerLine) index[label->shape.lpOwnerLine].push_back(label);
    return index;
}

/// What recomputing works on: a chart window, its chart and, in a pass over the whole chart, the index of its labels.
struct LinePass {
    HWND view;
    const Chart& chart;
    const LabelIndex* labels = nullptr;
};

void MoveLabelsAlong(const LinePass& pass, const ChartObject& line, bool keepSegment) {
    const auto move = [&](ChartObject& label) {
        InvalidateChartRect(pass.view, label.rcBounds);
        PlaceTextOnLine(label, keepSegment);
        InvalidateChartRect(pass.view, label.rcBounds);
        if (line.bMark) label.bMark = true;
    };
    if (pass.labels) {
        if (const auto labels = pass.labels->find(&line); labels != pass.labels->end())
            for (ChartObject* label : labels->second) move(*label);
        return;
    }
    const ObjectIdTable& ids = pass.chart.idTable;
    for (ChartObject* label : std::span(ids.slots).first(ids.nIdSlots))
        if (label && label->IsShape() && label->shape.lpOwnerLine == &line) move(*label);
}

void RecomputeLineWith(const LinePass& pass, ChartObject& line, bool force) {
    if (!line.IsLine()) return;
    const Chart& chart = pass.chart;
    const RECT oldBounds = line.rcBounds;
    const std::vector<POINT> oldPoints = GetLinePoints(line, CurveDetail::ControlPoints);

    bool changed = true;
    if (IsDividerOrFreeLine(line))
        RecomputeDivider(chart, line);
    else if (line.line.lineKind == Route::FreeCurve)
        RecomputeFreeCurve(line);
    else if (Route::IsBus(line.line.lineKind))
        LayOutBusLine(chart, line);
    else
        changed = RecomputeConnector(chart, line, force);
    // A line without stored points is routed again for them, so they are asked for only when they may differ.
    const std::vector<POINT> newPoints =
        changed ? GetLinePoints(line, CurveDetail::ControlPoints) : std::vector<POINT>();
    const std::vector<POINT>& points = changed ? newPoints : oldPoints;
    UpdateLineBounds(line, points);
    MoveLabelsAlong(pass, line, points.size() == oldPoints.size());
    if (points == oldPoints && line.rcBounds == oldBounds) return;
    InvalidateChartRect(pass.view, oldBounds);
    InvalidateChartRect(pass.view, line.rcBounds);
}

/// Whether a free end that lies in a shape attaches to it. Only the line being edited does: a pass over the whole
/// chart, after a load, an undo or a change of the grid, keeps each end as it was stored, so that the chart comes
/// back exactly as it was saved or before the change.
enum class FreeEnds { Attach, Keep };

/// The lines that hang on an attached end follow.
void RecomputeSiblingsAt(const LinePass& pass, ChartObject& line, bool atStart, FreeEnds freeEnds) {
    ObjectId& attached = atStart ? line.idStart : line.idEnd;
    if (attached != kNoObject) {
        for (ChartObject* sibling : ObjectsAtEnd(line, atStart))
            if (sibling->IsLine()) RecomputeLineWith(pass, *sibling, false);
        return;
    }
    if (freeEnds == FreeEnds::Keep || pass.chart.replacingObjects) return;
    for (ChartObject* shape : ChartObjects(pass.chart)) {
        if (!shape->IsShape() || shape->nId == (atStart ? line.idEnd : line.idStart)) continue;
        if (!PtInRect(shape->rcBounds, atStart ? line.line.ptStart : line.line.ptEnd)) continue;
        attached = shape->nId;
        (atStart ? shape->idEnd : shape->idStart) = line.nId;
        return RecomputeLineWith(pass, line, false);
    }
}

void RecomputeLineAndSiblingsWith(const LinePass& pass, ChartObject& line, FreeEnds freeEnds) {
    RecomputeLineWith(pass, line, false);
    const ConnectorRouteKind kind = line.line.lineKind;
    if (!line.IsLine()) return;
    if (!Route::IsBus(kind) && kind != Route::OrgEndsVertically && kind != Route::OrgStartsVertically) return;
    RecomputeSiblingsAt(pass, line, true, freeEnds);
    RecomputeSiblingsAt(pass, line, false, freeEnds);
    RecomputeLineWith(pass, line, false);
}

} // namespace

void RecomputeLine(HWND view, ChartObject& line, bool force) {
    if (const Chart* chart = GetWindowChart(view)) RecomputeLineWith({view, *chart}, line, force);
}

void RecomputeLineAndSiblings(HWND view, ChartObject& line) {
    if (const Chart* chart = GetWindowChart(view)) RecomputeLineAndSiblingsWith({view, *chart}, line, FreeEnds::Attach);
}

void RecomputeAllLines(HWND view) {
    Chart* chart = GetWindowChart(view);
    if (!chart) return;
    const LabelIndex labels = IndexLabels(*chart);
    const LinePass pass{view, *chart, &labels};
    for (ChartObject* object : ChartObjects(*chart))
        if (object->IsLine()) RecomputeLineAndSiblingsWith(pass, *object, FreeEnds::Keep);
    UpdateUsedExtent(*chart);
}

} // namespace luma
