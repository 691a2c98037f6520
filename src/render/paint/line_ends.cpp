// The shapes at the ends of lines. Each is laid out with its tip at the origin and the line arriving from the left.
#include "render/paint/line_ends.h"

#include "chart/view/mapping.h"
#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "render/paint/render_flags.h"
#include "shell/util/draw_utils.h"
#include "shell/util/geometry.h"

#include <optional>
#include <vector>

using namespace platform;

namespace luma {
namespace {

// Turns an end's shape and size into a figure of polygons, strokes and a circle, and draws it at
// either end of a segment. LayOutFigure builds the figure in local coordinates, EndFrame rotates
// it and moves it to the tip, and DrawLineEnd paints it. LineEndSetback reads its distance from
// the same layout, so the point where a line's body stops and the shape drawn there stay in step.
enum LineEndShape : BYTE {
    kOpenArrow = 1,
    kHollowTriangle,
    kSolidTriangle,
    kBar,
    kLongOpenArrow,
    kHollowSlenderTriangle,
    kSolidSlenderTriangle,
    kFork,
    kCircle,
    kHollowNotchedArrow,
    kSolidNotchedArrow,
    kDoubleTriangle,
    kForkAndCircle,
    kBarAndCircle,
    kForkAndBar,
};

using Points = std::vector<POINT>;

struct EndFigure {
    Points polygon{}; ///< Outlined with a hairline; everything else has the line's width.
    bool solid = false;
    std::vector<Points> strokes{};
    std::optional<POINT> circle{};
    int radius = 0;
    int setback = 0;
};

/// A measure of an end shape: the smaller the divisor, the longer.
int LineEndSize(int divisor, int size) {
    constexpr int kLargestSize = 4;
    constexpr int kSmallest = 3200, kStep = 800; // in tenths
    // Adding 5 before the last division rounds tenths to the nearest unit. Divisor 10 gives 32 at
    // size 0 and 64 at size 4. A size above the largest gives 0, which collapses the figure onto
    // its tip.
    return size > kLargestSize ? 0 : ((kSmallest + kStep * size) / divisor + 5) / 10;
}

EndFigure LayOutFigure(LineEnd end) {
    const auto measure = [&](int divisor) { return LineEndSize(divisor, end.size); };
    // From one rear corner through the tip to the other. As a stroke it stays open; as a polygon
    // GDI closes it across the back.
    const auto wings = [](int depth, int spread) { return Points{{-depth, spread}, {}, {-depth, -spread}}; };
    const int radius = measure(21), forkDepth = measure(12);
    const auto bar = [&](int depth) { return Points{{-depth, -radius}, {-depth, radius}}; };
    const Points fork{{0, -radius}, {-forkDepth, 0}, {0, radius}};
    // One radius behind the fork's point, so that the circle touches it. At size 0 the fork is 27
    // deep and the radius 15: the centre lies at -42 and the circle spans -57 to -27.
    const POINT behindFork{-forkDepth - radius, 0};

    switch (end.shape) {
    // Open shapes keep a setback of 0, so the body runs on to the tip.
    case kOpenArrow: return {.strokes = {wings(measure(10), measure(25))}};
    case kLongOpenArrow: return {.strokes = {wings(measure(5), measure(25))}};
    case kHollowTriangle:
    case kSolidTriangle:
        return {
            .polygon = wings(measure(10), measure(20)), .solid = end.shape == kSolidTriangle, .setback = measure(10)};
    case kHollowSlenderTriangle:
    case kSolidSlenderTriangle:
        return {
            .polygon = wings(measure(6), radius), .solid = end.shape == kSolidSlenderTriangle, .setback = measure(6)};
    case kHollowNotchedArrow:
    case kSolidNotchedArrow: {
        // The body stops at the notch, not at the rear corners, or a gap would show between them.
        // At size 0 the depth is 46 and the notch 35.
        const int depth = measure(7), spread = measure(25), notch = MulDiv(depth, 3, 4);
        return {.polygon = {{}, {-depth, spread}, {-notch, 0}, {-depth, -spread}},
                .solid = end.shape == kSolidNotchedArrow,
                .setback = notch};
    }
    case kDoubleTriangle: {
        const int depth = measure(10), spread = measure(23);
        // One outline for both triangles: it returns to the first tip, then runs along the axis to
        // the second, whose tip is the middle of the first one's back.
        const Points polygon{{},          {-depth, spread},     {-depth, -spread},     {},
                             {-depth, 0}, {-2 * depth, spread}, {-2 * depth, -spread}, {-depth, 0}};
        return {.polygon = polygon, .solid = true, .setback = 2 * depth};
    }
    case kBar: return {.strokes = {bar(radius)}};
    // The setback is a little less than the diameter, 27 against 30 at size 0, so the body reaches
    // just inside the rim.
    case kCircle: return {.circle = POINT{-radius, 0}, .radius = radius, .setback = forkDepth};
    case kBarAndCircle: return {.strokes = {bar(radius)}, .circle = behindFork, .radius = radius};
    case kFork: return {.strokes = {fork}};
    case kForkAndCircle: return {.strokes = {fork}, .circle = behindFork, .radius = radius};
    case kForkAndBar: return {.strokes = {fork, bar(forkDepth + radius)}};
    default: return {};
    }
}

/// Turns a figure into the direction in which a segment runs into its tip.
class EndFrame {
public:
    EndFrame(POINT from, POINT to, bool atStart) : m_tip(atStart ? from : to) {
        // A segment without length has no direction; this one stands in and avoids a division by
        // zero.
        const POINT way = from == to ? POINT{0, -1} : to - from;
        const std::int64_t length = PointDistance({}, way);
        // A unit vector scaled by kUnit, multiplied in 64 bits because a long segment would
        // overflow an int. A way of (30, 40) gives (19660, 26213), and Place then puts local (-10,
        // 0) at (-6, -8) from the tip.
        m_direction = {int(way.x * std::int64_t(kUnit) / length), int(way.y * std::int64_t(kUnit) / length)};
        // At the start the line arrives from the other side.
        if (atStart) m_direction = -m_direction;
    }

    POINT Place(POINT local) const {
        return m_tip + POINT{MulDiv(local.x, m_direction.x, kUnit) - MulDiv(local.y, m_direction.y, kUnit),
                             MulDiv(local.y, m_direction.x, kUnit) + MulDiv(local.x, m_direction.y, kUnit)};
    }
    Points RotateLineEnd(Points points) const {
        for (POINT& point : points) point = Place(point);
        return points;
    }

private:
    static constexpr int kUnit = 32767;
    POINT m_tip;
    POINT m_direction;
};

} // namespace

int LineEndSetback(LineEnd end) {
    return end.shape == LineEnd::kPlain ? 0 : LayOutFigure(end).setback;
}

void DrawLineEnd(HDC dc, LineEnd end, const Stroke& stroke, POINT from, POINT to, bool atStart) {
    if (end.shape == LineEnd::kPlain) return;
    const EndFigure figure = LayOutFigure(end);
    const EndFrame frame(from, to, atStart);
    const COLORREF fill = DeviceColorRef(dc, FillColorForMode(stroke.color));
    const COLORREF ink = gDrawColorMode == ColorMode::BlackWhite ? kBlack : fill;
    // Width 0 is GDI's one-pixel pen.
    const ScopedSelect pen(dc, CreatePen(PS_SOLID, figure.polygon.empty() ? stroke.width : 0, ink));

    if (figure.solid) {
        const ScopedSelect brush(dc, CreateSolidBrush(fill));
        Polygon(dc, frame.RotateLineEnd(figure.polygon));
    } else if (!figure.polygon.empty()) {
        Polygon(dc, frame.RotateLineEnd(figure.polygon));
    }
    for (Points points : figure.strokes) {
        points.push_back(points[points.size() - 2]); // and back, or the last pixel would be missing
        Polyline(dc, frame.RotateLineEnd(points));
    }
    if (figure.circle) {
        // Only the centre needs turning, since a circle looks the same in each direction.
        RECT box = Inflated(RectAt(frame.Place(*figure.circle), {}), figure.radius, figure.radius);
        if (dc != gMetafileDC) ExtendRectOnePixel(dc, box);
        Ellipse(dc, box);
    }
}

} // namespace luma
