// "Button". Qt draws it; its states are ours, so that a button with a face of its own behaves just the same.
#include "platform/base/rect.h"
#include "platform/windows/controls/control.h"
#include "platform/windows/input.h"
#include "platform/windows/paint.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace platform {
using namespace win;

namespace {

// Keeps a button's check, pushed and focus state in a ButtonFace and lets a Qt widget show it.
// ButtonProc makes both at WM_NCCREATE, offers each message to HandleInput and answers the rest.
// Input changes the pushed state by sending BM_SETSTATE to the button itself, so a press goes the
// same way as a program's own message: through Change, which stores the value, to ShowState, which
// updates the widget or asks the owner to draw. A completed press ends in ClickButton, which sets
// the next check of the automatic types and then notifies the parent.
struct ButtonFace {
    int check = BST_UNCHECKED;
    bool pushed = false;
    // Read only when the owner draws; BM_GETSTATE asks GetFocus instead.
    bool focused = false;
};

DWORD TypeOf(HWND button) {
    return GetWindowStyle(button) & BS_TYPEMASK;
}

QWidget* NewWidget(DWORD type) {
    switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: return new QCheckBox;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
        auto* radio = new QRadioButton;
        // Qt would uncheck sibling radio buttons by itself and refuse to clear the checked one.
        // Here the group is found by GroupOf, and each check is set separately.
        radio->setAutoExclusive(false);
        return radio;
    }
    case BS_GROUPBOX: return new QGroupBox;
    default: return new QPushButton;
    }
}

void ShowText(Window& window) {
    if (auto* button = WidgetOf<QAbstractButton>(window.handle)) button->setText(ToQt(window.text));
    if (auto* group = WidgetOf<QGroupBox>(window.handle)) group->setTitle(ToQt(window.text));
    InvalidateRect(window.handle, nullptr, true);
    // New text can need more room, so a dialog that is already laid out is fitted again.
    if (window.laidOut) RefitDialog(*window.parent, false);
}

void Create(Window& window) {
    // The widget and the state must both exist before ShowText and TakeOverPainting look them up
    // by handle.
    AdoptControl(window, NewWidget(TypeOf(window.handle)));
    MakeWindowState<ButtonFace>(window.handle);
    ShowText(window);
    if (TypeOf(window.handle) == BS_OWNERDRAW) TakeOverPainting(window.handle);
}

void AskOwnerToDraw(HWND button, const ButtonFace& face, HDC dc, UINT action) {
    DrawItem({.CtlType = ODT_BUTTON,
              .itemAction = action,
              .itemState = (face.pushed ? ODS_SELECTED : 0) | (face.focused ? ODS_FOCUS : 0),
              .hwndItem = button,
              .hDC = dc,
              .rcItem = GetClientRect(button)});
}

void ShowState(HWND button, const ButtonFace& face, UINT action) {
    if (auto* box = WidgetOf<QCheckBox>(button))
        box->setCheckState(face.check == BST_INDETERMINATE ? Qt::PartiallyChecked
                           : face.check                    ? Qt::Checked
                                                           : Qt::Unchecked);
    if (auto* radio = WidgetOf<QRadioButton>(button)) radio->setChecked(face.check);
    if (auto* widget = WidgetOf<QAbstractButton>(button)) widget->setDown(face.pushed);
    // An owner-drawn button is drawn at once, with `action` telling the owner what changed; the
    // others wait for WM_PAINT.
    if (TypeOf(button) == BS_OWNERDRAW)
        AskOwnerToDraw(button, face, ScopedDC(button), action);
    else
        InvalidateRect(button, nullptr, true);
}

template <class T> void Change(HWND button, ButtonFace& face, T ButtonFace::*member, T value, UINT action) {
    // The new value is stored before the comparison, so ShowState already sees it. Setting the
    // same value again draws nothing.
    if (std::exchange(face.*member, value) != value) ShowState(button, face, action);
}

void Push(HWND button, const ButtonFace& face, bool pushed) {
    // Goes through a message, so a subclass sees the change too. `face` is the live state: it has
    // changed when SendMessage returns. Holding down the space bar therefore sends BM_SETSTATE
    // only once.
    if (face.pushed != pushed) SendMessage(button, BM_SETSTATE, pushed);
}

void Release(HWND button, const ButtonFace& face, bool click) {
    // Must be read before Push clears it. If the pointer left the button before the release,
    // WM_MOUSEMOVE has already set it to false and no click follows.
    const bool wasPushed = face.pushed;
    if (GetCapture() == button) ReleaseCapture();
    Push(button, face, false);
    if (click && wasPushed) ClickButton(button);
}

void Press(HWND button, const ButtonFace& face) {
    SetFocus(button);
    // Moving the focus runs other handlers, which may destroy or disable this button; then it must
    // neither capture the mouse nor look pushed.
    if (!IsWindow(button) || !TakesInput(*Find(button))) return;
    SetCapture(button);
    Push(button, face, true);
}

int DialogCode(HWND button) {
    switch (TypeOf(button)) {
    case BS_GROUPBOX: return DLGC_STATIC;
    case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    default: return DLGC_BUTTON | (IsRadioButton(button) ? DLGC_RADIOBUTTON : 0);
    }
}

/// False for a message that is not input.
bool HandleInput(const MSG& message, ButtonFace& face) {
    const HWND button = message.hwnd;
    switch (message.message) {
    case WM_LBUTTONDBLCLK:
        // These two types report a double click as such. For the others the second press counts
        // like a first one, so two quick clicks give two BN_CLICKED.
        if (TypeOf(button) == BS_RADIOBUTTON || TypeOf(button) == BS_OWNERDRAW)
            Notify(button, BN_DOUBLECLICKED);
        else
            Press(button, face);
        return true;
    case WM_LBUTTONDOWN: Press(button, face); return true;
    case WM_MOUSEMOVE:
        // While captured, the button pops up when the pointer leaves it and goes down again when
        // it returns.
        if (GetCapture() == button) Push(button, face, PtInRect(GetClientRect(button), MessagePoint(message)));
        return true;
    case WM_LBUTTONUP: Release(button, face, true); return true;
    case WM_KEYDOWN:
        if (message.wParam == VK_SPACE) Push(button, face, true);
        return true;
    case WM_KEYUP:
        if (message.wParam == VK_SPACE) Release(button, face, true);
        return true;
    case WM_CANCELMODE: Release(button, face, false); return true;
    // Losing the focus drops a press without a click, then goes on to record the focus.
    case WM_KILLFOCUS: Release(button, face, false); [[fallthrough]];
    case WM_SETFOCUS:
        Change(button, face, &ButtonFace::focused, message.message == WM_SETFOCUS, ODA_FOCUS);
        return true;
    default: return false;
    }
}

} // namespace

LRESULT win::ButtonProc(const MSG& message) {
    const HWND button = message.hwnd;
    const WindowRef window = Find(button);
    if (window && message.message == WM_NCCREATE) Create(*window);
    ButtonFace* face = WindowState<ButtonFace>(button);
    // Without its state a button answers 0 to everything. Input ends here as well and does not
    // reach DefControlProc.
    if (!face || HandleInput(message, *face)) return 0;
    switch (message.message) {
    case BM_GETCHECK: return face->check;
    case BM_GETSTATE: return face->check | (face->pushed ? BST_PUSHED : 0) | (GetFocus() == button ? BST_FOCUS : 0);
    case BM_SETCHECK: Change(button, *face, &ButtonFace::check, int(message.wParam), ODA_SELECT); return 0;
    case BM_SETSTATE: Change(button, *face, &ButtonFace::pushed, message.wParam != 0, ODA_SELECT); return 0;
    case WM_GETDLGCODE: return DialogCode(button);
    // A group box lets the mouse through to the controls that it frames.
    case WM_NCHITTEST: return TypeOf(button) == BS_GROUPBOX ? HTTRANSPARENT : HTCLIENT;
    case WM_SETTEXT:
        // Goes first, because ShowText reads the text from the window.
        DefControlProc(message);
        ShowText(*window);
        return true;
    case WM_PAINT:
        if (const ScopedPaint paint(button); TypeOf(button) == BS_OWNERDRAW)
            AskOwnerToDraw(button, *face, paint, ODA_DRAWENTIRE);
        return 0;
    default: return DefControlProc(message);
    }
}

bool win::IsRadioButton(HWND control) {
    return WindowState<ButtonFace>(control) &&
           (TypeOf(control) == BS_RADIOBUTTON || TypeOf(control) == BS_AUTORADIOBUTTON);
}

// Collects siblings in order and starts afresh at each WS_GROUP, until the group that holds
// `control` is complete. With A and C marked in A, B, C, D, asking for B gives A, B: at C the list
// already contains B and the loop stops. Asking for D drops A, B at C and gives C, D.
std::vector<HWND> win::GroupOf(HWND control) {
    std::vector<HWND> group;
    for (const HWND sibling : ChildWindows(GetParent(control))) {
        if (GetWindowStyle(sibling) & WS_GROUP) {
            if (std::ranges::count(group, control)) break;
            group.clear();
        }
        group.push_back(sibling);
    }
    return group;
}

void win::ClickButton(HWND button) {
    switch (TypeOf(button)) {
    case BS_AUTOCHECKBOX:
        // An indeterminate box becomes checked.
        ButtonSetCheck(button, ButtonCheck(button) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        break;
    // Goes round 0, 1, 2 and back: (2 + 1) % 3 is 0.
    case BS_AUTO3STATE: ButtonSetCheck(button, (ButtonCheck(button) + 1) % (BST_INDETERMINATE + 1)); break;
    case BS_AUTORADIOBUTTON:
        for (const HWND other : GroupOf(button))
            if (IsRadioButton(other)) ButtonSetCheck(other, other == button);
        break;
    default: break;
    }
    // Sent after the check has changed, so the parent reads the new one. The types that are not
    // automatic get here with their check untouched, and the parent has to set it.
    Notify(button, BN_CLICKED);
}

// The button messages are numbered from WM_USER, so they mean something else to any other window.

int ButtonCheck(HWND button) {
    return WindowState<ButtonFace>(button) ? int(SendMessage(button, BM_GETCHECK)) : 0;
}

void ButtonSetCheck(HWND button, int check) {
    if (WindowState<ButtonFace>(button)) SendMessage(button, BM_SETCHECK, check);
}

int ButtonState(HWND button) {
    return WindowState<ButtonFace>(button) ? int(SendMessage(button, BM_GETSTATE)) : 0;
}

} // namespace platform
