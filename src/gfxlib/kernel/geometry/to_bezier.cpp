// Ellipses, arcs, rounded rectangles and smooth curves as lists of Beziers.
#include "gfxlib/kernel/geometry/curves.h"

#include <array>

using namespace platform;

using namespace qor;

namespace gfx {
namespace {

/// How far along its tangents the control points of a quarter ellipse lie.
constexpr int kKappaNumerator = 27144, kKappaDenominator = 49152;
/// An arc of less than this is a straight piece.
constexpr int kLeastBentArc = 100;

// The list holds one starting point and then three points for each piece, so n pieces make 3n + 1
// points. `from` counts only for the first piece; later ones must start where the list ends.
// Points come by value, so callers may pass list.back() even though the insertion can move the
// storage.
void AddPiece(Points& list, POINT from, POINT first, POINT second, POINT to) {
    if (list.empty()) list.push_back(from);
    list.insert(list.end(), {first, second, to});
}

// Control points that sit on the ends make the curve a straight line.
void AddSide(Points& list, POINT from, POINT to) {
    AddPiece(list, from, from, to, to);
}

// Expects travel that is anticlockwise on the screen, because the signs of the span then tell
// whether the curve leaves vertically or horizontally. From the left end (0,50) to the bottom
// (50,100) both are positive, so it leaves vertically: ky = kx = 28 puts the control points at
// (0,78) and (22,100).
void QuarterPiece(Points& list, POINT from, POINT to) {
    const POINT span = to - from;
    const int kx = MulDiv(span.x, kKappaNumerator, kKappaDenominator),
              ky = MulDiv(span.y, kKappaNumerator, kKappaDenominator);
    if ((span.x < 0) == (span.y < 0))
        AddPiece(list, from, from + POINT{0, ky}, to - POINT{kx, 0}, to);
    else
        AddPiece(list, from, from + POINT{kx, 0}, to - POINT{0, ky}, to);
}

// Builds an arc anticlockwise as a partial piece up to the next axis, whole quarters, and a
// partial piece to the end. The pieces gather in m_list, which is not cleared, so an object serves
// for one Build.
class ArcBuilder {
public:
    explicit ArcBuilder(const RECT& box) : m_centre(CentreOf(box)), m_radii(box.BottomRight() - m_centre) {}

    Points Build(POINT start, POINT end) {
        const POINT s = start - m_centre, e = end - m_centre;
        const int first = AngleOf(s), last = AngleOf(e), lastQuadrant = QuadrantOf(e);
        int quadrant = QuadrantOf(s);
        // Within one quadrant, a single piece is enough if the end lies anticlockwise of the
        // start. If it lies on the same ray or behind, the code below goes almost or fully once
        // round.
        if (quadrant == lastQuadrant && IsOffAxes(s) && IsOffAxes(e) &&
            std::int64_t(e.x) * s.y > std::int64_t(e.y) * s.x) {
            ArcPiece(first, last);
            return m_list;
        }
        // The increment comes first: the piece ends at the axis that opens the next quadrant, and
        // the quarters carry on from there.
        if (IsOffAxes(s)) ArcPiece(first, ++quadrant * kQuarterTurn);
        // Equal ends on an axis would stop the loop at once; the test for an empty list forces a
        // first quarter, and the loop then runs on to a full ellipse. Either way the list is not
        // empty after Build, which ArcToBezier relies on.
        for (; quadrant % 4 != lastQuadrant || (m_list.empty() && !IsOffAxes(e)); ++quadrant)
            QuarterPiece(m_list, OnEllipse(Unit(quadrant * kQuarterTurn)),
                         OnEllipse(Unit((quadrant + 1) * kQuarterTurn)));
        if (IsOffAxes(e)) ArcPiece(lastQuadrant * kQuarterTurn, last);
        return m_list;
    }

private:
    /// Anticlockwise from the upper right; each includes the axis that opens it.
    static int QuadrantOf(POINT v) { return v.y > 0 && v.x >= 0 ? 3 : v.x > 0 ? 0 : v.y < 0 ? 1 : 2; }
    static bool IsOffAxes(POINT v) { return v.x != 0 && v.y != 0; }
    static POINT Unit(int angle) { return {COSINE(angle), SINE(angle)}; }

    // Each coordinate is measured against its radius, so this is the ellipse's own parameter and
    // not the visible angle. With radii 100 and 50, (100,-50) gives 450, and OnEllipse turns that
    // into (71,-35) from the centre, on the same ray.
    int AngleOf(POINT v) const { return ARCTAN(v.x, v.y, std::abs(m_radii.x), std::abs(m_radii.y)); }
    POINT OnEllipse(POINT unit) const {
        return m_centre + POINT{MulDiv(unit.x, std::abs(m_radii.x), kUnit), MulDiv(unit.y, std::abs(m_radii.y), kUnit)};
    }

    /// At most a quarter, with the control points so far along the tangents that its middle lies on the ellipse.
    void ArcPiece(int from, int to) {
        // ADDANGLES folds the difference into one turn, which matters where the piece ends at 3600
        // or an angle has rounded over to 0.
        const int span = ADDANGLES(to, -from);
        // This is 4/3 of the tangent of a quarter of the span, in kUnit; the minus undoes SINE's
        // upward sign. A span of 900 gives 9049 of 16384, about 0.552, in agreement with
        // kKappaNumerator / kKappaDenominator.
        const int reach = span < kLeastBentArc ? 0 : MulDiv(-SINE(span / 2), 4 * kUnit, 3 * (kUnit + COSINE(span / 2)));
        // The tangents are laid out on a circle of radius kUnit, and OnEllipse then scales them
        // together with the ends, so they stay tangents of the ellipse.
        AddPiece(m_list, OnEllipse(Unit(from)), OnEllipse(Unit(from) + PointAtAngle(from + kQuarterTurn, reach, reach)),
                 OnEllipse(Unit(to) + PointAtAngle(to - kQuarterTurn, reach, reach)), OnEllipse(Unit(to)));
    }

    // Declared before m_radii because the constructor computes the radii from it.
    POINT m_centre;
    POINT m_radii;
    Points m_list;
};

/// A point of the span that starts at `index`, a third or two thirds along.
POINT SampleOfSpan(PointSpan points, std::size_t index, int t) {
    constexpr int kMiddle = kCurveEnd / 2;
    const bool closed = points.front() == points.back(), isFirst = index == 0, isLast = index + 2 == points.size();
    // A closed curve repeats its first point at the end, so the neighbours across the seam are the
    // last but one and the second. An open curve gets them too, but the parabola that uses them is
    // discarded below.
    const std::array window{points[isFirst ? points.size() - 2 : index - 1], points[index], points[index + 1],
                            points[isLast ? 1 : index + 2]};
    const POINT before = ParabolaPoint(std::span(window).first<3>(), t + kMiddle),
                after = ParabolaPoint(std::span(window).last<3>(), t);
    if (!closed && (isFirst || isLast)) return isFirst ? after : before;
    // The weight passes from the parabola of the earlier points to that of the later ones as t
    // grows from 0 to kMiddle.
    const auto blend = [&](int POINT::*axis) {
        return Clamp32((std::int64_t(t) * (after.*axis) + std::int64_t(kMiddle - t) * (before.*axis)) / kMiddle);
    };
    return {blend(&POINT::x), blend(&POINT::y)};
}

} // namespace

Points EllipseToBezier(const RECT& box) {
    const POINT centre = CentreOf(box);
    // The order left, bottom, right, top is the anticlockwise travel that QuarterPiece needs. The
    // four quarters make 13 points.
    const POINT stops[] = {{box.left, centre.y}, {centre.x, box.bottom}, {box.right, centre.y}, {centre.x, box.top}};
    Points list;
    for (int quarter = 0; quarter < 4; ++quarter) QuarterPiece(list, stops[quarter], stops[(quarter + 1) % 4]);
    return list;
}

Points RoundRectToBezier(const RECT& box, SIZE corner) {
    // `corner` is the size of the whole corner ellipse, so half of it comes off each side.
    RECT inner = Inflated(box, -(corner.cx / 2), -(corner.cy / 2));
    const bool noTop = inner.Width() < 0, noSides = inner.Height() < 0;
    // Corners wider than the box would cross, so they meet at its centre line and the top and
    // bottom sides are left out below.
    if (noTop) inner.left = inner.right = CentreOf(box).x;
    if (noSides) inner.top = inner.bottom = CentreOf(box).y;
    const POINT stops[] = {{inner.left, box.top},    {box.left, inner.top},     {box.left, inner.bottom},
                           {inner.left, box.bottom}, {inner.right, box.bottom}, {box.right, inner.bottom},
                           {box.right, inner.top},   {inner.right, box.top},    {inner.left, box.top}};
    Points list;
    for (int quarter = 0; quarter < 4; ++quarter) {
        QuarterPiece(list, stops[2 * quarter], stops[2 * quarter + 1]);
        // Even quarters lead into an upright side and odd ones into a level side. The full outline
        // has 25 points, 19 without one pair of sides and 13 without both.
        if (!(quarter % 2 ? noTop : noSides)) AddSide(list, stops[2 * quarter + 1], stops[2 * quarter + 2]);
    }
    return list;
}

Points ArcToBezier(const RECT& box, POINT start, POINT end, ArcClosure closure, bool reverse) {
    // Building anticlockwise from the swapped ends covers the same path as going clockwise from
    // start to end. An open arc is turned round at the end to begin at the caller's start, while a
    // closed one keeps the anticlockwise order.
    if (reverse) std::swap(start, end);
    Points list = ArcBuilder(box).Build(start, end);
    if (closure == ArcClosure::Pie) AddSide(list, list.back(), CentreOf(box));
    if (closure != ArcClosure::Open)
        AddSide(list, list.back(), list.front());
    else if (reverse)
        std::ranges::reverse(list);
    return list;
}

Points CurveToBezier(PointSpan points) {
    constexpr int kOneThird = 171, kTwoThirds = 341;
    // One point comes back twice and two come back as they are; these short lists are not in the
    // layout of AddPiece.
    if (points.size() < 3) return points.empty() ? Points() : Points{points.front(), points.back()};
    // Solves for the control point of a Bezier that passes through the samples at one and two
    // thirds. Swapping near and far gives the other one. On the even run 0, 10, 20, 30 it yields
    // (18 * 10 + 2 * 30 - 5 * 0 - 9 * 20) / 6 = 10.
    const auto control = [](POINT near, POINT nearSample, POINT farSample, POINT far) {
        const auto along = [&](int POINT::*axis) {
            return Clamp32((18 * std::int64_t(nearSample.*axis) + 2 * std::int64_t(far.*axis) -
                            5 * std::int64_t(near.*axis) - 9 * std::int64_t(farSample.*axis)) /
                           6);
        };
        return POINT{along(&POINT::x), along(&POINT::y)};
    };
    Points list;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const POINT from = points[i], to = points[i + 1];
        const POINT first = SampleOfSpan(points, i, kOneThird), second = SampleOfSpan(points, i, kTwoThirds);
        AddPiece(list, from, control(from, first, second, to), control(to, second, first, from), to);
    }
    return list;
}

} // namespace gfx

using namespace gfx;

uint32_t __ELLIPSETOBEZIER(const QorRect* box) {
    return box ? Guarded([&] { return HandOutPoints(EllipseToBezier(Widen(*box))); }) : 0;
}

QorMemory ELLIPSETOBEZIER(int* count, const QorRect* box) {
    return UnpackPointBlock(__ELLIPSETOBEZIER(box), count);
}

uint32_t __ROUNDRECTTOBEZIER(const QorRect* box, int cornerWidth, int cornerHeight) {
    return box ? Guarded([&] {
        return HandOutPoints(RoundRectToBezier(Widen(*box), {cornerWidth, cornerHeight}));
    })
               : 0;
}

QorMemory ROUNDRECTTOBEZIER(int* count, const QorRect* box, int cornerWidth, int cornerHeight) {
    return UnpackPointBlock(__ROUNDRECTTOBEZIER(box, cornerWidth, cornerHeight), count);
}

uint32_t __ARCTOBEZIER(const QorRect* box, int x1, int y1, int x2, int y2, QorBool pie, QorBool chord,
                       QorBool reverse) {
    // A pie takes precedence when both flags are set.
    const ArcClosure closure = pie ? ArcClosure::Pie : chord ? ArcClosure::Chord : ArcClosure::Open;
    return box ? Guarded([&] {
        return HandOutPoints(ArcToBezier(Widen(*box), {x1, y1}, {x2, y2}, closure, reverse));
    })
               : 0;
}

QorMemory ARCTOBEZIER(int* count, const QorRect* box, int x1, int y1, int x2, int y2, QorBool pie, QorBool chord,
                      QorBool reverse) {
    return UnpackPointBlock(__ARCTOBEZIER(box, x1, y1, x2, y2, pie, chord, reverse), count);
}

uint32_t __CURVETOBEZIER(const QorPoint* points, int pointCount) {
    return Guarded([&] { return HandOutPoints(CurveToBezier(WidenPoints(points, pointCount))); });
}

QorMemory CURVETOBEZIER(int* count, const QorPoint* points, int pointCount) {
    // Follows the list sizes of CurveToBezier, for example 10 for 4 points, and depends on
    // pointCount alone. The returned handle, not this count, tells whether there is a block.
    if (count) *count = pointCount < 3 ? 2 : 3 * pointCount - 2;
    return UnpackPointBlock(__CURVETOBEZIER(points, pointCount), nullptr);
}
