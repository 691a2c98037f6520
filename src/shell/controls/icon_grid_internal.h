// What the files of the icon grid share among themselves.
#pragma once

#include "shell/controls/icon_grid.h"

namespace luma {

using platform::HWND, platform::MSG, platform::SIZE;

CellState StateOfCell(const IconGrid& grid, int index);
/// Has the cell painted again, in the state that it is in when the paint comes.
void RedrawIconGridCell(const IconGrid& grid, int index);
void PaintIconGrid(IconGrid& grid);

/// At the end of its scope, repaints the cells whose state has changed.
class [[nodiscard]] CellRepainter {
public:
    explicit CellRepainter(const IconGrid& grid);
    CellRepainter(const CellRepainter&) = delete;
    CellRepainter& operator=(const CellRepainter&) = delete;
    ~CellRepainter();

private:
    const IconGrid& m_grid;
    std::vector<CellState> m_before;
};

inline bool HasItem(const IconGrid& grid, int index) {
    return index >= 0 && index < grid.Count();
}

/// Selects the items from `first` to `last`, in that order, and no others.
void SelectRange(IconGrid& grid, int first, int last);
/// The lowest selected index, or kNoIconItem.
int FirstSelected(const IconGrid& grid);

/// Sizes the window to whole cells. A negative `client` keeps the columns and rows.
void FitIconGridWindow(IconGrid& grid, SIZE client);
/// Who hears from a window that serves as a tool.
HWND ToolParent(HWND window);

void TrackIconGridMouse(IconGrid& grid, const MSG& message);
void TrackIconGridDragMouse(IconGrid& grid, const MSG& message);
void HandleIconGridKey(IconGrid& grid, const MSG& message);

} // namespace luma
