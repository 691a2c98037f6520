// Moving one object, or a handle of a divider line.
#pragma once

#include "chart/tools/grid_move.h"
#include "chart/tools/mouse_state.h"

namespace luma {

using platform::HWND, platform::POINT, platform::RECT;

struct Chart;
struct GridPos;
enum class DragSnapMode;

/// Begins dragging a handle of the hit divider line or free line.
void ToolBeginLineHandleDrag(const ToolEvent& event, int handle);

/// Moving the hit object without a press: a shape dragged in from a palette.
void ToolBeginDragIn(HWND view, POINT chartPoint, POINT panePoint);
void ToolDragInMove(HWND view, POINT chartPoint, POINT panePoint);
void ToolEndDragIn(HWND view);
/// Makes later moves snap by the two drag modes. False, with no change, until the drag has started.
bool ToolSetDragSnap(HWND view, DragSnapMode xMode, DragSnapMode yMode);
void ToolClearDragSnap(HWND view);
/// Confines the next move to a rectangle.
void ToolSetDragBounds(HWND view, const RECT& bounds, DragFixed fixed);
/// Sets the grid position from which snap steps are counted.
void ToolSetDragCell(HWND view, const GridPos& anchor);

/// Moving the ghost while a new shape is placed. These only update the feedback rectangle; the caller draws.
void ToolBeginPlacedMove(HWND view, POINT chartPoint, POINT panePoint);
void ToolPlacedMove(HWND view, POINT chartPoint, POINT panePoint);

/// The selected objects, plus one when a single selected shape has dependents and those are asked for.
int CountMovingObjects(Chart& chart, bool includeDependents);
/// Whether a moved object shows a plain rectangle instead of its outline.
bool UsesPlainMoveFeedback(const Chart& chart, const ChartObject* object);

} // namespace luma
