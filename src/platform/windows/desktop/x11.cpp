// The two things that Qt will not do for us on an X display.
#include "platform/windows/clipboard.h"
#include "platform/windows/input.h"
#include "platform/windows/session.h"
#include "platform/windows/window.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>

#include <memory>

// After Qt, whose names its macros would spoil.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace platform {
namespace {

constexpr int kLongestHandOverMs = 3000;

/// Null on any other kind of display.
Display* QtDisplay() {
    InitWindowSystem();
    const auto* native = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return native ? native->display() : nullptr;
}

KeySym SymbolOf(int key) {
    if (key >= VK_F1 && key <= VK_F12) return XK_F1 + (key - VK_F1);
    return key == VK_SCROLL ? XK_Scroll_Lock : NoSymbol;
}

} // namespace

bool IsKeyDownNow(int key) {
    Display* display = QtDisplay();
    const KeyCode code = display && SymbolOf(key) != NoSymbol ? XKeysymToKeycode(display, SymbolOf(key)) : 0;
    if (code == 0) return IsKeyDown(key);
    char held[32] = {};
    XQueryKeymap(display, held);
    return held[code / 8] >> code % 8 & 1;
}

// Qt would do this only as its application object is deleted, which ours never is.
void HandOverClipboard() {
    if (!QtDisplay() || !OwnsClipboard()) return;
    // A connection of its own, since Qt takes every event of the usual one.
    const std::unique_ptr<Display, int (*)(Display*)> connection(XOpenDisplay(DisplayString(QtDisplay())),
                                                                 XCloseDisplay);
    Display* display = connection.get();
    if (!display) return;
    const Atom manager = XInternAtom(display, "CLIPBOARD_MANAGER", False);
    if (XGetSelectionOwner(display, manager) == None) return;

    const Window asker = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XConvertSelection(display, manager, XInternAtom(display, "SAVE_TARGETS", False), None, asker, CurrentTime);
    XEvent answer;
    for (const QDeadlineTimer patience(kLongestHandOverMs);
         !XCheckTypedEvent(display, SelectionNotify, &answer) && !patience.hasExpired(); QThread::msleep(1))
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace platform
