// Leaving a figure to others: to a printer that takes rotations and Beziers as escapes, or to the platform's own calls.
#include "gfxlib/kernel/draw/escapes.h"
#include "gfxlib/kernel/draw/path.h"
#include "gfxlib/kernel/draw/primitive.h"
#include "gfxlib/kernel/draw/transform.h"
#include "platform/base/bytes.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/printer.h"

using namespace platform;

namespace gfx {
namespace {

/// A pixel so far out on the ray that it makes no difference which of its middle pixels a box takes for the centre.
POINT FarAlong(const DCRecord& record, const RECT& box, POINT onRay) {
    constexpr double kFar = 2000;
    const Transform mapping = MappingTransform(record);
    // A point on the centre itself has no direction, so the ray along positive x stands in for it.
    const Vector ray = mapping.Distance(onRay == CentreOf(box) ? POINT{1, 0} : onRay - CentreOf(box));
    // A ray of 5 pixels is stretched to 2000, while one of 3000 keeps its length.
    return (mapping(CentreOf(box)) + ray.Unit() * std::max(ray.Length(), kFar)).Rounded();
}

/// An arc or box figure in pixels, before rotation.
struct BoxFigure {
    // The direction flips once for ReverseArc and once for a mirroring mapping, so a ReverseArc
    // under a mirroring mapping is not clockwise. Signs are dropped from the corner, whose
    // converted size turns negative when an axis is flipped.
    BoxFigure(const DCRecord& record, const PrimitiveRequest& request)
        : start(FarAlong(record, request.box, request.start)), end(FarAlong(record, request.box, request.end)),
          clockwise((request.opcode == Opcode::ReverseArc) != MappingTransform(record).Mirrors()) {
        const RECT corners = ToDevice(record, request.box);
        const SIZE rounding = ToDevice(record, RectAt(request.box.TopLeft(), request.corner)).Size();
        box = RectBetween(corners.TopLeft(), corners.BottomRight());
        corner = {std::abs(rounding.cx), std::abs(rounding.cy)};
    }

    bool Draw(HDC dc, Opcode opcode) const {
        // A box without width or height is drawn as the line between its corners, whatever the
        // opcode.
        if (IsRectEmpty(box)) return Polyline(dc, Points{box.TopLeft(), box.BottomRight()});
        // The platform leaves out the far edges, so a box from 0 to 10 is passed on as 0 to 11.
        const RECT outer{box.left, box.top, box.right + 1, box.bottom + 1};
        switch (opcode) {
        case Opcode::Rectangle: return Rectangle(dc, outer);
        case Opcode::RoundRect: return RoundRect(dc, outer, corner);
        case Opcode::Ellipse: return Ellipse(dc, outer);
        case Opcode::Chord: return Chord(dc, outer, start, end);
        case Opcode::Pie: return Pie(dc, outer, start, end);
        default: return Arc(dc, outer, start, end);
        }
    }

    RECT box;
    SIZE corner;
    POINT start;
    POINT end;
    bool clockwise;
};

/// Sets one of the device's modes for a scope.
class ScopedEscapeMode {
public:
    // The escape returns the mode that it replaces, and the destructor sends that one back.
    ScopedEscapeMode(HDC dc, int escape, int mode)
        : m_dc(dc), m_escape(escape), m_previous(SendEscape(dc, escape, {mode})) {}
    ScopedEscapeMode(const ScopedEscapeMode&) = delete;
    ScopedEscapeMode& operator=(const ScopedEscapeMode&) = delete;
    ~ScopedEscapeMode() { SendEscape(m_dc, m_escape, {m_previous}); }

private:
    HDC m_dc;
    int m_escape;
    int m_previous;
};

void SendRotation(const DCRecord& record) {
    constexpr double kFixedOne = 0x10000;
    // The points sent later are already in pixels, so the matrix goes from pixels to pixels: it
    // undoes the mapping, then applies the whole figure transform, rotation included.
    const Transform turn = MappingTransform(record).Inverse().Then(FigureTransform(record));
    Bytes matrix;
    for (const double value : {turn.x.x, turn.x.y, turn.y.x, turn.y.y, turn.origin.x, turn.origin.y})
        ByteWriter(matrix).I32(Clamp32(std::llround(value * kFixedOne)));
    // Saved before it is changed; DrawByDevice sends the matching RESTORE_CTM after the figure.
    // The matrix goes through Escape itself because SendEscape writes 16-bit words only.
    SendEscape(record.dc, SAVE_CTM);
    Escape(record.dc, TRANSFORM_CTM, matrix);
}

bool SendBoxFigure(const DCRecord& record, const PrimitiveRequest& request) {
    BoxFigure figure(record, request);
    const ScopedPrimitivePen pen(record, request.pen);
    // Declared outside the branch so that the direction still holds while the figure is drawn.
    std::optional<ScopedEscapeMode> direction;
    if (ClassOf(request.opcode) == FigureClass::Arc && QueryEscapeSupport(record.dc, SET_ARC_DIRECTION))
        direction.emplace(record.dc, SET_ARC_DIRECTION, figure.clockwise);
    else if (figure.clockwise)
        std::swap(figure.start, figure.end);
    return figure.Draw(record.dc, request.opcode);
}

bool SendPointList(const DCRecord& record, const PrimitiveRequest& request) {
    constexpr std::size_t kFewestPoints = 3;
    const FigureClass kind = ClassOf(request.opcode);
    Points points = kind == FigureClass::Curve ? CurveToBezier(request.points) : request.points;
    ToDevice(record, points);
    // Short lists are filled up with their last point: a line A, B is sent as A, B, B.
    points.resize(std::max(points.size(), kFewestPoints), POINT(points.back()));
    const ScopedPrimitivePen pen(record, request.pen);
    std::optional<ScopedEscapeMode> beziers;
    // The mode covers the one call below and is put back on return; plain polygons and polylines
    // leave it alone.
    if (kind != FigureClass::Poly) beziers.emplace(record.dc, SET_POLY_MODE, PM_BEZIER);
    return IsClosed(request.opcode) ? Polygon(record.dc, points) : Polyline(record.dc, points);
}

bool DeviceHasFigure(const DeviceCaps& caps, Opcode opcode) {
    switch (opcode) {
    case Opcode::Rectangle: return true;
    case Opcode::RoundRect: return caps.curveCaps & CC_ROUNDRECT;
    case Opcode::Ellipse: return caps.curveCaps & CC_ELLIPSES;
    case Opcode::Pie: return caps.curveCaps & CC_PIE;
    // Arcs are judged by the chord capability too.
    default: return caps.curveCaps & CC_CHORD;
    }
}

} // namespace

bool DeviceCanStroke(const DCRecord& record, const DevicePen& pen) {
    if (record.Has(ImageMode::SoftwareClip)) return false;
    // A wide pen needs a device that does line caps, and must be as wide as it is high in pixels.
    if (pen.IsWide() && (!record.Has(ImageMode::LineCaps) || pen.size.cx != pen.size.cy)) return false;
    RECT clip;
    // An empty or complex clip region is refused, as is a failed query, since SendClipBox can
    // describe one rectangle only.
    return GetClipBox(record.dc, clip) == SIMPLEREGION;
}

void SendClipBox(const DCRecord& record) {
    if (!record.Has(ImageMode::Render)) return;
    // The escape takes pixels, so the clip box is read under a pixel mapping.
    const ScopedDeviceMapping pixels(record);
    const RECT box = GetClipBox(record.dc);
    SendEscape(record.dc, SET_CLIP_BOX, {box.left, box.top, box.right, box.bottom});
}

void ResetClipBox(const DCRecord& record) {
    SendEscape(record.dc, SET_CLIP_BOX);
}

bool DeviceRouteAllowed(const DCRecord& record, const PrimitiveRequest& request) {
    const FigureClass kind = ClassOf(request.opcode);
    // Beziers may pass without DevicePaths, but like curves they need PolyMode on the next line.
    if (!record.Has(ImageMode::DevicePaths) && kind != FigureClass::Bezier) return false;
    if ((kind == FigureClass::Bezier || kind == FigureClass::Curve) && !record.Has(ImageMode::PolyMode)) return false;
    if (kind == FigureClass::Arc && IsRectEmpty(request.box)) return false;
    if (record.rotation.angle != 0 && !record.Has(ImageMode::Transform)) return false;
    // While a path is open, the figure may go to the device only if the path is the device's own.
    return (!record.path || IsDevicePath(record)) && !record.HasGradient() && DeviceCanStroke(record, request.pen);
}

bool DrawByDevice(const DCRecord& record, const PrimitiveRequest& request) {
    const bool rotated = record.rotation.angle != 0;
    // The clip box goes out before the rotation, and both are undone in reverse order after the
    // figure, drawn or not. Inside a path neither clip escape is sent.
    if (!record.path) SendClipBox(record);
    if (rotated) SendRotation(record);
    const bool drawn = TakesPoints(request.opcode) ? SendPointList(record, request) : SendBoxFigure(record, request);
    if (rotated) SendEscape(record.dc, RESTORE_CTM);
    if (!record.path) ResetClipBox(record);
    return drawn;
}

bool PlainRouteAllowed(const DCRecord& record, const PrimitiveRequest& request) {
    if (TakesPoints(request.opcode) || record.rotation.angle != 0 || record.HasGradient()) return false;
    if (!record.Has(ImageMode::PlainFigures) || record.Has({ImageMode::SoftwareClip, ImageMode::DeviceUnits}))
        return false;
    if (ClassOf(request.opcode) == FigureClass::Arc) {
        const BoxFigure figure(record, request);
        // Ends that fall on the same pixel would make the platform draw the whole ellipse instead
        // of a tiny arc.
        if (IsRectEmpty(figure.box) || figure.start == figure.end) return false;
    }
    const bool trusted = record.caps.technology == DT_RASDISPLAY && !record.Has(ImageMode::CheckDevice);
    // A raster display without CheckDevice is taken to draw all of these figures but pies; any
    // other device must report the figure in its curve capabilities.
    if (trusted ? request.opcode == Opcode::Pie : !DeviceHasFigure(record.caps, request.opcode)) return false;
    return !request.pen.IsWide() || PlatformDrawsWidePen(record, request.pen, request.opcode);
}

bool DrawByPlatform(const DCRecord& record, const PrimitiveRequest& request) {
    BoxFigure figure(record, request);
    // No direction escape is tried on this route, so clockwise figures always have their ends
    // swapped.
    if (figure.clockwise) std::swap(figure.start, figure.end);
    const ScopedPrimitivePen pen(record, request.pen);
    return figure.Draw(record.dc, request.opcode);
}

} // namespace gfx
