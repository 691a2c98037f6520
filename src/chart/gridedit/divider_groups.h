// The extent of a group of divider lines, and resizing the group by its handles.
#pragma once

#include "platform/base/flags.h"
#include "platform/base/types.h"

namespace luma {

using platform::BYTE, platform::Flags, platform::HWND, platform::POINT, platform::RECT;

struct Chart;
struct ChartObject;
struct GridPos;

struct LineGridSpan {
    RECT cells{}; ///< column and row indices from 1
    RECT rect{};  ///< chart units
};

enum class SpanEdge : BYTE { Left = 1, Right = 2, Top = 4, Bottom = 8 };
using SpanEdges = Flags<SpanEdge>;

/// Where a column boundary and a row boundary, counted from 1, cross; outside the grid, the nearest crossing.
POINT GridCrossingPoint(const Chart& chart, POINT crossing);

/// The span of the line's whole group; empty for an object that is not a line.
LineGridSpan GetLineGridSpan(const ChartObject& line);

/// Makes this line the one of its group that keeps the span rectangle.
void UpdateDividerGroupSpan(ChartObject& line);

/// The edges that a sizing handle (1..8, row by row from the top left) moves.
SpanEdges GridLineHandleMask(int handle);

/// Moves those edges of the group to the boundary nearest to the target, or to the point when there is no target.
/// Records the undo step. Lines may be deleted, the given one too. True when the span changed.
bool ResizeDividerGroup(HWND view, ChartObject& line, const GridPos* target, POINT point, SpanEdges edges);

} // namespace luma
