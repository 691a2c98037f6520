// What may be typed into the face and size fields, and what Enter, Escape and Tab do there.
#include "chart/model/active_chart.h"
#include "chart/tools/tool_mode.h"
#include "chart/view/chart_view.h"
#include "chart/view/tool_choice.h"
#include "platform/windows/input.h"
#include "platform/windows/metrics.h"
#include "platform/windows/queue.h"
#include "shell/util/commands.h"
#include "shell/util/message_box.h"
#include "shell/util/numeric_fields.h"
#include "shell/util/window_utils.h"
#include "strings/text_format.h"
#include "text/format/font_lists.h"
#include "text/format/text_toolbar.h"

using namespace platform;

namespace luma {
namespace {

// Window procedures here filter the keys of the face and size edits, and the functions at the end
// check a size or commit a field. Escape and a refused size both send WM_UNDO, which
// MakeToolbarField answers by putting back the last text set by code. Enter in the face box
// becomes a CBN_SELCHANGE notification, so typed text takes the path of a picked item. This
// procedure passes on digits and Backspace and swallows other characters.
LRESULT PointSizeEditProc(const MSG& message, const WNDPROC& next) {
    const WPARAM character = message.wParam;
    if (message.message != WM_CHAR || character == VK_BACK || (character >= '0' && character <= '9'))
        return next(message);
    if (character == VK_ESCAPE)
        SendMessage(message.hwnd, WM_UNDO);
    else
        MessageBeep();
    return 0;
}

/// A field of the toolbar handles Enter, Escape and Tab itself, and an undo drops all that was typed into it.
void MakeToolbarField(HWND edit) {
    // Held through a shared pointer, so copies of the handler see one and the same text.
    const auto shown = std::make_shared<std::string>(GetWindowText(edit));
    SubclassWindow(edit, [shown](const MSG& message, const WNDPROC& next) -> LRESULT {
        // Without this flag a dialog's key handling could take Enter, Escape and Tab before the
        // edit sees them as WM_CHAR.
        if (message.message == WM_GETDLGCODE) return next(message) | DLGC_WANTALLKEYS;
        // Typing sends no WM_SETTEXT, so this keeps the text last set by code as the one to return
        // to.
        if (message.message == WM_SETTEXT) *shown = MessageRecord<const std::string>(message);
        if (message.message != WM_UNDO) return next(message);
        SetWindowText(message.hwnd, *shown);
        EditSetSelection(message.hwnd);
        return true;
    });
}

LRESULT FaceEditProc(const MSG& message, const WNDPROC& next) {
    if (message.message != WM_CHAR) return next(message);
    const HWND combo = GetParent(message.hwnd);
    switch (message.wParam) {
    case VK_ESCAPE:
        SendMessage(message.hwnd, WM_UNDO);
        ComboShowDropDown(combo, false);
        return 0;
    case VK_RETURN:
        ComboShowDropDown(combo, false);
        // The combo's parent is told what a pick from the list would tell it.
        SendMessage(GetParent(combo), WM_COMMAND, GetDlgCtrlID(combo), CommandParam(combo, CBN_SELCHANGE));
        return 0;
    case VK_TAB: SetFocus(GetTextToolbarControl(TextControl::Size)); return 0;
    }
    return next(message);
}

} // namespace

bool ValidatePointSize(HWND edit) {
    // Text that gives no size reads as 0 and fails: "12345" is refused, "72" passes.
    const int points = GetEditPointSize(edit);
    return points >= kMinPointSize && points <= kMaxPointSize;
}

bool ValidatePointSizeInput(HWND frame, HWND edit, bool allowEmpty) {
    if (ValidatePointSize(edit) || (allowEmpty && GetWindowText(edit).empty())) return true;
    AppMessageBox(frame, Str::BadPointSize, MB_ICONEXCLAMATION);
    // The undo and the focus come after the message box, which takes the focus while it is open.
    SendMessage(edit, WM_UNDO);
    SetFocus(edit);
    // The click on the chart that committed the field lost its release to the message.
    if (const HWND view = ActiveChartView())
        PostMessage(view, WM_LBUTTONUP, 0, PackPoint(ScreenToClient(view, GetCursorPos())));
    return false;
}

void CommitToolbarComboEdit() {
    const HWND combo = GetParent(GetFocus());
    // Focus outside a combo box's edit ends here.
    if (!IsWindowOfClass(combo, "ComboBox")) return;
    if (GetDlgCtrlID(combo) == Cmd::ZoomCombo && gToolChoice.mode == ToolMode::AreaZoom) return;
    // Acts as if Enter had been typed; for the face box that leads to FaceEditProc.
    SendMessage(ComboEdit(combo), WM_CHAR, VK_RETURN);
}

void SubclassPointSizeEdit(HWND edit) {
    SubclassWindow(edit, PointSizeEditProc);
}

void SubclassFaceCombo(HWND combo) {
    SubclassWindow(ComboEdit(combo), FaceEditProc);
    // FaceEditProc needs this second handler, since its Escape sends a WM_UNDO that is answered
    // here.
    MakeToolbarField(ComboEdit(combo));
}

void SubclassSizeCombo(HWND combo) {
    SubclassWindow(ComboEdit(combo), IntegerFieldProc);
    MakeToolbarField(ComboEdit(combo));
}

} // namespace luma
