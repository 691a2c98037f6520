// Turns a stroke drawn by hand into a Bezier chain: a start point, then two handles and an end for each segment.
#pragma once

#include "platform/base/types.h"

#include <span>
#include <vector>

namespace luma {

using platform::POINT;

/// Smoothness 0 keeps every corner, kMaxSmoothness none.
inline constexpr int kMaxSmoothness = 20;

/// Drops the points that stray less than the tolerance from the line through their neighbours.
std::vector<POINT> ReduceStrokePoints(std::span<const POINT> stroke, int tolerance);

/// Empty when there are no points, or too many.
std::vector<POINT> FitBezierChain(std::span<const POINT> points, int smoothness);

std::vector<POINT> SmoothStroke(std::span<const POINT> stroke, int tolerance, int smoothness);

} // namespace luma
