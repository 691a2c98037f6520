// Keeps connectors attached: routes them again after their shapes or the grid have changed.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::HWND;

struct ChartObject;

/// With force the route is stored even when its ends have not moved.
void RecomputeLine(HWND view, ChartObject& line, bool force);

/// Bus and organisation lines also take the lines joined to them along, and a free end of one that lies in a shape
/// is attached to it (except while re-placing).
void RecomputeLineAndSiblings(HWND view, ChartObject& line);

/// Every line of the chart, each end kept attached or free as it is; then its used extent.
void RecomputeAllLines(HWND view);

} // namespace luma
