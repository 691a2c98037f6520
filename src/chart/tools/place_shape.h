// The tool through which every new shape enters a chart.
#pragma once

#include "shell/util/base.h"

namespace luma {

struct ChartObject;

/// Takes WM_LBUTTONDOWN, WM_MOUSEMOVE and WM_LBUTTONUP with their key flags and the snapped pane point, and returns the
/// shape that a release created.
ChartObject* PlaceShapeTool(HWND pane, UINT message, WPARAM keys, POINT point);

/// Erases the outline of a placement that is given up.
void CancelPlaceShape(HWND pane);

/// Makes the temporary shape of a palette drag: in the chart's object list, but not in its drawing order.
[[nodiscard]] ChartObject* PlaceCreateDragShape(HWND view);

/// Ends the palette drag and creates its shape from the ghost.
ChartObject* PlaceDropShape(HWND pane, POINT point);

/// Enter and Insert: creates a shape in the selected grid area, or cycles the one that is there.
void InsertShapeByKeyboard();

} // namespace luma
