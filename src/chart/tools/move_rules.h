// How the kind of chart and a shape's snap word shape the dragging of that one shape. Private to this folder.
#pragma once

#include "chart/tools/move_tool.h"
#include "layout/template/grid_types.h"

#include <optional>

namespace luma {

using platform::HWND, platform::POINT, platform::RECT;

/// Centred in its column, standing on a grid line, and as tall as the user makes it.
bool IsBarWord(SnapType snap);
RECT BarInCell(const RECT& cell, int width, int top);

/// Whether the shape jumps under the pointer with its centre.
bool CentresOnPointer(const Chart& chart, const ChartObject& shape, bool isNew);
/// Whether the shape goes from cell to cell instead of from grid line to grid line.
bool SnapsToWholeCells(const Chart& chart, const ChartObject& shape);
/// Whether the grid has a gap after every cell on both axes.
bool StepsOverGaps(const Chart& chart);
DragFixed FixedAxisOfNewShape(const Chart& chart, const ChartObject& shape);

/// An entry of a checklist takes two rows, which count as one.
bool IsLowerChecklistRow(const Chart& chart, const GridPos& pos);
void KeepToChecklistEntries(const Chart& chart, SnapType snap, POINT& cellSteps);

/// The rectangle that the shape, now of these bounds, would fill under the pointer; nothing when it keeps its size.
std::optional<RECT> CellsToFill(HWND view, const ChartObject& shape, const RECT& bounds, POINT pointer,
                                bool centredOnPointer, bool isNew);

/// The snap word of a shape dropped there; nothing when the grid does not let it go there.
std::optional<SnapType> SnapAfterDrop(HWND view, const ChartObject& shape, POINT pointer, const RECT& outline,
                                      bool onLine);

} // namespace luma
