// Filling and stroking an outline, and the calls that put points on the device.
#include "gfxlib/kernel/draw/output.h"

#include "gfxlib/kernel/clip/clip_path.h"
#include "gfxlib/kernel/draw/primitive.h"
#include "gfxlib/kernel/draw/wide_line.h"
#include "gfxlib/kernel/gradient/gradient_fill.h"
#include "gfxlib/kernel/scan/poly_fill.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/drawing.h"

using namespace platform;

namespace gfx {
namespace {

// Draws outlines that are already in pixels. OutputOutline decides whether one pen can fill and
// stroke in FillAndStroke, or whether the fill goes out with a null pen and DrawWideLine sweeps
// the stroke separately. The Output functions are the last step, and they turn to the clipped
// routines when the record has SoftwareClip. A failure in one step keeps the next from running.
bool LacksWindingFill(const DCRecord& record) {
    return record.caps.technology == DT_RASCAMERA && GetPolyFillMode(record.dc) == WINDING &&
           !(record.caps.polygonalCaps & PC_WINDPOLYGON);
}

// A gradient fills even when the selected brush is hollow.
bool FillsInterior(const DCRecord& record, const PrimitiveRequest& request) {
    return IsClosed(request.opcode) && (record.HasGradient() || SelectedBrush(record.dc).lbStyle != BS_HOLLOW);
}

/// `pen` is the null pen, or one that the platform can draw with.
bool FillAndStroke(DCRecord& record, const PrimitiveRequest& request, const DevicePen& pen) {
    const bool fill = FillsInterior(record, request), clipped = record.Has(ImageMode::SoftwareClip);
    if (!fill && pen.IsNull()) return true;
    const ScopedPrimitivePen selected(record, pen);
    const Points& outline = request.outline;
    // The gradient covers only the interior, so the outline follows as a call of its own.
    if (fill && record.HasGradient())
        return GradientFill(record, std::span(&outline, 1)) && (pen.IsNull() || OutputPolyline(record, outline));
    if (clipped && request.opcode == Opcode::Rectangle && record.rotation.angle == 0)
        return OutputRectangle(record, BoundsOf(outline));
    // The pen is already selected, so this one call both fills and outlines.
    if (fill) return OutputPolygon(record, outline);
    if (clipped || (IsClosed(request.opcode) && outline.size() > 2)) return OutputPolyline(record, outline);
    // The platform leaves out a line's last pixel.
    Points longer = outline;
    // A line from (0, 0) to (5, 0) is sent on to (6, 0), so that pixel 5 is drawn and pixel 6 is
    // the one left out. The outline must not be empty here.
    longer.push_back(outline.back() + POINT{1, 0});
    return OutputPolyline(record, longer);
}

} // namespace

bool OutputOutline(DCRecord& record, const PrimitiveRequest& request) {
    const DevicePen& pen = request.pen;
    const auto sweep = [&] { return DrawWideLine(record, CentreLineOf(record, request), pen); };
    // Without Render a thin pen has nothing left to do and counts as success, but a wide one still
    // goes through DrawWideLine.
    if (!record.Has(ImageMode::Render)) return !pen.IsWide() || sweep();
    // The platform will be given the flattened points, so it is asked about a polygon or polyline
    // and not about the request's own opcode.
    const Opcode drawnAs = FillsInterior(record, request) ? Opcode::Polygon : Opcode::Polyline;
    if (!pen.IsWide() || PlatformDrawsWidePen(record, pen, drawnAs)) {
        // The outline is the middle of the stroke: a pen 6 pixels wide reaches 3 beyond it on each
        // side.
        record.stats.bounds = pen.Around(record.stats.bounds);
        return FillAndStroke(record, request, pen);
    }
    const auto fill = [&] { return FillAndStroke(record, request, {}); };
    // Normally the stroke must cover the edge of the fill and comes second. When the first thing
    // drawn stays on top, the order is turned round.
    return DrawsFrontFirst(record) ? sweep() && fill() : fill() && sweep();
}

bool OutputPolygon(DCRecord& record, PointSpan points) {
    if (record.Has(ImageMode::SoftwareClip)) return ClippedPolygon(record, points);
    if (points.size() < 2) return true;
    if (!LacksWindingFill(record)) return Polygon(record.dc, points);
    // Read before the null pen is selected below, which would hide the answer. That pen's scope
    // ends before the final Polyline, so the stroke gets the caller's pen back.
    const bool stroke = SelectedPen(record.dc).lopnStyle != PS_NULL;
    const Points polygon(points.begin(), points.end());
    {
        const ScopedUse noPen(record.dc, GetStockObject(NULL_PEN));
        if (!PolySet(record, std::span(&polygon, 1))) return false;
    }
    return !stroke || Polyline(record.dc, points);
}

bool OutputPolyline(DCRecord& record, PointSpan points) {
    if (record.Has(ImageMode::SoftwareClip)) return ClippedPolyline(record, points);
    if (points.size() < 2) return true;
    return record.caps.polygonalCaps & PC_POLYGON ? Polyline(record.dc, points) : PolylineBatched(record.dc, points);
}

bool OutputRectangle(DCRecord& record, const RECT& box) {
    return record.Has(ImageMode::SoftwareClip) ? ClippedRectangle(record, box) : Rectangle(record.dc, box);
}

bool OutputPatBlt(HDC dc, DCRecord* record, POINT corner, SIZE size, DWORD rop) {
    if (!record || !record->Has(ImageMode::SoftwareClip)) return PatBlt(dc, corner.x, corner.y, size.cx, size.cy, rop);
    // The same pixels with the brush alone: a clipped rectangle includes its far edges, and would be outlined.
    if (size.cx <= 0 || size.cy <= 0) return true;
    const ScopedUse noPen(dc, GetStockObject(NULL_PEN));
    // The far edges are included, hence the 1 taken off: a corner at 10 with size 5 covers 10 to
    // 14.
    return ClippedRectangle(*record, {corner.x, corner.y, corner.x + size.cx - 1, corner.y + size.cy - 1});
}

bool PolylineBatched(HDC dc, PointSpan points) {
    constexpr std::size_t kBatch = 256;
    // Batches share a point, or the line would have a gap. Of 300 points, the first 256 go out and
    // the rest start again at the 256th, leaving 45. At least two points remain for the last call.
    for (; points.size() > kBatch; points = points.subspan(kBatch - 1))
        if (!Polyline(dc, points.first(kBatch))) return false;
    return Polyline(dc, points);
}

bool DrawsFrontFirst(const DCRecord& record) {
    return record.Has(ImageMode::SoftwareClip) && IsReverseClipping(record);
}

} // namespace gfx
