// The points and bounds of line objects, and where a line meets a shape.
#pragma once

#include "platform/base/types.h"

#include <vector>

namespace luma {

using platform::POINT, platform::RECT;

struct ChartObject;

/// What GetLinePoints makes of a Bezier chain.
enum class CurveDetail { Fine = 0, ControlPoints = 1, Coarse = 2 };

/// At least two points. A line that stores only its ends is routed between them.
std::vector<POINT> GetLinePoints(const ChartObject& line, CurveDetail detail);

void UpdateLineBounds(ChartObject& line);
/// The same for a line whose control points are at hand, which saves routing it again where they are all its points.
void UpdateLineBounds(ChartObject& line, const std::vector<POINT>& controlPoints);

/// Move an end that lies inside onto the outline, along the line from the outside point; true when it is on it now.
bool ClipLineToShapeOutline(const ChartObject& shape, POINT outside, POINT& end);
bool ClipLineToRect(POINT outside, POINT& end, const RECT& rect);

/// The point of the segment from a to b that is nearest to p.
POINT ProjectPointOnSegment(POINT a, POINT b, POINT p);

} // namespace luma
