// The bounds of curves, and of boxes, ellipses and arcs as a context rotates them.
#include "gfxlib/kernel/geometry/curves.h"

#include <array>

using namespace platform;

using namespace qor;

namespace gfx {
namespace {

/// Covers what rounding may cost the corners of a turned rounded rectangle.
constexpr int kRoundRectMargin = 5;

// Zero is left out because the start point is already in the bounds. A root outside the range
// belongs to no point of the curve.
bool IsInside(int t) {
    return t > 0 && t <= kCurveEnd;
}

// The parabola passes through its three points, so their bounds are the start, and only a turning
// point between them can add to it.
RECT ParabolaBounds(Parabola curve) {
    RECT bounds = BoundsOf(curve);
    for (const auto axis : {&POINT::x, &POINT::y}) {
        const int a = curve[0].*axis, b = curve[1].*axis, c = curve[2].*axis;
        // The slope is linear in t, so the quadratic coefficient is 0. For a = 0, b = 10, c = 8 it
        // is -48 s + 32, which vanishes two thirds of the way along, where the curve reaches 10.67
        // and so passes b.
        const int t = SOLVEQUADRATIC(nullptr, nullptr, 0, 4 * (a - 2 * b + c), 4 * b - 3 * a - c);
        if (IsInside(t)) bounds = ExtendBounds(bounds, ParabolaPoint(curve, t));
    }
    return bounds;
}

Rotation RotationOf(HDC dc) {
    return GetCurveSettings(dc).value_or(CurveSettings()).rotation;
}

// Four corners are needed, since after a turn any of them may be the outermost on a side.
RECT RectBounds(const RECT& box, const Rotation& rotation) {
    std::array corners{box.TopLeft(), POINT{box.right, box.top}, box.BottomRight(), POINT{box.left, box.bottom}};
    RotatePoints(corners, rotation);
    return BoundsOf(corners);
}

// The turned ellipse touches the right and bottom edges half a turn on from these two angles.
struct EllipseExtremes {
    RECT bounds;
    int leftAngle; ///< With the rotation added.
    int topAngle;
};

EllipseExtremes ExtremesOf(const RECT& box, const Rotation& rotation) {
    // Half a turn maps an ellipse onto itself, so only the remainder matters to its shape.
    const int r = ADDANGLES(rotation.angle, 0) % kHalfTurn;
    // One is added because the edges of the box are included.
    const std::int64_t w = box.Width() + 1, h = box.Height() + 1;
    // These are the parameters, on the unturned ellipse, at which the turned one lies farthest
    // sideways and farthest up or down.
    const int across = -Direction({int(w * COSINE(r) / kUnit), int(h * SINE(r) / kUnit)});
    const int down = Direction({int(w * SINE(r) / kUnit), int(h * COSINE(r) / kUnit)});
    // The sums of angles stand for twice w cos(across) cos(r) - h sin(across) sin(r), hence the
    // division by 2 * kUnit. Without rotation `across` is 0, the terms in h cancel and the width
    // is w.
    const SIZE size{int(((w - h) * COSINE(across - r) + (w + h) * COSINE(across + r) + kUnit) / (2 * kUnit)),
                    int(((h - w) * SINE(down - r) + (w + h) * SINE(down + r) + kUnit) / (2 * kUnit))};
    // Each extreme has a twin half a turn away. The result below folds `left` into the left half
    // and `top` into the upper half, whichever twin was found.
    const int left = ADDANGLES(across, r), top = ADDANGLES(down, r);
    return {RectAt(RotatePoint(CentreOf(box), rotation) - POINT{size.cx / 2, size.cy / 2}, size),
            left < kQuarterTurn || left > kQuarterTurn + kHalfTurn ? ADDANGLES(left, kHalfTurn) : left,
            top > kHalfTurn ? top - kHalfTurn : top};
}

/// Also moves the two points onto the turned ellipse.
RECT ArcBounds(const RECT& box, POINT& start, POINT& end, const Rotation& rotation) {
    const POINT centre = CentreOf(box), turnedCentre = RotatePoint(centre, rotation);
    const auto moveOntoEllipse = [&](POINT& point) {
        // The box size goes into ARCTAN along with the ray, so the angle is the parameter of the
        // ellipse and not the plain direction of the point.
        const int angle = ARCTAN(point.x - centre.x, point.y - centre.y, box.Width(), box.Height());
        point = turnedCentre + EllipseOffset(box.Size(), angle, rotation.angle);
        return angle + rotation.angle;
    };
    // Both calls also move their point, so they must come before `ends` is taken from the points
    // below.
    const int first = moveOntoEllipse(start), sweep = ADDANGLES(moveOntoEllipse(end), -first);
    // An angle is passed when it lies no farther past the start than the end does. From 30 to 120
    // degrees the sweep is 90: 60 is 30 past the start and counts, 20 is 350 past it and does not.
    // A sweep of 0 is the whole ellipse.
    const auto passes = [&](int angle) { return sweep == 0 || ADDANGLES(angle, -first) <= sweep; };
    const auto [whole, left, top] = ExtremesOf(box, rotation);
    const RECT ends = RectBetween(start, end);
    // A side comes from the whole ellipse if the arc passes that extreme, otherwise from the end
    // points.
    return {passes(left) ? whole.left : ends.left, passes(top) ? whole.top : ends.top,
            passes(left + kHalfTurn) ? whole.right : ends.right, passes(top + kHalfTurn) ? whole.bottom : ends.bottom};
}

RECT RoundRectBounds(const RECT& box, SIZE corner, const Rotation& rotation) {
    corner = {std::min(corner.cx, box.Width()), std::min(corner.cy, box.Height())};
    // Without corners, or turned by a multiple of half a turn, the outline touches the four sides
    // of the plain rectangle.
    if (corner.cx <= 0 || corner.cy <= 0 || rotation.angle % kHalfTurn == 0) return RectBounds(box, rotation);
    const int right = box.right - corner.cx, bottom = box.bottom - corner.cy;
    // The order follows the quarters anticlockwise from angle 0: upper right, upper left, lower
    // left, lower right.
    const POINT origins[] = {{right, box.top}, box.TopLeft(), {box.left, bottom}, {right, bottom}};
    RECT bounds = kVoidRect;
    for (int quarter = 0; quarter < 4; ++quarter) {
        const RECT arc = RectAt(origins[quarter], corner);
        // ArcBounds moves the points it is given, so they are made afresh for each quarter.
        POINT start = CentreOf(arc) + PointAtAngle(quarter * kQuarterTurn, corner.cx, corner.cy);
        POINT end = CentreOf(arc) + PointAtAngle((quarter + 1) * kQuarterTurn, corner.cx, corner.cy);
        bounds = UnionBounds(bounds, ArcBounds(arc, start, end, rotation));
    }
    return Inflated(bounds, kRoundRectMargin, kRoundRectMargin);
}

void StoreBounds(QorRect* bounds, const QorPoint* points, int count, RECT (*measure)(PointSpan)) {
    if (bounds) *bounds = Narrow(Guarded(kVoidRect, [&] { return measure(WidenPoints(points, count)); }));
}

} // namespace

RECT BezierBounds(PointSpan points) {
    RECT bounds = kVoidRect;
    // Neighbouring pieces share a point, hence the step of three. Seven points make two pieces;
    // with six the last two are ignored, and fewer than four leave kVoidRect.
    for (; points.size() >= 4; points = points.subspan(3)) {
        // Only the end points lie on the curve; taking in the control points could make the bounds
        // too large.
        bounds = ExtendBounds(ExtendBounds(bounds, points[0]), points[3]);
        for (const auto axis : {&POINT::x, &POINT::y}) {
            const int a = points[0].*axis, b = points[1].*axis, c = points[2].*axis, d = points[3].*axis;
            // This is a third of the derivative. For 0, 30, 30, 0 it is -60 s + 30, zero halfway,
            // where the curve peaks at 22.5 and not at 30.
            const POINT roots = UnpackPoint(__SOLVEQUADRATIC(d - 3 * c + 3 * b - a, 2 * (a - 2 * b + c), b - a));
            for (const int t : {roots.x, roots.y})
                if (IsInside(t)) bounds = ExtendBounds(bounds, BezierPoint(points.first<4>(), t));
        }
    }
    return bounds;
}

RECT CurveBounds(PointSpan points) {
    RECT bounds = BoundsOf(points);
    // In a closed curve the parabola across the seam counts too: last but one, first, second.
    if (points.size() >= 3 && points.front() == points.back())
        bounds = UnionBounds(bounds, ParabolaBounds(std::array{points.end()[-2], points[0], points[1]}));
    // CurveRun blends neighbouring parabolas with weights that are not negative, so the union of
    // their bounds covers the blend.
    for (; points.size() >= 3; points = points.subspan(1))
        bounds = UnionBounds(bounds, ParabolaBounds(points.first<3>()));
    return bounds;
}

} // namespace gfx

using namespace gfx;

void GETPOLYGONBOUNDS(QorRect* bounds, const QorPoint* points, int count) {
    StoreBounds(bounds, points, count, BoundsOf);
}

void GETBEZIERBOUNDS(QorRect* bounds, const QorPoint* points, int count) {
    StoreBounds(bounds, points, count, BezierBounds);
}

void GETCURVEBOUNDS(QorRect* bounds, const QorPoint* points, int count) {
    StoreBounds(bounds, points, count, CurveBounds);
}

void GETRECTBOUNDS(QorDC dc, const QorRect* rect, QorRect* bounds) {
    if (rect && bounds) *bounds = Narrow(RectBounds(Widen(*rect), RotationOf(dc)));
}

uint32_t GETELLIPSEBOUNDS(QorDC dc, QorRect* bounds, const QorRect* box) {
    if (!box || !bounds) return 0;
    const EllipseExtremes extremes = ExtremesOf(Widen(*box), RotationOf(dc));
    *bounds = Narrow(extremes.bounds);
    // The low word holds the left angle, the high word the top one.
    return MAKELONG(extremes.leftAngle, extremes.topAngle);
}

void GETARCBOUNDS(QorDC dc, QorPoint* start, QorPoint* end, const QorRect* box, QorRect* bounds, QorBool pie) {
    if (!start || !end || !box || !bounds) return;
    const Rotation rotation = RotationOf(dc);
    POINT first = Widen(*start), last = Widen(*end);
    const RECT arc = ArcBounds(Widen(*box), first, last, rotation);
    *bounds = Narrow(pie ? ExtendBounds(arc, RotatePoint(CentreOf(Widen(*box)), rotation)) : arc);
    *start = Narrow(first);
    *end = Narrow(last);
}

void GETROUNDRECTBOUNDS(QorDC dc, const QorRect* box, int cornerWidth, int cornerHeight, QorRect* bounds) {
    if (box && bounds) *bounds = Narrow(RoundRectBounds(Widen(*box), {cornerWidth, cornerHeight}, RotationOf(dc)));
}
