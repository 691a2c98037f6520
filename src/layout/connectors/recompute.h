// Keeps connectors attached: routes them again after their shapes or the grid have changed.
#pragma once

#include "shell/util/base.h"

namespace luma {

struct ChartObject;

/// Set while undo or a grid refresh rebuilds a chart: free ends are then taken from their grid positions.
inline bool gReplacingObjects = false;

/// With force the route is stored even when its ends have not moved.
void RecomputeLine(HWND view, ChartObject& line, bool force);

/// Bus and organisation lines also take the lines joined to them along.
void RecomputeLineAndSiblings(HWND view, ChartObject& line);

/// Every line of the chart; then its used extent.
void RecomputeAllLines(HWND view);

} // namespace luma
