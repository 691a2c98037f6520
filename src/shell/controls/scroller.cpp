// The host of a chart window's scroll bar.
#include "platform/windows/input.h"
#include "platform/windows/metrics.h"
#include "platform/windows/window.h"
#include "shell/controls/small_controls.h"
#include "shell/util/window_utils.h"

using namespace platform;

namespace luma {
namespace {

// Forwards the scroll messages of a window's own scroll bar to its parent, and registers the
// window class that does so.
LRESULT ScrollerWndProc(const MSG& message) {
    // The low word of lParam is kept, and the high word becomes this window's handle, so that the
    // parent can tell which scroller was moved.
    if (message.message == WM_HSCROLL || message.message == WM_VSCROLL)
        SendMessage(GetParent(message.hwnd), message.message, message.wParam,
                    MAKELONG(LOWORD(message.lParam), message.hwnd.value));
    return DefWindowProc(message);
}

} // namespace

bool RegisterScrollerClass() {
    return RegisterAppClass({.name = kScrollerClass,
                             .proc = ScrollerWndProc,
                             .cursor = LoadCursor(IDC_ARROW),
                             .background = GetSysColorBrush(COLOR_BTNFACE)});
}

} // namespace luma
