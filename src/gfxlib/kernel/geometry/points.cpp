// Lists of points, and the exports for rectangles, points and regular figures.
#include "gfxlib/kernel/geometry/points.h"

#include "gfxlib/kernel/geometry/trigonometry.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/input.h"
#include "platform/windows/metrics.h"
#include "platform/windows/paint.h"
#include "qor/qorvm.h"

using namespace platform;

using namespace qor;

namespace gfx {

// Each step must be level, upright or at 45 degrees, and both must share a heading: (0,0), (3,3),
// (5,5) passes. Points on another slope, such as (0,0), (4,2), (8,4), fail although they are in
// line, and so does a run that doubles back.
bool IsCollinearRun(POINT before, POINT last, POINT next) {
    const auto heading = [](POINT step) { return POINT{(step.x > 0) - (step.x < 0), (step.y > 0) - (step.y < 0)}; };
    const auto isRegular = [](POINT step) {
        return step.x == 0 || step.y == 0 || std::abs(step.x) == std::abs(step.y);
    };
    return isRegular(last - before) && isRegular(next - last) && heading(last - before) == heading(next - last);
}

void PointListAppend(Points& list, POINT point) {
    if (!list.empty() && list.back() == point) return;
    // Dropping the last point before the push stretches the run: (0,0), (5,0) followed by (9,0)
    // becomes (0,0), (9,0).
    if (list.size() >= 2 && IsCollinearRun(list.end()[-2], list.back(), point)) list.pop_back();
    list.push_back(point);
}

void PointListAppendMany(Points& list, PointSpan points) {
    for (const POINT point : points) PointListAppend(list, point);
}

// Only neighbours are compared, so a point that returns later in the list, such as the end of a
// closed outline, stays.
void RemoveDuplicatePoints(Points& points) {
    points.erase(std::unique(points.begin(), points.end()), points.end());
}

// The void start lets the first point set all four edges, given coordinates within plus or minus
// INT16_MAX. An empty span comes back as kVoidRect, which IsVoid recognises.
RECT BoundsOf(PointSpan points) {
    RECT bounds = kVoidRect;
    for (const POINT point : points) bounds = ExtendBounds(bounds, point);
    return bounds;
}

Points WidenPoints(const QorPoint* points, int count) {
    Points wide;
    for (int i = 0; points && i < count; ++i) wide.push_back(Widen(points[i]));
    return wide;
}

// The caller provides room at `out` for as many entries as the span holds.
void NarrowPoints(PointSpan points, QorPoint* out) {
    for (const POINT point : points) *out++ = Narrow(point);
}

DWORD HandOutPoints(PointSpan points) {
    // The number must fit in the high word of the result, so a list of more than 65535 points is
    // refused like an empty one.
    if (points.empty() || points.size() > UINT16_MAX) return 0;
    const HGLOBAL block = VmAlloc(VM_MOVEABLE, points.size() * sizeof(QorPoint));
    if (!block) return 0;
    NarrowPoints(points, static_cast<QorPoint*>(VmLock(block)));
    VmUnlock(block);
    return MAKELONG(block.value, int(points.size()));
}

// A packed value of 0, which HandOutPoints gives on failure, comes apart as a zero handle and a
// count of 0.
HGLOBAL UnpackPointBlock(DWORD packed, int* count) {
    if (count) *count = HIWORD(packed);
    return HGLOBAL(LOWORD(packed));
}

} // namespace gfx

using namespace gfx;

namespace {

// Converts in place, as distances and not as positions: with both origins at 0, only the scale of
// the mapping is left to act on them.
bool ConvertVectors(HDC dc, QorPoint* vectors, int count, bool toDevice) {
    return Guarded([&] {
        Points points = WidenPoints(vectors, count);
        const POINT window = SetWindowOrg(dc, 0, 0), viewport = SetViewportOrg(dc, 0, 0);
        const bool converted = toDevice ? LPtoDP(dc, points) : DPtoLP(dc, points);
        // The old origins go back whether or not the conversion succeeded, since the device
        // context belongs to the caller.
        SetWindowOrg(dc, window.x, window.y);
        SetViewportOrg(dc, viewport.x, viewport.y);
        NarrowPoints(points, vectors);
        return converted;
    });
}

// When the sides would pass each other, both move back by half the overlap, rounded up, so they
// end in order. For 0 and 10 shrunk by 7, from = 7, to = 3 and crossing = 2, which gives 5 and 5.
// A negative amount moves the sides apart.
void ShrinkSides(std::int16_t& low, std::int16_t& high, std::int64_t amount) {
    const std::int64_t from = low + amount, to = high - amount, crossing = from > to ? (from - to + 1) / 2 : 0;
    low = Narrow(from - crossing);
    high = Narrow(to + crossing);
}

/// How a line through two points runs: a line through one point only counts as upright.
enum class Slant { Upright, Level, Sloped };

/// A line through two points, whose positions along it are truncated toward zero.
struct Line {
    Line(POINT a, POINT b)
        : from(a), step(b - a), slant(a.x == b.x   ? Slant::Upright
                                      : a.y == b.y ? Slant::Level
                                                   : Slant::Sloped) {}

    /// Where it crosses x = 0, c = y - m x, times the step across.
    std::int64_t Height() const { return std::int64_t(from.y) * step.x - std::int64_t(step.y) * from.x; }
    // One division at the end keeps the fraction until then: through (0,1) and (3,3), x = 2 gives
    // (3 + 2 * 2) / 3 = 2. The line must not be upright, or step.x is 0.
    std::int64_t YAt(std::int64_t x) const { return (Height() + step.y * x) / step.x; }
    // The line must not be level, or step.y is 0.
    std::int64_t XAt(std::int64_t y) const { return (std::int64_t(from.x) * step.y + step.x * (y - from.y)) / step.y; }
    // Cross-multiplied, so that no slope is divided out. A line through one point has a zero step
    // and passes as parallel to any other, which is why GETINTERSECTION compares the slants first.
    bool IsParallel(const Line& other) const {
        return std::int64_t(step.y) * other.step.x == std::int64_t(other.step.y) * step.x;
    }

    POINT from;
    POINT step;
    Slant slant;
};

// The buffer needs room for `corners` points, or twice as many with an inner radius. The first
// point is recomputed from a rounded angle and radius, so it can differ slightly from `corner`,
// and it is not repeated at the end.
int RegularFigure(QorPoint* points, POINT centre, POINT corner, int corners, std::optional<int> innerRadius) {
    if (!points || corners <= 1) return 0;
    const int radius = Distance(centre, corner), step = kFullTurn / corners;
    int count = 0;
    const auto append = [&](int angle, int distance) {
        const POINT point = centre + PointAtAngle(angle, distance, distance);
        // APPENDPOINT drops repeats and merges straight runs, so a small figure can return fewer
        // points than it has corners.
        count = APPENDPOINT(points, point.x, point.y, count);
    };
    for (int index = 0, angle = Direction(corner - centre); index < corners; ++index) {
        append(angle, radius);
        if (innerRadius) append(angle + step / 2, *innerRadius);
        // The first steps take up the remainder of the division, a tenth of a degree each. With 7
        // corners, step is 514 and the remainder 2, so two steps of 515 and five of 514 make
        // exactly 3600.
        angle += step + (index < kFullTurn % corners);
    }
    return count;
}

} // namespace

// Does for a caller's array what PointListAppend does for a list, and returns the new count. The
// array needs room for one entry beyond `count`, though a point that extends a run overwrites the
// last entry and leaves the count as it was.
int APPENDPOINT(QorPoint* points, int x, int y, int count) {
    if (!points || count < 0) return 0;
    // Narrowed before the comparison, so that it is matched in the form in which the last point
    // was stored.
    const QorPoint point = Narrow(POINT{x, y});
    if (count > 0 && points[count - 1] == point) return count;
    if (count >= 2 && IsCollinearRun(Widen(points[count - 2]), Widen(points[count - 1]), Widen(point))) --count;
    points[count] = point;
    return count + 1;
}

int VOIDRECT(QorRect* rect) {
    if (rect) *rect = Narrow(kVoidRect);
    return kVoidRect.right;
}

// A rectangle set by VOIDRECT leaves the other one unchanged, so a union can be gathered from that
// start. `result` may be one of the inputs, as both are read before it is written.
QorBool UNIONRECT(QorRect* result, const QorRect* a, const QorRect* b) {
    if (!result || !a || !b) return false;
    *result = Narrow(UnionBounds(Widen(*a), Widen(*b)));
    return !IsVoid(Widen(*result));
}
QOR_ALIAS(UNIONRECT_, UNIONRECT);

QorBool INTERSECTRECT(QorRect* result, const QorRect* a, const QorRect* b) {
    if (!result || !a || !b) return false;
    // Edges belong to the rectangle, hence the strict comparisons: a right edge of 10 and a left
    // edge of 10 still meet, in a strip whose left and right are both 10.
    const bool apart = b->right < a->left || a->right < b->left || b->bottom < a->top || a->bottom < b->top;
    *result = apart ? Narrow(kVoidRect)
                    : QorRect{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                              std::min(a->bottom, b->bottom)};
    return !apart;
}
QOR_ALIAS(INTERSECTRECT_, INTERSECTRECT);

void EXTENDRECT(QorRect* rect, int x, int y) {
    if (rect) *rect = Narrow(ExtendBounds(Widen(*rect), {x, y}));
}

// The two directions are independent: a flat rectangle can collapse to its middle in height while
// its width still shrinks by the full amount.
void SHRINKRECT(QorRect* rect, int amount) {
    if (!rect) return;
    ShrinkSides(rect->left, rect->right, amount);
    ShrinkSides(rect->top, rect->bottom, amount);
}

void OFFSETPOINTS(int dx, int dy, QorPoint* points, int count) {
    for (int i = 0; points && i < count; ++i)
        points[i] = {Narrow(std::int64_t(points[i].x) + dx), Narrow(std::int64_t(points[i].y) + dy)};
}

QorBool LPATODPA(QorDC dc, QorPoint* vectors, int count) {
    return ConvertVectors(dc, vectors, count, true);
}

QorBool DPATOLPA(QorDC dc, QorPoint* vectors, int count) {
    return ConvertVectors(dc, vectors, count, false);
}

// `lines` holds four points, two for each line. The lines count as endless, so the result may lie
// outside the stretches between their points. For (0,0)-(4,4) and (0,4)-(4,0), x = (16 * 4 - 0 *
// 4) / (16 + 16) = 2, and then y = 2.
QorBool GETINTERSECTION(QorPoint* result, const QorPoint* lines) {
    if (!result || !lines) return false;
    const Line first(Widen(lines[0]), Widen(lines[1])), second(Widen(lines[2]), Widen(lines[3]));
    // Lines that coincide are refused too. Past this point two upright or two level lines cannot
    // occur, which keeps the divisors below from being 0.
    if (first.slant == second.slant && first.IsParallel(second)) return false;
    std::int64_t x, y;
    if (first.slant == Slant::Sloped && second.slant == Slant::Sloped) {
        // Where c1 + m1 x = c2 + m2 x, truncated, and the first line's height there.
        x = (second.Height() * first.step.x - first.Height() * second.step.x) /
            (std::int64_t(first.step.y) * second.step.x - std::int64_t(second.step.y) * first.step.x);
        y = first.YAt(x);
    } else if (first.slant == Slant::Upright || second.slant == Slant::Upright) {
        const Line& upright = first.slant == Slant::Upright ? first : second;
        const Line& other = first.slant == Slant::Upright ? second : first;
        x = upright.from.x;
        y = other.YAt(x);
    } else {
        const Line& level = first.slant == Slant::Level ? first : second;
        const Line& sloped = first.slant == Slant::Level ? second : first;
        y = level.from.y;
        x = sloped.XAt(y);
    }
    *result = {Narrow(x), Narrow(y)};
    return true;
}

int GETNPOLYGONPOINTS(QorPoint* points, int cx, int cy, int x0, int y0, int corners) {
    return RegularFigure(points, {cx, cy}, {x0, y0}, corners, std::nullopt);
}

int GETSTARPOINTS(QorPoint* points, int cx, int cy, int x0, int y0, int corners, int innerRadius) {
    return RegularFigure(points, {cx, cy}, {x0, y0}, corners, innerRadius);
}

// A width or height of 0 asks for the system border thickness plus one, converted from pixels to
// the window's logical units. The bitmap argument has no effect.
void CREATECARET(QorWindow window, QorBitmap, int width, int height) {
    Guarded([&] {
        QorPoint border = Narrow(POINT{GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER)});
        DPATOLPA(ScopedDC(window), &border, 1);
        CreateCaret(window, width ? width : border.x + 1, height ? height : border.y + 1);
    });
}
QOR_ALIAS(CREATECARET_, CREATECARET);
