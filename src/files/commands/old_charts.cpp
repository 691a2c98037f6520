// Converts the lines of a chart of the older file format.
#include "files/commands/old_charts.h"

#include "chart/model/chart.h"
#include "chart/model/grid_snap.h"
#include "chart/model/object_list.h"
#include "layout/connectors/line_geometry.h"
#include "layout/connectors/routing.h"

using namespace platform;

namespace luma {
namespace {

using Side = ConnectionSide;

// Rewrites the lines of an old chart in three passes. The first straightens two-point lines and
// joins each bus line that starts at another line with the segments before it, marking those with
// bMark. The second clears references to marked or vanished objects, and the third destroys the
// marked ones. The order matters, because the marks must be complete before references are cleared
// and must still be there when objects are destroyed. Setting the version at the end keeps a chart
// from being converted twice.
constexpr std::size_t kMaxMergedPoints = 400;
constexpr std::size_t kMaxRightAnglePoints = 5;

bool IsTwoPointKind(ConnectorRouteKind kind) {
    // True when nothing but the two-point bit is left once the orientation is masked out.
    return (kind & ~Route::OrientationBits) == Route::TwoPointBit;
}

void SetSidesFromOrientation(Line& line) {
    const POINT run = line.ptEnd - line.ptStart;
    // y grows downwards: a run from (0,0) to (10,20) leaves by the bottom if it starts vertically,
    // and by the right if not.
    if (line.lineKind & Route::StartsVertically)
        line.startSide = run.y > 0 ? Side::Bottom : Side::Top;
    else
        line.startSide = run.x < 0 ? Side::Left : Side::Right;
    if (line.lineKind & Route::EndsVertically)
        line.endSide = run.y < 0 ? Side::Top : Side::Bottom;
    else
        line.endSide = run.x < 0 ? Side::Right : Side::Left;
}

void ConvertStraightLine(const Chart& chart, ChartObject& object) {
    Line& line = object.line;
    if (IsTwoPointKind(line.lineKind)) {
        // Must come before the kind is overwritten, since the orientation bits are part of it.
        SetSidesFromOrientation(line);
        line.lineKind = line.routeKind = Route::Straight;
    }
    const ConnectorRoute route =
        BuildLinePoints({FindObjectById(chart, object.idStart), line.startSide, line.ptStart},
                        {FindObjectById(chart, object.idEnd), line.endSide, line.ptEnd}, line.lineKind, line.bulge);
    // Without a route the line keeps its stored ends.
    if (route.points.empty()) return;
    line.ptStart = route.points.front();
    line.ptEnd = route.points.back();
    line.gridStart = PointToGridFine(chart, line.ptStart).pos;
    line.gridEnd = PointToGridFine(chart, line.ptEnd).pos;
}

void RemoveDuplicatePoints(std::vector<POINT>& points) {
    // Removes neighbours that are equal; a point that comes back later in the path stays.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() != kMaxRightAnglePoints) return;
    // With five points, a path that goes out and returns to its second point is cut to its two
    // ends: (0,0), (0,5), (9,5), (0,5), (0,8) becomes (0,0), (0,8). If instead the three middle
    // points lie in one row, the centre one is dropped and four remain.
    if (points[3] == points[1])
        points = {points.front(), points.back()};
    else if (points[1].y == points[2].y && points[2].y == points[3].y)
        points.erase(points.begin() + 2);
}

/// The side of a shape at `from` by which a segment to `to` leaves it.
Side SideToward(POINT from, POINT to) {
    // A slanted segment counts as horizontal, and two equal points give the bottom.
    if (from.x == to.x) return to.y < from.y ? Side::Top : Side::Bottom;
    return to.x < from.x ? Side::Left : Side::Right;
}

void SetMergedPoints(ChartObject& object, std::vector<POINT> points) {
    RemoveDuplicatePoints(points);
    // If all points were equal one is left, but the sides below need two.
    if (points.size() == 1) points.push_back(points.front());
    // The points were gathered from the end back to the start.
    std::ranges::reverse(points);
    Line& line = object.line;
    line.startSide = SideToward(points[0], points[1]);
    line.endSide = SideToward(points.back(), points[points.size() - 2]);
    // Five points still make a right-angled line; six make a free curve.
    line.lineKind = line.routeKind = points.size() <= kMaxRightAnglePoints ? Route::OrgVertical : Route::FreeCurve;
    line.curveFlags = {};
    // Counted before the points are moved away.
    line.nPoints = int(points.size());
    line.lpPoints = std::move(points);
    UpdateLineBounds(object);
}

/// Makes `line` the last one attached to a shape, and gives the one that was, if it is still there.
ObjectId AttachLast(const Chart& chart, ObjectId& lastAttached, const ChartObject& line) {
    const ChartObject* previous = FindObjectById(chart, std::exchange(lastAttached, line.nId));
    // The earlier line becomes the link of the new one, unless it is gone, about to be destroyed
    // or the line itself.
    return previous && !previous->bMark && previous != &line ? previous->nId : kNoObject;
}

/// Marks the segments that it takes in. The limit also ends a chain that runs in a circle.
void MergeChain(Chart& chart, ChartObject& object) {
    std::vector<POINT> points{object.line.ptEnd, object.line.ptStart};
    ChartObject* start = FindObjectById(chart, object.idStart);
    // Each segment adds two points to the first two, so at most 199 are taken in before the limit
    // of 400. For C starting at B, B at A and A at a shape, C takes in B and then A, and ends up
    // starting at the shape.
    while (start && start->IsLine() && start != &object && points.size() + 2 <= kMaxMergedPoints) {
        start->bMark = true;
        points.insert(points.end(), {start->line.ptEnd, start->line.ptStart});
        object.line.ptStart = start->line.ptStart;
        object.line.gridStart = start->line.gridStart;
        start = FindObjectById(chart, start->idStart);
    }
    // Still a line here means that the limit was reached or the chain came back to `object`, so
    // there is no shape to attach to.
    if (start && start->IsLine()) start = nullptr;
    ChartObject* end = FindObjectById(chart, object.idEnd);
    object.idStart = start ? start->nId : kNoObject;
    // A shape keeps the last line that starts at it in idEnd, and the last that ends at it in
    // idStart.
    object.line.startLink = start ? AttachLast(chart, start->idEnd, object) : kNoObject;
    object.line.endLink = end && !end->IsLine() ? AttachLast(chart, end->idStart, object) : kNoObject;
    SetMergedPoints(object, std::move(points));
}

void DropDanglingEnds(const Chart& chart, ChartObject& object) {
    // Run on shapes too, whose two fields name attached lines that may have been merged away.
    for (ObjectId* id : {&object.idStart, &object.idEnd}) {
        const ChartObject* other = FindObjectById(chart, *id);
        if (!other || other->bMark) *id = kNoObject;
    }
}

} // namespace

void ConvertOldChart(Chart& chart) {
    if (chart.header.version != FormatVersion::Old) return;
    const ScopedActiveChart active(chart);
    for (ChartObject* object : ChartObjects(chart)) {
        // Segments that an earlier merge took in are passed over.
        if (!object->IsLine() || object->bMark) continue;
        const ConnectorRouteKind kind = object->line.lineKind;
        const ChartObject* start = FindObjectById(chart, object->idStart);
        if (kind == Route::Straight || IsTwoPointKind(kind))
            ConvertStraightLine(chart, *object);
        else if (Route::IsBus(kind) && start && start->IsLine())
            MergeChain(chart, *object);
    }
    for (ChartObject* object : ChartObjects(chart)) DropDanglingEnds(chart, *object);
    for (ChartObject* object : ChartObjects(chart))
        if (object->bMark) DestroyChartObject(chart, *object);
    chart.header.version = FormatVersion::Current;
}

} // namespace luma
