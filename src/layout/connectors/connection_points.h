// The five points of a shape to which connectors attach.
#pragma once

#include "chart/model/line_route.h"
#include "platform/base/types.h"

#include <array>

namespace luma {

using platform::HDC, platform::POINT;

struct ChartObject;

/// Indexed by ConnectionSide.
using ConnectionPointSet = std::array<POINT, 5>;

struct ConnectionPoint {
    ConnectionSide side = ConnectionSide::Centre;
    POINT point{};

    bool operator==(const ConnectionPoint&) const = default;
};

ConnectionPointSet GetConnectionPoints(const ChartObject& shape);

/// Anything but one of the four sides gives the centre.
POINT GetConnectionPoint(const ChartObject& shape, ConnectionSide side);

/// Chart units to 100 pixels of the screen at actual size.
inline constexpr int kUnitsPer100PixelsAtActualSize = 333;

/// Where a line end dropped at the point attaches; the reach of a point is a few pixels of the view that the point was
/// given in, whose scale the caller passes.
ConnectionPoint NearestConnectionPoint(const ChartObject& shape, POINT point,
                                       int unitsPer100Pixels = kUnitsPer100PixelsAtActualSize);

/// Whether the point lies on one of the five, within a few pixels of the view's scale.
bool HitConnectionPoint(const ChartObject& shape, POINT point, int unitsPer100Pixels = kUnitsPer100PixelsAtActualSize);

/// A circle for the centre, else a triangle that points outwards; drawn with the context's pen, brush and mix.
void DrawConnectionPointMarker(HDC dc, const ConnectionPoint& marker, int radius);
void DrawConnectionPointMarkers(HDC dc, const ConnectionPointSet& points, int radius);

/// The radius of a marker in the context's units: a few pixels at any zoom.
int MarkerRadius(HDC dc);

/// Under an inverting mix, turns the marker that is there into a larger, filled one, or back.
void DrawHighlightedMarker(HDC dc, const ConnectionPoint& marker);

} // namespace luma
