// Activation, focus and enabling. They change at once when the program asks; the desktop follows in its own time.
#include "platform/windows/core/events.h"
#include "platform/windows/input.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>

namespace platform {
using namespace win;

namespace {

/// For this long after a request, what the desktop reports may only be the echo of earlier ones.
constexpr int kDesktopLagMs = 600;

// This and the focus may name a window that has since been destroyed, so GetActiveWindow and
// GetFocus check before they answer.
HWND gActive;
HWND gFocus;
bool gAppActive = false;
// Set when the desktop reports an active window of this application, and used up by the first
// report of none that is acted on.
bool gDesktopGaveFocus = false;
QDeadlineTimer gRequestSettles;

void AnnounceApp(bool active) {
    // The new state is stored before the messages go out, so a nested call for the same state does
    // nothing.
    if (std::exchange(gAppActive, active) == active) return;
    WatchSharedSettings(active);
    for (const HWND window : ChildWindows({})) SendMessage(window, WM_ACTIVATEAPP, active);
}

void MoveFocus(HWND target) {
    const HWND old = GetFocus();
    if (old == target) return;
    CallFocusHook(target, old);
    // Set ahead of WM_KILLFOCUS, so the old window's handler already sees the new focus.
    gFocus = target;
    if (const WindowRef window = Find(target)) window->Top().savedFocus = target;
    SendMessage(old, WM_KILLFOCUS, target.value);
    // That handler may have moved the focus elsewhere. The later move wins, and the target here
    // must not be told that it has the focus.
    if (gFocus != target) return;
    SyncWidgetFocus();
    SendMessage(target, WM_SETFOCUS, old.value);
}

HWND LastActive(HWND except) {
    for (const HWND handle : ChildWindows({}))
        if (const WindowRef window = Find(handle); handle != except && window->everActive && window->Has(WS_VISIBLE))
            return handle;
    return {};
}

void Deactivate(HWND successor) {
    // The successor is in place before the message is sent, so callers must check afterwards
    // whether the handler changed it.
    SendMessage(std::exchange(gActive, successor), WM_ACTIVATE, WA_INACTIVE, successor.value);
}

void DeactivateApp() {
    // Clicks on other programs never reach a drop-down that waits for one.
    if (const WindowRef holder = Find(GetCapture()); holder && holder->GetRole() == Role::Popup && !holder->everActive)
        SendMessage(holder->handle, WM_CLOSE);
    Deactivate({});
    // A handler of WM_ACTIVATE activated another window, so the application remains active.
    if (gActive) return;
    AnnounceApp(false);
    MoveFocus({});
}

void AskDesktopToActivate(Window& window) {
    if (window.widget->isVisible() && QApplication::activeWindow() != window.widget) window.widget->activateWindow();
}

void FollowDesktopLater() {
    static bool waiting = false;
    // Requests made while the timer runs share it; it looks at the desktop's state when it fires,
    // so one look is enough.
    if (std::exchange(waiting, true)) return;
    QTimer::singleShot(kDesktopLagMs, [] {
        waiting = false;
        Defer(FollowDesktopActivation);
    });
}

} // namespace

bool win::CanActivate(const Window& top) {
    return top.GetRole() != Role::Tool && top.widget->windowType() != Qt::ToolTip;
}

void win::Activate(HWND handle, int how) {
    const WindowRef window = Find(handle);
    const HWND old = GetActiveWindow();
    if (!window || window->dying || handle == old || !CanActivate(*window)) return;
    Deactivate(handle);
    // The old window's handler may have activated something else or begun to destroy this window.
    if (gActive != handle || window->dying) return;

    window->everActive = true;
    std::vector<HWND>& order = Siblings(*window);
    std::erase(order, handle);
    order.insert(order.begin(), handle);
    // Started before the desktop is asked, so that reports caused by the request fall within the
    // time.
    gRequestSettles.setRemainingTime(kDesktopLagMs);
    AskDesktopToActivate(*window);
    AnnounceApp(true);
    if (gActive == handle) SendMessage(handle, WM_ACTIVATE, how, old.value);
    // Each message above may have changed the active window, hence the repeated check. A focus
    // that WM_ACTIVATE's handler has set inside the window is kept.
    if (gActive == handle && !IsWithin(GetFocus(), handle)) RestoreFocus(*window);
}

void win::RestoreFocus(Window& top) {
    // The remembered control may have been hidden, destroyed or moved to another window; the top
    // window then takes the focus itself.
    const bool usable = IsWithin(top.savedFocus, top.handle) && IsWindowVisible(top.savedFocus);
    MoveFocus(usable ? top.savedFocus : top.handle);
}

void win::GiveUpActivation(Window& window) {
    // Activation goes first, since activating the next window usually moves the focus as well and
    // leaves nothing to do below.
    if (gActive == window.handle) {
        if (const HWND next = LastActive(window.handle))
            Activate(next);
        else
            Deactivate({});
    }
    if (!IsWithin(GetFocus(), window.handle)) return;
    if (window.parent)
        MoveFocus(window.parent->handle);
    else if (const WindowRef active = Find(gActive))
        RestoreFocus(*active);
    else
        MoveFocus({});
}

void win::FollowDesktopActivation() {
    const QWidget* reported = QApplication::activeWindow();
    const WindowRef window = WindowOfWidget(reported);
    const WindowRef active = Find(gActive);
    if (reported) gDesktopGaveFocus = true;
    if (reported && !window) return; // The help viewer or a file dialog.
    // The right window is active, but Qt may have given its own focus to another widget.
    if (window && window == active) return SyncWidgetFocus();

    // Off the screen there is no user to switch windows, so every report is an echo.
    const bool offscreen = QGuiApplication::platformName() == "offscreen";
    if (offscreen || !gRequestSettles.hasExpired()) {
        // The desktop has one of our other windows in front, probably from an earlier request, so
        // it is asked again for the one the program chose.
        if (window && active) AskDesktopToActivate(*active);
        if (!offscreen) FollowDesktopLater();
    } else if (!window) {
        // Until the desktop has activated one of our windows, a report of none just means that it
        // has not got round to it.
        if (std::exchange(gDesktopGaveFocus, false)) DeactivateApp();
    } else if (CanActivate(*window) && IsWindowEnabled(window->handle)) {
        Activate(window->handle);
    } else if (active) {
        // The user picked a disabled window, such as one behind a modal dialog, or one that takes
        // no activation.
        AskDesktopToActivate(*active);
    } else {
        Activate(LastActive({}));
    }
}

void win::SyncWidgetFocus() {
    if (const WindowRef window = Find(gFocus)) window->widget->setFocus();
}

HWND GetActiveWindow() {
    return IsWindow(gActive) ? gActive : HWND{};
}

HWND SetActiveWindow(HWND handle) {
    const HWND old = GetActiveWindow();
    // A child stands for the top window it belongs to.
    if (const WindowRef window = Find(handle)) Activate(window->Top().handle);
    return old;
}

HWND GetFocus() {
    return IsWindow(gFocus) ? gFocus : HWND{};
}

HWND SetFocus(HWND handle) {
    const HWND old = GetFocus();
    const WindowRef window = Find(handle);
    if (!handle) MoveFocus({});
    // A disabled top window is let through here, because it can still remember the focus for
    // later.
    if (!window || window->dying || (window->parent && window->Has(WS_DISABLED))) return old;

    const WindowRef top = Find(window->Top().handle);
    // Remembered before Activate runs, whose RestoreFocus then gives the focus to this very
    // control.
    top->savedFocus = handle;
    if (top->handle != gActive) {
        // A window that cannot be used yet gets its focus when it is activated.
        if (!top->Has(WS_VISIBLE) || top->Has(WS_DISABLED)) return old;
        // Keys stay with the active window while the user works in a tool window.
        if (top->GetRole() == Role::Tool) return old;
        if (CanActivate(*top)) {
            Activate(top->handle);
            return old;
        }
    }
    MoveFocus(handle);
    return old;
}

bool EnableWindow(HWND handle, bool enable) {
    const WindowRef window = Find(handle);
    if (!window) return false;
    const bool wasDisabled = window->Has(WS_DISABLED);
    // Unequal means there is nothing to change: a window that is not disabled and is to be enabled
    // has false and true.
    if (wasDisabled != enable) return wasDisabled;
    window->Set(WS_DISABLED, !enable);
    if (!enable) {
        if (IsWithin(GetCapture(), handle)) SendMessage(GetCapture(), WM_CANCELMODE);
        // WM_CANCELMODE lets the holder end its drag in its own way; if it still has the capture,
        // it is taken away.
        if (IsWithin(GetCapture(), handle)) ReleaseCapture();
        // A disabled child would swallow the keys, so its parent gets the focus. A top window
        // keeps it.
        if (window->parent && IsWithin(GetFocus(), handle)) MoveFocus(window->parent->handle);
    }
    SendMessage(handle, WM_ENABLE, enable);
    return wasDisabled;
}

bool IsWindowEnabled(HWND window) {
    // Looks at the window's own style, so a child of a disabled window still counts as enabled.
    return IsWindow(window) && !(GetWindowStyle(window) & WS_DISABLED);
}

} // namespace platform
