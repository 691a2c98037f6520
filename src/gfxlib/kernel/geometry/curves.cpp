// Points on ellipses, Beziers and parabolas, and the walks that turn them into polygons.
#include "gfxlib/kernel/geometry/curves.h"

#include <array>

using namespace platform;

using namespace qor;

namespace gfx {
namespace {

// Computes points on cubics, parabolas and ellipses in integer arithmetic and strings them into
// polygons. Curve parameters run from 0 to kCurveEnd, and a parabola meets its second point at
// kMiddle. FlattenBezier samples one cubic, while CurveRun draws a half parabola at either end of
// an open curve and blends overlapping parabolas between. EllipseWalker fixes radii, centre and
// step when constructed, and its runs only choose angles. The exported functions widen the
// caller's points, compute, and narrow or pack the answer; the variants with a result pointer
// unpack what the packed ones return.
constexpr int kMiddle = kCurveEnd / 2;
constexpr int kMostIndex = 10;
// Both tables are read with ValidIndex(index) - 1. The default arc index 7 gives a step of 10, and
// the default curve index 5 a step of 16, or 32 points for half a parabola.
constexpr std::array<int, kMostIndex> kArcSteps{90, 45, 30, 25, 20, 15, 10, 9, 6, 5};
constexpr std::array<int, kMostIndex> kCurveSteps{256, 128, 64, 32, 16, 11, 8, 4, 3, 2};

// An index out of range is pulled in, so 0 reads the first entry and 50 the last.
int ValidIndex(int index) {
    return std::clamp(index, 1, kMostIndex);
}

/// The cubic at t / whole, measured from `origin` so that rounding is even about it.
POINT CubicAt(Bezier curve, std::int64_t t, std::int64_t whole, POINT origin) {
    const std::int64_t u = whole - t;
    const auto along = [&](int POINT::*axis) {
        // BezierPoint holds t only to 16 bits, so the cube of t can take 45 bits, and its product
        // with a coordinate no longer fits in 64.
        const auto at = [&](int index) { return __int128(curve[index].*axis - origin.*axis); };
        const __int128 sum = u * u * u * at(0) + 3 * t * u * u * at(1) + 3 * t * t * u * at(2) + t * t * t * at(3);
        const std::int64_t cube = whole * whole * whole;
        // Halves round away from zero on both sides: 2.5 becomes 3 and -2.5 becomes -3.
        return Clamp32(origin.*axis + std::int64_t((sum < 0 ? sum - cube / 2 : sum + cube / 2) / cube));
    };
    return {along(&POINT::x), along(&POINT::y)};
}

/// With 16 bits of fraction.
std::int64_t FineParabola(Parabola curve, std::int64_t t, int POINT::*axis) {
    // The three weights add up to 2 to the 19th, so dropping 3 bits leaves 16 of fraction. At t =
    // 0, kMiddle and kCurveEnd two of them vanish and the curve meets its first, second and third
    // point.
    return ((kMiddle - t) * (kCurveEnd - t) * (curve[0].*axis) + 2 * t * (kCurveEnd - t) * (curve[1].*axis) -
            t * (kMiddle - t) * (curve[2].*axis) + 4) >>
           3;
}

/// Between the middle two of four points, where the parabola through the first three fades into that through the last.
POINT BlendAt(PointSpan four, int t) {
    const auto along = [&](int POINT::*axis) {
        // The weights add up to kMiddle, 9 bits, on top of the 16 bits of fraction, hence the
        // shift by 25. At kMiddle the first parabola counts alone and the result is the second of
        // the four points; towards kCurveEnd it nears the third.
        return Clamp32(((kCurveEnd - t) * FineParabola(four.first<3>(), t, axis) +
                        (t - kMiddle) * FineParabola(four.subspan<1, 3>(), t - kMiddle, axis)) >>
                       25);
    };
    return {along(&POINT::x), along(&POINT::y)};
}

POINT RotatedOffset(SIZE radii, int angle, int rotation, SIZE aspect) {
    // Weighting by the aspect makes both axes comparable before the turn; `scaled` divides it out
    // again.
    const std::int64_t x = std::int64_t(radii.cx) * aspect.cx, y = std::int64_t(radii.cy) * aspect.cy;
    const auto scaled = [](std::int64_t product, int weight) {
        // The 2 undoes the sums of angles below, which give twice each product. A weight below 1
        // counts as 1, which rules out division by zero.
        return Clamp32(DivideRounded(FixRound14(product), 2 * std::max(weight, 1)));
    };
    return {scaled((x + y) * COSINE(angle + rotation) + (x - y) * COSINE(angle - rotation), aspect.cx),
            scaled((x + y) * SINE(angle + rotation) + (y - x) * SINE(angle - rotation), aspect.cy)};
}

POINT OffsetOnEllipse(SIZE radii, int angle, int rotation, SIZE aspect) {
    // Without rotation the axes do not mix and the aspect would cancel out.
    if (rotation != 0) return RotatedOffset(radii, angle, rotation, aspect);
    return {int(FixRound14(std::int64_t(radii.cx) * COSINE(angle))),
            int(FixRound14(std::int64_t(radii.cy) * SINE(angle)))};
}

} // namespace

POINT BezierPoint(Bezier curve, int t) {
    return CubicAt(curve, Clamp16(t), kCurveEnd, {});
}

POINT ParabolaPoint(Parabola curve, int t) {
    const auto along = [&](int POINT::*axis) {
        return Clamp32((FineParabola(curve, Clamp16(t), axis) + 0x8000) >> 16);
    };
    return {along(&POINT::x), along(&POINT::y)};
}

void FlattenBezier(Points& list, Bezier curve, int curveIndex) {
    // With both control points on their ends the curve is a straight line, and the middle two
    // points are its ends.
    if (curve[0] == curve[1] && curve[2] == curve[3]) return PointListAppendMany(list, curve.subspan<1, 2>());
    POINT length;
    for (int leg = 0; leg < 3; ++leg)
        length += {std::abs(curve[leg + 1].x - curve[leg].x), std::abs(curve[leg + 1].y - curve[leg].y)};
    // Segments double until they cover the longer of the summed x and y lengths of the legs, or
    // reach 2 to the power of the index. For lengths 20 and 6, index 5 gives 32 segments and index
    // 3 gives 8.
    int segments = 2;
    while (segments < std::max(length.x, length.y) && segments < 1 << ValidIndex(curveIndex)) segments *= 2;
    // Rounding about the midpoint of the ends makes a reversed curve give the same points in the
    // opposite order.
    const POINT middle = curve[0] + POINT{(curve[3].x - curve[0].x) >> 1, (curve[3].y - curve[0].y) >> 1};
    for (int step = 0; step <= segments; ++step) PointListAppend(list, CubicAt(curve, step, segments, middle));
}

void FlattenPolyBezier(Points& list, PointSpan points, int curveIndex) {
    for (; points.size() >= 4; points = points.subspan(3)) FlattenBezier(list, points.first<4>(), curveIndex);
}

void CurveRun(Points& list, PointSpan points, bool closed, int curveIndex) {
    if (points.size() < 3) return PointListAppendMany(list, points);
    const int step = kCurveSteps[ValidIndex(curveIndex) - 1];
    // The first stretch has no earlier parabola to blend with, so it follows the one through the
    // first three points alone.
    for (int t = 0; !closed && t < kMiddle; t += step) PointListAppend(list, ParabolaPoint(points.first<3>(), t));
    // The window moves one point at a time and leaves the last three for the closing stretch. An
    // open curve of five points has two blends, from the second to the third and on to the fourth.
    for (; points.size() >= 4; points = points.subspan(1))
        for (int t = kMiddle; t < kCurveEnd; t += step) PointListAppend(list, BlendAt(points, t));
    for (int t = kMiddle; !closed && t < kCurveEnd; t += step)
        PointListAppend(list, ParabolaPoint(points.first<3>(), t));
    // The loops stop short of kCurveEnd, so the end is added here: the last point, or the last but
    // one when closed.
    PointListAppend(list, points[closed ? 1 : 2]);
}

POINT EllipseOffset(SIZE size, int angle, int rotation) {
    // The full size is passed as radii, giving twice the offset, and halving comes last. A width
    // of 5 thus gives 3 to the right and -2 to the left, which still spans 5.
    const POINT twice = OffsetOnEllipse(size, angle, rotation, {1, 1});
    return {(twice.x + 1) >> 1, (twice.y + 1) >> 1};
}

// The centre is computed from m_radii, which works because the class declares m_radii before
// m_centre.
EllipseWalker::EllipseWalker(const RECT& box, int arcIndex, const Rotation& rotation, std::optional<POINT> mappedCentre)
    : m_rotation(rotation), m_step(kArcSteps[ValidIndex(arcIndex) - 1]), m_radii{box.Width() >> 1, box.Height() >> 1},
      m_centre(RotatePoint(box.TopLeft() + POINT{m_radii.cx, m_radii.cy}, rotation)) {
    // Halving drops a pixel of an odd size: width 7 has radius 3 and one left over, which PointAt
    // adds on one side only.
    if (rotation.angle == 0) m_odd = {box.Width() & 1, box.Height() & 1};
    const POINT mapped = mappedCentre.value_or(m_centre);
    // If the mapped centre agrees with m_centre on an axis, a point level with the centre gets no
    // extra pixel there; if not, it does.
    m_threshold = m_centre + POINT{mapped.x == m_centre.x, mapped.y == m_centre.y};
}

POINT EllipseWalker::OffsetAt(int angle) const {
    return OffsetOnEllipse(m_radii, angle, m_rotation.angle, m_rotation.aspect);
}

POINT EllipseWalker::PointAt(int angle) const {
    const POINT point = m_centre + OffsetAt(angle);
    return point + POINT{point.x >= m_threshold.x ? m_odd.x : 0, point.y >= m_threshold.y ? m_odd.y : 0};
}

/// What is left over after whole steps is shared between the two ends; a sweep of whole steps is walked evenly.
void EllipseWalker::Walk(Points& list, int start, int sweep, int direction) const {
    if (sweep == 0) sweep = kFullTurn;
    // A sweep of 47 with step 10 leaves 7 over: the inner points fall at 4, 14, 24, 34 and 44,
    // with gaps of 4 and 3 at the ends. A remainder of 1 cannot be shared, so it adds one inner
    // point and not two.
    const int steps = sweep / m_step, rest = sweep % m_step, inner = steps == 0 ? 0 : steps - 1 + std::min(rest, 2);
    const int first = rest == 0 ? m_step : (rest + 1) / 2;
    PointListAppend(list, PointAt(start));
    for (int i = 0; i < inner; ++i) PointListAppend(list, PointAt(start + direction * (first + i * m_step)));
    PointListAppend(list, PointAt(start + direction * sweep));
}

void EllipseWalker::ArcRun(Points& list, int start, int end) const {
    Walk(list, start, ADDANGLES(end, -start), 1);
}

void EllipseWalker::ArcRunBack(Points& list, int start, int end) const {
    Walk(list, start, ADDANGLES(start, -end), -1);
}

void EllipseWalker::EllipseQuarterRun(Points& list) const {
    // Unturned, the other quarters mirror this one. A turned ellipse is only symmetrical through
    // its centre, so half of it is needed.
    int first = kQuarterTurn, last = m_rotation.angle != 0 ? kQuarterTurn + kHalfTurn : kHalfTurn;
    // An ellipse without width or height is a line, and a single angle gives its top or its left
    // end.
    if (m_radii.cx == 0)
        last = first;
    else if (m_radii.cy == 0)
        first = last = kHalfTurn;
    const auto snapped = [&](int angle) { return (angle + m_step / 2) / m_step * m_step; };
    for (int angle = snapped(first); angle <= snapped(last); angle += m_step)
        PointListAppend(list, m_centre + OffsetAt(angle));
}

} // namespace gfx

using namespace gfx;

namespace {

/// The first parameter from `t` on whose point is `step` away from `origin`; beyond kCurveEnd when there is none.
int ParameterAtDistance(Bezier curve, int t, POINT origin, unsigned step, POINT& reached) {
    // `reached` is set on every test, so afterwards it holds the last point tried, even when the
    // curve ended first.
    const auto isNear = [&](int at) {
        reached = BezierPoint(curve, at);
        return unsigned(Distance(origin, reached)) < step;
    };
    // Trying the thirds first saves steps: if the point there is still near, the stretch before it
    // is taken as near too.
    for (const int skip : {kCurveEnd / 3, 2 * kCurveEnd / 3, kCurveEnd}) {
        if (t > skip) continue;
        if (!isNear(skip)) break;
        t = skip;
    }
    // The parameter moves on at least once, so a caller stepping along the curve advances even
    // with a step of 0.
    do ++t;
    while (t <= kCurveEnd && isNear(t));
    return t;
}

} // namespace

uint32_t __GETBEZIERPOINT(int t, const QorPoint* p0, const QorPoint* p1, const QorPoint* p2, const QorPoint* p3) {
    if (!p0 || !p1 || !p2 || !p3) return 0;
    const POINT curve[] = {Widen(*p0), Widen(*p1), Widen(*p2), Widen(*p3)};
    // Narrowing first brings the coordinates into the range that fits the packed form.
    return PackPoint(Widen(Narrow(BezierPoint(curve, t))));
}

void GETBEZIERPOINT(QorPoint* result, int t, const QorPoint* p0, const QorPoint* p1, const QorPoint* p2,
                    const QorPoint* p3) {
    if (result) *result = Narrow(UnpackPoint(__GETBEZIERPOINT(t, p0, p1, p2, p3)));
}

uint32_t __GETPARABOLAPOINT(int t, const QorPoint* p0, const QorPoint* p1, const QorPoint* p2) {
    if (!p0 || !p1 || !p2) return 0;
    const POINT curve[] = {Widen(*p0), Widen(*p1), Widen(*p2)};
    return PackPoint(Widen(Narrow(ParabolaPoint(curve, t))));
}

void GETPARABOLAPOINT(QorPoint* result, int t, const QorPoint* p0, const QorPoint* p1, const QorPoint* p2) {
    if (result) *result = Narrow(UnpackPoint(__GETPARABOLAPOINT(t, p0, p1, p2)));
}

QorBool GETARCPOINTS(QorDC dc, const QorRect* box, QorPoint* start, QorPoint* middle, QorPoint* end) {
    const auto settings = GetCurveSettings(dc);
    if (!settings || !box || !start || !end) return false;
    const SIZE size = Widen(*box).Size();
    const POINT centre = RotatePoint(CentreOf(Widen(*box)), {settings->rotation.angle, settings->rotation.centre});
    const POINT from = Widen(*start) - centre, to = Widen(*end) - centre;
    int first = ARCTAN(from.x, from.y, size.cx, size.cy);
    // A point on the centre has no direction, so it borrows the angle of the other one.
    const int last = to == POINT{} ? first : ARCTAN(to.x, to.y, size.cx, size.cy);
    if (from == POINT{}) first = last;
    const auto pointAt = [&](int angle) {
        return Narrow(centre + EllipseOffset(size, angle, settings->rotation.angle));
    };
    *start = pointAt(first);
    *end = pointAt(last);
    // When the arc passes angle 0 the plain average lies on the opposite side. From 350 to 20
    // degrees it is 185, and half a turn more gives 365, which is 5.
    if (middle) *middle = pointAt((first + last) / 2 + (last < first ? kHalfTurn : 0));
    return true;
}

int GETARCINDEX(QorDC dc) {
    return GetCurveSettings(dc).value_or(CurveSettings()).arcIndex;
}

int GETCURVEINDEX(QorDC dc) {
    return GetCurveSettings(dc).value_or(CurveSettings()).curveIndex;
}

uint32_t __GETPOLYBEZIERSTEP(const QorBezierPosition* from, const QorPoint* points, int count, int step,
                             QorPoint* point, int16_t* angle) {
    if (!from) return MAKELONG(-1, -1);
    int t = std::clamp<int>(from->t, 0, kCurveEnd), index = from->index;
    // Without a complete piece at this index the position comes back unchanged, and `point` and
    // `angle` are not written.
    if (!points || index < 0 || index + 4 > count) return MAKELONG(from->t, index);
    const auto piece = [&] {
        return std::array{Widen(points[index]), Widen(points[index + 1]), Widen(points[index + 2]),
                          Widen(points[index + 3])};
    };
    const POINT origin = BezierPoint(piece(), t);
    POINT reached = origin;
    // The origin stays put while the search moves on to later pieces, so the step is a straight
    // distance from the start and not a length along the curve.
    for (; index + 4 <= count; index += 3, t = 0) {
        t = ParameterAtDistance(piece(), t, origin, WORD(step), reached);
        if (t <= kCurveEnd) break;
    }
    if (point) *point = Narrow(origin);
    if (angle) *angle = Narrow(Direction(reached - origin));
    // Minus one in both halves says that the chain ended before the distance was reached. `point`
    // and `angle` have been written by then, the angle towards the last point tried.
    return index + 4 <= count ? MAKELONG(t, index) : MAKELONG(-1, -1);
}

int GETPOLYBEZIERSTEP(QorBezierPosition* next, const QorBezierPosition* from, const QorPoint* points, int count,
                      int step, QorPoint* point, int16_t* angle) {
    const POINT position = UnpackPoint(__GETPOLYBEZIERSTEP(from, points, count, step, point, angle));
    if (next) *next = {Narrow(position.x), Narrow(position.y)};
    return position.y;
}
