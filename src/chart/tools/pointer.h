// Where the pointer is in a chart, and what is under it. Private to this folder.
#pragma once

#include "chart/tools/mouse_state.h"

namespace luma {

using platform::HWND, platform::POINT;

struct Chart;

/// Fills the view's pointer record from a point in the pane's client area.
void LocatePointer(const Chart& chart, HWND pane, POINT pixel);
/// Settles the tool that is in force, what it points at, and its cursor.
void SurveyPointer(Chart& chart, const ToolEvent& event);

} // namespace luma
