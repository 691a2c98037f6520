// Thins a chain of points, and fits Beziers to it.
#include "gfxlib/kernel/geometry/points.h"
#include "gfxlib/kernel/geometry/trigonometry.h"

#include <cmath>

using namespace platform;

using namespace qor;

using namespace gfx;

namespace {

// Reduces chains of points and turns them into lists of Beziers. ThinPoints jumps from each kept
// point to the farthest one that FarthestReach can still join by a nearly straight line. Fitted
// cuts a chain at its corners, AddRun cuts the stretches between into pieces of at most four
// points, and AddFitted fits one cubic to each by least squares. The exported functions combine
// the two stages: FILTERPOINTS thins within the caller's array, the others hand out a new block,
// and __EXTRACTPOLYBEZIER thins before it fits.
constexpr int kMostPlacesBetween = 16;
// A Bezier list has at most three points per edge and one to start, so this many points give no
// more than 16378.
constexpr std::size_t kMostFittedPoints = 5460;
constexpr double kLeastDeterminant = 1e-13;

/// A vertex is a corner when its angle is at most this, or one of its chords this many 65536ths of the other.
struct Level {
    int cornerAngle;
    std::int64_t chordRatio;
};

// Higher levels find fewer corners: the angle shrinks and the ratio grows, from 2.9375 at level 1.
// The last entry can match nothing, so there the chain is one smooth run. Level 0 does not reach
// the corner test, as Fitted draws its edges straight.
constexpr Level kLevels[] = {
    {1800, 0x10000}, {1400, 0x2F000}, {1380, 0x31000}, {1357, 0x33000}, {1331, 0x35000}, {1301, 0x37000},
    {1268, 0x39000}, {1231, 0x3B000}, {1191, 0x3D000}, {1147, 0x3F000}, {1100, 0x40000}, {1052, 0x41000},
    {998, 0x43000},  {938, 0x45000},  {872, 0x47000},  {800, 0x49000},  {722, 0x4B000},  {638, 0x4D000},
    {548, 0x4F000},  {452, 0x51000},  {-1, INT64_MAX},
};

std::int64_t Cross(POINT a, POINT b) {
    return std::int64_t(a.x) * b.y - std::int64_t(a.y) * b.x;
}

std::int64_t Dot(POINT a, POINT b) {
    return std::int64_t(a.x) * b.x + std::int64_t(a.y) * b.y;
}

POINT Signs(POINT v) {
    return {(v.x > 0) - (v.x < 0), (v.y > 0) - (v.y < 0)};
}

/// The directions from an anchor in which a line passes near every point seen so far.
struct Cone {
    Cone(POINT toward, int tolerance) {
        // The offset lies across the line, in whole steps by sign. Towards (10, 0) with tolerance
        // 2 the edges are (10, -2) and (10, 2); towards (10, 10) they are (12, 8) and (8, 12).
        const POINT sign = Signs(toward), side{sign.y * tolerance, -sign.x * tolerance};
        low = toward + side;
        high = toward - side;
    }

    bool Contains(POINT v) const {
        // The cross products place v between the edges. With tolerance 0 the edges coincide and
        // the backward direction passes that test as well, so the dot products rule it out.
        return Cross(low, v) >= 0 && Cross(v, high) >= 0 && (Dot(low, v) > 0 || Dot(high, v) > 0);
    }

    // An edge moves only inwards, so the cone keeps to the directions that suit the earlier
    // points. The answer tells whether it changed.
    bool Narrow(const Cone& other) {
        const bool newLow = Contains(other.low) && Cross(low, other.low) > 0;
        if (newLow) low = other.low;
        const bool newHigh = Contains(other.high) && Cross(other.high, high) > 0;
        if (newHigh) high = other.high;
        return newLow || newHigh;
    }

    POINT low;
    POINT high;
};

std::size_t FarthestReach(PointSpan chain, std::size_t anchor, int tolerance) {
    // Coordinates count double here, so a tolerance of 1 means half a unit.
    const auto doubled = [&](std::size_t index) { return chain[index] - chain[anchor] + chain[index] - chain[anchor]; };
    std::size_t reach = anchor + 1;
    Cone cone(doubled(reach), tolerance);
    for (std::size_t next = reach + 1; next < chain.size(); ++next) {
        const POINT w = doubled(next), previous = doubled(next - 1);
        // A point nearer to the anchor than its predecessor is not accepted, which keeps a chain
        // that turns back from being flattened.
        const bool accepted = Dot(w, w) >= Dot(previous, previous) && cone.Contains(w);
        if (accepted) reach = next;
        // A point that is turned down ends the search only if it does not narrow the cone either,
        // so a later point may still be reached past it.
        if (!cone.Narrow(Cone(w, tolerance)) && !accepted) break;
    }
    return reach;
}

Points WithPlacesBetween(PointSpan points) {
    Points chain{points.front()};
    for (const POINT next : points.subspan(1)) {
        const POINT span = next - chain.back();
        const int places = std::abs(span.x != 0 ? span.x : span.y) - 1;
        // Wide gaps stay as they are: 16 places are filled in, 17 get none at all.
        for (int i = 0; i < places && places <= kMostPlacesBetween; ++i) chain.push_back(chain.back() + Signs(span));
        chain.push_back(next);
    }
    return chain;
}

Points Extracted(const QorPoint* points, int count, int tolerance) {
    const Points plain = ThinPoints(ThinPoints(WidenPoints(points, count), 1), 1);
    // The tolerance is doubled to match the half units of FarthestReach; the passes above used
    // half a unit.
    return tolerance != 0 ? ThinPoints(plain, 2 * Clamp16(tolerance)) : plain;
}

void AddStraight(Points& list, POINT from, POINT to) {
    // Control points at the thirds make the cubic a straight line run through at even speed.
    const auto third = [](POINT near, POINT far) {
        return POINT{int(std::floor((2.0 * near.x + far.x) / 3 + 0.5)),
                     int(std::floor((2.0 * near.y + far.y) / 3 + 0.5))};
    };
    list.insert(list.end(), {third(from, to), third(to, from), to});
}

/// One cubic through the ends of `piece` along the two tangents, as near as may be to the points between.
void AddFitted(Points& list, PointSpan piece, POINT startTangent, POINT endTangent) {
    const POINT from = piece.front(), to = piece.back();
    // A single inner point gives one equation per axis, and parallel tangents would leave these
    // without a unique answer. Tangents less than a right angle apart therefore give way to the
    // chords, the end one first and the start one only if that was not enough.
    if (piece.size() == 3 && Dot(startTangent, endTangent) > 0) {
        endTangent = to - piece[1];
        if (Dot(startTangent, endTangent) > 0) startTangent = piece[1] - from;
    }
    // Running chord lengths give each inner point its parameter, so unevenly spaced points do not
    // distort the fit.
    std::vector<double> lengths{0};
    for (std::size_t i = 1; i < piece.size(); ++i)
        lengths.push_back(lengths.back() + std::hypot(piece[i].x - piece[i - 1].x, piece[i].y - piece[i - 1].y));

    // These sums form the two equations for the tangent lengths that leave the least squared
    // error.
    double aa = 0, ab = 0, bb = 0, ar = 0, br = 0;
    for (std::size_t i = 1; i + 1 < piece.size(); ++i) {
        const double t = lengths[i] / lengths.back(), h10 = t * (t - 1) * (t - 1), h11 = t * t * (t - 1),
                     h01 = t * t * (3 - 2 * t);
        for (const auto axis : {&POINT::x, &POINT::y}) {
            const double a = h10 * (startTangent.*axis), b = h11 * (endTangent.*axis);
            // What remains of the point once the part fixed by the two ends is taken off; the
            // tangents must account for it.
            const double rest = piece[i].*axis - from.*axis - h01 * (to.*axis - from.*axis);
            aa += a * a;
            ab += a * b;
            bb += b * b;
            ar += a * rest;
            br += b * rest;
        }
    }
    const double determinant = aa * bb - ab * ab;
    // A piece of two points has no inner point, so the sums stay 0 and it becomes a straight line,
    // as do pieces whose equations are nearly dependent.
    if (std::abs(determinant) <= kLeastDeterminant * std::max(aa * bb, 1.0)) return AddStraight(list, from, to);
    const auto along = [](POINT tangent, double length) {
        // A control point lies a third of the tangent away from its end. The lower limit of 0
        // keeps it from pointing backwards when the solution is negative.
        const double factor = std::clamp(length / 3, 0.0, double(INT16_MAX));
        return POINT{Clamp16(std::llround(factor * tangent.x)), Clamp16(std::llround(factor * tangent.y))};
    };
    list.insert(list.end(), {from + along(startTangent, (ar * bb - ab * br) / determinant),
                             to - along(endTangent, (aa * br - ab * ar) / determinant), to});
}

void AddRun(Points& list, PointSpan run, POINT startTangent, POINT endTangent) {
    while (run.size() > 4) {
        // Five points are split into three and three, because taking four would leave a bare edge.
        // Eight points go as four, three and three, with the joints shared.
        const std::size_t joint = run.size() == 5 ? 2 : 3;
        // The pieces on both sides use this tangent, so the curve passes the joint without a kink.
        const POINT tangent = run[joint + 1] - run[joint - 1];
        AddFitted(list, run.first(joint + 1), startTangent, tangent);
        run = run.subspan(joint);
        startTangent = tangent;
    }
    AddFitted(list, run, startTangent, endTangent);
}

bool IsCorner(POINT before, POINT vertex, POINT after, const Level& level) {
    // The angle between the two arms: half a turn when the chain runs straight on, small when it
    // doubles back.
    const int turn = ADDANGLES(Direction(before - vertex), -Direction(after - vertex));
    const auto [shorter, longer] = std::minmax({Distance(before, vertex), Distance(after, vertex)});
    return std::min(turn, kFullTurn - turn) <= level.cornerAngle ||
           (std::int64_t(longer) << 16) / shorter >= level.chordRatio;
}

Points Fitted(Points chain, int level) {
    if (chain.empty() || chain.size() > kMostFittedPoints || level < 0 || level >= int(std::size(kLevels))) return {};
    Points list{chain.front()};
    if (level == 0) {
        for (std::size_t i = 1; i < chain.size(); ++i) AddStraight(list, chain[i - 1], chain[i]);
        return list;
    }
    if (chain.size() < 2) return {};
    // IsCorner divides by the shorter chord, so neighbouring points must differ before it is
    // called.
    RemoveDuplicatePoints(chain);
    // Points that all coincide still make one valid piece, with its four points in one place.
    if (chain.size() == 1) return Points(4, chain.front());

    const std::size_t last = chain.size() - 1;
    // A closed chain without a corner at its joint uses one tangent for its first and last piece,
    // so the seam does not show.
    const bool smoothSeam =
        chain.front() == chain.back() && !IsCorner(chain[last - 1], chain[0], chain[1], kLevels[level]);
    const POINT seamTangent = chain[1] - chain[last - 1];
    for (std::size_t start = 0, end = 1; end <= last; ++end) {
        // `end < last` must be tested first, since the corner test reads the point after `end`.
        if (end < last && !IsCorner(chain[end - 1], chain[end], chain[end + 1], kLevels[level])) continue;
        AddRun(list, PointSpan(chain).subspan(start, end - start + 1),
               smoothSeam && start == 0 ? seamTangent : chain[start + 1] - chain[start],
               smoothSeam && end == last ? seamTangent : chain[end] - chain[end - 1]);
        start = end;
    }
    return list;
}

} // namespace

Points gfx::ThinPoints(Points chain, int tolerance) {
    RemoveDuplicatePoints(chain);
    if (chain.empty()) return chain;
    Points kept{chain.front()};
    for (std::size_t anchor = 0; anchor + 1 < chain.size();) {
        // The anchor advances by at least one point, so the loop ends, and it ends on the last
        // point, which is therefore kept. A negative tolerance counts as 0.
        anchor = FarthestReach(chain, anchor, std::max(Clamp16(tolerance), 0));
        kept.push_back(chain[anchor]);
    }
    return kept;
}

int FILTERPOINTS(QorPoint* points, int count, int mode, int tolerance) {
    // Two points or fewer cannot be thinned, so they stay untouched.
    if (!points || count <= 2) return count;
    return Guarded(count, [&] {
        const Points chain = WidenPoints(points, count);
        Points kept = ThinPoints(mode ? WithPlacesBetween(chain) : chain, tolerance);
        // The places between neighbours can outnumber the caller's array.
        if (kept.size() > chain.size()) kept = ThinPoints(chain, tolerance);
        NarrowPoints(kept, points);
        return int(kept.size());
    });
}

uint32_t __EXTRACTPOLYGON(const QorPoint* points, int count, int tolerance, int) {
    return Guarded([&] { return HandOutPoints(Extracted(points, count, tolerance)); });
}

QorMemory EXTRACTPOLYGON(const QorPoint* points, int count, int tolerance, int level, int* resultCount) {
    return UnpackPointBlock(__EXTRACTPOLYGON(points, count, tolerance, level), resultCount);
}

uint32_t __FITBEZIER(const QorPoint* points, int count, int level) {
    return Guarded([&] { return HandOutPoints(Fitted(WidenPoints(points, count), level)); });
}

QorMemory FITBEZIER(const QorPoint* points, int count, int level, int* resultCount) {
    return UnpackPointBlock(__FITBEZIER(points, count, level), resultCount);
}

uint32_t __EXTRACTPOLYBEZIER(const QorPoint* points, int count, int tolerance, int level) {
    return Guarded([&] { return HandOutPoints(Fitted(Extracted(points, count, tolerance), level)); });
}

QorMemory EXTRACTPOLYBEZIER(const QorPoint* points, int count, int tolerance, int level, int* resultCount) {
    return UnpackPointBlock(__EXTRACTPOLYBEZIER(points, count, tolerance, level), resultCount);
}
