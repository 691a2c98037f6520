// Where a figure starts and ends, which way it points there, and the decorations that go on those ends.
#include "gfxlib/kernel/draw/path.h"
#include "gfxlib/kernel/draw/primitive.h"
#include "gfxlib/kernel/draw/transform.h"
#include "gfxlib/kernel/settings.h"
#include "qor/qorlib/primitives.h"

using namespace platform;

using namespace qor;

namespace gfx {
namespace {

/// The directions of travel, in logical units and before rotation.
struct Tangents {
    Vector start;
    Vector end;
};

Tangents TangentsOfList(PointSpan points) {
    // Repeated points at the ends give no direction and are skipped: for (0,0), (0,0), (5,0),
    // (5,5) the start points along (5,0) and the end along (0,5). The list must not be empty; if
    // all its points coincide, both directions are (1,0).
    const auto first = std::ranges::find_if(points, [&](POINT point) { return point != points.front(); });
    if (first == points.end()) return {{1, 0}, {1, 0}};
    const auto last = std::find_if(points.rbegin(), points.rend(), [&](POINT point) { return point != points.back(); });
    return {*first - points.front(), points.back() - *last};
}

Tangents TangentsOf(const PrimitiveRequest& request) {
    // Converted first, because the control points of the Beziers next to the ends give the
    // direction there.
    if (request.opcode == Opcode::Curve) return TangentsOfList(CurveToBezier(request.points));
    if (TakesPoints(request.opcode)) return TangentsOfList(request.points);
    if (IsRectEmpty(request.box)) return TangentsOfList(Points{request.start, request.end});
    const auto along = [&](POINT onRay) {
        // Travel is at right angles to the ray, a quarter turn ahead for Arc and behind for
        // ReverseArc. Scaling by width and height then stretches the circle's tangent to the
        // ellipse's.
        const int ahead = request.AngleAt(onRay) + (request.opcode == Opcode::Arc ? kQuarterTurn : -kQuarterTurn);
        return Vector(double(request.box.Width()) * COSINE(ahead), double(request.box.Height()) * SINE(ahead));
    };
    return {along(request.start), along(request.end)};
}

bool IsSolid(int type) {
    constexpr int kSolid[] = {QOR_END_SWEPT_ARROW,     QOR_END_SOLID_ARROW,  QOR_END_SWEPT_ARROW_BAR,
                              QOR_END_SOLID_ARROW_BAR, QOR_END_SOLID_SQUARE, QOR_END_SOLID_CIRCLE,
                              QOR_END_SOLID_TRIANGLE};
    return std::ranges::count(kSolid, type) != 0;
}

/// The shapes point right from `at`; `w` is the room that they leave for the pen. Both return the bounds.
RECT DrawArrow(DCRecord& record, int type, POINT at, int w, SIZE size) {
    // With `at` (100,50), w 2 and size 9 by 7, the tip is at (102,50), the barbs are at (89,45)
    // and (89,55), and the notch is at (94,50).
    const int back = at.x - w, spread = w + (size.cy - 1) / 2;
    const QorPoint points[] = {Narrow(POINT{back - size.cx, at.y - spread}), Narrow(POINT{at.x + w, at.y}),
                               Narrow(POINT{back - size.cx, at.y + spread}),
                               Narrow(POINT{back - (size.cx - 1) / 2, at.y})};
    // Swept heads use the notch as a fourth point; the others stop at three.
    const bool swept = type == QOR_END_SWEPT_ARROW || type == QOR_END_SWEPT_ARROW_BAR;
    (IsSolid(type) ? POLYGON : POLYLINE)(record.dc, points, swept ? 4 : 3);
    // Copied now, because drawing the bar replaces the bounds in the record.
    const RECT head = record.stats.bounds;
    const int bar = at.x + w + w / 2;
    if (type >= QOR_END_SWEPT_ARROW_BAR) LINE(record.dc, bar, at.y - spread - w / 2, bar, at.y + spread + w / 2);
    return UnionBounds(head, record.stats.bounds);
}

RECT DrawShape(DCRecord& record, int type, POINT at, int w, SIZE size) {
    const HDC dc = record.dc;
    // For w 2 and size 7 by 7 the box reaches 5 units each way. `reach` adds half of w, so that
    // bars and slashes, which have no outline, extend as far as the outlined shapes with their
    // pen.
    const RECT box = Inflated({at.x, at.y, at.x, at.y}, w + (size.cx - 1) / 2, w + (size.cy - 1) / 2);
    const RECT reach = Inflated(box, w / 2, w / 2);
    const QorPoint triangle[] = {Narrow(POINT{at.x, box.top}), Narrow(POINT{box.left, box.bottom}),
                                 Narrow(box.BottomRight())};
    switch (type) {
    case QOR_END_BAR: LINE(dc, at.x, reach.top, at.x, reach.bottom); break;
    case QOR_END_SQUARE:
    case QOR_END_SOLID_SQUARE: RECTANGLE(dc, box.left, box.top, box.right, box.bottom); break;
    case QOR_END_CIRCLE:
    case QOR_END_SOLID_CIRCLE: ELLIPSE(dc, box.left, box.top, box.right, box.bottom); break;
    case QOR_END_TRIANGLE:
    case QOR_END_SOLID_TRIANGLE: POLYGON(dc, triangle, std::size(triangle)); break;
    case QOR_END_SLASH: LINE(dc, reach.left, reach.bottom, reach.right, reach.top); break;
    default: return DrawArrow(record, type, at, w, size);
    }
    // The drawing call just made has left its bounds here.
    return record.stats.bounds;
}

/// Holds a context in the state that decorations are drawn in.
class Decorator {
public:
    // The line's attributes are copied before the body changes them, as Decorate still needs its
    // cap and rotation. Members end in reverse order, so the mapping goes back first and the
    // attributes last.
    explicit Decorator(DCRecord& record)
        : m_record(record), m_line(record), m_restore(record, record), m_absolute(record.dc, SetRelAbs, ABSOLUTE),
          m_pen(SelectedPen(record.dc)) {
        // Decorations are drawn with the same calls as lines; with styles left on, DrawLineEnds
        // would decorate the decorations in turn.
        record.endStyles = 0;
        record.gradient.kind = GradientKind::None;
        record.wideLineCap = QOR_CAP_FLAT;
        record.wideLineJoin = gSettings.oldEndCaps ? QOR_JOIN_ROUND : QOR_JOIN_MITRE;
        record.wideLineHeight = 0;
        if (record.Has(ImageMode::BorderMapping) && !record.Has(ImageMode::DeviceUnits))
            m_border.emplace(record.dc,
                             SavedMapping{MM_ANISOTROPIC, {}, record.borderWindowExt, {}, record.borderViewportExt});
    }

    /// `pixel` and `angle` are as the statistics give them. Returns the decoration's bounds.
    RECT Decorate(int type, POINT pixel, int angle, bool atStart) {
        // Closed figures carry QOR_NO_ANGLE and so get no decorations. The upper check matters
        // because four bits of style can hold numbers past the last type.
        if (type == QOR_END_NONE || type > QOR_END_SLASH || angle == QOR_NO_ANGLE) return kVoidRect;
        const Transform toLogical = MappingTransform(m_record).Inverse();
        // RecordStatistics took the rotation off the angle, so it is added again. The sign flips
        // because y grows downwards in pixels.
        const Vector onDevice = Vector(1, 0).Turned(-Radians(m_line.rotation.angle + angle));
        const Vector travel = AspectTransform(m_record).Inverse().Then(toLogical).Distance(onDevice).Unit();
        const Vector outward = atStart ? -travel : travel;
        const int width = std::max(m_pen.lopnWidth.x, 0);
        const bool pastTheCap = !gSettings.oldEndCaps && m_line.wideLineCap != QOR_CAP_FLAT;
        // Caps that are not flat reach half a width past the end, so the anchor moves outward with
        // them: by 5 units for a pen 10 wide.
        const POINT anchor = (toLogical(pixel) + outward * (pastTheCap ? width / 2 : 0)).Rounded();

        const bool isRound = type == QOR_END_CIRCLE || type == QOR_END_SOLID_CIRCLE;
        // The shapes are drawn pointing right and turned about the anchor. Types below
        // QOR_END_TRIANGLE point away from the line at both ends, those from it on follow the
        // direction of travel, and circles need no turning.
        m_record.rotation = {isRound ? 0 : DirectionOf(type < QOR_END_TRIANGLE ? outward : travel), anchor};
        return Draw(type, anchor, width);
    }

private:
    RECT Draw(int type, POINT anchor, int width) {
        const HDC dc = m_record.dc;
        // A solid brush may be dithered where a thin pen is not, so for thin pens the fill takes
        // the nearest pure colour to match the outline.
        const COLORREF fill = width > 0 ? m_pen.lopnColor : GetNearestColor(dc, m_pen.lopnColor);
        const ScopedSelect brush(dc, IsSolid(type) ? CreateSolidBrush(fill) : GetStockObject(NULL_BRUSH));
        const ScopedSelect pen(dc, CreatePen(PS_SOLID, gSettings.oldEndCaps ? 0 : width, m_pen.lopnColor));
        return DrawShape(m_record, type, anchor, gSettings.oldEndCaps ? width / 2 : width, m_record.endSize);
    }

    DCRecord& m_record;
    DCAttributes m_line; ///< As they were for the line itself.
    ScopedValue<DCAttributes> m_restore;
    ScopedMode<int> m_absolute;
    LOGPEN m_pen;
    std::optional<ScopedMapping> m_border;
};

} // namespace

void RecordStatistics(DCRecord& record, const PrimitiveRequest& request) {
    // Relies on an outline with at least one point.
    ImageStats figure{BoundsOf(request.outline), request.outline.front(), request.outline.back(), QOR_NO_ANGLE,
                      QOR_NO_ANGLE};
    if (!IsClosed(request.opcode)) {
        const Tangents tangents = TangentsOf(request);
        const Transform onDevice = FigureTransform(record).Then(AspectTransform(record));
        // Angles are stored without the record's rotation; Decorate adds it back.
        figure.startAngle = ADDANGLES(DirectionOf(onDevice.Distance(tangents.start)), -record.rotation.angle);
        figure.endAngle = ADDANGLES(DirectionOf(onDevice.Distance(tangents.end)), -record.rotation.angle);
    }
    // Within a path the figure continues what came before: the bounds grow and the first start is
    // kept, while the end is this figure's.
    if (PathHasPoints(record)) {
        figure.bounds = UnionBounds(figure.bounds, record.stats.bounds);
        figure.start = record.stats.start;
        figure.startAngle = record.stats.startAngle;
    }
    record.stats = figure;
}

void DrawLineEnds(DCRecord& record) {
    const int styles = record.endStyles;
    if (styles == 0 || SelectedPen(record.dc).lopnStyle == PS_NULL) return;
    // Drawing the decorations overwrites the record's statistics, so the line's own are kept here
    // and put back afterwards, with only the bounds widened.
    ImageStats line = record.stats;
    {
        Decorator decorator(record);
        // The high four bits hold the start's type and the low four the end's: 0x21 puts type 2 at
        // the start and type 1 at the end.
        line.bounds = UnionBounds(line.bounds, decorator.Decorate(styles >> 4, line.start, line.startAngle, true));
        line.bounds = UnionBounds(line.bounds, decorator.Decorate(styles & 0xF, line.end, line.endAngle, false));
    }
    record.stats = line;
}

} // namespace gfx

using namespace gfx;

QorBool SETENDSTYLES(QorDC dc, unsigned styles, int width, int height) {
    DCRecord* record = LookupDCRecord(dc);
    if (!record) return false;
    // Only the low eight bits are kept, four for each end.
    record->endStyles = BYTE(styles);
    // A width or height of zero or less leaves the earlier one in place.
    if (width > 0) record->endSize.cx = Clamp16(width);
    if (height > 0) record->endSize.cy = Clamp16(height);
    return true;
}

unsigned GETENDSTYLES(QorDC dc, QorSize* size) {
    const DCRecord* record = LookupDCRecord(dc);
    // Without a record the result is 0, the same as for no decorations, and `size` is not written.
    if (!record) return 0;
    if (size) *size = NarrowSize(record->endSize);
    return record->endStyles;
}
