// The display's measurements, taken once at start-up, and the display's information context.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::HDC, platform::SIZE;

/// In pixels unless noted.
struct ScreenMetrics {
    SIZE screen;
    int vScrollWidth = 0;
    int hScrollHeight = 0;
    int textHeight = 0;
    SIZE pixelsPerInch{96, 96};
    SIZE aspect{1, 1};
    int rulerThickness = 0;
    SIZE handleSize{3, 3};
    /// The display's information context with the chart mapping at 100 %, kept from start-up to the end.
    HDC displayIC{};
};
/// Program-wide, because the program has one display: measured once at start-up, it sizes the rulers, scroll bars,
/// handles and texts of every window.
inline ScreenMetrics gScreenMetrics;

/// Fills gScreenMetrics from the system and the display.
void MeasureScreen();

} // namespace luma
