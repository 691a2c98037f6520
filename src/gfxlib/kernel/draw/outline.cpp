// Each kind of figure as one polygon in pixels.
//
// An upright figure is walked in pixels. A rotated one is walked in logical units, where its rotation is true, and
// converted afterwards.
#include "gfxlib/kernel/draw/primitive.h"
#include "gfxlib/kernel/draw/transform.h"

using namespace platform;

namespace gfx {
namespace {

// Turns a figure request into one list of device points. BuildOutline is the way in: OpenOutline
// picks a builder by the opcode's class, the builder returns points already converted to the
// device, and BuildOutline then closes the figure if its opcode asks for it. Round shapes come
// from EllipseWalker, either as arc runs or as a part that is reflected into the whole, while
// point lists go through Placed before they are flattened.
bool IsRotated(const DCRecord& record) {
    return record.rotation.angle != 0;
}

// Takes the points by value, so the request keeps its own. The rotation has to come before the
// conversion: with unequal scales, turning the pixels instead would give another shape.
Points Placed(const DCRecord& record, Points points) {
    if (IsRotated(record)) RotatePoints(points, record.rotation);
    ToDevice(record, points);
    return points;
}

// An axis that the mapping flips would swap two opposite sides, so the box is rebuilt from its
// converted corners.
RECT DeviceBox(const DCRecord& record, const RECT& box) {
    const RECT corners = ToDevice(record, box);
    return RectBetween(corners.TopLeft(), corners.BottomRight());
}

/// Adds each point's image through the point whose doubled coordinates are `sum`.
void ReflectThroughCentre(Points& list, POINT sum) {
    // Loops over a copy, because appending to the list being walked could invalidate its iterators
    // and would never reach an end.
    for (const POINT point : Points(list)) PointListAppend(list, sum - point);
}

/// Completes a figure from its upper left quarter.
void ReflectEllipse(Points& list, const RECT& box) {
    // Twice the centre, which keeps odd sizes exact: with sides at 10 and 20 the sum is 30, and x
    // = 12 reflects to 18. The quarter is mirrored downwards in reverse order so that the left
    // half is one unbroken run, and that half then gives the right one.
    const POINT sum = box.TopLeft() + box.BottomRight();
    for (const POINT point : Points(list.rbegin(), list.rend())) PointListAppend(list, {point.x, sum.y - point.y});
    ReflectThroughCentre(list, sum);
}

/// A rotated ellipse is walked in logical units, an upright one in pixels. The logical centre's pixel decides which
/// half of an odd-sized box gets the extra pixel.
EllipseWalker EllipseSetup(const DCRecord& record, const RECT& box) {
    if (IsRotated(record)) return {box, record.arcIndex, record.rotation};
    return {DeviceBox(record, box), record.arcIndex, {}, ToDevice(record, CentreOf(box))};
}

// A pie's centre goes last, so the list itself has one radius and the closing edge from
// BuildOutline becomes the other.
Points WalkArc(const EllipseWalker& walker, int start, int end, bool backwards, bool toCentre) {
    Points list;
    backwards ? walker.ArcRunBack(list, start, end) : walker.ArcRun(list, start, end);
    if (toCentre) PointListAppend(list, walker.Centre());
    return list;
}

Points ArcOutline(const DCRecord& record, const PrimitiveRequest& request) {
    const bool backwards = request.opcode == Opcode::ReverseArc, isPie = request.opcode == Opcode::Pie;
    const int start = request.AngleAt(request.start), end = request.AngleAt(request.end);
    if (IsRotated(record)) {
        Points list = WalkArc(EllipseSetup(record, request.box), start, end, backwards, isPie);
        ToDevice(record, list);
        return list;
    }
    const RECT box = DeviceBox(record, request.box);
    // A box without width or height has no ellipse to walk, so a raster display gets a straight
    // line between the two end points, each clamped to the box. With left and right both 50, top
    // 10 and bottom 40, a start at (70, 5) becomes (50, 10). std::clamp needs ordered limits,
    // which is why the box comes from DeviceBox.
    if (IsRectEmpty(box) && request.start != request.end && record.caps.technology == DT_RASDISPLAY) {
        const auto onBox = [&](POINT point) {
            point = ToDevice(record, point);
            return POINT{std::clamp(point.x, box.left, box.right), std::clamp(point.y, box.top, box.bottom)};
        };
        return {onBox(request.start), onBox(request.end)};
    }
    const Transform mapping = MappingTransform(record);
    // Carries a logical angle over to flipped axes: a flipped x turns 30 degrees into 150, a
    // flipped y turns it into -30, and both together give -150, which is half a turn away.
    const auto onDevice = [&](int angle) {
        if (mapping.x.x < 0) angle = kHalfTurn - angle;
        return ADDANGLES(mapping.y.y < 0 ? -angle : angle, 0);
    };
    // Mirroring reverses the sense of turning, so under such a mapping a plain arc is walked back
    // and a reverse arc forwards.
    return WalkArc(EllipseSetup(record, request.box), onDevice(start), onDevice(end), backwards != mapping.Mirrors(),
                   isPie);
}

Points EllipseOutline(const DCRecord& record, const RECT& logicalBox) {
    const EllipseWalker walker = EllipseSetup(record, logicalBox);
    Points list;
    walker.EllipseQuarterRun(list);
    // A turned ellipse is still symmetric about its centre but no longer about a horizontal line,
    // so the mirror step of ReflectEllipse can't be used here.
    if (IsRotated(record)) {
        ReflectThroughCentre(list, walker.Centre() + walker.Centre());
        ToDevice(record, list);
    } else {
        ReflectEllipse(list, DeviceBox(record, logicalBox));
    }
    return list;
}

Points RoundRectOutline(const DCRecord& record, const RECT& box, SIZE corner) {
    Points list;
    if (!IsRotated(record)) {
        const RECT pixels = DeviceBox(record, box);
        // The corner is converted as a box at the figure's own top left, so that it is rounded
        // from the same origin as the figure. Its quarter is then reflected in the whole box, and
        // the gaps between the quarters become the straight sides.
        const SIZE size = DeviceBox(record, RectAt(box.TopLeft(), corner)).Size();
        EllipseWalker(RectAt(pixels.TopLeft(), size), record.arcIndex).EllipseQuarterRun(list);
        ReflectEllipse(list, pixels);
        return list;
    }
    // Each corner has its own ellipse, visited top left, bottom left, bottom right, top right. The
    // angle goes up a quarter turn each time, so the last arc runs from four quarter turns to
    // five.
    const int right = box.right - corner.cx, bottom = box.bottom - corner.cy;
    int angle = kQuarterTurn;
    for (const POINT at : {box.TopLeft(), POINT{box.left, bottom}, POINT{right, bottom}, POINT{right, box.top}}) {
        EllipseWalker(RectAt(at, corner), record.arcIndex, record.rotation).ArcRun(list, angle, angle + kQuarterTurn);
        angle += kQuarterTurn;
    }
    ToDevice(record, list);
    return list;
}

Points BoxOutline(const DCRecord& record, const PrimitiveRequest& request) {
    const RECT& box = request.box;
    if (request.opcode == Opcode::Ellipse) return EllipseOutline(record, box);
    if (request.opcode == Opcode::RoundRect) return RoundRectOutline(record, box, request.corner);
    return Placed(record, {box.TopLeft(), {box.left, box.bottom}, box.BottomRight(), {box.right, box.top}});
}

Points CurveOutline(const DCRecord& record, Points points) {
    // The points decide this, not the opcode, so an open curve whose ends meet is joined smoothly
    // too. A, B, C, A becomes C, A, B, C, A, B, which gives the meeting point a neighbour on both
    // sides.
    const bool closed = points.size() > 3 && points.front() == points.back();
    if (closed) {
        // Both are copied before the insertion, which shifts the indices and may move the storage.
        const POINT before = points[points.size() - 2], after = points[1];
        points.insert(points.begin(), before);
        points.push_back(after);
    }
    Points list;
    CurveRun(list, points, closed, record.curveIndex);
    return list;
}

/// The pieces are whole cubics by now.
Points BezierOutline(const DCRecord& record, const PrimitiveRequest& request) {
    Points list;
    FlattenPolyBezier(list, Placed(record, request.points), record.curveIndex);
    return list;
}

Points PolyOutline(const DCRecord& record, const PrimitiveRequest& request) {
    Points list;
    PointListAppendMany(list, Placed(record, request.points));
    return list;
}

Points OpenOutline(const DCRecord& record, const PrimitiveRequest& request) {
    switch (ClassOf(request.opcode)) {
    case FigureClass::Arc: return ArcOutline(record, request);
    case FigureClass::Box: return BoxOutline(record, request);
    case FigureClass::Curve: return CurveOutline(record, Placed(record, request.points));
    case FigureClass::Bezier: return BezierOutline(record, request);
    case FigureClass::Poly: return PolyOutline(record, request);
    }
    return {};
}

} // namespace

Points BuildOutline(const DCRecord& record, const PrimitiveRequest& request) {
    Points outline = OpenOutline(record, request);
    // Two points stay a single line, as closing them would only retrace it. A rectangle's four
    // corners become five points.
    if (IsClosed(request.opcode) && outline.size() > 2 && outline.front() != outline.back())
        outline.push_back(outline.front());
    return outline;
}

} // namespace gfx
