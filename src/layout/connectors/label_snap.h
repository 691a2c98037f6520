// Settling a text label onto the line that it lies near.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

namespace luma {

using platform::POINT, platform::RECT;

struct Chart;
struct ChartObject;

std::int64_t DistanceSquared(POINT a, POINT b);

struct NearestSegment {
    std::int64_t distanceSquared = INT32_MAX;
    POINT offset{}; ///< from the rectangle's centre to the nearest point of the line
    int index = 0;  ///< of the segment's end point
};
NearestSegment FindNearestLineSegment(const RECT& rect, ChartObject& line);

/// Centres the rectangle on the label's own line or another one nearby and returns that line; null when none is near.
ChartObject* SnapRectToNearestLine(const Chart& chart, const ChartObject& label, RECT& rect);

} // namespace luma
