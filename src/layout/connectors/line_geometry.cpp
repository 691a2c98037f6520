// The points and bounds of line objects, and where a line meets a shape.
#include "layout/connectors/line_geometry.h"

#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "layout/connectors/band_outline.h"
#include "layout/connectors/curves.h"
#include "layout/connectors/routing.h"
#include "layout/connectors/shape_outline.h"
#include "platform/base/rect.h"
#include "platform/base/scope_exit.h"
#include "shell/util/geometry.h"

#include <cmath>

using namespace platform;

namespace luma {
namespace {

std::vector<POINT> FlattenBezierChain(std::span<const POINT> chain, CurveDetail detail) {
    constexpr int kFineStep = 1, kCoarseStep = 5;
    std::vector<POINT> points{chain.front()};
    for (; chain.size() >= 4; chain = chain.subspan(3)) {
        const auto piece = FlattenBezierPath(chain.first(4), detail == CurveDetail::Fine ? kFineStep : kCoarseStep);
        points.insert(points.end(), piece.begin() + 1, piece.end());
    }
    points.insert(points.end(), chain.begin() + 1, chain.end());
    return points;
}

POINT FloorCentre(const RECT& rect) {
    return {(rect.left + rect.right) >> 1, (rect.top + rect.bottom) >> 1};
}

/// The edge that a line along one of the shape's two middle lines meets.
std::optional<ShapeEdge> EdgeMetHeadOn(const RECT& bounds, POINT outside, POINT end) {
    const POINT centre = FloorCentre(bounds);
    if (end.x == outside.x && end.x == centre.x) return end.y > outside.y ? kTopEdge : kBottomEdge;
    if (end.y == outside.y && end.y == centre.y) return end.x > outside.x ? kLeftEdge : kRightEdge;
    return {};
}

/// From the centre of the ellipse in the box to its outline, in the given direction. The direction is halved below 128
/// and the box below 256 on each axis, so that the sum of squares under the root stays within 32 bits; the box's
/// halvings are made up by doubling the result, and every division truncates toward zero.
POINT EllipseRadius(const RECT& box, POINT direction) {
    constexpr std::int64_t kMostDirection = 128, kMostSize = 256;
    std::int64_t dx = direction.x, dy = direction.y;
    while (std::abs(dx) >= kMostDirection || std::abs(dy) >= kMostDirection) {
        dx /= 2;
        dy /= 2;
    }
    std::int64_t width = std::abs(std::int64_t(box.right) - box.left),
                 height = std::abs(std::int64_t(box.bottom) - box.top);
    int scale = 1;
    for (; width >= kMostSize || height >= kMostSize; scale *= 2) {
        width /= 2;
        height /= 2;
    }
    // Below 2^31, a double holds the sum exactly and its root truncates to the integer root.
    const auto root = std::int64_t(std::sqrt(double(dy * dy * width * width + dx * dx * height * height)));
    if (root == 0) return {};
    const std::int64_t area = width * height;
    return {int(area * dx / 2 / root) * scale, int(area * dy / 2 / root) * scale};
}

/// Where the line crosses the nearer of two parallel edges of a rectangle. `across` is the axis that they cut.
std::optional<POINT> CrossEdge(POINT outside, POINT end, const RECT& rect, int POINT::*across, int POINT::*along) {
    const POINT low = rect.TopLeft(), high = rect.BottomRight();
    const std::int64_t from = outside.*across, to = end.*across;
    if (from == to || (from > low.*across && from < high.*across)) return {};
    POINT crossing;
    const int edge = crossing.*across = from <= low.*across ? low.*across : high.*across;
    crossing.*along = Clamp32(((edge - from) * end.*along + (to - edge) * outside.*along) / (to - from));
    if (crossing.*along < low.*along || crossing.*along > high.*along) return {};
    return crossing;
}

/// Only a chain of Bezier points has finer points than its control points.
bool IsFlattened(const Line& line) {
    return line.lpPoints.size() >= 2 && line.lineKind == Route::FreeCurve &&
           line.curveFlags.Has(CurveFlag::BezierPoints);
}

} // namespace

std::vector<POINT> GetLinePoints(const ChartObject& object, CurveDetail detail) {
    const Line& line = object.line;
    const bool freeCurve = line.lineKind == Route::FreeCurve;
    if (line.lpPoints.size() >= 2)
        return IsFlattened(line) && detail != CurveDetail::ControlPoints ? FlattenBezierChain(line.lpPoints, detail)
                                                                         : line.lpPoints;
    if (freeCurve || object.IsDivider() || object.bFlags.Has(ObjectFlag::FreeLine) || line.lineKind == Route::Straight)
        return {line.ptStart, line.ptEnd};

    const ScopedValue keep(gKeepStoredEnds, true);
    return BuildLinePoints(StartOf(object), EndOf(object), line.routeKind, line.bulge).points;
}

void UpdateLineBounds(ChartObject& line) {
    // The coarse points of a curve can miss its extremes by more than a repaint allows for.
    const std::vector<POINT> points = GetLinePoints(line, CurveDetail::Fine);
    line.rcBounds = GetPointsBounds(line.IsBandLine() ? BuildBandLineOutline(line, points).points : points);
}

void UpdateLineBounds(ChartObject& line, const std::vector<POINT>& controlPoints) {
    if (IsFlattened(line.line)) return UpdateLineBounds(line);
    line.rcBounds =
        GetPointsBounds(line.IsBandLine() ? BuildBandLineOutline(line, controlPoints).points : controlPoints);
}

bool ClipLineToRect(POINT outside, POINT& end, const RECT& rect) {
    auto crossing = CrossEdge(outside, end, rect, &POINT::x, &POINT::y);
    if (!crossing) crossing = CrossEdge(outside, end, rect, &POINT::y, &POINT::x);
    end = crossing.value_or(end);
    return crossing.has_value();
}

bool ClipLineToShapeOutline(const ChartObject& shape, POINT outside, POINT& end) {
    const RECT& bounds = shape.rcBounds;
    if (end == outside) return false;
    if (shape.IsTextObject()) return ClipLineToRect(outside, end, bounds);
    Chart* chart = OwningChart(&shape);
    const ShapeDef* definition = chart ? FindShapeDef(*chart, shape) : nullptr;
    if (!definition || !PtInRect(bounds, end)) return false;

    // Head-on through the middle, any outline but a trapezoid's is met at the edge point that its definition keeps.
    const bool trapezoid = definition->flags.Has(ShapeFlag::Trapezoid);
    if (const auto edge = EdgeMetHeadOn(bounds, outside, end); edge && !trapezoid)
        end = GetShapeEdgePoint(*chart, shape, *definition, *edge);
    else if (definition->outlineKind == OutlineKind::Ellipse && end == FloorCentre(bounds))
        end += EllipseRadius(bounds, outside - end);
    else if (definition->outlineKind == OutlineKind::Rectangle && (end.x == outside.x || end.y == outside.y) &&
             !trapezoid)
        return ClipLineToRect(outside, end, bounds);
    else
        end = ShapeSilhouette(*chart, shape).FirstHit(outside, end).value_or(end);
    return true;
}

POINT ProjectPointOnSegment(POINT a, POINT b, POINT p) {
    if (a == b) return b;
    const std::int64_t dx = b.x - a.x, dy = b.y - a.y;
    std::int64_t length = dx * dx + dy * dy;
    std::int64_t along = std::clamp<std::int64_t>((p.x - a.x) * dx + (p.y - a.y) * dy, 0, length);
    // The length and the share along it are halved together while the length passes 15 bits; divisions truncate.
    for (constexpr std::int64_t kMostLength = 32767; length > kMostLength;) {
        length /= 2;
        along /= 2;
    }
    return {a.x + int(along * dx / length), a.y + int(along * dy / length)};
}

} // namespace luma
