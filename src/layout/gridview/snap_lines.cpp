// Guide lines: showing them, snapping to them and storing them.
#include "layout/gridview/snap_lines.h"

#include <array>

#include "layout/template/axis_access.h"
#include "platform/base/bytes.h"
#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/paint.h"
#include "platform/windows/window.h"

using namespace platform;

namespace luma {
namespace {

// Keeps the guide lines of one window: repaints the strips they cover, pulls points and rectangles
// onto those within range, and writes the set out as bytes. Both snapping routines go through the
// lines once, asking SnapLineDistance whether a line improves on what BestLines has gathered. The
// axes are gathered apart, so a vertical and a horizontal line can act together.
constexpr COLORREF kLineColor = RGB(0, 255, 255);
constexpr int kCrossArm = 20;

/// Whether the line fixes this coordinate of what snaps to it.
bool Holds(const SnapLine& line, Axis axis) {
    // Excluding just the opposite kind lets Point pass for both axes.
    return line.kind != (axis == Axis::X ? SnapLineKind::Horizontal : SnapLineKind::Vertical);
}

/// The ends of the line's strokes: its left and right lie on its y, its top and bottom on its x.
RECT Reach(const SnapLineSet& set, HDC dc, const SnapLine& line) {
    RECT client = GetClientRect(set.owner);
    DPtoLP(dc, client);
    if (line.kind == SnapLineKind::Horizontal) return {client.left, line.at.y - 1, client.right, line.at.y + 1};
    if (line.kind == SnapLineKind::Vertical) return {line.at.x - 1, client.top, line.at.x + 1, client.bottom};
    return Inflated(RectAt(line.at, {}), kCrossArm, kCrossArm);
}

void InvalidateSnapLine(const SnapLineSet& set, HDC dc, const SnapLine& line) {
    RECT strip = Reach(set, dc, line);
    LPtoDP(dc, strip);
    // At a small scale the two logical units of a strip can shrink to no pixel, so one pixel is
    // added on each side.
    InvalidateRect(set.owner, Inflated(strip, 1, 1), true);
}

void DrawSnapLine(const SnapLineSet& set, HDC dc, const SnapLine& line) {
    const RECT reach = Reach(set, dc, line);
    if (Holds(line, Axis::Y)) Polyline(dc, std::array{POINT{reach.left, line.at.y}, POINT{reach.right, line.at.y}});
    if (Holds(line, Axis::X)) Polyline(dc, std::array{POINT{line.at.x, reach.top}, POINT{line.at.x, reach.bottom}});
}

/// The coordinates of the lines found so far.
struct BestLines {
    std::optional<int> x;
    std::optional<int> y;

    // Writes just the axes that the line fixes: a horizontal line leaves x as an earlier line set
    // it.
    void Take(const SnapLine& line) {
        for (const Axis axis : kBothAxes)
            if (Holds(line, axis)) Coord(*this, axis) = Coord(line.at, axis);
    }
};

/// Empty when the line is out of range or no nearer than the best so far.
std::optional<int> SnapLineDistance(const SnapLine& line, POINT point, int range, const BestLines& best) {
    const auto distance = [&](Axis axis) { return std::abs(Coord(point, axis) - Coord(line.at, axis)); };
    // A Point line needs both axes in range: with range 5, a line at 10, 10 is refused for the
    // point 12, 20.
    for (const Axis axis : kBothAxes)
        if (Holds(line, axis) && distance(axis) > range) return std::nullopt;
    for (const Axis axis : kBothAxes) {
        // Beating the best on one axis is enough, x tried first, and the distance on that axis is
        // returned. On a tie the earlier line stays.
        const std::optional<int>& found = Coord(best, axis);
        if (Holds(line, axis) && (!found || distance(axis) < std::abs(Coord(point, axis) - *found)))
            return distance(axis);
    }
    return std::nullopt;
}

std::vector<POINT> ReferencePoints(const RECT& rect, Flags<SnapPart> parts, POINT grab) {
    using enum SnapPart;
    const std::pair<Flags<SnapPart>, POINT> candidates[] = {
        {{Top, Left}, rect.TopLeft()},
        {{Top, Right}, {rect.right, rect.top}},
        {{Bottom, Left}, {rect.left, rect.bottom}},
        {{Bottom, Right}, rect.BottomRight()},
        {Centre, {Middle(rect, Axis::X), Middle(rect, Axis::Y)}},
        {Grab, rect.TopLeft() + grab},
    };
    std::vector<POINT> points;
    for (const auto& [wanted, point] : candidates)
        if (parts.Has(wanted)) points.push_back(point);
    return points;
}

} // namespace

SnapLineSet AllocSnapLineSet(HWND owner, WORD reserved, int range) {
    return {.owner = owner, .reserved = reserved, .range = range};
}

void AddSnapLine(SnapLineSet& set, HDC dc, const SnapLine& line, bool redraw) {
    set.lines.push_back(line);
    if (redraw) InvalidateSnapLine(set, dc, line);
}

void DrawSnapLineSet(const SnapLineSet& set, HDC dc) {
    if (!set.shown) return;
    // Areas still waiting for a repaint are clipped out of the drawing.
    ExcludeUpdateRgn(dc, set.owner);
    const ScopedSelect pen(dc, CreatePen(PS_SOLID, 0, kLineColor));
    for (const SnapLine& line : set.lines)
        if (line.drawn) DrawSnapLine(set, dc, line);
}

std::optional<POINT> FindNearestSnapLines(const SnapLineSet& set, POINT point) {
    BestLines best;
    for (const SnapLine& line : set.lines)
        if (SnapLineDistance(line, point, set.range, best)) best.Take(line);
    if (!best.x && !best.y) return std::nullopt;
    // An axis without a line keeps its own value: with range 5 and just a vertical line at x = 10,
    // the point 12, 30 goes to 10, 30.
    return POINT{best.x.value_or(point.x), best.y.value_or(point.y)};
}

SnappedAxes SnapRectToLines(const SnapLineSet& set, Flags<SnapPart> parts, RECT& rect, POINT grab, POINT& position,
                            POINT proposed) {
    using enum SnapPart;
    rect = Moved(rect, proposed - position);
    const std::vector<POINT> references = ReferencePoints(rect, parts, grab);
    BestLines best;
    POINT pull;
    for (const SnapLine& line : set.lines) {
        std::optional<int> least;
        POINT nearest;
        for (const POINT reference : references) {
            const std::optional<int> distance = SnapLineDistance(line, reference, set.range, best);
            if (distance && (!least || distance < least)) least = distance, nearest = reference;
        }
        if (!least) continue;
        // Taken after the last reference point, or the line would compete with itself and a nearer
        // reference would be refused.
        best.Take(line);
        // The pull is measured from the reference that snaps: for one at x = 58 and a line at 60
        // it is 2.
        for (const Axis axis : kBothAxes)
            if (Holds(line, axis)) Coord(pull, axis) = Coord(line.at, axis) - Coord(nearest, axis);
    }

    // Left and Right count for x, Top and Bottom for y, so dragging just the top edge does not
    // pull the rectangle sideways onto a line.
    const SnappedAxes snapped{best.x && parts.Has({Centre, Left, Right, Grab}),
                              best.y && parts.Has({Centre, Top, Bottom, Grab})};
    const POINT correction{snapped.x ? pull.x : 0, snapped.y ? pull.y : 0};
    rect = Moved(rect, correction);
    // Takes the same correction as the rectangle, so the two stay in step for the next call.
    position = proposed + correction;
    return snapped;
}

Bytes SaveSnapLineSet(const SnapLineSet& set) {
    constexpr int kDrawn = 0x08;
    constexpr int kInUse = 0x10;
    constexpr std::array<BYTE, 14> kNoDrag{};
    const int count = int(set.lines.size());
    const int capacity = std::max(count, 1);
    const int noOwner = 0;

    Bytes bytes;
    ByteWriter out(bytes);
    out.U16(count)
        .U16(capacity)
        .U16(count)
        .U16(noOwner)
        .U16(set.shown)
        .U16(set.reserved)
        .I16(set.range)
        .Append(kNoDrag);
    // The kinds use the bits 1, 2 and 4, which leaves the two flags free: a drawn vertical line
    // gives 2 + 8 + 16 = 26.
    for (const SnapLine& line : set.lines)
        out.Point(line.at).U16(int(line.kind) | (line.drawn ? kDrawn : 0) | kInUse).U32(line.user);
    return bytes;
}

} // namespace luma
