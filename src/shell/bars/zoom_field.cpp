// The zoom field of the main toolbar.
#include "shell/bars/zoom_field.h"

#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/tools/tool_mode.h"
#include "chart/view/chart_view.h"
#include "chart/view/tool_choice.h"
#include "chart/view/zoom.h"
#include "platform/windows/controls.h"
#include "platform/windows/input.h"
#include "platform/windows/metrics.h"
#include "shell/bars/toolbar_contents.h"
#include "shell/bars/toolbars.h"
#include "shell/charts/chart_windows.h"
#include "shell/util/messages.h"
#include "shell/util/resource_strings.h"
#include "strings/shell_app.h"
#include "text/shape/text_edit.h"

using namespace platform;

namespace luma {
namespace {

// Runs the editable zoom list in the main toolbar. A percentage, typed or chosen, goes through
// PercentIn to Zoom, which sets it on the active chart. LeaveField then closes the list, refreshes
// the text and hands the focus back to the chart. The field takes its text from the chart and not
// from whoever sets it, since ZoomEditProc replaces the text of each WM_SETTEXT.
constexpr int kSmallestZoom = 5;
constexpr int kLargestZoom = 400;

// Reads the leading digits and stops at the first other character: "150%" gives 1, 15, 150. Text
// without leading digits gives 0, which is raised to 5, and "1000" is lowered to 400.
int PercentIn(std::string_view text) {
    int percent = 0;
    for (const char digit : text.substr(0, text.find_first_not_of("0123456789")))
        percent = Clamp16(percent * 10 + digit - '0');
    return std::clamp(percent, kSmallestZoom, kLargestZoom);
}

void Zoom(ZoomRequest request, int percent = 0) {
    if (!alpchartActive) return;
    EndActiveTextEdit();
    SetChartZoom(ActiveChartView(), request, percent);
}

void LeaveField(HWND combo) {
    ComboShowDropDown(combo, false);
    // Also discards text that was typed but not entered, which is all that Escape has to do.
    RefreshZoomField();
    if (alpchartActive) SetFocus(ActiveChartView());
}

LRESULT OnZoomChar(const MSG& message, const WNDPROC& next) {
    const WPARAM character = message.wParam;
    if ((character >= '0' && character <= '9') || character == '%' || character == VK_BACK) return next(message);
    if (character == VK_RETURN) Zoom(ZoomRequest::Percentage, PercentIn(GetWindowText(message.hwnd)));
    if (character == VK_RETURN || character == VK_ESCAPE) {
        // The message belongs to the edit field, whose parent is the combo box.
        LeaveField(GetParent(message.hwnd));
    } else {
        MessageBeep();
    }
    return 0;
}

LRESULT ZoomEditProc(const MSG& message, const WNDPROC& next) {
    switch (message.message) {
    case WM_SETTEXT: { // Whatever was chosen from the list, the field shows the zoom that came of it.
        const std::string zoom = alpchartActive ? FormatText("%d%%", ZoomPercent(*alpchartActive)) : "";
        return next({.hwnd = message.hwnd, .message = WM_SETTEXT, .lParam = PackPointer(&zoom)});
    }
    // Asks for all keys, because dialog key handling could otherwise take Return and Escape before
    // they reach OnZoomChar.
    case WM_GETDLGCODE: return next(message) | DLGC_WANTALLKEYS;
    case WM_CHAR: return OnZoomChar(message, next);
    default: return next(message);
    }
}

LRESULT ZoomComboProc(const MSG& message, const WNDPROC& next) {
    if (message.message != CBM_ENDEDIT) return next(message);
    LeaveField(message.hwnd);
    return 0;
}

} // namespace

void CreateZoomField() {
    constexpr int kWidth = 66, kListHeight = 200;
    const HWND combo = gMainToolBar.CreateBarControl(kZoomEntry, {.className = "ComboBox",
                                                                  .style = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_TABSTOP,
                                                                  .width = kWidth,
                                                                  .height = kListHeight});
    SubclassWindow(combo, ZoomComboProc);
    // Must be in place before RefreshZoomField, which relies on this procedure to put in the real
    // text.
    SubclassWindow(ComboEdit(combo), ZoomEditProc);
    // Adds the choices in the order of their string ids, so that ApplyZoomSelection can turn a
    // list index back into an id.
    for (StringId id = Str::FirstZoomChoice; id <= Str::ZoomToArea; id = id + 1)
        ComboAddString(combo, LoadResString(id));
    RefreshZoomField();
}

void RefreshZoomField() {
    // The empty text is just a trigger, for which ZoomEditProc substitutes the chart's zoom.
    SetWindowText(ComboEdit(gMainToolBar.Control(Cmd::ZoomCombo)), "");
}

void ApplyZoomSelection(HWND combo) {
    const int index = ComboSelection(combo);
    // Negative when nothing is selected.
    if (index < 0) return;
    const StringId choice = Str::FirstZoomChoice + index;
    if (choice == Str::ZoomToArea) {
        SetToolMode(ActiveChartView(), ToolMode::AreaZoom);
    } else {
        // Any other choice ends area zoom and returns to the remembered tool, whose place is then
        // reset to Pointer.
        if (gToolChoice.mode == ToolMode::AreaZoom)
            SetToolMode(ActiveChartView(), std::exchange(gToolChoice.remembered, ToolMode::Pointer));
        if (choice == Str::ZoomToPage) Zoom(ZoomRequest::FitPage);
        if (choice == Str::ZoomToUsedPages) Zoom(ZoomRequest::FitUsedPages);
        // The ids before ZoomToPage are the percentages, so their text can be read like typed
        // input.
        if (choice < Str::ZoomToPage) Zoom(ZoomRequest::Percentage, PercentIn(ComboText(combo, index)));
    }
    LeaveField(combo);
}

} // namespace luma
