// What is shown, and how: palettes, rulers, colours, zoom and the slide show.
#include "chart/model/chart.h"
#include "chart/tools/tool_mode.h"
#include "chart/view/chart_template.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "chart/view/ruler_window.h"
#include "chart/view/tool_choice.h"
#include "chart/view/window_list.h"
#include "chart/view/zoom.h"
#include "files/colors/colors_window.h"
#include "files/ole/ole_server.h"
#include "files/palettes/palette_commands.h"
#include "files/palettes/palette_windows.h"
#include "platform/windows/input.h"
#include "platform/windows/metrics.h"
#include "platform/windows/paint.h"
#include "render/metafile/color_mode.h"
#include "render/show/presentation.h"
#include "shell/app/command_actions.h"
#include "shell/bars/toolbars.h"
#include "shell/charts/chart_windows.h"
#include "shell/controls/icon_grid.h"
#include "shell/menus/menus.h"
#include "shell/util/draw_utils.h"
#include "shell/util/settings.h"
#include "shell/util/window_utils.h"
#include "strings/shell_app.h"
#include "strings/shell_util.h"

using namespace platform;

namespace luma {
namespace {

// Carries out the commands that change what is visible: palettes, rulers, colours, zoom and the
// slide show. Most of the state is shared by all charts, such as gShapePaletteShown, gRulersShown
// and gDisplayColorMode, so the ruler and colour mode commands go through all open charts. A chart
// can step out of the shared palette state through its own view flags. The palette commands change
// the state first, then the window, and last the toolbar button that mirrors it.
void SwitchShapePalette(const Invocation& call) {
    gShapePaletteShown = !gShapePaletteShown;
    // With a palette window in place, positioning it is enough; the cases below are for a chart
    // that has none yet.
    if (GetChartPaletteWindow(call.view)) return PositionPaletteWindow(call.view);
    if (IsCustomKind(GetTemplateKind(*call.chart))) return PostCommand(Cmd::PaletteOpen);
    if (ShowChartPalette(call.view)) return;
    // Nothing could be shown, so the shared state must not claim a visible palette.
    gShapePaletteShown = false;
    MessageBeep();
}

/// Hides those of the windows that are visible, and returns them.
std::vector<HWND> HideWindows(std::vector<HWND> windows) {
    // A missing window has a null handle, which counts as not visible and drops out here too.
    std::erase_if(windows, std::not_fn(IsWindowVisible));
    for (const HWND window : windows) ShowWindow(window, SW_HIDE);
    return windows;
}

} // namespace

void ToggleShapePalette(const Invocation& call) {
    // With Control, the chart keeps the palette as it is now, whatever the other charts do.
    Flags<ViewFlag>& flags = call.chart->settings.wViewFlags;
    // Without Control this clears the flag, so the chart follows the shared state again.
    flags.Set(ViewFlag::OwnPaletteVisibility, IsKeyDown(VK_CONTROL));
    if (IsKeyDown(VK_CONTROL)) {
        flags.Set(ViewFlag::PaletteShown, gShapePaletteShown);
    } else {
        SwitchShapePalette(call);
    }
    // Runs after both branches; with Control the shared state has not changed, and the button is
    // set to match it.
    gTextBar.CheckBarButton(Cmd::ShapePaletteButton, gShapePaletteShown);
}

void OpenShapePalette(const Invocation& call) {
    OpenPaletteCommand(call.view);
    // The command gave the chart a palette, so there is nothing to make up for.
    if (GetChartPaletteWindow(call.view)) return;

    // A chart that goes without a palette draws with the tools.
    ChartSettings& settings = call.chart->settings;
    settings.wViewFlags.Set(ViewFlag::OwnPaletteVisibility);
    settings.wViewFlags.Clear(ViewFlag::PaletteShown);
    // The shared state is switched off, and what it was before is kept in the chart's flags.
    settings.wViewFlags.Set(ViewFlag::SavedPaletteShown, std::exchange(gShapePaletteShown, false));
    gTextBar.CheckBarButton(Cmd::ShapePaletteButton, false);
    // Tested before the flag is set below: a chart that already draws with a manual tool keeps the
    // one it has.
    if (!settings.placementMode.Has(Placement::ManualTool)) gToolChoice.manual = ManualTool::Rectangle;
    settings.placementMode.Set(Placement::ManualTool);
}

void EditPaletteShape(const Invocation& call) {
    const HWND palette = GetChartPaletteWindow(call.view);
    if (!palette) return;
    // Keeps the palette from taking input while one of the dialogs is working on its shapes.
    const ScopedDisable disabled{palette};
    // Shift goes before Control and does not ask for a single selected shape, as the other two
    // edits do.
    if (IsKeyDown(VK_SHIFT)) return EditPaletteShapeDefinition(palette, true);
    if (GetIconGridSelCount(palette) == 1)
        (IsKeyDown(VK_CONTROL) ? DoCustomSnapDialog : EditPaletteShapeProperties)(palette, true);
}

void ToggleColorsWindow(const Invocation&) {
    ShowColorsWindow(!IsWindowVisible(gColorsDlg));
    // The button follows the window's real state after the call, not the state that was asked for.
    gTextBar.CheckBarButton(Cmd::ColorPaletteButton, IsWindowVisible(gColorsDlg));
}

void ToggleRulers(const Invocation&) {
    gRulersShown = !gRulersShown;
    for (const Chart* chart : OpenCharts())
        for (const ViewChild ruler : {kHorzRuler, kVertRuler})
            InvalidateRect(GetDlgItem(GetChartWindow(*chart), ruler), nullptr, true);
}

void ToggleVennShade(const Invocation& call) {
    call.chart->fVennShade = !call.chart->fVennShade;
    InvalidateChartRect(call.view);
    UpdateToolbarStates();
}

void ChooseColorMode(const Invocation& call) {
    // With Scroll Lock held down, the command switches the palette colours instead and leaves the
    // mode alone.
    if (IsKeyDownNow(VK_SCROLL)) {
        gPaletteState.usePaletteColors = !gPaletteState.usePaletteColors;
        return;
    }
    // The commands must follow ViewColors in the order of ColorMode: ViewColors + 2 gives mode 2.
    const auto mode = ColorMode(call.id - Cmd::ViewColors);
    if (std::exchange(gDisplayColorMode, mode) == mode) return;
    for (Chart* chart : OpenCharts()) {
        InvalidateChartRect(GetChartWindow(*chart));
        // The task keeps a plain pointer, so it has to be gone before the chart is.
        AddIdleTask(
            chart->hChartTask, [chart] { return NotifyChartChangedTask(*chart); }, TaskPriority::EveryMessage);
    }
}

void ChooseZoom(const Invocation& call) {
    switch (call.id) {
    case Cmd::ViewPage:
    case Cmd::ZoomPage: return SetChartZoom(call.view, ZoomRequest::FitPage);
    case Cmd::ViewUsedPages:
    case Cmd::ZoomUsedPages: return SetChartZoom(call.view, ZoomRequest::FitUsedPages);
    case Cmd::ViewActualSize:
    case Cmd::ZoomActualSize:
    case Cmd::Zoom100: return SetChartZoom(call.view, ZoomRequest::ActualSize);
    default:
        // A command that is not in the table changes nothing.
        for (const auto& [item, percent] : kZoomFactors)
            if (item == call.id) SetChartZoom(call.view, ZoomRequest::Percentage, percent);
    }
}

void RunSlideShow(const Invocation& call) {
    const bool fromHere = call.id == Cmd::FullScreen;
    // Holds just the windows that were visible, so the show does not bring up a palette that was
    // hidden before.
    const std::vector<HWND> hidden = HideWindows({GetChartPalette(*call.chart), gColorsDlg, gFrame.window});
    // Slides count from 1 and chart windows from 0: window 2 starts the show at slide 3, and the
    // way back subtracts 1.
    gLastSlide = fromHere ? ChartWindowList.current + 1 : 1;
    gAppFlags.Set(AppFlag::SlideShow);
    RunPresentation(SlideShowPaintPage, gLastSlide, int(ChartWindowList.windows.size()), Str::ProductName,
                    Str::ExitPresentation);
    gAppFlags.Clear(AppFlag::SlideShow);
    // Goes backwards so that the frame, hidden last, returns first. It alone is activated.
    for (auto window = hidden.rbegin(); window != hidden.rend(); ++window)
        ShowWindow(*window, *window == gFrame.window ? SW_SHOW : SW_SHOWNOACTIVATE);
    if (fromHere) ActivateChartWindowByIndex(gLastSlide - 1);
}

void TogglePrinterMetrics(const Invocation&) {
    if (!gAppFlags.Has(AppFlag::Wizard)) return;
    ToggleScreenMetricsOnly();
    SendMessage(gFrame.window, WM_FONTCHANGE);
}

} // namespace luma
