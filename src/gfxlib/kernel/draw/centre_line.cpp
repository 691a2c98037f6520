// Figures as the lines that a wide pen follows. They keep their fractions of a pixel, so that thick curves are smooth.
#include "gfxlib/kernel/draw/primitive.h"
#include "gfxlib/kernel/draw/wide_line.h"

using namespace platform;

namespace gfx {
namespace {

// Builds the line of fractional pixel positions that a wide pen's middle follows. CentreLineOf
// sorts figures by class: Beziers and curves are sampled from their points, polygons, rectangles
// and empty boxes use the ready outline, and the remaining figures become magnified Beziers first.
// CentreLineOfFlattened starts from pixels instead and infers from the step lengths which vertices
// belong to curves. Both build their vertices through CentreLine::Add, which drops a point that
// repeats the one before.
constexpr int kBezierSteps = 32;
// In pixels. Closer neighbours would leave a segment too short to have a usable direction.
constexpr double kSamePlace = 1e-6;
/// Boxes are magnified while they are turned into Beziers, whose control points are whole numbers.
constexpr int kFineness = 4;

/// Far enough for a figure to pass every device, near enough for the sums and differences that turn a box into Beziers
/// to stay in 32 bits.
constexpr std::int64_t kFarthestFine = std::int64_t(1) << 29;

int Fine(int value) {
    // Multiplied in 64 bits, since 600,000,000 * 4 does not fit an int; the clamp then brings it
    // to 536,870,912.
    return int(std::clamp(std::int64_t(value) * kFineness, -kFarthestFine, kFarthestFine));
}

POINT Fine(POINT point) {
    return {Fine(point.x), Fine(point.y)};
}

Points FineBeziers(const PrimitiveRequest& request) {
    const POINT topLeft = Fine(request.box.TopLeft()), bottomRight = Fine(request.box.BottomRight());
    const RECT box = RectBetween(topLeft, bottomRight);
    const auto arc = [&](ArcClosure closure, bool reverse) {
        // Start and end are magnified like the box, so their rays from its centre keep their
        // direction.
        return ArcToBezier(box, Fine(request.start), Fine(request.end), closure, reverse);
    };
    switch (request.opcode) {
    case Opcode::Ellipse: return EllipseToBezier(box);
    case Opcode::RoundRect: return RoundRectToBezier(box, {Fine(request.corner.cx), Fine(request.corner.cy)});
    case Opcode::Chord: return arc(ArcClosure::Chord, false);
    case Opcode::Pie: return arc(ArcClosure::Pie, false);
    default: return arc(ArcClosure::Open, request.opcode == Opcode::ReverseArc);
    }
}

CentreLine AlongPoints(PointSpan pixels, bool closed) {
    CentreLine line{{}, closed};
    for (const POINT pixel : pixels) line.Add(pixel);
    return line;
}

void AddBezier(CentreLine& line, Bezier piece, const Transform& toPixels, bool smoothEnd) {
    // With both control points on the ends the piece is a straight line, and its end point is
    // enough.
    const bool straight = piece[0] == piece[1] && piece[2] == piece[3];
    // Steps 1 to 31 give the inner points. Step 0 is left out because the caller has added the
    // piece's start, and the end follows below with its own smoothness.
    for (int step = 1; !straight && step < kBezierSteps; ++step) {
        const double t = double(step) / kBezierSteps, u = 1 - t;
        line.Add(toPixels(Vector(piece[0]) * (u * u * u) + Vector(piece[1]) * (3 * t * u * u) +
                          Vector(piece[2]) * (3 * t * t * u) + Vector(piece[3]) * (t * t * t)),
                 true);
    }
    line.Add(toPixels(piece[3]), smoothEnd);
}

CentreLine AlongBeziers(PointSpan points, const Transform& toPixels, bool closed, bool allSmooth) {
    CentreLine line{{}, closed};
    line.Add(toPixels(points.front()), allSmooth);
    // Neighbouring pieces share a point, hence steps of three: 7 points make two pieces. Of 6
    // points, the two left over after the first piece give a straight line to the last one.
    for (; points.size() >= 4; points = points.subspan(3)) AddBezier(line, points.first<4>(), toPixels, allSmooth);
    if (points.size() > 1) line.Add(toPixels(points.back()));
    return line;
}

} // namespace

void CentreLine::Add(Vector at, bool smooth) {
    if (vertices.empty() || (at - vertices.back().at).Length() > kSamePlace) vertices.push_back({at, smooth});
}

CentreLine CentreLineOfFlattened(PointSpan pixels) {
    constexpr double kLongestStep = 2.5;
    CentreLine line = AlongPoints(pixels, pixels.size() > 2 && pixels.front() == pixels.back());
    std::vector<CentreLine::Vertex>& vertices = line.vertices;
    // The first and last vertices lack a neighbour on one side and stay corners.
    for (std::size_t i = 1; i + 1 < vertices.size(); ++i) {
        const Vector in = vertices[i].at - vertices[i - 1].at, out = vertices[i + 1].at - vertices[i].at;
        // One short side is enough: steps of 2 and 40 pixels meet smoothly, steps of 3 and 40 in a
        // corner.
        vertices[i].smooth = std::min(in.Length(), out.Length()) <= kLongestStep;
    }
    return line;
}

CentreLine CentreLineOf(const DCRecord& record, const PrimitiveRequest& request) {
    const bool closed = IsClosed(request.opcode);
    const FigureClass kind = ClassOf(request.opcode);
    const Transform toPixels = FigureTransform(record);
    if (kind == FigureClass::Bezier) return AlongBeziers(request.points, toPixels, closed, false);
    if (kind == FigureClass::Curve) return AlongBeziers(CurveToBezier(request.points), toPixels, closed, false);
    if (kind == FigureClass::Poly || request.opcode == Opcode::Rectangle || IsRectEmpty(request.box))
        return AlongPoints(request.outline, closed);
    // Takes the magnification out again in floating point, so quarters of a logical unit survive
    // into the pixel positions.
    const Transform shrink{{1.0 / kFineness, 0}, {0, 1.0 / kFineness}};
    // Rectangles and empty boxes have returned above, so what is left of the Box class has no
    // corners. Chords and pies do have them, so the ends of arc pieces are not marked smooth.
    return AlongBeziers(FineBeziers(request), shrink.Then(toPixels), closed, kind == FigureClass::Box);
}

} // namespace gfx
