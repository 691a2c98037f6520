// Draws a line object: its body and the arrowheads at its ends.
#include "render/paint/line_drawing.h"

#include "chart/model/chart_object.h"
#include "layout/connectors/band_outline.h"
#include "layout/connectors/line_geometry.h"
#include "platform/graphics/graphics.h"
#include "render/metafile/lightness.h"
#include "render/paint/drawing_dc.h"
#include "render/paint/line_ends.h"
#include "shell/util/geometry.h"

#include <algorithm>

using namespace platform;

namespace luma {
namespace {

// Draws a line either as a filled band or as a polyline whose outer segments carry the end shapes.
// DrawLineBody fetches the points, prepares the context, picks one of the two ways and restores
// the context. The polyline way drops the points that an end shape would cover and hands the outer
// segments to DrawLineWithEnds, which shortens the body and then adds the shapes. An end that
// endsShown leaves out counts as plain, so it neither shortens the body nor draws.
LineEnd ShownFirstEnd(const Line& line) {
    return line.endsShown.Has(LineEndFlag::AtFirstPoint) ? line.firstEnd : LineEnd{};
}

LineEnd ShownLastEnd(const Line& line) {
    return line.endsShown.Has(LineEndFlag::AtLastPoint) ? line.lastEnd : LineEnd{};
}

/// Where the body of a segment stops: behind its end shape, or so that a wide pen does not reach into a shape.
POINT ShortenedEnd(POINT tip, POINT other, int length, LineEnd end, const ChartObject* attached, int penWidth) {
    const POINT way = other - tip;
    if (end.shape != LineEnd::kPlain) {
        // The setback becomes a percentage of the segment, capped at length - 1 so that the body
        // never shrinks to nothing. A setback of 20 on a way of (30, 40), length 50, gives 40
        // percent and moves the tip by (12, 16).
        const int percent = length == 0 ? 0 : 100 * std::min(LineEndSetback(end), length - 1) / length;
        return tip + POINT{percent * way.x / 100, percent * way.y / 100};
    }
    if (!attached || !attached->IsShape()) return tip;
    // A quarter of the pen's width on each axis along which the segment runs, toward its other
    // end: a pen of 8 on a horizontal segment gives 2 and 0.
    const auto pullBack = [&](int delta) { return ((delta > 0) - (delta < 0)) * (penWidth / 4); };
    return tip + POINT{pullBack(way.x), pullBack(way.y)};
}

// Distances are taken straight from the tip, points[0]. With a setback of 20, points 5 and 12 away
// go and one 30 away stays, so the end shape follows a segment long enough to carry it.
void DropPointsUnderEnd(std::vector<POINT>& points, LineEnd end) {
    const int setback = LineEndSetback(end);
    while (points.size() > 2 && PointDistance(points[0], points[1]) < setback) points.erase(points.begin() + 1);
}

void AlignWith(POINT& point, POINT other, bool vertically) {
    (vertically ? point.x : point.y) = vertically ? other.x : other.y;
}

void DrawPolylineWithEnds(HDC dc, const ChartObject& object, std::vector<POINT> points) {
    const Line& line = object.line;
    // An elbow curve leaves and arrives along an axis, and so do its arrowheads.
    const bool elbow = Route::IsCurved(line.routeKind) && !Route::IsBow(line.routeKind) && points.size() > 2;
    if (ShownFirstEnd(line).shape != LineEnd::kPlain) {
        if (elbow) AlignWith(points[0], points[1], line.routeKind & Route::StartsVertically);
        DropPointsUnderEnd(points, line.firstEnd);
    }
    if (ShownLastEnd(line).shape != LineEnd::kPlain) {
        // Reversed, the last point becomes the tip at index 0 that DropPointsUnderEnd expects. The
        // second reversal restores the order.
        std::ranges::reverse(points);
        if (elbow) AlignWith(points[1], points[0], line.routeKind & Route::EndsVertically);
        DropPointsUnderEnd(points, line.lastEnd);
        std::ranges::reverse(points);
    }
    // Dropping points can leave a single segment, which then carries both ends.
    if (points.size() == 2) return DrawLineWithEnds(dc, points[0], points[1], object, SegmentEnds::Both);

    if (points.size() > 3) Polyline(dc, std::span(points).subspan(1, points.size() - 2));
    DrawLineWithEnds(dc, points[0], points[1], object, SegmentEnds::Start);
    DrawLineWithEnds(dc, points[points.size() - 2], points.back(), object, SegmentEnds::End);
}

HBRUSH MakeBandShadowBrush(const Line& line) {
    // Coloured shading outside colour mode falls through to the black brush.
    if (line.bEffect.shade == EffectShade::Colored && gDrawColorMode == ColorMode::Color)
        return CreateSolidBrush(ComputeEffectShades(line.stroke.color).dark);
    return GetStockObject(line.bEffect.shade == EffectShade::Grey ? GRAY_BRUSH : BLACK_BRUSH);
}

void DrawBand(HDC dc, const ChartObject& line, std::span<const POINT> points, bool shadowPass) {
    const BandOutline outline = BuildBandLineOutline(line, points, {.joinChains = true, .shadowPass = shadowPass});
    // Declared before the selection below, so that it is destroyed after it: GDI does not delete a
    // brush that is still selected.
    const OwnedBrush shadow(shadowPass ? MakeBandShadowBrush(line.line) : HBRUSH{});
    const ScopedUse brush(dc, shadowPass ? shadow.Get() : MakeObjectFillBrush(dc, line));
    if (std::ranges::none_of(outline.edges, [](Flags<BandEdge> edge) { return edge.Has(BandEdge::Hidden); })) {
        Polygon(dc, outline.points);
        return;
    }
    {
        // A hidden edge must not be stroked, so the fill goes down without a pen and the visible
        // edges follow one by one. Edge i runs from point i to the next, and the last one back to
        // point 0.
        const ScopedUse noPen(dc, GetStockObject(NULL_PEN));
        Polygon(dc, outline.points);
    }
    for (size_t i = 0; i < outline.points.size(); ++i) {
        if (outline.edges[i].Has(BandEdge::Hidden)) continue;
        Polyline(dc, std::array{outline.points[i], outline.points[(i + 1) % outline.points.size()]});
    }
}

} // namespace

void DrawLineWithEnds(HDC dc, POINT from, POINT to, const ChartObject& object, SegmentEnds ends) {
    const Line& line = object.line;
    // Both is a value of its own, not Start and End combined, so these compare instead of testing
    // bits.
    const bool hasStart = ends != SegmentEnds::End, hasEnd = ends != SegmentEnds::Start;
    const int length = PointDistance(from, to);
    POINT bodyFrom = from, bodyTo = to;
    if (hasStart)
        bodyFrom =
            ShortenedEnd(from, to, length, ShownFirstEnd(line), ObjectById(object, object.idStart), line.stroke.width);
    if (hasEnd)
        bodyTo =
            ShortenedEnd(to, bodyFrom, length, ShownLastEnd(line), ObjectById(object, object.idEnd), line.stroke.width);
    Polyline(dc, std::array{bodyFrom, bodyTo});

    // The shapes get the untrimmed points, which keeps their tips on the segment's true ends.
    if (hasStart) DrawLineEnd(dc, ShownFirstEnd(line), line.stroke, from, to, true);
    if (hasEnd) DrawLineEnd(dc, ShownLastEnd(line), line.stroke, from, to, false);
}

void DrawLineBody(HDC dc, const ChartObject& line, RenderFlags flags) {
    // Leaves before PrepareLineDC, so there is nothing to restore.
    if (line.line.stroke.style == LineStyle::None) return;
    std::vector<POINT> points = GetLinePoints(line, CurveDetail::Fine);
    PrepareLineDC(dc, line);
    if (line.IsBandLine())
        DrawBand(dc, line, points, flags.Has(RenderFlag::ShadowPass));
    else
        DrawPolylineWithEnds(dc, line, std::move(points));
    RestoreDrawingDC(dc);
}

} // namespace luma
