// Snaps a shape to the grid again from where it lies.
#pragma once

#include "chart/placement/grid_hit.h"

namespace luma {

using platform::HWND, platform::POINT;

enum class ResnapResult { CannotSnap = 0, NothingToDo = 1, Snapped = 2 };

/// Gives the shape its definition's snap word. Without `apply` it only tells what would happen.
ResnapResult ResnapShape(HWND view, ChartObject& shape, bool apply);

/// Finds the shape's span and fine positions again at its anchor point.
CellHit RespanShape(HWND view, ChartObject& shape);

/// The point by which a shape with this snap word is looked up in the grid.
[[nodiscard]] POINT GetSnapAnchorPoint(HWND view, const ChartObject& shape, SnapType snap);

/// Grid-line and cell-centre sides become position sides. False, and no change, on a grid that is not linear.
bool ConvertSnapToPositions(HWND view, SnapType& snap);

} // namespace luma
