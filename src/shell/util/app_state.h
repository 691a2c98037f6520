// The program's main windows and the switches that hold for all charts.
#pragma once

#include "platform/base/flags.h"
#include "platform/base/types.h"

namespace platform {
struct WNDCLASS;
}

namespace luma {

using platform::Flags, platform::HDC, platform::HMODULE, platform::HWND, platform::SIZE, platform::UINT,
    platform::WNDCLASS, platform::WORD;

/// The module that holds the program's resources.
HMODULE AppModule();
bool RegisterAppClass(const WNDCLASS& windowClass);

inline HWND gFrameWnd;
inline HWND gMdiClient;
inline HWND gColorsDlg;

inline int gSavedCmdShow = 1; ///< The show command of the start; SW_HIDE while the program serves hidden.
inline bool gStartingUp = false;

enum class AppFlag : WORD {
    NoRepaint = 0x0001, ///< Charts and toolbars are not repainted while a workspace's charts load.
    LoadingWorkspace = 0x0002,
    ClosingAll = 0x0004,
    QuickTour = 0x0008,
    FastPalettes = 0x0010,
    Wizard = 0x0020,
    SlideShow = 0x0200,
};
inline Flags<AppFlag> gAppFlags;

inline bool gOpeningTourChart = false;

inline bool gShapePaletteShown = true;
inline bool gScreenMetricsOnly = false; ///< Text is measured on the display instead of the printer.

inline bool gUsePaletteColors = true;       ///< Off while a metafile is recorded, so that it holds plain colours.
inline bool gPaletteChanged = false;        ///< Another program has changed the system palette.
inline bool gPaletteRepaintPending = false; ///< Something was painted while it was changed.
inline bool gNoCyanOnDisplay = false;       ///< Grid colours must be checked against the page colour.

inline UINT gNativeFormat = 0; ///< The clipboard format of chart objects.

/// Information contexts with the chart mapping at 100 %.
inline HDC gPrinterIC;
inline HDC gDisplayIC;

/// In pixels unless noted.
struct ScreenMetrics {
    SIZE screen;
    int captionHeight = 0;
    int menuHeight = 0;
    int vScrollWidth = 0;
    int hScrollHeight = 0;
    int textHeight = 0;
    int charWidth = 0;
    SIZE pixelsPerInch{96, 96};
    SIZE aspect{1, 1};
    int rulerThickness = 0;
    SIZE handleSize{3, 3};
    SIZE handleSizeInUnits{13, 13}; ///< The handle size plus one pixel, in chart units at 100 %.
};
inline ScreenMetrics gScreenMetrics;

void MeasureScreen();

} // namespace luma
