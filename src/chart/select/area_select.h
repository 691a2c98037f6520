// Selecting the objects of an area, and changing the text layout of all that are selected.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::HWND, platform::RECT;

struct Chart;
struct TextLayoutChange;

/// Each adds to the selection. `cells` are boundary indices.
void SelectObjectsInRect(Chart& chart, const RECT& rect);
void SelectObjectsInGridCells(HWND view, const RECT& cells);
void SelectObjectsCrossingGridCells(HWND view, const RECT& cells);

/// One undo step. Several shapes that are fitted to their texts get one common size.
void ApplyTextFitToSelection(HWND view, const TextLayoutChange& change);

} // namespace luma
