// The MDI child that shows and owns a chart.
#pragma once

#include <memory>

#include "platform/base/types.h"

namespace luma {

using platform::HWND, platform::LRESULT, platform::MSG, platform::RECT;

struct Chart;

inline constexpr const char* kChartWindowClass = "KVR:PLX:C";
inline constexpr const char* kHeadingPaneClass = "KVR:PLX:H";
inline constexpr const char* kCornerBoxClass = "KVR:PLX:J";

/// While chart windows are being made, activating one leaves alone what is not ready yet.
struct ChartWindowCreation {
    /// Set by start-up until its first document is open; activating a chart window meanwhile leaves the cursor alone.
    bool startingUp = false;
    /// Set while CreateChartView makes its MDI child, which has no chart yet. The MDI client resizes and activates the
    /// other chart windows meanwhile, and they must not place the palette or take the activation time.
    bool creatingView = false;
};
/// Program-wide, because it is the program that starts, and the one MDI client that resizes and activates every
/// chart window while it makes a new one.
inline ChartWindowCreation gChartWindowCreation;

/// Whether a chart view, or one of the windows that serve it, has the keyboard focus. Program-wide, because only one
/// window has the focus; the connection markers show only while it is a chart's.
inline bool gChartHasFocus = false;

/// Registers the three window classes above.
bool RegisterChartClasses();
LRESULT ChartWndProc(const MSG& message);
LRESULT HeadingWndProc(const MSG& message);

struct ChartViewOptions {
    bool fillClient = false;     ///< cover the MDI client instead of taking the chart's stored rectangle
    bool useStoredState = false; ///< maximize as the chart says instead of like the active window
    bool suspendRedraw = false;
};

/// Opens a window that takes the chart over and makes it the active one. On failure the chart is freed: null.
Chart* CreateChartView(std::unique_ptr<Chart> chart, const ChartViewOptions& options);
void LayoutChartChildren(HWND view, bool repaint);
/// Asks to save unless `noPrompt`. False when the window stays open.
bool CloseChartWindow(HWND owner, HWND view, bool noPrompt);
/// Releases what the rest of the program holds for a chart, then the chart. For a chart that has no window.
void FreeChart(std::unique_ptr<Chart> chart);

/// Where cue cards go, in screen coordinates.
RECT GetChartCueRect();
/// Lays out the text of every chart again after the printer or the fonts changed.
void RefreshChartsForDeviceChange();

} // namespace luma
