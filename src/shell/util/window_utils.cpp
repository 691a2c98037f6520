// Placing and finding windows, and small helpers for dialogs and controls.
#include "shell/util/window_utils.h"

#include "platform/base/ansi.h"
#include "platform/base/rect.h"
#include "platform/windows/dialog.h"
#include "platform/windows/menu.h"
#include "platform/windows/paint.h"
#include "shell/util/messages.h"
#include "shell/util/text_utils.h"

using namespace platform;

namespace luma {
namespace {

/// Where a span of this length starts when centred between two edges and kept clear of the screen's.
int CenteredStart(int from, int to, int length, int screenStart, int screenEnd) {
    constexpr int kClearance = 50;
    const int first = screenStart + kClearance, last = screenEnd - kClearance - length;
    // On a screen from 0 to 1000, a length of 400 may start between 50 and 550. Centred between 0
    // and 300 it would start at -50, so it is moved to 50. A length that leaves no such range is
    // centred on the screen instead, which also keeps reversed bounds away from std::clamp.
    return first < last ? std::clamp((from + to - length) >> 1, first, last) : (screenStart + screenEnd - length) / 2;
}

/// Leaves only these commands in the window's system menu.
void KeepSystemCommands(HWND window, std::initializer_list<int> kept) {
    const HMENU menu = GetSystemMenu(window);
    // From the last item to the first, because a removal shifts the positions of the items behind
    // it.
    for (int position = GetMenuItemCount(menu) - 1; position >= 0; --position)
        if (std::ranges::find(kept, GetMenuItemID(menu, position)) == kept.end())
            RemoveMenu(menu, position, MF_BYPOSITION);
}

} // namespace

bool RegisterAppClass(const WNDCLASS& windowClass) {
    // A class outlives a run of the program, so a second run in the same process finds it registered.
    return RegisterClass(windowClass) || GetClassInfo(windowClass.name);
}

void CenterWindowOn(HWND window, HWND other) {
    const RECT screen = GetWindowRect(GetDesktopWindow());
    const RECT anchor = IsWindow(other) ? GetWindowRect(other) : screen;
    const SIZE size = GetWindowRect(window).Size();
    POINT place{CenteredStart(anchor.left, anchor.right, size.cx, screen.left, screen.right),
                CenteredStart(anchor.top, anchor.bottom, size.cy, screen.top, screen.bottom)};
    // MoveWindow places a child relative to its parent's client area, while everything above is in
    // screen coordinates.
    if (GetWindowStyle(window) & WS_CHILD) place = ScreenToClient(GetParent(window), place);
    MoveWindow(window, place.x, place.y, size.cx, size.cy, false);
}

void CenterOnParent(HWND window) {
    CenterWindowOn(window, GetParent(window));
}

void CenterOnDesktop(HWND window) {
    CenterWindowOn(window, {});
}

void StripSystemMenu(HWND window) {
    constexpr int kUntouchedItemCount = 9;
    // The count tells whether the menu was cut before; a second call finds fewer items and does
    // nothing.
    if (GetMenuItemCount(GetSystemMenu(window)) == kUntouchedItemCount) KeepSystemCommands(window, {SC_MOVE, SC_CLOSE});
}

void TrimPaletteSystemMenu(HWND window) {
    KeepSystemCommands(window, {SC_MOVE, SC_SIZE, SC_CLOSE});
}

HWND WindowFromPointDeep(POINT point) {
    HWND found = WindowFromPoint(point);
    // WindowFromPoint passes over disabled windows and gives their parent, so the search goes on
    // downwards from there, one level at a time, until no visible child contains the point.
    while (found) {
        const std::vector<HWND> children = ChildWindows(found);
        const auto deeper = std::ranges::find_if(
            children, [point](HWND child) { return IsWindowVisible(child) && PtInRect(GetWindowRect(child), point); });
        if (deeper == children.end()) break;
        found = *deeper;
    }
    return found;
}

bool IsWindowOfClass(HWND window, std::string_view className) {
    return IsWindow(window) && EqualsIgnoreCase(GetClassName(window), className);
}

RECT GetClientScreenRect(HWND window) {
    return ClientToScreen(window, GetClientRect(window));
}

void PaintControlWith(HWND control, std::function<void(HDC, const RECT&)> paint) {
    TakeOverPainting(control);
    // The handler now owns `paint`, so whatever that captures by reference must live as long as
    // the control does.
    SubclassWindow(control, [paint = std::move(paint)](const MSG& message, const WNDPROC& next) -> LRESULT {
        if (message.message != WM_PAINT) return next(message);
        // The temporary ScopedPaint lasts until the whole statement ends, so the device context
        // stays valid throughout the call.
        paint(ScopedPaint(message.hwnd), GetClientRect(message.hwnd));
        return 0;
    });
}

void EnableOkOnText(HWND dialog, int notification, Id item) {
    // Other notifications leave the button alone, so the dialog itself has to set its state for
    // the initial text.
    if (notification == EN_CHANGE) EnableDlgItem(dialog, IDOK, !TrimSpaces(GetDlgItemText(dialog, item)).empty());
}

void SetColorBarMode(HWND control, int mode) {
    constexpr int kModeCount = 3;
    EnableWindow(control, true);
    // Modes 1 to 3 are sent as 0 to 2. With any other mode the control is enabled and keeps the
    // mode it has.
    if (mode >= 1 && mode <= kModeCount) SendMessage(control, CTM_SETMODE, mode - 1);
}

ScopedDisable::ScopedDisable(std::initializer_list<HWND> windows) {
    for (const HWND window : windows) {
        // A window that is disabled already is not recorded, so the destructor won't enable it.
        // That lets scopes nest: the outer one alone enables a window that both name.
        if (!IsWindowEnabled(window)) continue;
        EnableWindow(window, false);
        m_disabled.push_back(window);
    }
}

ScopedDisable::~ScopedDisable() {
    for (const HWND window : m_disabled) EnableWindow(window, true);
}

} // namespace luma
