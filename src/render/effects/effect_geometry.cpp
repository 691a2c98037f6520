// The faces of extrusions and plaques.
#include "render/effects/effect_geometry.h"

#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"

#include <algorithm>
#include <cmath>

using namespace platform;

namespace luma {
namespace {

/// Turns the figure by an eighth, so that y runs in the direction of the extrusion and x across it.
POINT IntoEffectFrame(POINT p, EffectCode extrusion) {
    // Each case rotates and stretches by the root of two, which keeps whole numbers whole: with
    // ExtrudeLowerRight, (1, 1) becomes (0, 2). No case mirrors, so a clockwise outline stays
    // clockwise, as EdgeFacesEffect needs.
    switch (extrusion) {
    case EffectCode::None:
    case EffectCode::ExtrudeLowerRight: return {p.x - p.y, p.x + p.y};
    case EffectCode::ExtrudeLowerLeft: return {p.x + p.y, p.y - p.x};
    case EffectCode::ExtrudeUpperRight: return {-(p.x + p.y), p.x - p.y};
    case EffectCode::ExtrudeUpperLeft: return {p.y - p.x, -(p.x + p.y)};
    default: return {};
    }
}

/// An edge in the effect's frame, its ends ordered by x.
struct FrameEdge {
    POINT low;
    POINT high;

    // Strict on both sides, so edges that only meet at a corner do not overlap and a vertical edge
    // spans nothing. That keeps DepthAt, called only after this test, from dividing by zero.
    bool Spans(POINT point) const { return low.x < point.x && point.x < high.x; }
    std::int64_t DepthAt(POINT point) const {
        return high.y + std::int64_t(point.x - high.x) * (low.y - high.y) / (low.x - high.x);
    }
    // Compares both edges at the first end that lies within the other's width; the smaller y goes
    // first. Without such an end there is no order, and the answer is false both ways.
    bool GoesBefore(const FrameEdge& other) const {
        for (const POINT end : {low, high})
            if (other.Spans(end)) return other.DepthAt(end) > end.y;
        for (const POINT end : {other.low, other.high})
            if (Spans(end)) return end.y > DepthAt(end);
        return false;
    }
};

/// The line along an edge, moved outwards by the depth of the plaque.
struct RimLine {
    double slope = 0;
    double intercept = 0;
    bool vertical = false;
    int shiftX = 0; ///< Of a vertical one.

    RimLine(POINT from, POINT to, POINT through, int depth) {
        constexpr double kSteepest = 10, kFlattest = 0.05;
        const double exact =
            from.x == to.x ? (from.y < to.y ? 2 : -2) * kSteepest : double(to.y - from.y) / (to.x - from.x);
        vertical = std::abs(exact) > kSteepest;
        slope = std::abs(exact) < kFlattest ? 0 : std::clamp(exact, -kSteepest, kSteepest);
        // Moving a line by depth at right angles takes a longer step in y: slope 0.75 and depth 8
        // give 8 * 1.25 = 10. Edges running right move up and those running down move right, which
        // is outwards only for a clockwise outline.
        const int shiftY = int(depth * std::sqrt(slope * slope + 1));
        intercept = through.y - through.x * slope + (from.x < to.x ? -shiftY : shiftY);
        shiftX = from.y < to.y ? depth : -depth;
    }
    bool Horizontal() const { return slope == 0; }
    int YAt(int x) const { return Clamp32(std::int64_t(Horizontal() ? intercept : intercept + x * slope + 0.5)); }
};

// Finds where the two moved lines meet. For (0, 0), (100, 0), (100, 100) and depth 8 they are y =
// -8 and x = 108, giving (108, -8).
POINT RimCorner(POINT before, POINT corner, POINT after, int depth) {
    constexpr double kSameSlope = 0.1, kFlat = 0.01;
    const RimLine arriving(before, corner, corner, depth), leaving(corner, after, corner, depth);
    if (arriving.vertical || leaving.vertical) {
        const int x = corner.x + (arriving.vertical ? arriving : leaving).shiftX;
        return {x, arriving.vertical && leaving.vertical ? corner.y : (arriving.vertical ? leaving : arriving).YAt(x)};
    }
    // With a smaller difference the lines are nearly parallel and cross far off or nowhere, so the
    // corner moves straight out from the edge instead.
    if (std::abs(arriving.slope - leaving.slope) > kSameSlope) {
        const int x = int((leaving.intercept - arriving.intercept) / (arriving.slope - leaving.slope));
        return {x, (leaving.Horizontal() ? leaving : arriving).YAt(x)};
    }
    const double slope = std::abs(arriving.slope);
    const int dy = int(depth / std::sqrt(slope * slope + 1));
    const int dx = slope > kFlat ? int(depth / std::sqrt(1 / (slope * slope) + 1)) : 0;
    return corner + POINT{corner.y < after.y ? dx : -dx, corner.x < after.x ? -dy : dy};
}

class Mask {
public:
    explicit Mask(HBITMAP bitmap) : m_shape(GetObject(bitmap).value_or(BITMAP{})), m_bits(GetBitmapBits(bitmap)) {}

    SIZE Size() const { return {m_shape.bmWidth, m_shape.bmHeight}; }
    // A clear bit is black, and the highest bit is the leftmost pixel: x = 10 tests 0x20 in byte 1
    // of the row. The bounds test must come first, as BorderPoints yields points one past the last
    // pixel.
    bool IsBlack(POINT at) const {
        return PtInRect(RectAt({}, Size()), at) &&
               !(m_bits[size_t(at.y) * m_shape.bmWidthBytes + at.x / 8] & (0x80 >> at.x % 8));
    }

private:
    BITMAP m_shape;
    Bytes m_bits;
};

std::optional<POINT> FindBlackCentre(const Mask& mask) {
    const POINT centre{mask.Size().cx / 2, mask.Size().cy / 2};
    for (const int away : {0, 1, 2})
        for (const POINT step : {POINT{away, 0}, {-away, 0}, {0, away}, {0, -away}})
            if (mask.IsBlack(centre + step)) return centre + step;
    return {};
}

/// Points evenly spread along each side, clockwise from the top left corner.
std::vector<POINT> BorderPoints(SIZE size, int perSide) {
    std::vector<POINT> points(4 * size_t(perSide));
    for (int i = 0; i < perSide; ++i) {
        const int x = MulDiv(i, size.cx, perSide), y = MulDiv(i, size.cy, perSide);
        points[i] = {x, 0};
        points[perSide + i] = {size.cx, y};
        points[2 * perSide + i] = {size.cx - x, size.cy};
        points[3 * perSide + i] = {0, size.cy - y};
    }
    return points;
}

} // namespace

// The extrusion points down in the turned frame, so an edge of a clockwise outline faces it when
// running left. A square's bottom edge, (-100, 0), gives x = -100 under ExtrudeLowerRight.
bool EdgeFacesEffect(EffectCode extrusion, POINT from, POINT to) {
    if (from == to) return extrusion <= EffectCode::ExtrudeUpperLeft;
    return IntoEffectFrame(to - from, extrusion).x < 0;
}

// Inserts each edge before the first placed one it must precede. Edges without overlap have no
// order, so std::sort could not use this relation. Index i means the edge from point i to the
// next, wrapping round.
std::vector<size_t> OrderExtrusionEdges(std::span<const POINT> outline, EffectCode extrusion) {
    std::vector<FrameEdge> edges;
    std::vector<size_t> order;
    for (size_t i = 0; i < outline.size(); ++i) {
        const POINT from = IntoEffectFrame(outline[i], extrusion);
        const POINT to = IntoEffectFrame(outline[(i + 1) % outline.size()], extrusion);
        const FrameEdge edge = edges.emplace_back(from.x < to.x ? FrameEdge{from, to} : FrameEdge{to, from});
        order.insert(std::ranges::find_if(order, [&](size_t placed) { return edge.GoesBefore(edges[placed]); }), i);
    }
    return order;
}

std::vector<POINT> BuildPlaqueRim(std::span<const POINT> outline, int depth) {
    constexpr int kFarthest = 80;
    const size_t count = outline.size();
    std::vector<POINT> rim;
    for (size_t i = 0; i < count; ++i) {
        const POINT corner = outline[i];
        const POINT way = RimCorner(outline[(i + count - 1) % count], corner, outline[(i + 1) % count], depth) - corner;
        // Lines at a sharp corner can cross far away, so each axis stays within 80 of the corner.
        rim.push_back(corner +
                      POINT{std::clamp(way.x, -kFarthest, kFarthest), std::clamp(way.y, -kFarthest, kFarthest)});
    }
    return rim;
}

// Walks from the border towards the centre and keeps the first black pixel on each line, so
// hollows hidden from the centre are lost. A count of 30 gives 4 * 7 = 28 points. The result is
// empty when no black lies near the centre or one line meets none.
std::vector<POINT> TraceMaskOutline(HBITMAP bitmap, int count) {
    const Mask mask(bitmap);
    const auto centre = FindBlackCentre(mask);
    if (!centre) return {};
    std::vector<POINT> points = BorderPoints(mask.Size(), count / 4);
    for (POINT& point : points) {
        std::optional<POINT> hit;
        LineDDA(point.x, point.y, centre->x, centre->y, [&](int x, int y) {
            if (!hit && mask.IsBlack({x, y})) hit = POINT{x, y};
        });
        if (!hit) return {};
        point = *hit;
    }
    return points;
}

} // namespace luma
