// The five points of a shape to which connectors attach.
#include "layout/connectors/connection_points.h"

#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "layout/connectors/label_snap.h"
#include "layout/connectors/shape_outline.h"
#include "layout/template/template.h"
#include "platform/graphics/graphics.h"
#include "shell/util/geometry.h"

#include <algorithm>
#include <cstdlib>

using namespace platform;

namespace luma {
namespace {

using enum ConnectionSide;

// Shares one indexing rule between all users of the set: the numeric value of the side is the
// position in the array, so both must keep the same order.
POINT& At(ConnectionPointSet& points, ConnectionSide side) {
    return points[size_t(side)];
}

// The entries stand in the order centre, top, right, bottom, left, which At and the casts between
// index and side rely on. A box around the origin turns the same points into directions: {-4, -4,
// 4, 4} gives (4, 0) for the right.
ConnectionPointSet BoxMidpoints(const RECT& box) {
    const POINT centre = GetRectCenter(box);
    return {centre, {centre.x, box.top}, {box.right, centre.y}, {centre.x, box.bottom}, {box.left, centre.y}};
}

/// Each side's point moves inwards until it meets the shape, and stays on the box when it never does.
void MoveOntoSilhouette(ConnectionPointSet& points, const ShapeSilhouette& silhouette) {
    // Each search runs between two midpoints of the untouched box. Without the copy, the search
    // for the bottom would already aim at a top point that the first pass had moved.
    ConnectionPointSet box = points;
    for (const auto& [side, opposite] : {std::pair{Top, Bottom}, {Right, Left}, {Bottom, Top}, {Left, Right}})
        At(points, side) = silhouette.FirstHit(At(box, side), At(box, opposite)).value_or(At(box, side));
}

// The division truncates: at 333 units, 9 pixels become 29 units and 6 become 19.
int PixelsToUnits(int pixels, int unitsPer100Pixels) {
    return pixels * unitsPer100Pixels / 100;
}

/// In these charts connectors run sideways, so the whole half of a shape attracts them to that side.
bool PrefersSides(const ChartObject& shape) {
    const Chart* chart = OwningChart(&shape);
    // A shape without a chart or template counts as None and so follows the ordinary rule.
    const TemplateKind kind = chart && chart->descTemplate ? chart->descTemplate->bKind : TemplateKind::None;
    return kind == TemplateKind::Connection || kind == TemplateKind::Pyramid;
}

} // namespace

ConnectionPointSet GetConnectionPoints(const ChartObject& shape) {
    // The midpoints of the box are also the final answer for anything without a definition, with
    // another outline kind than General, or with an empty metafile.
    ConnectionPointSet points = BoxMidpoints(shape.rcBounds);
    Chart* chart = shape.IsDefinedShape() ? OwningChart(&shape) : nullptr;
    const ShapeDef* definition = chart ? FindShapeDef(*chart, shape) : nullptr;
    if (!definition || definition->outlineKind != OutlineKind::General || definition->metafile.empty()) return points;

    if (definition->flags.Has(ShapeFlag::Trapezoid)) {
        MoveOntoSilhouette(points, ShapeSilhouette(*chart, shape));
        return points;
    }
    // Only the coordinate across each edge is taken over. The other stays on the middle line of
    // the box, even if the edge point lies elsewhere along the edge.
    At(points, Top).y = GetShapeEdgePoint(*chart, shape, *definition, kTopEdge).y;
    At(points, Right).x = GetShapeEdgePoint(*chart, shape, *definition, kRightEdge).x;
    At(points, Bottom).y = GetShapeEdgePoint(*chart, shape, *definition, kBottomEdge).y;
    At(points, Left).x = GetShapeEdgePoint(*chart, shape, *definition, kLeftEdge).x;
    return points;
}

POINT GetConnectionPoint(const ChartObject& shape, ConnectionSide side) {
    // The centre comes straight from the bounds, which spares the outline search and keeps a value
    // that is no edge side from being used as an index.
    return IsEdgeSide(side) ? GetConnectionPoints(shape)[size_t(side)] : GetRectCenter(shape.rcBounds);
}

ConnectionPoint NearestConnectionPoint(const ChartObject& shape, POINT point, int unitsPer100Pixels) {
    constexpr int kAttachPixels = 9;
    ConnectionPointSet points = GetConnectionPoints(shape);
    const auto distance = [&](POINT candidate) { return DistanceSquared(candidate, point); };
    // The first of equal distances wins, so a tie between the centre and a side goes to the
    // centre.
    auto side = ConnectionSide(std::ranges::min_element(points, {}, distance) - points.begin());

    const int tolerance = PixelsToUnits(kAttachPixels, unitsPer100Pixels);
    if (!PrefersSides(shape)) {
        // Here a side must be hit closely: at the default scale, a point more than 29 units from
        // its nearest side falls back to the centre.
        if (PointDistance(At(points, side), point) > tolerance) side = Centre;
    } else if (side != Right && side != Left) {
        // Only the horizontal offset counts. At the default scale, 30 units right of the centre
        // gives Right and 30 left gives Left, while up to 29 either way keeps the centre, top or
        // bottom found above.
        const int fromCentre = point.x - At(points, Centre).x;
        if (std::abs(fromCentre) > tolerance) side = fromCentre > 0 ? Right : Left;
    }
    return {side, At(points, side)};
}

bool HitConnectionPoint(const ChartObject& shape, POINT point, int unitsPer100Pixels) {
    constexpr int kCentrePixels = 10, kSidePixels = 6;
    ConnectionPointSet points = GetConnectionPoints(shape);
    // The reach is a square around each point, not a circle: at the default scale, 33 units each
    // way for the centre and 19 for a side.
    return std::ranges::any_of(std::array{Centre, Top, Right, Bottom, Left}, [&](ConnectionSide side) {
        const POINT miss = point - At(points, side);
        return std::max(std::abs(miss.x), std::abs(miss.y)) <=
               PixelsToUnits(side == Centre ? kCentrePixels : kSidePixels, unitsPer100Pixels);
    });
}

void DrawConnectionPointMarker(HDC dc, const ConnectionPoint& marker, int radius) {
    const POINT at = marker.point;
    if (!IsEdgeSide(marker.side)) {
        Ellipse(dc, at.x - radius, at.y - radius, at.x + radius, at.y + radius);
        return;
    }
    // For radius 4 and the right side, outwards is (4, 0) and across, its quarter turn, is (0, 4).
    // The corners then lie at (-4, -4), (-4, 4) and the tip (4, 0) from the point.
    const POINT outwards = BoxMidpoints({-radius, -radius, radius, radius})[size_t(marker.side)];
    const POINT across{-outwards.y, outwards.x};
    Polygon(dc, std::array{at - outwards - across, at - outwards + across, at + outwards});
}

void DrawConnectionPointMarkers(HDC dc, const ConnectionPointSet& points, int radius) {
    for (size_t i = 0; i < points.size(); ++i) DrawConnectionPointMarker(dc, {ConnectionSide(i), points[i]}, radius);
}

int MarkerRadius(HDC dc) {
    constexpr int kPixels = 4;
    // Window over viewport extent converts pixels into logical units: with extents of 333 and 100,
    // 4 pixels give 13 units.
    return MulDiv(kPixels, GetWindowExt(dc).cx, GetViewportExt(dc).cx);
}

void DrawHighlightedMarker(HDC dc, const ConnectionPoint& marker) {
    const int radius = MarkerRadius(dc);
    // This pass must repeat the radius, pen and brush with which the marker was drawn, or the
    // inverting mix would not cancel it. The black brush is therefore selected only afterwards,
    // for the larger marker.
    DrawConnectionPointMarker(dc, marker, radius);
    const ScopedUse filled(dc, GetStockObject(BLACK_BRUSH));
    DrawConnectionPointMarker(dc, marker, radius + radius / 4);
}

} // namespace luma
