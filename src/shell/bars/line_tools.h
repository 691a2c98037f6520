// The toolbar buttons that choose a kind of connector.
#pragma once

#include "chart/model/line_route.h"
#include "shell/util/commands.h"

namespace luma {

// Lists the toolbar's connector tools and gives the fixed route for those that have one. The last
// two entries depend on the chart and get Route::None, so a caller must settle them before it asks
// FixedRouteOf, as RouteOfTool does.
inline constexpr Command kLineTools[] = {
    Cmd::OrgLines,
    Cmd::ColumnLines,
    Cmd::CurvedLines,
    Cmd::FlowStraightLines,
    Cmd::StraightLines,
    Cmd::TimelineRightAngleLines,
    Cmd::TimelineStraightLines,
    Cmd::StraightLinesAlt,
    Cmd::CascadeColumnLines,
    Cmd::CascadeOutDownLines,
    Cmd::CascadeDownInLines,
    Cmd::CurrentLineTool,
    Cmd::RightAngleLines,
};

/// Route::None for the tools whose route depends on the chart.
constexpr ConnectorRouteKind FixedRouteOf(Command tool) {
    // Several tools share a route, so a route does not lead back to a single button.
    switch (tool) {
    case Cmd::OrgLines: return Route::OrgVertical;
    case Cmd::ColumnLines: return Route::OrgStartsVertically;
    case Cmd::CurvedLines: return Route::Bow;
    case Cmd::FlowStraightLines:
    case Cmd::StraightLines: return Route::Straight;
    case Cmd::TimelineRightAngleLines:
    case Cmd::CascadeOutDownLines: return Route::HoverBit | Route::EndsVertically;
    case Cmd::TimelineStraightLines:
    case Cmd::StraightLinesAlt: return Route::TwoPointBit;
    case Cmd::CascadeColumnLines: return Route::HoverBit | Route::OrgStartsVertically;
    case Cmd::CascadeDownInLines: return Route::HoverBit | Route::StartsVertically;
    // Reached by CurrentLineTool and RightAngleLines, and by any command that is not a line tool.
    default: return Route::None;
    }
}

} // namespace luma
