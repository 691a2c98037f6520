// The selected area of the active chart's grid: what Insert, Delete, Paste, Enter and the divider commands act on.
#pragma once

#include "layout/template/template.h"

namespace luma {

using platform::HDC, platform::HWND, platform::RECT;

struct ChartObject;

struct GridSelection {
    /// Boundary indices; all 0 for none. On a placeholder ring `left` is the placeholder and `top` 0 the centre.
    RECT area{};
    bool fromDrag = false;
    bool fromShape = false; ///< the area is the cell span of a selected shape

    [[nodiscard]] bool IsEmpty() const { return area.right <= area.left || area.bottom <= area.top; }
};

/// The selected grid area of the active chart. Program-wide, because the commands of the frame, the grid editing and
/// the placement of shapes all act on the one area that the user has selected.
inline GridSelection gGridSelection;

/// These two only set the area: erase the highlight before and draw it after.
void SelectGridArea(HWND pane, const RECT& dragged);
void SelectShapeCells(HWND pane, const ChartObject* shape);

/// These two move the highlight as well.
void ShowGridArea(HWND pane, const RECT& area);
void ShowShapeCells(HWND pane, const ChartObject& shape);

/// Erases the highlight and empties the area.
void ClearGridSelection(HWND pane);

/// Inverts the highlight: in the view and its heading panes, or, while painting, through `dc` within `clip`.
void DrawGridSelection(HWND pane, HDC dc = {}, const RECT* clip = nullptr);

void InvalidateGridCells(HWND pane, const RECT& span);

void MoveGridSelectionLeft();
void MoveGridSelectionRight();
void MoveGridSelectionUp();
void MoveGridSelectionDown();

} // namespace luma
