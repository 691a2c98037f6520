// Marks, which address a set of objects for one operation, and the extent of the selected or marked objects.
#pragma once

#include <optional>

#include "platform/base/types.h"

namespace luma {

using platform::HWND, platform::RECT;

enum class MarkMode { All, ShapesAndPictures, AlsoLooseLines };

void MarkSelectedObjects(HWND view, MarkMode mode = MarkMode::All);
void ClearChartMarks(HWND view);
/// Marks every line that is joined to a marked object.
void MarkChainsOfMarkedObjects(HWND view);

enum class BoundsOf { All, ShapesAndPictures, FreeObjects };

/// Nothing when no object qualifies.
std::optional<RECT> GetSelectionBounds(HWND view, BoundsOf which = BoundsOf::All);
std::optional<RECT> GetMarkedObjectsBounds(HWND view, BoundsOf which = BoundsOf::All);
/// The 0-based grid cells that the selection covers; all zero when it is tied to none.
RECT GetSelectionGridCellRange(HWND view);
/// The group frame at which the smallest selected shape would have the minimum size.
RECT GetGroupMinimumRect(HWND view);

} // namespace luma
