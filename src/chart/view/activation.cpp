// What changes in the program when a chart window becomes the active one, and when it stops being that.
#include "chart/edit/format_painter.h"
#include "chart/model/active_chart.h"
#include "chart/select/handles.h"
#include "chart/select/tool_states.h"
#include "chart/tools/connection_markers.h"
#include "chart/tools/dispatch.h"
#include "chart/tools/palette_drag.h"
#include "chart/view/chart_view.h"
#include "chart/view/chart_window.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "chart/view/ruler_markers.h"
#include "chart/view/tool_choice.h"
#include "chart/view/view_state.h"
#include "chart/view/window_list.h"
#include "files/ole/ole_server.h"
#include "files/palettes/palette_windows.h"
#include "platform/windows/queue.h"
#include "platform/windows/window.h"
#include "shell/bars/toolbars.h"
#include "shell/help/help.h"
#include "shell/util/commands.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/settings.h"
#include "text/shape/text_edit.h"

using namespace platform;

namespace luma {
namespace {

// Moves the program's shared state, such as the active chart, the palette's visibility, the tool
// and the cue cards, from one chart window to the next. ActivateChartView sets alpchartActive and
// then brings up the chart's palette, rulers and handles. DeactivateChartView ends running
// gestures and hides these again. A chart with its own palette setting borrows the global one: its
// old value is saved on activation and put back on deactivation.
void SetPaletteShown(bool shown) {
    gShapePaletteShown = shown;
    gTextBar.CheckBarButton(Cmd::ShapePaletteButton, shown);
}

bool CueCardsFollow(const Chart& chart) {
    return !chart.fTourChart && !gAppFlags.Has(AppFlag::ClosingAll);
}

void BringUpChart(Chart& chart) {
    const HWND view = GetChartWindow(chart);
    const Flags<ViewFlag> flags = chart.settings.wViewFlags;
    // A chart without a setting of its own wants the palette; otherwise its PaletteShown flag
    // decides.
    const bool wantsPalette = !flags.Has(ViewFlag::OwnPaletteVisibility) || flags.Has(ViewFlag::PaletteShown);
    if (!GetChartPalette(chart) && wantsPalette && !gAppFlags.Has(AppFlag::ClosingAll)) ShowChartPalette(view);
    AdoptPaletteVisibility(chart);

    UpdateUnitsPer100Pixels(view);
    ShowViewFurniture(view, true);
    if (!IsIconic(view)) PositionPaletteWindow(view);
    if (gAppSettings.lumaSteps && CueCardsFollow(chart)) DoHelpCommand(Cmd::CueCardsButton);
    ToggleSelectionHandles(false, view);
    ScheduleToolStateUpdate(view);
    UpdateFileMenuForEmbedding(&chart);
}

} // namespace

void ShowViewFurniture(HWND view, bool show) {
    const int command = show ? SW_SHOWNA : SW_HIDE;
    for (const ViewChild id : {kHorzScrollHost, kVertScrollHost, kCornerBox, kHorzRuler, kVertRuler}) {
        ShowWindow(GetDlgItem(view, id), command);
    }
    ShowWindow(GetDlgItem(GetDlgItem(view, kHorzRuler), kRulerButton), command);
}

void AdoptPaletteVisibility(Chart& chart) {
    Flags<ViewFlag>& flags = chart.settings.wViewFlags;
    if (!flags.Has(ViewFlag::OwnPaletteVisibility)) return;
    // Must come before the next line, which overwrites the global value that is being saved.
    flags.Set(ViewFlag::SavedPaletteShown, gShapePaletteShown);
    SetPaletteShown(flags.Has(ViewFlag::PaletteShown));
}

void ActivateChartView(HWND view) {
    EndActiveTextEdit();
    // Drops mouse messages still queued for this view, so that old clicks and moves don't act on
    // the newly active chart. The loop has no body because removing them is all it does.
    for (MSG stale; PeekMessage(stale, view, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE);) {
    }
    TrackMdiActivation(true, view);
    NoteChartWindowActive(view);
    // Null for a window without a chart, in which case BringUpChart is skipped.
    alpchartActive = GetWindowChart(view);
    if (alpchartActive) BringUpChart(*alpchartActive);

    // A window that has no chart yet is a new one, in which the user will want to draw.
    gToolChoice.mode = alpchartActive ? ToolMode::Pointer : ToolMode::Draw;
    SetFormatPainterMode(false);
    if (!gChartWindowCreation.startingUp) UpdateToolCursor(view);
    PostCommand(Cmd::ChartKindChanged);
}

void DeactivateChartView(HWND view) {
    EndActiveTextEdit();
    TrackMdiActivation(false, view);
    const Chart* chart = GetWindowChart(view);
    // Without a chart there is no palette setting, gesture or furniture to undo.
    if (!chart) return;
    EndPaletteDrag(true);
    CancelMouseOperation();
    ShowConnectionMarkers(view, nullptr, MarkerMode::Hide);

    const Flags<ViewFlag> flags = chart->settings.wViewFlags;
    if (flags.Has(ViewFlag::OwnPaletteVisibility)) SetPaletteShown(flags.Has(ViewFlag::SavedPaletteShown));
    ResetGridTracking(view);
    ShowViewFurniture(view, false);
    CancelToolStateUpdate(view);

    // The state has to be read before CloseCueCards below. If the cards are closed and the chart
    // is a tour chart, or the program is closing all charts, the setting is left alone.
    if (AreCueCardsOpen() || CueCardsFollow(*chart)) gAppSettings.lumaSteps = AreCueCardsOpen();
    CloseCueCards();
    // Another chart may already have become the active one, and must then stay so.
    if (alpchartActive == chart) alpchartActive = nullptr;
    ToggleSelectionHandles(true, view);
}

} // namespace luma
