// Reduces a line to what QOR Stepwright draws: an elbow, a curve with one bend, or a short list of points.
#include "files/export/qs3_records.h"
#include "layout/connectors/line_geometry.h"
#include "platform/base/scope_exit.h"

using namespace platform;

namespace luma {
namespace {

constexpr std::size_t kMaxPoints = 80;
// Seven points make two joined cubic Bezier segments, 4 + 3, the second starting where the first
// ends.
constexpr std::size_t kMaxCurvePoints = 7;

/// Drops every so manyth point but the last, the more the further `count` is above the limit. False when none went.
bool ThinLinePoints(std::vector<POINT>& points, std::size_t count) {
    // The count must be above kMaxPoints, or this divides by zero. 100 points give 100 / 20 = 5:
    // points 5 to 95 go in steps of five, the 100th stays as the last, and 81 are left for another
    // pass.
    const std::size_t step = std::clamp<std::size_t>(count / (count - kMaxPoints), 2, kMaxPoints / 6);
    std::vector<POINT> kept;
    for (std::size_t number = 1; number <= points.size(); ++number)
        if (number % step != 0 || number == points.size()) kept.push_back(points[number - 1]);
    points.swap(kept);
    return points.size() != kept.size();
}

// A pass over more than 80 points drops at least six, since the step is at most 80 / 6 = 13, so
// the loop ends.
std::vector<POINT> Thinned(std::vector<POINT> points) {
    while (points.size() > kMaxPoints) ThinLinePoints(points, points.size());
    return points;
}

std::vector<POINT> FlattenedCurve(ChartObject& object) {
    Line& line = object.line;
    // The curve is thinned at its control points, inside the object that GetLinePoints reads. The
    // scoped values give the line its own points and count back on return.
    const ScopedValue ownPoints(line.lpPoints, std::vector(line.lpPoints));
    const ScopedValue ownCount(line.nPoints, int(line.nPoints));
    std::vector<POINT> flat = GetLinePoints(object, CurveDetail::Coarse);
    // The step comes from the size of the flattened curve, so a short list of control points may
    // lose none. The loop then stops and Thinned cuts the flattened points instead.
    while (flat.size() > kMaxPoints && ThinLinePoints(line.lpPoints, flat.size())) {
        line.nPoints = int(line.lpPoints.size());
        flat = GetLinePoints(object, CurveDetail::Coarse);
    }
    return Thinned(std::move(flat));
}

std::vector<POINT> ComputeQs3CurvePoints(const Line& line) {
    const auto handle = [&](POINT from, POINT to, bool vertical) {
        // The bulge counts in 256ths of the way to the other end. From (0, 0) to (200, 100) with
        // 128, a vertical handle reaches (0, 50) and a horizontal one (100, 0).
        const POINT reach{(to.x - from.x) * line.bulge >> 8, (to.y - from.y) * line.bulge >> 8};
        return from + (vertical ? POINT{0, reach.y} : POINT{reach.x, 0});
    };
    return {line.ptStart, handle(line.ptStart, line.ptEnd, line.routeKind & Route::StartsVertically),
            handle(line.ptEnd, line.ptStart, line.routeKind & Route::EndsVertically), line.ptEnd};
}

std::vector<POINT> ElbowPoints(const ChartObject& object) {
    const POINT start = object.line.ptStart;
    const POINT end = object.line.ptEnd;
    const POINT middle{(start.x + end.x) >> 1, (start.y + end.y) >> 1};
    // The middle goes in twice here. Each way out of this function gives at least three points, so
    // WriteLine can look at the neighbour of either end.
    if (start.x == end.x || start.y == end.y) return {start, middle, middle, end};
    std::vector<POINT> points = GetLinePoints(object, CurveDetail::Fine);
    return points.size() > 2 ? points : std::vector{start, middle, end};
}

} // namespace

// Routed lines are settled first, so the stored points count only for a FreeCurve. The object is
// not const because FlattenedCurve changes it for a while.
Qs3Line SimplifyLine(ChartObject& object) {
    const Line& line = object.line;
    if (line.lineKind == Route::Straight) return {Qs3Geometry::PointList, {line.ptStart, line.ptEnd}};
    if (Route::IsCurved(line.routeKind)) return {Qs3Geometry::Curve, ComputeQs3CurvePoints(line)};
    if (line.lineKind != Route::FreeCurve) return {Qs3Geometry::Elbow, ElbowPoints(object)};
    if (line.lpPoints.empty()) return {Qs3Geometry::PointList, {line.ptStart, line.ptEnd}};
    if (!line.curveFlags.Has(CurveFlag::BezierPoints)) return {Qs3Geometry::PointList, Thinned(line.lpPoints)};
    if (line.lpPoints.size() <= kMaxCurvePoints) return {Qs3Geometry::Curve, line.lpPoints};
    return {Qs3Geometry::PointList, FlattenedCurve(object)};
}

} // namespace luma
