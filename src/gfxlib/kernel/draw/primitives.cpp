// The exported figures, and the choice of a route for each.
#include "qor/qorlib/primitives.h"
#include "gfxlib/kernel/draw/path.h"
#include "gfxlib/kernel/draw/primitive.h"
#include "platform/graphics/drawing.h"

using namespace platform;

using namespace qor;

namespace gfx {
namespace {

// Turns the exported drawing calls into requests and takes them through DrawPrimitive: first
// absolute coordinates and the simplest opcode, then the pen, the outline and the statistics. An
// open path takes the figure at that point. Otherwise Render picks the device, the platform or
// software, and an open figure gets its line ends last. LINETO and BEZIERTO share the context's
// current position with the MOVETO calls: they start from it and then move it on.
constexpr int kFewestCorners = 2, kMostCorners = 360;

/// Makes a last piece of three points (a quadratic) or two (a line) into a cubic.
void CompleteLastBezier(Points& points) {
    // One starting point and then three for each cubic: of 7 points none is left over, of 5 one,
    // of 6 two.
    const std::size_t extra = (points.size() - 1) % 3;
    if (extra == 0) return;
    const POINT from = points[points.size() - 1 - extra], middle = points[points.size() - extra], to = points.back();
    // A third of the way from the middle point to an end, which gives a cubic with the same shape
    // as the quadratic. (0, 0), (30, 60), (60, 0) gets the control points (20, 40) and (40, 40).
    const auto toward = [&](POINT end) { return middle + POINT{(end.x - middle.x) / 3, (end.y - middle.y) / 3}; };
    points.resize(points.size() - extra);
    // With one point left over, `middle` and `to` are the same point, so the control points fall
    // on the two ends and the piece is straight.
    points.insert(points.end(), {extra == 1 ? from : toward(from), toward(to), to});
}

// Needs the box in order already, because its width and height are the upper limits. Signs are
// dropped: without border mapping, a corner of (-30, 10) in a box 20 wide and 40 high becomes (20,
// 10).
SIZE CornerInLogicalUnits(const DCRecord& record, const PrimitiveRequest& request) {
    SIZE corner = request.corner;
    if (record.Has(ImageMode::BorderMapping) && !record.Has(ImageMode::DeviceUnits))
        corner = DeviceSizeToLogical(record.dc, ScaleToDevice(record, corner));
    return {std::min(std::abs(corner.cx), request.box.Width()), std::min(std::abs(corner.cy), request.box.Height())};
}

/// Leaves absolute coordinates, an ordered box, and the simplest opcode that draws the figure.
void Normalise(const DCRecord& record, PrimitiveRequest& request) {
    const POINT offset = RelativeOffset(record.dc);
    for (POINT& point : request.points) point += offset;
    request.box = RectBetween(request.box.TopLeft() + offset, request.box.BottomRight() + offset);
    request.start += offset;
    request.end += offset;
    // Comes before the Bezier step, which therefore has at least three points to work on.
    // DrawPrimitive also goes by the changed opcode when it decides about line ends.
    if (TakesPoints(request.opcode) && request.points.size() <= 2) request.opcode = Opcode::Polyline;
    if (ClassOf(request.opcode) == FigureClass::Bezier) CompleteLastBezier(request.points);
    if (request.opcode != Opcode::RoundRect) return;
    request.corner = CornerInLogicalUnits(record, request);
    if (request.corner.cx == 0 || request.corner.cy == 0) request.opcode = Opcode::Rectangle;
}

// Without the Render mode the figure goes to OutputOutline whatever the other routes allow. With
// it, the device is asked first, then the platform, and software takes the rest.
bool Render(DCRecord& record, const PrimitiveRequest& request) {
    if (!record.Has(ImageMode::Render)) return OutputOutline(record, request);
    const bool byDevice = DeviceRouteAllowed(record, request);
    if (!byDevice && !PlainRouteAllowed(record, request)) return OutputOutline(record, request);
    // RecordStatistics has noted the bounds by now, and these two routes add the pen's width here.
    // DrawWideLine extends the bounds itself as it sweeps.
    record.stats.bounds = request.pen.Around(record.stats.bounds);
    return byDevice ? DrawByDevice(record, request) : DrawByPlatform(record, request);
}

// Going through Narrow and back gives these integers the same range as coordinates that arrive in
// a QorPoint.
bool DrawArc(HDC dc, Opcode opcode, const RECT& box, POINT start, POINT end) {
    return DrawPrimitive(
        dc, {.opcode = opcode, .box = Widen(Narrow(box)), .start = Widen(Narrow(start)), .end = Widen(Narrow(end))});
}

bool DrawBox(HDC dc, Opcode opcode, const RECT& box, SIZE corner = {}) {
    return DrawPrimitive(dc, {.opcode = opcode, .box = Widen(Narrow(box)), .corner = WidenSize(NarrowSize(corner))});
}

bool DrawList(HDC dc, Opcode opcode, const QorPoint* points, int count) {
    // DrawPrimitive guards only its own steps, so the copying of the points needs this guard
    // around it.
    return Guarded([&] { return DrawPrimitive(dc, {.opcode = opcode, .points = WidenPoints(points, count)}); });
}

/// `points` has a first place to spare, for the current position.
bool DrawOnward(HDC dc, Opcode opcode, std::span<QorPoint> points) {
    const POINT offset = RelativeOffset(dc), target = Widen(points.back()) + offset;
    // The offset is taken off because Normalise adds it to every point. With the position at (100,
    // 50) and an offset of (10, 10), the list starts with (90, 40) and is drawn from (100, 50).
    points.front() = Narrow(GetCurrentPosition(dc) - offset);
    const bool drawn = DrawList(dc, opcode, points.data(), int(points.size()));
    // The position moves on even when the drawing failed, provided that the context is still
    // registered.
    if (LookupDCRecord(dc)) Guarded([&] { MoveTo(dc, target); });
    return drawn;
}

} // namespace

// The ray and the box must both have the relative offset or both lack it; it then cancels out in
// the subtraction. A box without width or height counts as 1 in that direction.
int PrimitiveRequest::AngleAt(POINT onRay) const {
    const POINT ray = onRay - CentreOf(box);
    return ARCTAN(ray.x, ray.y, std::max(box.Width(), 1), std::max(box.Height(), 1));
}

bool DrawPrimitive(HDC dc, PrimitiveRequest request) {
    // Holding a share keeps the record alive until the return, whatever happens to its
    // registration while callbacks such as the abort procedure run.
    const std::shared_ptr<DCRecord> record = HoldDCRecord(dc);
    if (!record || !IsValidDC(dc) || (TakesPoints(request.opcode) && request.points.empty())) return false;
    return Guarded([&] {
        // Has to come first: the outline, the statistics and the choice of a route all read the
        // coordinates and the opcode that it leaves.
        Normalise(*record, request);
        request.pen = PenDeviceSize(*record, SelectedPen(dc));
        // A figure that goes into a path is outlined and measured with a pen of no size.
        if (record->path) request.pen.size = {};
        request.outline = BuildOutline(*record, request);
        // Must precede Render, which widens the bounds noted here, and DrawLineEnds, which takes
        // the ends from the same statistics.
        RecordStatistics(*record, request);
        if (record->path) return AddToPath(*record, request);
        if (!Render(*record, request)) return false;
        if (!IsClosed(request.opcode)) DrawLineEnds(*record);
        return true;
    });
}

} // namespace gfx

using namespace gfx;

QorBool ARC(QorDC dc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
    return DrawArc(dc, Opcode::Arc, {left, top, right, bottom}, {x1, y1}, {x2, y2});
}
QOR_ALIAS(ARC_, ARC);

QorBool REVERSEARC(QorDC dc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
    return DrawArc(dc, Opcode::ReverseArc, {left, top, right, bottom}, {x1, y1}, {x2, y2});
}

QorBool CHORDARC(QorDC dc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
    return DrawArc(dc, Opcode::Chord, {left, top, right, bottom}, {x1, y1}, {x2, y2});
}

QorBool PIE(QorDC dc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
    return DrawArc(dc, Opcode::Pie, {left, top, right, bottom}, {x1, y1}, {x2, y2});
}
QOR_ALIAS(PIE_, PIE);

QorBool ELLIPSE(QorDC dc, int left, int top, int right, int bottom) {
    return DrawBox(dc, Opcode::Ellipse, {left, top, right, bottom});
}
QOR_ALIAS(ELLIPSE_, ELLIPSE);

QorBool RECTANGLE(QorDC dc, int left, int top, int right, int bottom) {
    return DrawBox(dc, Opcode::Rectangle, {left, top, right, bottom});
}
QOR_ALIAS(RECTANGLE_, RECTANGLE);

QorBool ROUNDRECT(QorDC dc, int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
    return DrawBox(dc, Opcode::RoundRect, {left, top, right, bottom}, {cornerWidth, cornerHeight});
}
QOR_ALIAS(ROUNDRECT_, ROUNDRECT);

QorBool POLYLINE(QorDC dc, const QorPoint* points, int count) {
    return DrawList(dc, Opcode::Polyline, points, count);
}
QOR_ALIAS(POLYLINE_, POLYLINE);

QorBool POLYGON(QorDC dc, const QorPoint* points, int count) {
    return DrawList(dc, Opcode::Polygon, points, count);
}
QOR_ALIAS(POLYGON_, POLYGON);

QorBool POLYBEZIER(QorDC dc, const QorPoint* points, int count) {
    return DrawList(dc, Opcode::PolyBezier, points, count);
}

QorBool CLOSEDPOLYBEZIER(QorDC dc, const QorPoint* points, int count) {
    return DrawList(dc, Opcode::ClosedPolyBezier, points, count);
}

QorBool CURVE(QorDC dc, const QorPoint* points, int count) {
    return DrawList(dc, Opcode::Curve, points, count);
}

QorBool CLOSEDCURVE(QorDC dc, const QorPoint* points, int count) {
    return DrawList(dc, Opcode::ClosedCurve, points, count);
}

QorBool NPOLYGON(QorDC dc, int cx, int cy, int x0, int y0, int corners) {
    // The upper limit also keeps the corners within the array on the stack.
    if (corners < kFewestCorners || corners > kMostCorners) return false;
    QorPoint points[kMostCorners];
    // The call among the arguments fills the array and gives the count before POLYGON runs.
    return POLYGON(dc, points, GETNPOLYGONPOINTS(points, cx, cy, x0, y0, corners));
}

QorBool STAR(QorDC dc, int cx, int cy, int x0, int y0, int corners, int innerRadius) {
    if (corners < kFewestCorners || corners > kMostCorners) return false;
    // Twice the room, as a star has an inner point as well as an outer one for each corner.
    QorPoint points[2 * kMostCorners];
    return POLYGON(dc, points, GETSTARPOINTS(points, cx, cy, x0, y0, corners, innerRadius));
}

QorBool LINE(QorDC dc, int x1, int y1, int x2, int y2) {
    const QorPoint ends[] = {Narrow(POINT{x1, y1}), Narrow(POINT{x2, y2})};
    return POLYLINE(dc, ends, std::size(ends));
}

QorBool LINETO(QorDC dc, int x, int y) {
    // The empty first place is for the current position, which DrawOnward writes there.
    QorPoint points[] = {{}, Narrow(POINT{x, y})};
    return DrawOnward(dc, Opcode::Polyline, points);
}
QOR_ALIAS(LINETO_, LINETO);

QorBool BEZIERTO(QorDC dc, int x1, int y1, int x2, int y2, int x3, int y3) {
    // Four points with the current position, so exactly one cubic and nothing for
    // CompleteLastBezier to add.
    QorPoint points[] = {{}, Narrow(POINT{x1, y1}), Narrow(POINT{x2, y2}), Narrow(POINT{x3, y3})};
    return DrawOnward(dc, Opcode::PolyBezier, points);
}

QorBool MOVETOEX(QorDC dc, int x, int y, QorPoint* previous) {
    return Guarded([&] {
        // Narrowed a second time after the offset is added, so that the sum also keeps to the
        // range of a QorPoint.
        const POINT old = MoveTo(dc, Widen(Narrow(Widen(Narrow(POINT{x, y})) + RelativeOffset(dc))));
        // The old position is handed back as an absolute one, with no relative offset taken off.
        if (previous) *previous = Narrow(old);
        return true;
    });
}
QOR_ALIAS(MOVETOEX_, MOVETOEX);

uint32_t MOVETO(QorDC dc, int x, int y) {
    // Stays zero if the move fails before it is written, and the result is then (0, 0) packed.
    QorPoint previous{};
    MOVETOEX(dc, x, y, &previous);
    return PackPoint(Widen(previous));
}
QOR_ALIAS(MOVETO_, MOVETO);
