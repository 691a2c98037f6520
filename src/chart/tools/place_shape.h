// The tool through which every new shape enters a chart.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::HWND, platform::POINT, platform::UINT, platform::WPARAM;

struct ChartObject;

/// Takes WM_LBUTTONDOWN, WM_MOUSEMOVE and WM_LBUTTONUP with their key flags and the snapped pane point, and returns the
/// shape that a release created. The rest of the pointer's position is read from the view's mouse state.
ChartObject* PlaceShapeTool(HWND pane, UINT message, WPARAM keys, POINT point);

/// Erases the outline of a placement that is given up.
void CancelPlaceShape(HWND pane);

/// Enter and Insert: creates a shape in the selected grid area, or cycles the one that is there.
void InsertShapeByKeyboard();

} // namespace luma
