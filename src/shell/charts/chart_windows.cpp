// What the shell does with, and asks of, the open chart windows.
#include "shell/charts/chart_windows.h"

#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/view/chart_view.h"
#include "chart/view/chart_window.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "chart/view/window_list.h"
#include "files/colors/colors_window.h"
#include "files/palettes/palette_windows.h"
#include "platform/base/rect.h"
#include "platform/graphics/dc.h"
#include "platform/windows/metrics.h"
#include "shell/controls/icon_grid.h"
#include "shell/help/help.h"
#include "shell/util/geometry.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/printer.h"
#include "shell/util/screen_metrics.h"
#include "shell/util/settings.h"

using namespace platform;

namespace luma {
namespace {

// Closes the open chart windows, answers questions about them, repaints them, and works out where
// the two floating windows go. GetDefaultPalettePositions does the placing and ShowColorsWindow
// takes its answer, while CreatePrinterIC supplies contexts for measuring text and obeys the
// switch that ToggleScreenMetricsOnly flips. CloseAllCharts runs CloseChart over the MDI children
// under the ClosingAll flag.
constexpr int kClearance = 3;

/// Text is measured on the display instead of the printer.
bool gScreenMetricsOnly = false;

RECT ScreenRect() {
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

bool IsPointOnScreen(POINT point) {
    // Just the right and bottom edges are tested here; KeepPointOnScreen constrains the whole
    // window afterwards.
    return point.x != kNoPosition && point.x < ScreenRect().right - kClearance &&
           point.y < ScreenRect().bottom - kClearance;
}

POINT KeepPointOnScreen(POINT corner, SIZE size) {
    RECT window = RectAt(corner, size);
    ConstrainRectToBounds(ScreenRect(), window, kClearance);
    return window.TopLeft();
}

} // namespace

bool CloseChart(HWND chartView) {
    // A child of another type answers false without an attempt to close it.
    return ChildTypeOfWindow(chartView) == ChildType::Chart && CloseChartWindow(gFrame.window, chartView, false);
}

bool CloseAllCharts() {
    // This runs before closing, while the active chart can still be asked. With the cue cards shut
    // and no active chart, or a tour chart active, the stored setting stays as it was.
    if (AreCueCardsOpen() || (alpchartActive && !alpchartActive->fTourChart))
        gAppSettings.lumaSteps = AreCueCardsOpen();
    gAppFlags.Set(AppFlag::ClosingAll);
    // The run stops at the first refusal, so charts after it stay open; with no children the
    // answer is true. The flag is cleared either way.
    const bool closed = std::ranges::all_of(MdiChildren(), CloseChart);
    gAppFlags.Clear(AppFlag::ClosingAll);
    if (!closed && gShapePaletteShown) PositionPaletteWindow(ActiveChartView());
    return closed;
}

bool IsChartLocked(HWND chartView) {
    const Chart* chart = GetWindowChart(chartView);
    return chart && chart->header.locked;
}

int ZoomPercent(const Chart& chart) {
    // A larger extent means a smaller picture: twice kActualSizeExtent gives 50. The floor of 1
    // keeps a zero extent from reaching MulDiv as a divisor.
    return MulDiv(kActualSizeExtent, 100, std::max(1, chart.nZoomExtX));
}

void RepaintChartWindows(bool invalidate) {
    for (const HWND view : MdiChildren()) {
        if (!IsWindowVisible(view)) continue;
        if (invalidate) InvalidateChartRect(view);
        UpdateChartPanes(view);
    }
}

void SyncPaletteSelection(HWND chartView) {
    MakeFirstSelectedCurrent(GetChartPaletteWindow(chartView));
}

PalettePositions GetDefaultPalettePositions() {
    const HWND view = GetActiveChild();
    const SIZE colorsSize = GetColorsWindowSize(false);
    const SIZE shapesSize = GetWindowRect(GetChartPaletteWindow(view)).Size();

    // At the right of the frame, below the chart's ruler.
    const int right = ClientToScreen(gFrame.window, GetClientRect(gFrame.window)).right - gScreenMetrics.vScrollWidth;
    const int rulerHeight = GetWindowRect(GetDlgItem(view, kHorzRuler)).Height();
    // The wider window sets the left edge, so both fit in one column.
    const POINT corner{right - std::max(colorsSize.cx, shapesSize.cx) - kClearance,
                       ClientToScreen(view ? view : gFrame.mdiClient, POINT{0, rulerHeight + kClearance}).y};

    const Chart* chart = GetWindowChart(view);
    POINT shapes = chart ? chart->ptPalettePos : POINT{kNoPosition, kNoPosition};
    // Stored positions are relative to the view. The kNoPosition marker must not be converted, or
    // IsPointOnScreen would no longer recognise it.
    if (shapes.x != kNoPosition) shapes = ClientToScreen(view, shapes);
    if (!IsPointOnScreen(shapes)) shapes = corner + POINT{0, colorsSize.cy + kClearance};
    return {
        KeepPointOnScreen(IsPointOnScreen(gAppSettings.colorPalPos) ? gAppSettings.colorPalPos : corner, colorsSize),
        KeepPointOnScreen(shapes, shapesSize)};
}

void ShowColorsWindow(bool show) {
    // A window already showing keeps its place; placing happens on the way from hidden to shown.
    if (show && !IsWindowVisible(gColorsDlg)) {
        const POINT place = GetDefaultPalettePositions().colors;
        SetWindowPos(gColorsDlg, {}, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(gColorsDlg, show ? SW_SHOWNOACTIVATE : SW_HIDE);
    gAppSettings.colorPalFlags.Set(ColorPalFlag::Shown, show);
}

void ToggleScreenMetricsOnly() {
    gScreenMetricsOnly = !gScreenMetricsOnly;
}

HDC CreatePrinterIC(bool forDrawing) {
    const PrinterContext kind = forDrawing ? PrinterContext::Output : PrinterContext::Information;
    HDC dc = gScreenMetricsOnly ? HDC{} : CreatePrinterDC(kind, nullptr);
    // The display also steps in when no printer context could be made.
    if (!dc) dc = forDrawing ? CreateDC("DISPLAY") : CreateIC("DISPLAY");
    SetChartMapping(dc, kActualSizeExtent, kActualSizeExtent);
    return dc;
}

} // namespace luma
