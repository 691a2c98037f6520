// What the tools that drag objects have in common. Private to this folder.
#pragma once

#include "chart/tools/grid_move.h"
#include "chart/tools/mouse_state.h"

namespace luma {

using platform::HWND, platform::POINT, platform::RECT;

struct Chart;

/// A press becomes a drag when the pointer leaves it by more than this on either axis.
inline constexpr int kDragThreshold = 40;

bool IsFartherThan(POINT a, POINT b, int distance);

/// From chart coordinates to where the pane under the pointer shows them in the view.
RECT ShownAtPointer(const PointerRecord& pointer, const RECT& rect);

/// A press that was released without a drag: the hit object alone stays selected, unless Shift is held or the press
/// itself made the selection.
void FinishClick(const ToolEvent& event);
/// Ends the feedback and leaves the mouse idle.
void EndDrag(MouseGesture& mouse);
/// Replaces the hit shape in the selection by itself with all that belongs to it.
void SelectRelatedOfHitObject(HWND view);
/// Whether pressing the shape and holding or dragging it selects its related objects.
bool LeadsRelatedObjects(const Chart& chart, const ChartObject& object);

// ---- The tools, other than those of move_tool.h. Each takes presses, moves, releases and hold-timer ticks.

/// Moves several objects, or one shape that others depend on, as a plain rectangle.
void AlternateTool(const ToolEvent& event);
/// Drags a point of a polyline, or an anchor or handle of a drawn curve.
void EditLinePoints(const ToolEvent& event);
/// Drags a corner of a right-angle connector.
void DragConnectorCorner(const ToolEvent& event);
/// Selects what it encloses, or in Area Zoom zooms to it.
void RubberBandZoom(const ToolEvent& event);
void ObjectResizeTool(const ToolEvent& event);
void GroupResizeTool(const ToolEvent& event);

/// The text and drawing tools: they place shapes, cycle shapes or draw lines.
void DrawTool(const ToolEvent& event);
/// Ends a polyline or freehand stroke; false when none is being drawn.
bool FinishPointList(HWND view);

/// Dragging an end of the hit connector, or the middle of a curved one.
void BeginConnectorDrag(const ToolEvent& event);
void FinishConnectorDrag(const ToolEvent& event);

} // namespace luma
