// Creating and running dialogs, and reaching their controls by id.
#include "platform/base/rect.h"
#include "platform/windows/dialogs/dialog_record.h"
#include "platform/windows/input.h"
#include "platform/windows/metrics.h"
#include "platform/windows/queue.h"

namespace platform {
using namespace win;

namespace {

constexpr char kDialogClass[] = "Dialog";

void PassFocusToControl(HWND dialog) {
    if (GetFocus() == dialog) FocusControl(GetNextDlgTabItem(dialog, {}, false));
}

LRESULT DialogProc(const MSG& message) {
    const HWND dialog = message.hwnd;
    const DialogState* state = WindowState<DialogState>(dialog);
    if (!state) return DefWindowProc(message);
    if (message.message == WM_SIZE && state->layout) PlaceControls(*Find(dialog));
    // Until its controls exist, a dialog is only asked what they need to know.
    const bool ready = state->initialized || message.message == WM_MEASUREITEM;
    if (const LRESULT answer = ready && state->proc ? state->proc(message) : 0) return answer;
    switch (message.message) {
    case WM_INITDIALOG: return 0;
    case WM_SETFOCUS: PassFocusToControl(dialog); return 0;
    case WM_CLOSE:
        if (const HWND cancel = GetDlgItem(dialog, IDCANCEL); !cancel || IsWindowEnabled(cancel))
            PostMessage(dialog, WM_COMMAND, IDCANCEL, CommandParam(cancel, BN_CLICKED));
        return 0;
    default: return DefWindowProc(message);
    }
}

void Centre(Window& dialog) {
    const RECT screen = ScreenRect();
    const RECT over = IsWindowVisible(dialog.owner) && !IsIconic(dialog.owner) ? GetWindowRect(dialog.owner) : screen;
    const SIZE size = dialog.rect.Size();
    const int x = std::min(over.left + (over.Width() - size.cx) / 2, screen.right - size.cx);
    const int y = std::min(over.top + (over.Height() - size.cy) / 2, screen.bottom - size.cy);
    MoveWindow(dialog.handle, std::max(x, screen.left), std::max(y, screen.top), size.cx, size.cy);
}

/// Fits the dialog to what WM_INITDIALOG has put in it, about its middle.
void FitAfterInitializing(Window& dialog, const DialogState& state) {
    if (dialog.rect.Size() != state.fittedSize) return;
    const SIZE before = dialog.rect.Size();
    RefitDialog(dialog, true);
    const RECT place =
        Moved(dialog.rect, {(before.cx - dialog.rect.Width()) / 2, (before.cy - dialog.rect.Height()) / 2});
    MoveWindow(dialog.handle, place.left, place.top, place.Width(), place.Height());
}

WindowRef CreateHidden(const ui::Dialog& declaration, HWND owner, DLGPROC proc, LPARAM param) {
    const WindowRef dialog = Find(CreateWindow({.className = kDialogClass,
                                                .title = declaration.title,
                                                .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | declaration.style,
                                                .parent = owner,
                                                .exStyle = declaration.tool ? 0 : kExDesktopFrame}));
    if (!dialog) return nullptr;
    const HWND handle = dialog->handle;
    DialogState& state = MakeWindowState<DialogState>(handle, DialogState{declaration.id.value, std::move(proc)});
    SetDefaultButton(handle, IDOK);
    if (!BuildDialog(*dialog, declaration)) return DestroyWindow(handle), nullptr;
    SetDefaultButton(handle, DefaultButtonOf(handle));
    Centre(*dialog);

    state.initialized = true;
    const bool focusFirst = SendMessage(handle, WM_INITDIALOG, GetNextDlgTabItem(handle, {}, false).value, param);
    if (dialog->dying) return nullptr;
    if (focusFirst || !dialog->savedFocus) FocusControl(GetNextDlgTabItem(handle, {}, false));
    FitAfterInitializing(*dialog, state);
    return dialog;
}

void RunModalLoop(const Window& dialog, const DialogState& state) {
    const int filterCode = state.id == kMessageBoxDialogId ? MSGF_MESSAGEBOX : MSGF_DIALOGBOX;
    bool idle = false;
    while (!state.result && !dialog.dying) {
        MSG message;
        if (!PeekMessage(message, {}, 0, 0, PM_REMOVE)) {
            if (std::exchange(idle, true))
                WaitMessage();
            else
                SendMessage(dialog.owner, WM_ENTERIDLE, MSGF_DIALOGBOX, dialog.handle.value);
            continue;
        }
        idle = false;
        if (message.message == WM_QUIT) return PostQuitMessage(int(message.wParam));
        if (FilterMessage(filterCode, message) || IsDialogMessage(dialog.handle, message)) continue;
        TranslateMessage(message);
        DispatchMessage(message);
    }
}

} // namespace

void win::RegisterDialogClass() {
    RegisterClass({kDialogClass, DialogProc, CS_DBLCLKS, LoadCursor(IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE)});
}

int DialogBox(const ui::Dialog& declaration, HWND owner, DLGPROC proc, LPARAM param) {
    SendMessage(GetCapture(), WM_CANCELMODE);
    ReleaseCapture();
    std::vector<HWND> suspended = ChildWindows({});
    std::erase_if(suspended, [](HWND window) { return !IsWindowVisible(window) || EnableWindow(window, false); });

    const WindowRef dialog = CreateHidden(declaration, owner, std::move(proc), param);
    const DialogState* state = dialog ? WindowState<DialogState>(dialog->handle) : nullptr;
    if (state && !state->result) {
        ShowWindow(dialog->handle, SW_SHOW);
        ProposeCursor(LoadCursor(IDC_ARROW));
        RunModalLoop(*dialog, *state);
    }
    for (const HWND window : suspended) EnableWindow(window, true);
    if (!state) return -1;
    DestroyWindow(dialog->handle);
    return state->result.value_or(0);
}

void EndDialog(HWND dialog, int result) {
    DialogState* state = WindowState<DialogState>(dialog);
    if (!state) return;
    state->result = result;
    PostMessage(dialog, WM_NULL); // Its loop may be asleep.
}

HWND CreateDialog(const ui::Dialog& declaration, HWND owner, DLGPROC proc, LPARAM param) {
    const WindowRef dialog = CreateHidden(declaration, owner, std::move(proc), param);
    if (dialog && declaration.visible) ShowWindow(dialog->handle, SW_SHOW);
    return dialog && !dialog->dying ? dialog->handle : HWND{};
}

int GetDialogId(HWND dialog) {
    const DialogState* state = WindowState<DialogState>(dialog);
    return state ? state->id : 0;
}

std::string GetDlgItemText(HWND dialog, Id id) {
    return GetWindowText(GetDlgItem(dialog, id));
}

void SetDlgItemText(HWND dialog, Id id, std::string_view text) {
    SetWindowText(GetDlgItem(dialog, id), text);
}

std::optional<int> GetDlgItemInt(HWND dialog, Id id) {
    bool valid = false;
    const int value = ToQt(GetDlgItemText(dialog, id)).toInt(&valid);
    return valid ? std::optional(value) : std::nullopt;
}

void SetDlgItemInt(HWND dialog, Id id, int value) {
    SetDlgItemText(dialog, id, std::to_string(value));
}

int IsDlgButtonChecked(HWND dialog, Id id) {
    return ButtonCheck(GetDlgItem(dialog, id));
}

void CheckDlgButton(HWND dialog, Id id, int check) {
    ButtonSetCheck(GetDlgItem(dialog, id), check);
}

void CheckRadioButton(HWND dialog, Id first, Id last, Id checked) {
    for (const HWND control : ChildWindows(dialog))
        if (const int id = GetDlgCtrlID(control);
            id >= std::min(first.value, last.value) && id <= std::max(first.value, last.value))
            ButtonSetCheck(control, id == checked.value);
}

void EnableDlgItem(HWND dialog, Id id, bool enable) {
    EnableWindow(GetDlgItem(dialog, id), enable);
}

void ShowDlgItem(HWND dialog, Id id, bool show) {
    ShowWindow(GetDlgItem(dialog, id), show ? SW_SHOWNA : SW_HIDE);
}

} // namespace platform
