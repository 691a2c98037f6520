// The one door through which mouse messages enter a chart.
#pragma once

#include "chart/tools/mouse_state.h"

namespace luma {

using platform::HWND, platform::POINT, platform::UINT, platform::WPARAM;

/// Works out the gesture that a message means and hands it to that tool. `pixel` is in the pane's client area.
void ChartMouseDispatch(HWND pane, UINT message, WPARAM keys, POINT pixel);
/// Routes a message to the handler that moves the hit object; a press chooses the handler.
void SelectToolHandler(const ToolEvent& event);

/// Whether a drag, a placement or the drawing of a line is under way.
bool IsGestureRunning();
/// Bracket a scroll or a repaint of the view, or one of its panes, during a gesture, whose feedback then follows the
/// pointer again. `view` is the chart view itself, whose mapping the feedback is drawn with.
void HideGestureFeedback(HWND view);
void ShowGestureFeedback(HWND view);

/// Escape and the right button: cancel the gesture, or with none, switch between the pointer and the last tool.
void EscapeMouseAction(HWND view);
/// Abandons whatever gesture runs in the active chart's view, leaving the chart and the screen as they were.
void CancelMouseOperation();

} // namespace luma
