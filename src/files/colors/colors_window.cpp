// The floating Colors window.
#include "files/colors/colors_window.h"

#include "chart/model/chart.h"
#include "chart/select/tool_states.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "chart/view/window_list.h"
#include "files/colors/color_bar.h"
#include "platform/windows/dialog.h"
#include "platform/windows/metrics.h"
#include "shell/bars/status_line.h"
#include "shell/bars/toolbars.h"
#include "shell/charts/chart_windows.h"
#include "shell/controls/small_controls.h"
#include "shell/util/commands.h"
#include "shell/util/dialog_ids.h"
#include "shell/util/settings.h"
#include "strings/files_colors.h"

using namespace platform;

namespace luma {
namespace {

// The buttons' ids follow the values of ColorTarget, so target and button convert by adding or
// subtracting 100. A new target needs a place in this range and in kKindsOfTarget.
constexpr int kFirstTargetButton = 100;
constexpr int kLastTargetButton = 103;
constexpr int kFoldButton = 110;
constexpr int kFirstFrameCommand = 200;
constexpr int kLastFrameCommand = 1999;
constexpr int kFoldedRows = 2;
constexpr int kScreenMargin = 10;

/// By ColorTarget.
constexpr std::array<ColorKinds, 4> kKindsOfTarget{ColorKinds{ColorKind::Fill1}, ColorKinds{ColorKind::Fill2},
                                                   ColorKinds{ColorKind::Border, ColorKind::Line},
                                                   ColorKinds{ColorKind::Text}};

// The colours last recorded for the selection; ShowTargetColor reads the bar's mark from them.
ColorTargetSet gSelectionColors;

ui::Dialog ColorsDialog() {
    using namespace ui;
    const auto target = [](ColorTarget which, const char* label, int x, int y) {
        return Radio{kFirstTargetButton + int(which), label}.At(x, y).Size(62, 19);
    };
    // Laid out for the full palette; CreateColorsWindow then sets the saved state, which shortens
    // the bar when it is folded.
    const SIZE bar = PaletteBarSize(kPaletteBarRows);
    return {.id = DialogId::Colors,
            .title = "Colors",
            .content = Fixed{target(ColorTarget::Fill1, "Fill 1", 1, 0), target(ColorTarget::Fill2, "Fill 2", 1, 19),
                             target(ColorTarget::Line, "Line", 65, 0), target(ColorTarget::Text, "Text", 65, 19),
                             Button{kFoldButton, "~B_UPARW"}.At(bar.cx - 22, 16).Size(22, 22),
                             Custom{Cmd::ColorBar, kColorBarClass}.At(0, 41).Size(bar.cx, bar.cy)},
            .tool = true,
            .visible = false,
            .margin = 3};
}

HWND Bar() {
    // Depends on gColorsDlg, which is set at the end of CreateColorsWindow. That is why the sizing
    // functions, which run before then, take the window as a parameter.
    return GetDlgItem(gColorsDlg, Cmd::ColorBar);
}

int RowsShown(bool unfolded) {
    return unfolded ? kPaletteBarRows : kFoldedRows;
}

// Exchanges the bar's present height for the wanted one and so keeps the caption, the borders and
// the buttons. Going from 15 rows to 2 replaces 197 by 28 and makes the window 169 pixels shorter.
SIZE WindowSizeFor(HWND window, bool unfolded) {
    const SIZE size = GetWindowRect(window).Size();
    const int barHeight = GetWindowRect(GetDlgItem(window, Cmd::ColorBar)).Height();
    return {size.cx, size.cy - barHeight + PaletteBarSize(RowsShown(unfolded)).cy};
}

void SetColorsExpanded(HWND window, bool unfolded) {
    // Must be measured before the bar is resized. Afterwards the height taken off would equal the
    // height added, and the window would keep its old size.
    const SIZE size = WindowSizeFor(window, unfolded);
    const POINT place = GetWindowRect(window).TopLeft();
    // Moves the window up when unfolding would bring it within 10 pixels of the screen's bottom:
    // at a screen height of 1080 and a window height of 300, the top is at most 770. Folding does
    // not move it back down.
    const int top = std::min(place.y, GetSystemMetrics(SM_CYSCREEN) - size.cy - kScreenMargin);
    SetPaletteBarRows(GetDlgItem(window, Cmd::ColorBar), RowsShown(unfolded));
    SetWindowPos(window, {}, place.x, top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    SetControlBitmap(GetDlgItem(window, kFoldButton), unfolded ? "B_UPARW" : "B_DNARW");
    gAppSettings.colorPalFlags.Set(ColorPalFlag::Unfolded, unfolded);
    // The number of visible cells has changed, so the colour may have gained or lost its cell.
    ShowTargetColor();
}

void ChooseTarget(ColorTarget target, ColorKinds kinds) {
    gColorTarget = target;
    gColorTargetKind = kinds;
    for (int button = kFirstTargetButton; button <= kLastTargetButton; ++button)
        CheckDlgButton(gColorsDlg, button, button == kFirstTargetButton + int(target));
    ShowTargetColor();
}

void OnCommand(HWND window, int id, int code) {
    // The bar also sends WM_COMMAND with kColorBarHover for each pointer move; without this test
    // those would act as clicks.
    if (code != BN_CLICKED) return;
    if (id >= kFirstTargetButton && id <= kLastTargetButton) {
        const int target = id - kFirstTargetButton;
        // The range check above keeps the index within the table's four entries.
        ChooseTarget(ColorTarget(target), kKindsOfTarget[target]);
        if (alpchartActive) ScheduleToolStateUpdate(ActiveChartView());
    } else if (id == kFoldButton) {
        // Passes the opposite of the saved flag, which SetColorsExpanded then stores.
        SetColorsExpanded(window, !gAppSettings.colorPalFlags.Has(ColorPalFlag::Unfolded));
    } else if (id >= kFirstFrameCommand && id <= kLastFrameCommand) {
        SendCommand(Command(id));
    }
}

void MoveToDefaultPlace(HWND window) {
    const POINT place = GetDefaultPalettePositions().colors;
    SetWindowPos(window, {}, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Close(HWND window) {
    // The window is hidden, not destroyed, so gColorsDlg stays valid and the target and colours
    // last until it is shown again.
    ShowWindow(window, SW_HIDE);
    gAppSettings.colorPalFlags.Clear(ColorPalFlag::Shown);
    UpdateToolbarStates();
}

LRESULT ColorsDlgProc(const MSG& message) {
    const HWND window = message.hwnd;
    switch (message.message) {
    case WM_COMMAND: OnCommand(window, CommandIdOf(message), CommandCodeOf(message)); return true;
    case WM_CLOSE: Close(window); return true;
    case WM_SHOWWINDOW:
        // wParam is nonzero when the window is being shown, so each showing starts from the
        // default place; hiding leaves the position alone.
        if (message.wParam) MoveToDefaultPlace(window);
        return false;
    case WM_MOVE:
        // Moves made while the window is hidden, such as those during creation, do not replace the
        // saved position.
        if (IsWindowVisible(window)) gAppSettings.colorPalPos = GetWindowRect(window).TopLeft();
        return false;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE: ShowStatusPrompt(Str::PromptColorBar); return false;
    default: return false;
    }
}

} // namespace

HWND CreateColorsWindow(HWND frame) {
    // Target and colours are reset before the window exists, so that SetColorsExpanded, which ends
    // in ShowTargetColor, does not use values from an earlier window.
    gColorTarget = ColorTarget::None;
    gColorTargetKind = {};
    gSelectionColors = {};
    const HWND window = CreateDialog(ColorsDialog(), frame, ColorsDlgProc);
    SetColorsExpanded(window, gAppSettings.colorPalFlags.Has(ColorPalFlag::Unfolded));
    return gColorsDlg = window;
}

SIZE GetColorsWindowSize(bool unfolded) {
    // The size is zero while there is no window to measure.
    return gColorsDlg ? WindowSizeFor(gColorsDlg, unfolded) : SIZE{};
}

COLORREF GetCurrentBarColor() {
    return GetColorBarColor(Bar());
}

void SetColorTarget(ColorKinds kinds) {
    // The table's order decides: for Fill2 and Text together the target is Fill2.
    const auto first = std::ranges::find_if(kKindsOfTarget, [&](ColorKinds each) { return kinds.Has(each); });
    const bool any = first != kKindsOfTarget.end();
    if (!any)
        for (ColorTargetSet::Entry& entry : gSelectionColors.entries) entry.common = false;
    // The kinds are stored as passed, not narrowed to those of the chosen target.
    ChooseTarget(any ? ColorTarget(first - kKindsOfTarget.begin()) : ColorTarget::None, kinds);
}

void ShowTargetColor() {
    // None is tested first because it is -1: as an index it would be far out of range and at()
    // would throw.
    const bool known = gColorTarget != ColorTarget::None && gSelectionColors[gColorTarget].common;
    SelectColorBarColor(Bar(), known ? std::optional(gSelectionColors[gColorTarget].color) : std::nullopt);
}

// Gives the live record, not a copy. Changes made through it reach the bar at the next
// ShowTargetColor.
ColorTargetSet& GetCurrentColorRecord() {
    return gSelectionColors;
}

void SetCurrentColorRecord(const ColorTargetSet& colors) {
    gSelectionColors = colors;
    // The order is that of preference, with Fill2 last: if Line and Fill2 both apply, Line is
    // chosen. ChooseTarget sets gColorTarget, so the condition then fails for the remaining
    // targets.
    for (const ColorTarget target : {ColorTarget::Fill1, ColorTarget::Line, ColorTarget::Text, ColorTarget::Fill2})
        if (gColorTarget == ColorTarget::None && colors[target].applies)
            ChooseTarget(target, kKindsOfTarget[std::size_t(target)]);
    // Needed when a target was already chosen, since the loop then does nothing and the mark would
    // still show the old colour.
    ShowTargetColor();
}

void SetPageColorFromColorBar() {
    // Stored in the settings even without an active chart, unlike the grid colour below, which
    // then stays unchanged.
    gAppSettings.pageColor = GetCurrentBarColor();
    if (!alpchartActive) return;
    alpchartActive->settings.crPage = gAppSettings.pageColor;
    alpchartActive->fModified = true;
    InvalidateAllChartViews();
}

void SetGridColorFromColorBar() {
    if (!alpchartActive) return;
    ChartSettings& settings = alpchartActive->settings;
    // A fine grid sends the colour to the tick marks, otherwise it goes to the grid. Either way
    // the chart and the program's settings get the same value.
    if (settings.HasFineGrid())
        settings.crTickMarks = gAppSettings.tickMarkColor = GetCurrentBarColor();
    else
        settings.crGrid = gAppSettings.gridColor = GetCurrentBarColor();
    alpchartActive->fModified = true;
    InvalidateAllChartViews();
}

// Changes the open charts and marks each as modified, but leaves the program's own settings alone.
// The views are invalidated once, after the last chart.
void ApplyPageColorsToAllCharts(COLORREF page, COLORREF grid, COLORREF tickMarks) {
    for (Chart* chart : OpenCharts()) {
        chart->settings.crPage = page;
        chart->settings.crGrid = grid;
        chart->settings.crTickMarks = tickMarks;
        chart->fModified = true;
    }
    InvalidateAllChartViews();
}

} // namespace luma
