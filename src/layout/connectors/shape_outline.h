// Finds the outline of a shape of any form by drawing it.
#pragma once

#include "files/shapes/shape_def.h"
#include "platform/graphics/guards.h"

#include <optional>

namespace luma {

using platform::MemoryDC, platform::POINT, platform::RECT;

struct Chart;
struct ChartObject;

/// The open chart that holds the object. For one that is in none, or no object, the chart being painted or else the
/// active one; null when there is neither.
Chart* OwningChart(const ChartObject* object);

/// Where the outline crosses the middle line on that side, from the points that the definition keeps.
POINT GetShapeEdgePoint(Chart& chart, const ChartObject& shape, const ShapeDef& definition, ShapeEdge edge);

/// The area of a shape as a small monochrome picture.
class ShapeSilhouette {
public:
    ShapeSilhouette(const Chart& chart, const ChartObject& shape);

    /// The first point of the shape on the way from one point to another, both included.
    std::optional<POINT> FirstHit(POINT from, POINT to) const;

private:
    bool Covers(POINT point) const;

    RECT m_bounds;
    MemoryDC m_dc;
};

} // namespace luma
