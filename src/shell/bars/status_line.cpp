// The status line, and the prompts and tooltips for whatever the user points at.
#include "shell/bars/status_line.h"

#include "chart/edit/format_painter.h"
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/tools/tool_mode.h"
#include "chart/view/chart_view.h"
#include "chart/view/pane.h"
#include "chart/view/tool_choice.h"
#include "files/ole/ole_server.h"
#include "layout/template/template.h"
#include "platform/base/rect.h"
#include "platform/windows/input.h"
#include "platform/windows/menu.h"
#include "shell/bars/prompt_ids.h"
#include "shell/bars/toolbars.h"
#include "shell/controls/tooltips.h"
#include "shell/util/help_context.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/resource_strings.h"
#include "shell/util/run_dialog.h"
#include "shell/util/settings.h"
#include "shell/util/window_utils.h"
#include "strings/shell_prompts.h"
#include "strings/shell_util.h"

using namespace platform;

namespace luma {
namespace {

// Turns what the pointer or a menu selection is on into a string id and shows that string in the
// pane of gStatusBar. Menu selections come in through ShowMenuPrompt and the pointer through
// UpdateHoverPrompt, and both end in ShowStatusPrompt. That call does nothing until
// EnableStatusPrompts has switched prompts on, whereas ShowStatusText works without the switch.
// Both share gCurrentPrompt, which tells what is on the line now.
constexpr int kTextEditorId = 5000;
constexpr int kLastControlId = 0x7FFF;

// None after a free text from ShowStatusText, so it equals a prompt id only while that very prompt
// is shown.
StringId gCurrentPrompt = StringId::None;
bool gPromptsOn = false;

bool IsMenuTitlePrompt(StringId prompt) {
    return prompt == Str::PromptFileMenu || prompt == Str::PromptEditMenu || prompt == Str::PromptWindowMenu ||
           prompt == Str::PromptHelpMenu || prompt == Str::PromptOptionsMenu || prompt == Str::PromptPaletteMenu;
}

// A chart window's system commands have their strings 500 below the command, the frame's 1000
// below: SC_SIZE, 61440, gives 60940 or 60440.
StringId SystemCommandPrompt(int command, bool ofChartWindow) {
    constexpr int kChartWindowOffset = 500;
    if (ofChartWindow) return StringId(command - kChartWindowOffset);
    const HWND palette = alpchartActive ? GetChartPalette(*alpchartActive) : HWND{};
    // A palette that holds the mouse capture is the one whose system menu is in use. It has three
    // prompts, and whatever is neither size nor move gets the one for closing.
    if (!palette || GetCapture() != palette) return PromptOfMenuItem(command);
    if (command == SC_SIZE) return Str::PromptPaletteSize;
    return command == SC_MOVE ? Str::PromptPaletteMove : Str::PromptPaletteClose;
}

/// None while a tool shows prompts of its own.
StringId ChartPrompt(HWND pane, POINT pointer) {
    if (IsFormatPainterOn()) return StringId::None;
    if (IsIconic(pane)) return Str::PromptIconicChart;
    switch (gToolChoice.mode) {
    case ToolMode::Pointer:
        return PtInRect(GetClientScreenRect(pane), pointer) ? Str::PromptSelectMode : Str::PromptProductName;
    case ToolMode::Text: return Str::PromptTextMode;
    case ToolMode::AreaZoom: return Str::PromptAreaZoomMode;
    default: return StringId::None;
    }
}

ButtonBar::Hit ToolAt(HWND window, POINT pointer) {
    // Buttons of a bar are found by position within the bar. Everything else is a window and is
    // known by its control id.
    for (const ButtonBar* bar : {&gMainToolBar, &gTextBar})
        if (window == bar->Window()) return bar->GetBarButtonAtPoint(pointer);
    if (IsWindowOfClass(window, "KVR:PLX:RT")) return {kTextEditorId, {}};
    // The edit field inside a combo box is a window with an id of its own, so the combo box stands
    // in for it and supplies both id and rectangle.
    if (IsWindowOfClass(GetParent(window), "ComboBox")) window = GetParent(window);
    return {window == gFrame.mdiClient ? 0 : GetDlgCtrlID(window), GetWindowRect(window)};
}

/// In a pyramid, Insert Space works upwards or downwards.
int RefinedId(int id) {
    const Template* grid = alpchartActive ? alpchartActive->descTemplate.get() : nullptr;
    if (id != Cmd::InsertSpace || !grid || !grid->IsPyramid()) return id;
    return alpchartActive->settings.fPyramidInverted ? Cmd::InsertSpaceBelow : Cmd::InsertSpaceDown;
}

} // namespace

bool CreateStatusLine(HWND frame) {
    gCurrentPrompt = StringId::None;
    if (!gStatusBar.Create(frame, WS_VISIBLE | CBRS_BOTTOM | CBRS_BORDER_TOP)) return false;
    gStatusBar.SetPanes(
        {{.style = {PaneStyle::NoBorders, PaneStyle::Stretch}, .text = LoadResString(Str::ProductName)}});
    return true;
}

void ShowStatusPrompt(StringId prompt) {
    if (gAppSettings.hintOff || !gPromptsOn) return;
    if (prompt != gCurrentPrompt) ShowStatusText(LoadResString(prompt));
    // Has to come after ShowStatusText, which resets gCurrentPrompt to None. In the other order
    // the same prompt would be loaded and drawn again on each call.
    gCurrentPrompt = prompt;
    SetHelpContext(prompt);
}

void ShowStatusText(std::string_view text) {
    if (gAppSettings.hintOff) return;
    // Forgets the prompt, so that the next ShowStatusPrompt replaces this text even when its id is
    // the one shown before.
    gCurrentPrompt = StringId::None;
    SetInPlaceStatusText(std::string(text));
    gStatusBar.SetPaneText(0, text);
}

void EnableStatusPrompts(bool enable) {
    if (gAppSettings.hintOff) return;
    gPromptsOn = enable;
    EnableTooltips(enable && gAppSettings.toolbarOptions.Has(ToolbarOption::Tooltips));
}

void ShowMenuPrompt(const MSG& message) {
    constexpr WORD kMenuClosed = 0xFFFF;
    const WORD flags = LOWORD(message.lParam);
    const int item = LOWORD(message.wParam);
    // The value for a closed menu has all flag bits set, so it must be ruled out before the test
    // for MF_POPUP.
    if (flags == kMenuClosed || (flags & MF_SEPARATOR)) {
        ShowStatusPrompt(Str::PromptProductName);
    } else if (flags & MF_POPUP) {
        // For a submenu wParam holds a position and not a command, so no prompt can be worked out
        // from it. The prompt of a menu title stays if it is already up.
        if (!IsMenuTitlePrompt(gCurrentPrompt)) ShowStatusPrompt(Str::PromptMoreItems);
    } else if (item >= SC_SIZE) {
        ShowStatusPrompt(SystemCommandPrompt(item, !(flags & MF_SYSMENU)));
    } else {
        ShowCommandPrompt(item);
    }
}

void ShowCommandPrompt(int command) {
    // All recent files share the prompt of the first one.
    if (command >= Cmd::FirstRecentFile && command <= Cmd::LastRecentFile) command = Cmd::FirstRecentFile;
    const bool chartWindow = command >= Cmd::FirstChartWindow && command <= Cmd::LastChartWindow;
    ShowStatusPrompt(chartWindow ? Str::PromptActivateChart : PromptOfMenuItem(command));
}

void UpdateHoverPrompt() {
    if (gModal.dialogUp || !gFrame.window || IsIconic(gFrame.window)) return;
    const POINT pointer = GetCursorPos();
    const HWND window = WindowFromPointDeep(pointer);
    if (!HitTestCurrentTip(pointer)) HideTooltip();
    if (GetWindowChart(window)) {
        EndTooltipQuickPeriod();
        // None leaves the line as it is, with the prompt that the tool itself has put there.
        if (const StringId prompt = ChartPrompt(window, pointer); prompt != StringId::None) ShowStatusPrompt(prompt);
        return;
    }
    const ButtonBar::Hit tool = ToolAt(window, pointer);
    if (tool.id < Cmd::SelectTool || tool.id > kLastControlId) return ShowStatusPrompt(Str::PromptProductName);
    const int id = RefinedId(tool.id);
    // Must run before ShowStatusPrompt, which makes the two ids equal: a tip starts only when the
    // pointer reaches a button other than the one now described. An id of 40 would have prompt 840
    // and tooltip 10840.
    if (PromptOfButton(id) != gCurrentPrompt && !IsTooltipExcluded(id))
        StartTooltipHover({window, tool.screenRect, id, LoadResString(TooltipOfButton(id))});
    ShowStatusPrompt(PromptOfButton(id));
}

} // namespace luma
