// Routes a connector at right angles around the two shapes that it joins. The sixteen pairs of sides become four by
// turning the whole figure so that the line starts towards the left.
#include "chart/model/chart.h"
#include "layout/connectors/routing.h"
#include "layout/connectors/shape_outline.h"
#include "layout/template/template.h"
#include "platform/base/rect.h"
#include "shell/util/geometry.h"
#include "shell/util/screen_metrics.h"

#include <cstdlib>

using namespace platform;

namespace luma {
namespace {

using enum ConnectionSide;

constexpr int kSideCount = 4;

/// Anticlockwise on the screen.
POINT Turned(POINT point, int quarterTurns) {
    for (int i = 0; i < quarterTurns; ++i) point = {point.y, -point.x};
    return point;
}

RECT Turned(const RECT& rect, int quarterTurns) {
    return RectBetween(Turned(rect.TopLeft(), quarterTurns), Turned(rect.BottomRight(), quarterTurns));
}

int Middle(int a, int b) {
    return (a + b) / 2;
}

/// Lays out the corners of a route that starts at p on the left of rectangle a and ends at q on rectangle b.
class TurnedRouter {
public:
    /// `heading` is a diagonal that tells in which quadrant, seen from p, q lies.
    TurnedRouter(const RECT& a, const RECT& b, POINT p, POINT q, POINT heading)
        : a(a), b(b), p(p), q(q), m_rightwards(heading.x > 0), m_upwards(heading.y < 0) {
        m_points.reserve(kMostPoints);
        m_points.push_back(p);
    }

    /// The start, at most four corners, and the end that the caller adds.
    static constexpr std::size_t kMostPoints = 6;

    std::vector<POINT> Route(ConnectionSide endSide, bool startIsShape, bool endIsShape) && {
        if (a == b && endSide == Left) {
            AcrossTo(LeftOfBoth());
            AlongTo(q.y);
        } else if (!startIsShape && !endIsShape && (endSide == Top || endSide == Bottom)) {
            AcrossTo(q.x);
        } else if (endSide == Bottom) {
            m_rightwards ? ToBottomBehind() : ToBottomAhead(startIsShape);
        } else if (endSide == Left) {
            m_rightwards ? ToLeftBehind() : ToLeftAhead();
        } else {
            endSide == Top ? ToTop() : ToRight();
        }
        return std::move(m_points);
    }

private:
    void AcrossTo(int x) { m_points.push_back({x, m_points.back().y}); }
    void AlongTo(int y) { m_points.push_back({m_points.back().x, y}); }
    int LeftOfBoth() const { return std::min(a.left, b.left) - stub; }
    int AboveBoth() const { return std::min(a.top, b.top) - stub; }
    int BelowBoth() const { return std::max(a.bottom, b.bottom) + stub; }
    bool EndIsBesideStartShape() const { return a.top <= q.y && q.y <= a.bottom; }
    /// Clear of the rectangle on the side that is nearer to y.
    int Around(const RECT& rect, int y) const {
        return std::abs(y - rect.top) <= std::abs(rect.bottom - y) ? rect.top - stub : rect.bottom + stub;
    }

    void ToBottomBehind() {
        const bool gapBetween = b.bottom < a.top;
        AcrossTo(gapBetween ? a.left - stub : LeftOfBoth());
        AlongTo(!gapBetween ? BelowBoth() : EndIsBesideStartShape() ? q.y : Middle(a.top, b.bottom));
        AcrossTo(q.x);
    }

    void ToBottomAhead(bool startIsShape) {
        const bool blocked = !m_upwards && b.right >= a.left;
        if (blocked || p.y <= b.bottom) {
            AcrossTo(blocked ? LeftOfBoth() : Middle(a.left, b.right));
            AlongTo(b.bottom + stub);
        } else if (startIsShape && a.left - stub < q.x) {
            AcrossTo(a.left - stub);
            AlongTo(EndIsBesideStartShape() ? Middle(p.y, q.y) : Middle(a.top, b.bottom));
        }
        AcrossTo(q.x);
    }

    void ToLeftBehind() {
        AcrossTo(a.left - stub);
        if (m_upwards ? q.y >= a.top : q.y <= a.bottom) {
            AlongTo(Around(a, q.y));
            AcrossTo(Middle(a.right, b.left));
        }
        AlongTo(q.y);
    }

    void ToLeftAhead() {
        if (m_upwards ? p.y <= b.bottom : p.y > b.top) {
            AcrossTo(Middle(a.left, b.right));
            AlongTo(Around(b, p.y));
        }
        AcrossTo(LeftOfBoth());
        AlongTo(q.y);
    }

    void ToTop() {
        if (b.top <= (m_rightwards ? a.bottom : p.y)) {
            AcrossTo(b.right < a.left ? Middle(a.left, b.right) : LeftOfBoth());
            AlongTo(m_rightwards ? AboveBoth() : b.top - stub);
        } else if (q.x > a.left) {
            AcrossTo(a.left - stub);
            AlongTo(Middle(a.bottom, b.top));
        }
        AcrossTo(q.x);
    }

    void ToRight() {
        if (b.right < a.left) {
            AcrossTo(Middle(a.left, b.right));
        } else if (m_upwards ? b.bottom < a.top : b.top > a.bottom) {
            AcrossTo(a.left - stub);
            AlongTo(m_upwards ? Middle(b.bottom, a.top) : Middle(a.bottom, b.top));
            AcrossTo(b.right + stub);
        } else {
            AcrossTo(LeftOfBoth());
            AlongTo(m_upwards ? AboveBoth() : BelowBoth());
            AcrossTo(b.right + stub);
        }
        AlongTo(q.y);
    }

    const RECT a, b;
    const POINT p, q;
    const int stub = gConnectorStub;
    const bool m_rightwards, m_upwards;
    std::vector<POINT> m_points;
};

RECT BoundsAt(const RouteEnd& end) {
    return end.object && end.object->IsShape() ? end.object->rcBounds : RectAt(end.point, {});
}

/// In an organisation chart a line to the side of a subordinate starts from the part of the manager that reaches
/// beyond that side.
void ShiftStartBeyondSubordinate(RouteEnd& start, const RouteEnd& end) {
    constexpr int kClearance = 40;
    const RECT a = BoundsAt(start), b = BoundsAt(end);
    POINT& p = start.point;
    if (start.side == Top || start.side == Bottom) {
        if (end.side == Right && p.x <= b.right + kClearance && b.right < a.right) p.x = (b.right + a.right) >> 1;
        if (end.side == Left && p.x >= b.left - kClearance && b.left > a.left) p.x = (b.left + a.left) >> 1;
    } else {
        if (end.side == Top && p.y >= b.top - kClearance && b.top > a.top) p.y = (b.top + a.top) >> 1;
        if (end.side == Bottom && p.y <= b.bottom + kClearance && b.bottom < a.bottom) p.y = (b.bottom + a.bottom) >> 1;
    }
}

/// One pixel of the screen at the chart's zoom, in chart units: a shape's outline is drawn a pixel beyond its right and
/// bottom edges, and a route keeps clear of that too.
POINT PixelSize(const Chart& chart) {
    const SIZE inch = gScreenMetrics.pixelsPerInch;
    const bool zoomed = chart.nZoomExtX > 0 && chart.nZoomExtY > 0;
    const SIZE extent = zoomed ? SIZE{chart.nZoomExtX, chart.nZoomExtY} : SIZE{kUnitsPerInch, kUnitsPerInch};
    return {MulDiv(1, extent.cx, inch.cx), MulDiv(1, extent.cy, inch.cy)};
}

/// The diagonal toward the quadrant in which `to` lies, seen from `from`; a point on an axis counts as lying on its
/// positive side, and `to` equal to `from` as lying down and to the right.
POINT PointQuadrant(POINT from, POINT to) {
    return {to.x >= from.x ? 1 : -1, to.y >= from.y ? 1 : -1};
}

std::vector<POINT> RouteAroundShapes(const RouteEnd& start, const RouteEnd& end, POINT pixel) {
    const int turns = int(start.side) % kSideCount;
    const auto obstacle = [&](const RouteEnd& at) {
        const RECT bounds = BoundsAt(at);
        return Turned(RECT{bounds.left, bounds.top, bounds.right + pixel.x, bounds.bottom + pixel.y}, turns);
    };
    const auto isShape = [](const RouteEnd& at) { return at.object && at.object->IsDefinedShape(); };
    const POINT heading = PointQuadrant(start.point, end.point);
    const auto endSide = ConnectionSide((int(end.side) - turns + kSideCount - 1) % kSideCount + 1);

    std::vector<POINT> points = TurnedRouter(obstacle(start), obstacle(end), Turned(start.point, turns),
                                             Turned(end.point, turns), Turned(heading, turns))
                                    .Route(endSide, isShape(start), isShape(end));
    for (POINT& point : points) point = Turned(point, kSideCount - turns);
    points.push_back(end.point);
    return points;
}

/// A step too small to look meant is taken out of a route of three segments, and the end moves with it.
void StraightenSmallJog(std::vector<POINT>& points) {
    constexpr int kSmallJog = 20;
    if (points.size() != 4) return;
    const POINT jog = points[2] - points[1];
    if ((jog.x != 0 && jog.y != 0) || std::abs(jog.x + jog.y) >= kSmallJog) return;
    points[2] -= jog;
    points[3] -= jog;
}

/// With nothing at its end to go around, a route needs one corner only.
void SimplifyToFreeEnd(std::vector<POINT>& points, ConnectorRouteKind orientation) {
    const bool turns = orientation == Route::StartsVertically || orientation == Route::EndsVertically;
    if (points.size() < 4 || (points.size() == 4 && !turns)) return;
    const POINT start = points.front(), end = points.back();
    points = {start, points[1].x == start.x ? POINT{start.x, end.y} : POINT{end.x, start.y}, end};
}

} // namespace

std::vector<POINT> RouteRightAngle(RouteEnd start, const RouteEnd& end, ConnectorRouteKind orientation) {
    const Chart* chart = OwningChart(start.object ? start.object : end.object);
    const bool inView = chart && chart->inWindow;
    if (chart && chart->descTemplate && chart->descTemplate->bKind == TemplateKind::Org && start.object && end.object)
        ShiftStartBeyondSubordinate(start, end);

    std::vector<POINT> points = RouteAroundShapes(start, end, inView ? PixelSize(*chart) : POINT{});
    if (inView) {
        const ChartSettings& settings = chart->settings;
        const RECT pages{0, 0, settings.nPagesAcross * settings.nPrintCx, settings.nPagesDown * settings.nPrintCy};
        for (POINT& point : points) point = ClampPointToRect(point, pages);
    }
    StraightenSmallJog(points);
    if (!end.object) SimplifyToFreeEnd(points, orientation);
    if (points.size() == 4 && points[1] == points[2]) points = {points.front(), points.back()};
    return points;
}

} // namespace luma
