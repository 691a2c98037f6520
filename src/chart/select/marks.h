// Marks, which address a set of objects for one operation, and the extent of the selected or marked objects.
#pragma once

#include <optional>

#include "platform/base/types.h"

namespace luma {

using platform::HWND, platform::RECT;

struct Chart;

enum class MarkMode { All, ShapesAndPictures, AlsoLooseLines };

void MarkSelectedObjects(const Chart& chart, MarkMode mode = MarkMode::All);
void ClearChartMarks(Chart& chart);
/// Marks every line that is joined to a marked object.
void MarkChainsOfMarkedObjects(const Chart& chart);

enum class BoundsOf { All, ShapesAndPictures, FreeObjects };

/// Nothing when no object qualifies.
std::optional<RECT> GetSelectionBounds(const Chart& chart, BoundsOf which = BoundsOf::All);
std::optional<RECT> GetMarkedObjectsBounds(HWND view, BoundsOf which = BoundsOf::All);
/// The 0-based grid cells that the selection covers; all zero when it is tied to none.
RECT GetSelectionGridCellRange(const Chart& chart);
/// The group frame at which the smallest selected shape would have the minimum size.
RECT GetGroupMinimumRect(HWND view);

} // namespace luma
