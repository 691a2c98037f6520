// Working a dialog by keyboard: Tab, arrows, mnemonics, Enter and Escape.
#include "platform/windows/dialogs/dialog_record.h"
#include "platform/windows/input.h"
#include "platform/windows/menus/menu_record.h"
#include "platform/windows/metrics.h"
#include "platform/windows/queue.h"

#include <QPushButton>

namespace platform {
using namespace win;

namespace {

// Decides which key messages a dialog uses for itself and dispatches the rest as usual.
// IsDialogMessage offers key presses to HandleKey and characters to HandleMnemonic; both may leave
// input to a control whose dialog code claims it. Focus moves rest on NextOf, which searches the
// dialog's children in order and wraps round. The default button's id is kept as state of the
// dialog window: SetDefaultButton writes it, and Enter reads it through DefaultButtonOf.
struct DefaultButton {
    int id = 0;
};

int DialogCode(HWND control, WPARAM key = 0) {
    return int(SendMessage(control, WM_GETDLGCODE, key));
}

/// Whether the control can take the focus once its dialog is showing.
bool IsUsable(HWND control) {
    const WindowRef window = Find(control);
    return window && window->Has(WS_VISIBLE) && !window->Has(WS_DISABLED) &&
           window->widget->isVisibleTo(window->parent->widget);
}

/// Of a set of radio buttons, Tab stops only at the checked one.
bool IsTabStop(HWND control) {
    if (!IsUsable(control) || !(GetWindowStyle(control) & WS_TABSTOP)) return false;
    const auto checked = [](HWND other) { return IsRadioButton(other) && ButtonCheck(other) && IsUsable(other); };
    // An unchecked button is a stop only while no usable button of its group is checked, so Tab
    // can still reach a set with nothing chosen.
    return !IsRadioButton(control) || checked(control) || std::ranges::none_of(GroupOf(control), checked);
}

/// The dialog's own child that is, or contains, the window.
HWND ControlHolding(HWND dialog, HWND window) {
    while (window && GetParent(window) != dialog) window = GetParent(window);
    return window;
}

/// The first of `controls` after `from`, going round, that `accept` takes.
HWND NextOf(std::vector<HWND> controls, HWND from, bool backwards, const std::function<bool(HWND)>& accept) {
    if (backwards) std::ranges::reverse(controls);
    // Rotating puts `from` last, so it is tried after all the others: from B in A B C D the order
    // is C D A B, or A D C B backwards. If `from` is not in the list, the search simply starts at
    // its front.
    if (const auto start = std::ranges::find(controls, from); start != controls.end())
        std::rotate(controls.begin(), start + 1, controls.end());
    const auto found = std::ranges::find_if(controls, accept);
    return found == controls.end() ? HWND{} : *found;
}

void FocusByKey(HWND control) {
    // Qt draws focus frames only once the keyboard has been used.
    if (const WindowRef window = Find(control)) window->Top().widget->setAttribute(Qt::WA_KeyboardFocusChange);
    FocusControl(control);
}

void MoveByArrow(HWND dialog, HWND control, bool backwards) {
    if (!IsRadioButton(control)) return FocusByKey(GetNextDlgTabItem(dialog, control, backwards));
    const HWND next = NextOf(GroupOf(control), control, backwards,
                             [](HWND other) { return IsRadioButton(other) && IsUsable(other); });
    FocusByKey(next);
    if (next) ClickButton(next);
}

void SendCommand(HWND dialog, int id) {
    const HWND button = GetDlgItem(dialog, id);
    // An id without a button is still sent, with a null handle, so Escape reaches a dialog that
    // has no Cancel button.
    if (button && !IsWindowEnabled(button))
        MessageBeep();
    else
        SendMessage(dialog, WM_COMMAND, id, CommandParam(button, BN_CLICKED));
}

bool HandleKey(HWND dialog, const MSG& message) {
    const int code = DialogCode(message.hwnd, message.wParam);
    const HWND control = ControlHolding(dialog, message.hwnd);
    if (code & DLGC_WANTALLKEYS) return false;
    switch (message.wParam) {
    case VK_TAB:
        if (code & DLGC_WANTTAB) return false;
        FocusByKey(GetNextDlgTabItem(dialog, control, IsKeyDown(VK_SHIFT)));
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (code & DLGC_WANTARROWS) return false;
        MoveByArrow(dialog, control, message.wParam == VK_LEFT || message.wParam == VK_UP);
        return true;
    case VK_RETURN:
        // A focused push button is pressed by Enter even when it is not the default; elsewhere
        // Enter goes to the default button.
        SendCommand(dialog, code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON) ? GetDlgCtrlID(control)
                                                                               : DefaultButtonOf(dialog));
        return true;
    case VK_ESCAPE: SendCommand(dialog, IDCANCEL); return true;
    default: return false;
    }
}

bool HandleMnemonic(HWND dialog, const MSG& message) {
    // Only plain characters are left to a control that takes text; those typed with Alt come as
    // WM_SYSCHAR and pass this test.
    if (message.message == WM_CHAR && DialogCode(message.hwnd) & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) return false;
    const std::vector<HWND> controls = ChildWindows(dialog);
    // Starting after the focused control lets repeated presses go round the controls that share a
    // letter.
    const HWND target = NextOf(controls, ControlHolding(dialog, message.hwnd), false, [&](HWND control) {
        return IsUsable(control) && DialogCode(control) & (DLGC_BUTTON | DLGC_STATIC) &&
               HasMnemonic(Find(control)->text, CharacterOf(message));
    });
    if (!target) return false;
    // A label hands its mnemonic to the next tab stop after it, so a label has to be declared just
    // before its field.
    if (DialogCode(target) & DLGC_STATIC) {
        FocusByKey(NextOf(controls, target, false, IsTabStop));
    } else {
        FocusByKey(target);
        // Handlers that run on the change of focus may destroy the target.
        if (IsWindow(target)) ClickButton(target);
    }
    return true;
}

} // namespace

void win::FocusControl(HWND control) {
    if (!control) return;
    SetFocus(control);
    if (DialogCode(control) & DLGC_HASSETSEL) EditSetSelection(control);
}

int win::DefaultButtonOf(HWND dialog) {
    const DefaultButton* button = WindowState<DefaultButton>(dialog);
    return button ? button->id : IDOK;
}

void SetDefaultButton(HWND dialog, Id id) {
    if (!IsWindow(dialog)) return;
    MakeWindowState<DefaultButton>(dialog, DefaultButton{id.value});
    for (const HWND control : ChildWindows(dialog))
        if (auto* button = WidgetOf<QPushButton>(control)) button->setDefault(GetDlgCtrlID(control) == id.value);
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, bool previous) {
    if (!IsWindow(dialog)) return {};
    return NextOf(ChildWindows(dialog), ControlHolding(dialog, control), previous, IsTabStop);
}

bool IsDialogMessage(HWND dialog, const MSG& message) {
    // False only for messages from outside the dialog. True also covers messages merely dispatched
    // here, so the caller must not dispatch them again.
    if (!IsWithin(message.hwnd, dialog)) return false;
    if (message.message == WM_KEYDOWN && HandleKey(dialog, message)) return true;
    if ((message.message == WM_CHAR || message.message == WM_SYSCHAR) && HandleMnemonic(dialog, message)) return true;
    TranslateMessage(message);
    DispatchMessage(message);
    return true;
}

} // namespace platform
