// Sharing the system's colour palette with other programs, on a display that has one.
#include "shell/app/palette_refresh.h"

#include "chart/model/active_chart.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "files/colors/colors_window.h"
#include "files/colors/program_palette.h"
#include "files/palettes/palette_windows.h"
#include "platform/graphics/objects.h"
#include "platform/windows/paint.h"
#include "platform/windows/queue.h"
#include "shell/bars/pickers.h"
#include "shell/bars/toolbars.h"
#include "shell/util/draw_utils.h"
#include "shell/util/idle_tasks.h"
#include "shell/util/mdi_manager.h"

using namespace platform;

namespace luma {
namespace {

// Restores the program's colours after another program has changed the system palette.
// NotePaletteChange records the change, and NotePainting then records whether anything was painted
// since. When the focus comes back, the hook queues PaletteRefreshTask, which realizes the palette
// again and repaints only if both flags in gPaletteState are set.
TaskHandle gPaletteTask = 0;

TaskResult PaletteRefreshTask() {
    RealizeAppPalette();
    if (gPaletteState.changed && gPaletteState.repaintPending) {
        const HWND view = ActiveChartView();
        for (const HWND window : {GetChartPaletteWindow(view), gColorsDlg, gMainToolBar.Window(), gTextBar.Window()})
            if (window) InvalidateRect(window, nullptr, true);
        if (view) InvalidateChartRect(view);
        InvalidatePickers();
    }
    // Both flags are cleared even when nothing was repainted, so the next focus change queues no
    // task until the palette changes again.
    gPaletteState.changed = gPaletteState.repaintPending = false;
    return TaskResult::Done;
}

} // namespace

void InstallPaletteFocusHook() {
    SetFocusHook([](HWND gaining, HWND) {
        if (gaining && gPaletteState.changed) AddIdleTask(gPaletteTask, PaletteRefreshTask, TaskPriority::EveryMessage);
    });
}

void NotePaletteChange(HWND changer) {
    if (IsWindow(changer)) return;
    const ScopedDC dc(gFrame.window);
    // Selected as a background palette, so realizing it does not take colours from the program in
    // front.
    const HPALETTE previous = SelectPalette(dc, gPalette, true);
    RealizePalette(dc);
    SelectPalette(dc, previous, true);
    gPaletteState.changed = true;
}

void NotePainting(const MSG& message) {
    if (message.message == WM_PAINT && gPaletteState.changed) gPaletteState.repaintPending = true;
}

} // namespace luma
