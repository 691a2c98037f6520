// Lines, figures and single pixels.
#include "platform/graphics/drawing.h"

#include "platform/graphics/bitmap.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/guards.h"
#include "platform/graphics/scan.h"
#include "platform/graphics/surface.h"

namespace platform {
namespace {

using Kind = Figure::Kind;

// Draws lines, figures, fills and single pixels on a device context. Calls that draw a figure
// share one path: find the context, give the logical coordinates to its recorder if there is one,
// map them to device pixels and pass a Figure to the context. Rectangle fills go through PatBlt
// with a brush selected for the moment. Code that uses the canvas directly checks for it first, as
// a context may have none. MoveTo and LineTo share the current position, which is kept in logical
// coordinates.
std::vector<POINT> OnDevice(const DeviceContext& dc, std::span<const POINT> points) {
    std::vector<POINT> mapped(points.size());
    std::ranges::transform(points, mapped.begin(), [&dc](POINT point) { return dc.state.mapping.ToDevice(point); });
    return mapped;
}

/// Whether the point lies within a curve that has been flattened: between two short segments that hardly turn.
bool IsWithinCurve(QPointF before, QPointF point, QPointF after) {
    // Comparing cross and dot product limits the tangent of the turn to 0.6, about 31 degrees. A
    // segment (10, 0) followed by (10, 5) gives 50 <= 60 and counts as a curve; followed by (10,
    // 7) it gives 70 and is a corner.
    constexpr double kShort = 32, kGentleTurn = 0.6;
    const QPointF in = point - before, out = after - point;
    const double turn = std::abs(in.x() * out.y() - in.y() * out.x());
    return std::max(in.manhattanLength(), out.manhattanLength()) < kShort &&
           turn <= kGentleTurn * QPointF::dotProduct(in, out);
}

/// Corners sit on whole pixels to stay sharp, but a curve through whole pixels would wobble.
std::vector<QPointF> CurveFractions(const Mapping& mapping, std::span<const POINT> points,
                                    std::span<const POINT> pixels) {
    // The mapped position before rounding and without the viewport origin, which is taken off the
    // pixel below too.
    const auto exact = [&](std::size_t i) {
        const POINT at = points[i] - mapping.windowOrg;
        return QPointF(double(at.x) * mapping.viewportExt.cx / mapping.windowExt.cx,
                       double(at.y) * mapping.viewportExt.cy / mapping.windowExt.cy);
    };
    // In 16ths of a pixel, so that the result is the same wherever the view is scrolled to.
    const auto coarse = [](double fraction) { return std::clamp(std::round(fraction * 16 + 1e-6) / 16, -0.5, 0.5); };
    std::vector<QPointF> fractions(points.size());
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        if (!IsWithinCurve(exact(i - 1), exact(i), exact(i + 1))) continue;
        const POINT pixel = pixels[i] - mapping.viewportOrg;
        // An exact 10.3 on pixel 10 gives 0.3 * 16 = 4.8, rounded to 5 / 16 = 0.3125.
        fractions[i] = {coarse(exact(i).x() - pixel.x), coarse(exact(i).y() - pixel.y)};
    }
    return fractions;
}

bool DrawChain(HDC handle, Kind kind, WORD function, std::span<const POINT> points) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || points.size() < 2) return false;
    if (dc->recorder) dc->recorder->AddPoints(function, points);
    Figure figure{kind};
    figure.contours.push_back(OnDevice(*dc, points));
    constexpr std::size_t kMostCorners = 4;
    // Four points or fewer keep whole pixels, however gently they turn.
    if (dc->state.smooth && points.size() > kMostCorners)
        figure.fractions = CurveFractions(dc->state.mapping, points, figure.contours.front());
    dc->Draw(std::move(figure));
    return true;
}

/// `figure` comes in logical coordinates.
bool DrawBoxed(DeviceContext& dc, Figure figure) {
    const Mapping& mapping = dc.state.mapping;
    figure.box = mapping.ToDevice(figure.box);
    // Nothing to draw still counts as success.
    if (IsRectEmpty(figure.box)) return true;
    // Mapped extents can turn negative on a flipped axis, hence the absolute values. A corner is
    // also held to the box: 50 by 50 in a box of 30 by 20 becomes 30 by 20.
    const SIZE corner = mapping.ToDevice(figure.corner);
    figure.corner = {std::min(std::abs(corner.cx), figure.box.Width()),
                     std::min(std::abs(corner.cy), figure.box.Height())};
    figure.start = mapping.ToDevice(figure.start);
    figure.end = mapping.ToDevice(figure.end);
    dc.Draw(std::move(figure));
    return true;
}

// Metafile records hold their parameters last first, so the box goes in as bottom, right, top,
// left.
bool DrawBox(HDC handle, Kind kind, WORD function, const RECT& box) {
    DeviceContext* dc = FindDC(handle);
    if (!dc) return false;
    dc->Record(function, {box.bottom, box.right, box.top, box.left});
    return DrawBoxed(*dc, {kind, {}, box});
}

bool DrawArc(HDC handle, Kind kind, WORD function, const RECT& box, POINT start, POINT end) {
    DeviceContext* dc = FindDC(handle);
    if (!dc) return false;
    dc->Record(function, {end.y, end.x, start.y, start.x, box.bottom, box.right, box.top, box.left});
    return DrawBoxed(*dc, {kind, {}, box, {}, start, end});
}

bool PatBlt(HDC dc, const RECT& rect, DWORD rop) {
    // The qualified name reaches the function with separate coordinates instead of this overload.
    return platform::PatBlt(dc, rect.left, rect.top, rect.Width(), rect.Height(), rop);
}

/// The border of a rectangle, one unit thick, with no corner twice.
std::vector<RECT> FrameOf(const RECT& rect) {
    if (IsRectEmpty(rect)) return {};
    // So thin a rectangle has no inside and is all border; separate sides could overlap. That
    // matters to DrawFocusRect, which inverts: a pixel hit twice would turn back.
    if (rect.Width() <= 2 || rect.Height() <= 2) return {rect};
    return {{rect.left, rect.top, rect.right, rect.top + 1},
            {rect.left, rect.top + 1, rect.left + 1, rect.bottom - 1},
            {rect.right - 1, rect.top + 1, rect.right, rect.bottom - 1},
            {rect.left, rect.bottom - 1, rect.right, rect.bottom}};
}

/// The runs of pixels that can be reached from `seed` without crossing the colour `border`.
Blocks FloodedRuns(const DeviceContext& dc, POINT seed, QRgb border) {
    const RECT limit = FromQRect(dc.Visible().boundingRect());
    std::vector<bool> flooded(std::size_t(limit.Width()) * limit.Height());
    // Returns the proxy for the bit, so the result can be assigned to as well as tested.
    const auto mark = [&](int x, int y) {
        return flooded[std::size_t(y - limit.top) * limit.Width() + x - limit.left];
    };
    // The bounds test must come first, as `mark` does not check its index. A pixel that the canvas
    // does not give counts as border, which keeps the flood inside the clip.
    const auto isOpen = [&](int x, int y) {
        return PtInRect(limit, {x, y}) && !mark(x, y) &&
               dc.canvas->Pixel({x, y}, dc.state.clip).value_or(border) != border;
    };
    Blocks runs;
    // A list of seeds instead of recursion, so a large area cannot exhaust the call stack. Seeds
    // may repeat; those already flooded are dropped when taken out, so the runs do not overlap.
    for (std::vector<POINT> seeds{seed}; !seeds.empty();) {
        const POINT at = seeds.back();
        seeds.pop_back();
        if (!isOpen(at.x, at.y)) continue;
        RECT run = RectAt(at, {1, 1});
        while (isOpen(run.left - 1, at.y)) --run.left;
        while (isOpen(run.right, at.y)) ++run.right;
        for (int x = run.left; x < run.right; ++x) {
            mark(x, at.y) = true;
            seeds.insert(seeds.end(), {{x, at.y - 1}, {x, at.y + 1}});
        }
        runs.push_back(run);
    }
    return runs;
}

} // namespace

POINT MoveTo(HDC dc, int x, int y) {
    return MoveTo(dc, {x, y});
}

POINT MoveTo(HDC handle, POINT point) {
    DeviceContext* dc = FindDC(handle);
    if (!dc) return {};
    dc->Record(META_MOVETO, {point.y, point.x});
    return std::exchange(dc->state.position, point);
}

POINT GetCurrentPosition(HDC handle) {
    const DeviceContext* dc = FindDC(handle);
    return dc ? dc->state.position : POINT{};
}

bool LineTo(HDC dc, int x, int y) {
    return LineTo(dc, {x, y});
}

bool LineTo(HDC handle, POINT point) {
    DeviceContext* dc = FindDC(handle);
    if (!dc) return false;
    dc->Record(META_LINETO, {point.y, point.x});
    // Takes the old position and stores the new one in the same step, so the next LineTo carries
    // on from `point`.
    const std::array ends{std::exchange(dc->state.position, point), point};
    dc->Draw({Kind::Polyline, {OnDevice(*dc, ends)}});
    return true;
}

bool Polyline(HDC dc, std::span<const POINT> points) {
    return DrawChain(dc, Kind::Polyline, META_POLYLINE, points);
}

bool Polygon(HDC dc, std::span<const POINT> points) {
    return DrawChain(dc, Kind::Polygon, META_POLYGON, points);
}

bool PolyPolygon(HDC handle, std::span<const POINT> points, std::span<const int> counts) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || counts.empty()) return false;
    Figure figure{Kind::Polygon};
    std::size_t used = 0;
    for (const int count : counts) {
        // The subtraction cannot wrap, as `used` never exceeds the size: of 7 points, counts 3 and
        // 5 fail at 5 > 4. Recording waits until all counts have passed, so a refused call leaves
        // no record.
        if (count < 0 || std::size_t(count) > points.size() - used) return false;
        figure.contours.push_back(OnDevice(*dc, points.subspan(used, count)));
        used += count;
    }
    if (dc->recorder) dc->recorder->AddPolyPolygon(points.first(used), counts);
    dc->Draw(std::move(figure));
    return true;
}

bool Rectangle(HDC dc, int left, int top, int right, int bottom) {
    return Rectangle(dc, {left, top, right, bottom});
}

bool Rectangle(HDC dc, const RECT& box) {
    return DrawBox(dc, Kind::Rectangle, META_RECTANGLE, box);
}

bool RoundRect(HDC handle, const RECT& box, SIZE corner) {
    DeviceContext* dc = FindDC(handle);
    if (!dc) return false;
    dc->Record(META_ROUNDRECT, {corner.cy, corner.cx, box.bottom, box.right, box.top, box.left});
    return DrawBoxed(*dc, {Kind::RoundRect, {}, box, corner});
}

bool Ellipse(HDC dc, int left, int top, int right, int bottom) {
    return Ellipse(dc, {left, top, right, bottom});
}

bool Ellipse(HDC dc, const RECT& box) {
    return DrawBox(dc, Kind::Ellipse, META_ELLIPSE, box);
}

bool Arc(HDC dc, const RECT& box, POINT start, POINT end) {
    return DrawArc(dc, Kind::Arc, META_ARC, box, start, end);
}

bool Chord(HDC dc, const RECT& box, POINT start, POINT end) {
    return DrawArc(dc, Kind::Chord, META_CHORD, box, start, end);
}

bool Pie(HDC dc, const RECT& box, POINT start, POINT end) {
    return DrawArc(dc, Kind::Pie, META_PIE, box, start, end);
}

bool FillRect(HDC handle, const RECT& rect, HBRUSH brush) {
    DeviceContext* dc = FindDC(handle);
    // A brush without an object is refused before anything is selected or drawn.
    if (!dc || !FindObject(brush)) return false;
    // Put back by hand, since the brush that was selected may have lost its handle.
    const Selection<HBRUSH> previous = dc->state.brush;
    SelectObject(handle, brush);
    const bool filled = PatBlt(handle, rect, PATCOPY);
    // The state is put back by plain assignment, which the recorder does not see, so it is told of
    // the old brush here.
    if (dc->recorder) dc->recorder->Select(previous.data);
    dc->state.brush = previous;
    return filled;
}

bool FillSolidRect(HDC dc, const RECT& rect, COLORREF color) {
    // The temporary brush lives until FillRect has returned, and by then the old one is back in
    // place.
    return FillRect(dc, rect, OwnedBrush(CreateSolidBrush(color)));
}

bool FrameRect(HDC dc, const RECT& rect, HBRUSH brush) {
    // Stops at the first side that fails; an empty rectangle has no sides and succeeds.
    return std::ranges::all_of(FrameOf(rect), [&](const RECT& side) { return FillRect(dc, side, brush); });
}

bool InvertRect(HDC dc, const RECT& rect) {
    return PatBlt(dc, rect, DSTINVERT);
}

// PATINVERT combines by exclusive or, so a second call with the same rectangle removes the first.
// The frame is taken after mapping and is therefore one pixel thick at any scale. Nothing is
// recorded.
void DrawFocusRect(HDC handle, const RECT& rect) {
    const DeviceContext* dc = FindDC(handle);
    if (!dc || !dc->canvas) return;
    Paint dots{kOpaqueWhite, NewImage(kPatternSize, kPatternSize)};
    for (int y = 0; y < kPatternSize; ++y)
        for (int x = y % 2; x < kPatternSize; x += 2) Row(dots.pattern, y)[x] = kOpaqueWhite;
    dc->canvas->Fill(FrameOf(dc->state.mapping.ToDevice(rect)), dots, RasterOp::FromCode(PATINVERT), dc->state.clip);
}

COLORREF GetPixel(HDC handle, int x, int y) {
    const DeviceContext* dc = FindDC(handle);
    if (!dc || !dc->canvas) return CLR_INVALID;
    const auto pixel = dc->canvas->Pixel(dc->state.mapping.ToDevice(POINT{x, y}), dc->state.clip);
    return pixel ? FromQRgb(*pixel) : CLR_INVALID;
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
    const DeviceContext* dc = FindDC(handle);
    if (!dc) return CLR_INVALID;
    if (dc->recorder) dc->recorder->AddWithLong(META_SETPIXEL, color, {y, x});
    // One device pixel, whatever the scale of the mapping.
    const RECT pixel = RectAt(dc->state.mapping.ToDevice(POINT{x, y}), {1, 1});
    const Paint paint{dc->Resolve(color)};
    if (dc->canvas) dc->canvas->Fill({&pixel, 1}, paint, RasterOp::FromMix(dc->state.mix), dc->state.clip);
    // The result is the resolved colour, not what the mix left on the canvas.
    return dc->Visible().contains(QPoint(pixel.left, pixel.top)) ? FromQRgb(paint.color) : CLR_INVALID;
}

bool FloodFill(HDC handle, int x, int y, COLORREF border) {
    const DeviceContext* dc = FindDC(handle);
    if (!dc) return false;
    if (dc->recorder) dc->recorder->AddWithLong(META_FLOODFILL, border, {y, x});
    const POINT seed = dc->state.mapping.ToDevice(POINT{x, y});
    // Without a seed that can be read, the call succeeds only if it was recorded.
    if (!dc->canvas || !dc->canvas->Pixel(seed, dc->state.clip)) return dc->recorder != nullptr;
    // The runs are complete before painting starts, so the new colour cannot affect the search.
    const Blocks runs = FloodedRuns(*dc, seed, dc->Resolve(border));
    const Ink ink = dc->CurrentInk();
    if (ink.fill) dc->canvas->Fill(runs, *ink.fill, ink.op, dc->state.clip);
    return !runs.empty();
}

void LineDDA(int x1, int y1, int x2, int y2, const std::function<void(int x, int y)>& visit) {
    const POINT from{x1, y1};
    const POINT to{x2, y2};
    // The length is worked out once; steps run from 0 up to but not including it.
    for (int step = 0, length = LineLength(from, to); step < length; ++step) {
        const POINT at = LinePixel(from, to, step);
        visit(at.x, at.y);
    }
}

} // namespace platform
