// Turns the two ends of a connector and its route kind into the polyline that is drawn.
#include "layout/connectors/routing.h"

#include "chart/model/chart_object.h"
#include "layout/connectors/connection_points.h"
#include "layout/connectors/line_geometry.h"
#include "platform/base/rect.h"
#include "shell/util/geometry.h"

#include <cstdlib>

using namespace platform;

namespace luma {
namespace {

using enum ConnectionSide;

bool OnShape(const RouteEnd& end) {
    // An end may be joined to an object that is not a shape; it is then handled like a free end,
    // with no connection point and no clipping.
    return end.object && end.object->IsShape();
}

bool IsVertical(ConnectionSide side) {
    return side == Top || side == Bottom;
}

/// True when the end was moved to its shape.
bool TakeConnectionPoint(RouteEnd& end) {
    // While stored ends are kept, only an end at Centre is looked up; one on a real side reports
    // false and stays at its stored point.
    if (!OnShape(end) || (gKeepStoredEnds && end.side != Centre)) return false;
    end.point = GetConnectionPoint(*end.object, end.side);
    return true;
}

/// An end at the centre of its shape stops where the line towards `aim` leaves the shape.
void ClipCentreEnd(RouteEnd& end, POINT aim) {
    if (OnShape(end) && end.side == Centre) ClipLineToShapeOutline(*end.object, aim, end.point);
}

void MoveIntoView(RouteEnd& end) {
    end.point += end.paneLag;
}

/// Twice the way from the middle of the chord to the bow's control point.
POINT BowOffset(POINT start, POINT end, ConnectorRouteKind kind, BYTE bulge) {
    // The byte is read as signed here, so 192 means -64 and bows to the other side;
    // BuildElbowCurve reads it as unsigned.
    const int sixtyFourths = std::int8_t(bulge);
    // With a bulge of 64 the offset is the chord turned a quarter: from (0, 0) to (100, 0) it is
    // (0, -100), which puts the control point 50 units above the middle.
    const POINT offset{(end.y - start.y) * sixtyFourths >> 6, (start.x - end.x) * sixtyFourths >> 6};
    return kind & Route::EndsVertically ? -offset : offset;
}

std::vector<POINT> BuildBow(RouteEnd start, RouteEnd end, ConnectorRouteKind kind, BYTE bulge) {
    constexpr int kSteps = 64;
    constexpr int kFractionBits = 12; // kSteps squared
    const POINT sum = start.point + end.point;
    POINT offset = BowOffset(start.point, end.point, kind, bulge);
    const POINT control{(sum.x >> 1) + (offset.x >> 1), (sum.y >> 1) + (offset.y >> 1)};
    // Both ends are cut towards the control point because the curve leaves each of them in that
    // direction. The control point must therefore come from the uncut ends, and the offset is
    // computed again afterwards so that the bow fits the shortened chord.
    ClipCentreEnd(start, control);
    ClipCentreEnd(end, control);
    offset = BowOffset(start.point, end.point, kind, bulge);

    std::vector<POINT> points;
    const POINT chord = end.point - start.point;
    for (std::int64_t i = 0; i <= kSteps; ++i) {
        const auto along = [&](int POINT::*axis) {
            // Evaluates start + t * chord + t * (1 - t) * offset for t = i / 64 in integers. At i
            // = 64 the offset drops out, so the curve finishes on the end point; at i = 32 an
            // offset of -100 contributes -25.
            return Clamp16(start.point.*axis +
                           (i * (kSteps * chord.*axis + (kSteps - i) * offset.*axis) >> kFractionBits));
        };
        points.push_back({along(&POINT::x), along(&POINT::y)});
    }
    return points;
}

/// An elbow curve leaves a shape along an axis, in the direction of its other end.
void ClipElbowEnd(RouteEnd& end, POINT other, bool vertically) {
    constexpr int kAimDistance = 100;
    if (!OnShape(end)) return;
    // The aim is put 100 units outside the bounds, so that the line to it leaves the shape even
    // when the other end is close by.
    const RECT around = Inflated(end.object->rcBounds, kAimDistance, kAimDistance);
    const POINT at = end.point;
    ClipCentreEnd(end, vertically ? POINT{at.x, other.y > at.y ? around.bottom : around.top}
                                  : POINT{other.x > at.x ? around.right : around.left, at.y});
}

std::vector<POINT> BuildElbow(RouteEnd start, RouteEnd end, ConnectorRouteKind kind, BYTE bulge) {
    constexpr int kSegments = 42;
    ClipElbowEnd(start, end.point, kind & Route::StartsVertically);
    ClipElbowEnd(end, start.point, kind & Route::EndsVertically);
    return BuildElbowCurve(start.point, end.point, kind & Route::OrientationBits, bulge, kSegments);
}

/// Once its side is chosen, an end goes to that side's point, or back to where it was stored.
void SettleOnSide(RouteEnd& end, const RouteEnd& given) {
    if (gKeepStoredEnds) {
        // TakeConnectionPoint has moved this end to the centre of its shape, which served to
        // choose the sides; now the stored point comes back.
        if (given.side == Centre) end.point = given.point;
    } else if (OnShape(end) && end.side != given.side) {
        end.point = GetConnectionPoint(*end.object, end.side);
        MoveIntoView(end);
    }
}

ConnectionSide Opposite(ConnectionSide side) {
    return side == Top ? Bottom : side == Bottom ? Top : side == Left ? Right : Left;
}

/// Whether a line that leaves on its side has already passed the middle of the shape that it goes to.
bool LeavesBeyond(const RouteEnd& start, const RECT& shape) {
    // A start exactly level with the middle counts as past it. Leaving by Top at y = 250 towards a
    // shape centred on y = 300 gives past.y = -50, so the line is already above.
    const POINT past = start.point - POINT{(shape.left + shape.right) / 2, (shape.top + shape.bottom) / 2};
    if (IsVertical(start.side)) return start.side == Top ? past.y <= 0 : past.y >= 0;
    return start.side == Left ? past.x <= 0 : past.x >= 0;
}

ConnectionSide ChooseEndSide(ConnectorRouteKind kind, const RouteEnd& start, const RouteEnd& end) {
    constexpr int kNear = 40;
    const POINT way = end.point - start.point;
    const bool near = !end.object && std::abs(way.x) < kNear && std::abs(way.y) < kNear;
    const bool turns = IsVertical(start.side) != bool(kind & Route::EndsVertically);
    // The end turns to the other axis, on the side that faces the start: leaving by Right with
    // way.y > 0 it enters by Top. A free end less than 40 units away on both axes is treated so
    // whatever the kind asks for.
    if (near || turns) return IsVertical(start.side) ? (way.x > 0 ? Left : Right) : (way.y > 0 ? Top : Bottom);
    // On the same axis the line normally enters by the opposite side; if it has already passed the
    // target's middle, it comes back into the side of the same name.
    return start.object && end.object && LeavesBeyond(start, end.object->rcBounds) ? start.side : Opposite(start.side);
}

} // namespace

RouteEnd StartOf(const ChartObject& line) {
    return {ObjectById(line, line.idStart), line.line.startSide, line.line.ptStart};
}

RouteEnd EndOf(const ChartObject& line) {
    return {ObjectById(line, line.idEnd), line.line.endSide, line.line.ptEnd};
}

BYTE DefaultBulge(ConnectorRouteKind kind, TemplateKind chartKind) {
    constexpr BYTE kBow = 64, kBowAlongRing = 22, kElbow = 181;
    if (!Route::IsCurved(kind) || (kind & Route::TwoPointBit)) return 0;
    if (!(kind & Route::DirectBit)) return kElbow;
    return chartKind == TemplateKind::CircleSpoke ? kBowAlongRing : kBow;
}

ConnectorRouteKind ChooseConnectorSides(ConnectorRouteKind kind, RouteEnd& start, RouteEnd& end) {
    const POINT way = end.point - start.point;
    // The start comes first because ChooseEndSide reads its side. Sides that are already real are
    // kept, even against the orientation bits, which is why those bits are rebuilt from the sides
    // below.
    if (!IsEdgeSide(start.side))
        start.side = kind & Route::StartsVertically ? (way.y > 0 ? Bottom : Top) : (way.x > 0 ? Right : Left);
    if (!IsEdgeSide(end.side)) end.side = ChooseEndSide(kind, start, end);
    return (kind & ~Route::OrientationBits) | (IsVertical(start.side) ? Route::StartsVertically : 0) |
           (IsVertical(end.side) ? Route::EndsVertically : 0);
}

std::vector<POINT> BuildElbowCurve(POINT start, POINT end, ConnectorRouteKind orientation, BYTE bulge, int segments) {
    const auto handle = [&](POINT from, POINT to, bool vertically) {
        // The handle lies on the axis along which the curve leaves its end: with bulge 181 and
        // ends 256 units apart in x, it stands 181 units away.
        return from + (vertically ? POINT{0, (to.y - from.y) * bulge >> 8} : POINT{(to.x - from.x) * bulge >> 8, 0});
    };
    const POINT first = handle(start, end, orientation & Route::StartsVertically);
    const POINT second = handle(end, start, orientation & Route::EndsVertically);

    std::vector<POINT> points{start};
    // The 64-bit type matters: the sums below multiply coordinates by the cube of the segment
    // count, which can exceed 32 bits.
    const std::int64_t n = segments;
    for (std::int64_t i = 1; i <= n; ++i) {
        const auto along = [&](int POINT::*axis) {
            const std::int64_t linear = 3 * (first.*axis - start.*axis);
            const std::int64_t square = 3 * (start.*axis - 2 * first.*axis + second.*axis);
            const std::int64_t cube = end.*axis - start.*axis + 3 * (first.*axis - second.*axis);
            return Clamp16(start.*axis + (cube * i * i * i + square * i * i * n + linear * i * n * n) / (n * n * n));
        };
        points.push_back({along(&POINT::x), along(&POINT::y)});
    }
    return points;
}

ConnectorRoute BuildLinePoints(RouteEnd start, RouteEnd end, ConnectorRouteKind kind, BYTE bulge) {
    const RouteEnd givenStart = start, givenEnd = end;
    const bool startMoved = TakeConnectionPoint(start), endMoved = TakeConnectionPoint(end);
    // A connection point is in the coordinates of its pane, a stored point where the view shows
    // it. When just one end was looked up, the other is taken back by its lag so that both match;
    // adding the lag further down restores it.
    if (RouteEnd& loose = startMoved ? end : start; startMoved != endMoved) loose.point -= loose.paneLag;

    if (Route::IsBow(kind)) return {BuildBow(start, end, kind, bulge), kind};
    if (Route::IsCurved(kind)) return {BuildElbow(start, end, kind, bulge), kind};

    if (startMoved || endMoved) {
        MoveIntoView(start);
        MoveIntoView(end);
    }
    if (kind & Route::Straight) {
        ClipCentreEnd(start, end.point);
        ClipCentreEnd(end, start.point);
        return {{start.point, end.point}, kind};
    }
    // Both sides are chosen before either end is settled, because the choice depends on the
    // direction between the points as they are now.
    kind = ChooseConnectorSides(kind, start, end);
    SettleOnSide(start, givenStart);
    SettleOnSide(end, givenEnd);
    return {RouteRightAngle(start, end, kind & Route::OrientationBits), kind};
}

void RefitFreeCurve(std::span<POINT> points, RouteEnd start, RouteEnd end, bool bezier) {
    if (points.size() < 2) return;
    POINT &afterStart = points[1], &beforeEnd = points[points.size() - 2];
    start.point = points.front();
    end.point = points.back();
    TakeConnectionPoint(start);
    TakeConnectionPoint(end);
    // With only two points the neighbour is the other end itself, whose stored position may be
    // outdated; its newly found point is the aim instead.
    ClipCentreEnd(start, points.size() == 2 ? end.point : afterStart);
    ClipCentreEnd(end, points.size() == 2 ? start.point : beforeEnd);
    if (bezier && points.size() >= 4) {
        // Each handle shifts as far as its end, which keeps the tangent: if the end goes from (10,
        // 10) to (14, 10), a handle at (30, 20) goes to (34, 20). This must precede the
        // overwriting of the old ends. Below four points the two handles would not be separate
        // points.
        afterStart += start.point - points.front();
        beforeEnd += end.point - points.back();
    }
    points.front() = start.point;
    points.back() = end.point;
}

} // namespace luma
