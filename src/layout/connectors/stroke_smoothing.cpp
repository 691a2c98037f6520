// Thins a stroke drawn by hand, finds its corners and fits cubic pieces to the runs between them.
#include "layout/connectors/stroke_smoothing.h"

#include "layout/connectors/curves.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace platform;

namespace luma {
namespace {

using Points = std::vector<POINT>;

// ---- Thinning

std::int64_t Cross(POINT a, POINT b) {
    // Positive when b lies clockwise of a on the screen, where y grows downwards. The products are
    // 64-bit, as those of doubled vectors can outgrow an int.
    return std::int64_t(a.x) * b.y - std::int64_t(a.y) * b.x;
}

std::int64_t Dot(POINT a, POINT b) {
    return std::int64_t(a.x) * b.x + std::int64_t(a.y) * b.y;
}

/// The directions from the anchor that pass every point so far within the tolerance.
struct Wedge {
    POINT first;
    POINT second;

    static Wedge Around(POINT vector, int tolerance) {
        const auto signedTolerance = [&](int value) { return value > 0 ? tolerance : value < 0 ? -tolerance : 0; };
        // A vector of (10, 0) with tolerance 1 gives the edges (10, -1) and (10, 1), and (10, 10)
        // gives (11, 9) and (9, 11). The first edge is the anticlockwise one, as Holds requires.
        const POINT across{signedTolerance(vector.y), -signedTolerance(vector.x)};
        return {vector + across, vector - across};
    }
    bool Holds(POINT vector) const { return Cross(first, vector) >= 0 && Cross(vector, second) >= 0; }
};

/// The farthest point that a straight line from the anchor reaches without straying from the points before it.
size_t FindNextAnchor(const Points& points, size_t anchor, int tolerance) {
    // Doubled, so that a tolerance of 1 means half a unit to each side.
    const auto vectorTo = [&](size_t index) {
        const POINT vector = points[index] - points[anchor];
        return vector + vector;
    };
    // The next point is accepted without a test, so each search advances by at least one point and
    // ReducePolyline comes to an end.
    size_t candidate = anchor + 1;
    POINT previous = vectorTo(candidate);
    Wedge wedge = Wedge::Around(previous, tolerance);
    for (size_t index = candidate + 1; index < points.size(); ++index) {
        const POINT vector = vectorTo(index);
        const Wedge edges = Wedge::Around(vector, tolerance);
        // A point is reachable if it is no nearer to the anchor than its predecessor and lies in
        // the wedge. After (0, 0) and (10, 0) with tolerance 1, (20, 1) doubles to (40, 2), just
        // on the edge, and moves the first edge to (41, 1); (30, 0) then falls outside and ends
        // the search.
        const bool accepted = Dot(vector, vector) >= Dot(previous, previous) && wedge.Holds(vector);
        // Both new edges are tested against the old wedge before either replaces one. A point that
        // is not accepted but narrows the wedge lets the search go on, though the candidate stays
        // behind.
        const bool narrowsFirst = wedge.Holds(edges.first), narrowsSecond = wedge.Holds(edges.second);
        if (!accepted && !narrowsFirst && !narrowsSecond) break;
        if (accepted) candidate = index;
        if (narrowsFirst) wedge.first = edges.first;
        if (narrowsSecond) wedge.second = edges.second;
        previous = vector;
    }
    return candidate;
}

Points ReducePolyline(Points points, int tolerance) {
    if (points.size() < 3) return points;
    // Repeated neighbours have to go first: a zero vector from the anchor would give a wedge
    // without a direction.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    Points kept{points.front()};
    for (size_t anchor = 0; anchor + 1 < points.size();) {
        anchor = FindNextAnchor(points, anchor, tolerance);
        kept.push_back(points[anchor]);
    }
    return kept;
}

// ---- Corners

struct CornerLimits {
    int angle;    ///< A turn at least this sharp is a corner, in tenths of a degree between the two segments.
    double ratio; ///< So is a point between segments whose lengths differ by this factor.
};

// Indexed by smoothness; higher steps leave fewer corners. At step 1 an angle of 140 degrees or
// less is a corner, at the last one listed only 45.2 or less.
constexpr std::array<CornerLimits, kMaxSmoothness> kCornerLimits{{
    {1800, 1.0},    {1400, 2.9375}, {1380, 3.0625}, {1357, 3.1875}, {1331, 3.3125}, {1301, 3.4375}, {1268, 3.5625},
    {1231, 3.6875}, {1191, 3.8125}, {1147, 3.9375}, {1100, 4.0},    {1052, 4.0625}, {998, 4.1875},  {938, 4.3125},
    {872, 4.4375},  {800, 4.5625},  {722, 4.6875},  {638, 4.8125},  {548, 4.9375},  {452, 5.0625},
}};

double Length(POINT vector) {
    return std::hypot(vector.x, vector.y);
}

bool IsCorner(POINT before, POINT point, POINT after, int smoothness) {
    // This also keeps the index inside the table; at the highest smoothness no point is a corner.
    if (smoothness >= kMaxSmoothness) return false;
    // Both vectors point away from the middle point, so a straight stroke measures 180 degrees and
    // a sharp turn little.
    const POINT back = before - point, ahead = after - point;
    const int angle = InteriorAngle(VectorAngleTenths(back.x, back.y), VectorAngleTenths(ahead.x, ahead.y));
    const int backLength = int(Length(back)), aheadLength = int(Length(ahead));
    const CornerLimits& limits = kCornerLimits[smoothness];
    return angle <= limits.angle ||
           std::max(backLength, aheadLength) >= limits.ratio * std::min(backLength, aheadLength);
}

// ---- Fitting

struct Vector {
    double x = 0;
    double y = 0;

    Vector(double x, double y) : x(x), y(y) {}
    Vector(POINT point) : x(point.x), y(point.y) {}
    friend Vector operator+(Vector a, Vector b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector operator*(double factor, Vector v) { return {factor * v.x, factor * v.y}; }
    double Dot(Vector other) const { return x * other.x + y * other.y; }
    POINT Rounded() const { return {Clamp16(std::llround(x)), Clamp16(std::llround(y))}; }
};

/// start * a0 + end * a1 = rest, where a0 and a1 are the lengths of the two tangents.
template <class Term> struct TangentEquation {
    Term start;
    Term end;
    Term rest;
};

/// The condition that the Hermite curve over the piece passes through `point` at parameter t.
TangentEquation<Vector> PassThrough(std::span<const POINT> piece, POINT startTangent, POINT endTangent, POINT point,
                                    double t) {
    // The Hermite weights of the two ends add up to 1, so one value serves both. At t = 0.5 the
    // tangents weigh 0.125 and -0.125, and the rest is the point's distance from the middle
    // between the ends.
    const double endWeight = t * t * (3 - 2 * t);
    return {t * (t - 1) * (t - 1) * Vector(startTangent), t * t * (t - 1) * Vector(endTangent),
            Vector(point) + (endWeight - 1) * Vector(piece.front()) + -endWeight * Vector(piece.back())};
}

/// Exact for the one inner point of three; least squares for the two inner points of four.
std::array<TangentEquation<double>, 2> TangentEquations(std::span<const POINT> piece, POINT startTangent,
                                                        POINT endTangent) {
    double total = 0, walked = 0;
    // Each inner point gets its share of the length walked as its parameter: after segments of 10
    // and 30 units, t is 0.25. For two points, or a total of 0, the equations stay zero and
    // FitCubicPiece falls back to a straight piece.
    for (size_t i = 1; i < piece.size(); ++i) total += Length(piece[i] - piece[i - 1]);
    std::array<TangentEquation<double>, 2> normal{};
    for (size_t i = 1; i + 1 < piece.size() && total > 0; ++i) {
        walked += Length(piece[i] - piece[i - 1]);
        const auto [start, end, rest] = PassThrough(piece, startTangent, endTangent, piece[i], walked / total);
        if (piece.size() == 3) return {{{start.x, end.x, rest.x}, {start.y, end.y, rest.y}}};
        normal[0] = {normal[0].start + start.Dot(start), normal[0].end + start.Dot(end),
                     normal[0].rest + start.Dot(rest)};
        normal[1] = {normal[1].start + end.Dot(start), normal[1].end + end.Dot(end), normal[1].rest + end.Dot(rest)};
    }
    return normal;
}

void AppendStraightPiece(Points& chain, POINT from, POINT to) {
    const Vector third = 1.0 / 3 * Vector(to - from);
    // The start is not appended, since it is already the last point of the chain; each piece adds
    // three points. From 0 to 30 the handles are at 10 and 20.
    chain.insert(chain.end(), {(Vector(from) + third).Rounded(), (Vector(to) + -1 * third).Rounded(), to});
}

void FitCubicPiece(Points& chain, std::span<const POINT> piece, POINT startTangent, POINT endTangent) {
    constexpr double kSingular = 1e-13;
    // With three points, parallel tangents would make the x and y equations dependent and leave no
    // curve. When the tangents point in a similar direction, those of the piece's own segments are
    // used, the end first and the start only if that was not enough.
    if (piece.size() == 3 && Dot(startTangent, endTangent) > 0) {
        endTangent = piece[2] - piece[1];
        if (Dot(startTangent, endTangent) > 0) startTangent = piece[1] - piece[0];
    }
    const auto [first, second] = TangentEquations(piece, startTangent, endTangent);
    const double determinant = first.start * second.end - second.start * first.end;
    if (std::abs(determinant) <= kSingular) return AppendStraightPiece(chain, piece.front(), piece.back());

    // Cramer's rule. A negative length would turn the handle backwards, so it becomes 0 and the
    // handle falls on its end point.
    const double startLength = std::max((first.rest * second.end - second.rest * first.end) / determinant, 0.0);
    const double endLength = std::max((first.start * second.rest - second.start * first.rest) / determinant, 0.0);
    // A Bezier handle stands a third of the Hermite tangent away from its end.
    chain.insert(chain.end(), {(Vector(piece.front()) + startLength / 3 * Vector(startTangent)).Rounded(),
                               (Vector(piece.back()) + -endLength / 3 * Vector(endTangent)).Rounded(), piece.back()});
}

/// Pieces of four points, which share their ends and their tangents there; five points make two pieces of three.
void FitSmoothRun(Points& chain, std::span<const POINT> run, POINT startTangent, POINT endTangent) {
    while (run.size() > 4) {
        // Five points are split 3 and 3, since 4 and 2 would finish with a straight piece; eight
        // become 4, 3 and 3, as each joint belongs to both neighbours.
        const size_t joint = run.size() == 5 ? 2 : 3;
        const POINT jointTangent = run[joint + 1] - run[joint - 1];
        FitCubicPiece(chain, run.first(joint + 1), startTangent, jointTangent);
        run = run.subspan(joint);
        startTangent = jointTangent;
    }
    FitCubicPiece(chain, run, startTangent, endTangent);
}

void FitCornerRuns(Points& chain, std::span<const POINT> points, int smoothness) {
    const size_t last = points.size() - 1;
    // A stroke that returns to its first point without a corner there gets one common tangent for
    // its beginning and its end.
    const bool closesSmoothly =
        points[0] == points[last] && !IsCorner(points[last - 1], points[0], points[1], smoothness);
    const POINT closingTangent = points[1] - points[last - 1];
    for (size_t start = 0, end = 1; end <= last; ++end) {
        // The last point ends a run in any case, and testing for it first keeps points[end + 1] in
        // range. A corner closes one run and opens the next, each with the direction of its own
        // segment.
        if (end < last && !IsCorner(points[end - 1], points[end], points[end + 1], smoothness)) continue;
        FitSmoothRun(chain, points.subspan(start, end - start + 1),
                     start == 0 && closesSmoothly ? closingTangent : points[start + 1] - points[start],
                     end == last && closesSmoothly ? closingTangent : points[end] - points[end - 1]);
        start = end;
    }
}

} // namespace

std::vector<POINT> ReduceStrokePoints(std::span<const POINT> stroke, int tolerance) {
    const Points points = ReducePolyline(ReducePolyline({stroke.begin(), stroke.end()}, 1), 1);
    // The tolerance is doubled because FindNextAnchor compares doubled vectors: 3 is passed as 6
    // and allows 3 units. At 0 only the two fine passes above apply.
    return tolerance == 0 ? points : ReducePolyline(points, 2 * tolerance);
}

std::vector<POINT> FitBezierChain(std::span<const POINT> points, int smoothness) {
    constexpr size_t kTooManyPoints = 5461;
    // Callers get an empty chain for no points or too many. The largest input accepted, 5460
    // points, gives at most 1 + 3 * 5459 = 16378 chain points.
    if (points.empty() || points.size() >= kTooManyPoints) return {};
    Points chain{points.front()};
    if (points.size() <= 2) {
        // A single point is both front and back here and yields a chain of four equal points.
        AppendStraightPiece(chain, points.front(), points.back());
    } else if (smoothness <= 0) {
        for (size_t i = 1; i < points.size(); ++i) AppendStraightPiece(chain, points[i - 1], points[i]);
    } else {
        FitCornerRuns(chain, points, smoothness);
    }
    return chain;
}

std::vector<POINT> SmoothStroke(std::span<const POINT> stroke, int tolerance, int smoothness) {
    return FitBezierChain(ReduceStrokePoints(stroke, tolerance), smoothness);
}

} // namespace luma
