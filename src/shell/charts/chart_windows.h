// What the shell does with, and asks of, the open chart windows.
#pragma once

#include "platform/base/types.h"
#include "shell/util/mdi_manager.h"

namespace luma {

using platform::HDC, platform::HWND, platform::POINT;

struct Chart;

/// Both ask about unsaved changes, and answer false when the user cancels.
bool CloseChart(HWND chartView);
bool CloseAllCharts();

/// Whether the chart's file marks it as not to be edited.
bool IsChartLocked(HWND chartView);
int ZoomPercent(const Chart& chart);

/// Updates every visible chart window with its heading panes.
void RepaintChartWindows(bool invalidate = true);
/// Makes the first selected shape of the chart's palette the current one.
void SyncPaletteSelection(HWND chartView);

/// Where the two floating windows belong, in screen coordinates.
struct PalettePositions {
    POINT colors;
    POINT shapes;
};
PalettePositions GetDefaultPalettePositions();
/// Shows the Colors window at its place, or hides it.
void ShowColorsWindow(bool show);

/// Has text measured on the display instead of the printer, or on the printer again.
void ToggleScreenMetricsOnly();

/// A new context with the chart mapping, on which text is measured: the printer's, or else the display's.
[[nodiscard]] HDC CreatePrinterIC(bool forDrawing = false);

} // namespace luma
