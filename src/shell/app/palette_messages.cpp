// What the frame does for the shape palettes that report to it.
#include "shell/app/palette_messages.h"

#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/tools/tool_mode.h"
#include "chart/view/chart_template.h"
#include "chart/view/chart_view.h"
#include "chart/view/tool_choice.h"
#include "files/palettes/palette_files.h"
#include "files/palettes/palette_windows.h"
#include "platform/windows/menu.h"
#include "shell/app/dispatcher.h"
#include "shell/bars/status_line.h"
#include "shell/bars/toolbars.h"
#include "shell/controls/icon_grid.h"
#include "strings/shell_prompts.h"
#include "text/shape/text_edit.h"

using namespace platform;

namespace luma {
namespace {

// Reacts to what shape palettes report: a picked shape, a close, a hover, a move or a menu
// selection. HandlePaletteMessage sorts the messages, and picks, closes and moves count only if
// they come from the palette of the active chart. A picked shape changes that chart's placement
// settings and puts its window in drawing mode.
bool IsActivePalette(HWND window) {
    return window && alpchartActive && window == GetChartPalette(*alpchartActive);
}

/// Picking a shape switches to the tool that places it.
void OnShapePicked(Chart& chart) {
    EndActiveTextEdit();
    ChartSettings& settings = chart.settings;
    settings.placementMode.Clear(Placement::ManualTool);
    if (!settings.placementMode.Has(Placement::Shapes)) {
        const int usual = GetTemplatePlacementMode(chart);
        // A template that usually draws connectors would not place the shape just picked, so
        // kPlaceShapes stands in for that mode.
        settings.placementMode = Flags<Placement>::FromBits(WORD(usual == kDrawConnectors ? kPlaceShapes : usual));
        const TemplateKind kind = GetTemplateKind(chart);
        if (gMainToolBar.BarCommandToIndex(Cmd::DrawConnectedShapes) && kind != TemplateKind::Flow &&
            kind != TemplateKind::Network)
            settings.chainConnectors = true;
    }
    gToolChoice.manual = ManualTool::None;
    SetToolMode(GetChartWindow(chart), ToolMode::Draw);
}

void RememberPalettePlace(Chart& chart) {
    const HWND palette = GetChartPalette(chart);
    // A hidden palette leaves the remembered place as it was.
    if (!IsWindowVisible(palette)) return;
    // Kept relative to the chart window, so the place stays right when that window moves.
    chart.ptPalettePos = ScreenToClient(GetChartWindow(chart), GetWindowRect(palette).TopLeft());
    if (ShapeDefTable* table = GetPaletteShapeDefTable(palette)) table->position = chart.ptPalettePos;
}

void OnPaletteMenuSelect(const MSG& message) {
    if (message.wParam == 0) return;
    // The low word of wParam is a command id for a plain item but a menu handle for a popup, so
    // the flag has to be tested before the word is used.
    if (!(LOWORD(message.lParam) & MF_POPUP)) return ShowCommandPrompt(LOWORD(message.wParam));
    UpdateShapePropertiesMenuItem(HMENU(LOWORD(message.wParam)));
    ShowStatusPrompt(Str::PromptPaletteMenu);
}

} // namespace

void HandlePaletteMessage(const MSG& message) {
    const HWND grid = NotifyingGrid(message);
    switch (message.message) {
    case IGN_SELECT:
        if (IsActivePalette(grid)) OnShapePicked(*alpchartActive);
        break;
    case IGN_CLOSE:
        if (IsActivePalette(grid)) DispatchCommand(Cmd::ShapePalette);
        break;
    case IGN_HOVER:
        if (HIWORD(message.lParam) == kPaletteCellTag) ShowPaletteShapeHint(int(message.wParam), grid);
        break;
    case IGN_MOVED:
        // For a move, wParam names the palette itself, so it is tested instead of the notifying
        // grid.
        if (IsActivePalette(HWND(LOWORD(message.wParam)))) RememberPalettePlace(*alpchartActive);
        break;
    case IGN_MENUSELECT: OnPaletteMenuSelect(message); break;
    default: break;
    }
}

} // namespace luma
