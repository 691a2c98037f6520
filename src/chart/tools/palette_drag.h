// Dragging a shape from a palette into a chart.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::HWND, platform::POINT;

struct Chart;

/// Called when a palette item is pressed; from then on the chart's window holds the drag as its mouse operation.
bool StartPaletteDrag(Chart& chart, HWND palette, int itemValue);

/// Whether the active chart holds a drag as its mouse operation.
bool IsPaletteDragRunning();

/// Ends the active chart's drag, if any.
void EndPaletteDrag(bool restoreTool);

/// Offer a move or a release to the active chart's drag; true when it took the message.
bool ForwardDragMove(HWND view, POINT chartPoint, POINT panePoint);
bool ForwardDragDrop(HWND view, POINT chartPoint, POINT panePoint);

} // namespace luma
