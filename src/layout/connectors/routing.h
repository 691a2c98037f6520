// Turns the two ends of a connector and its route kind into the polyline that is drawn.
#pragma once

#include "chart/model/line_route.h"
#include "layout/template/grid_types.h"
#include "platform/base/types.h"

#include <span>
#include <vector>

namespace luma {

using platform::BYTE, platform::POINT;

struct ChartObject;

/// How far a right-angle route clears a shape before it turns; depends on the measurement system.
inline constexpr int kConnectorStubInches = 80;
inline constexpr int kConnectorStubMetric = 63;
inline int gConnectorStub = kConnectorStubInches;

/// Set while an existing connector is dragged or only asked for its points: an end attached to a side then keeps
/// its stored point.
inline bool gKeepStoredEnds = false;

struct RouteEnd {
    const ChartObject* object = nullptr; ///< null for a free end
    ConnectionSide side = ConnectionSide::Centre;
    POINT point{};
    /// How far the heading pane in which the end is drawn lags behind the view's scrolling: a point of that pane plus
    /// the lag is where the view shows it. Set on both ends, and only while a line is drawn across frozen heading
    /// panes.
    POINT paneLag{};
};

/// The ends of a line as it is stored.
RouteEnd StartOf(const ChartObject& line);
RouteEnd EndOf(const ChartObject& line);

struct ConnectorRoute {
    std::vector<POINT> points;
    ConnectorRouteKind kind; ///< with the orientation that was used
};

/// The bulge that a new line of this kind gets; 0 for kinds that have none.
BYTE DefaultBulge(ConnectorRouteKind kind, TemplateKind chartKind);

/// For all kinds but free curves.
ConnectorRoute BuildLinePoints(RouteEnd start, RouteEnd end, ConnectorRouteKind kind, BYTE bulge);

/// Moves the ends of a free curve to their shapes; in a Bezier chain the handles next to them follow.
void RefitFreeCurve(std::span<POINT> points, RouteEnd start, RouteEnd end, bool bezier);

/// Replaces automatic sides by real ones and returns the kind with the matching orientation.
ConnectorRouteKind ChooseConnectorSides(ConnectorRouteKind kind, RouteEnd& start, RouteEnd& end);

/// Both sides must be real ones.
std::vector<POINT> RouteRightAngle(RouteEnd start, const RouteEnd& end, ConnectorRouteKind orientation);

/// The bulge is in 256ths of the distance between the ends.
std::vector<POINT> BuildElbowCurve(POINT start, POINT end, ConnectorRouteKind orientation, BYTE bulge, int segments);

} // namespace luma
