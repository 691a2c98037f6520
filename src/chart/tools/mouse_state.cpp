// What the mouse is doing in a chart view.
#include "chart/tools/mouse_state.h"

#include "chart/view/chart_view.h"
#include "chart/view/pane.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input.h"
#include "platform/windows/metrics.h"
#include "platform/windows/queue.h"

using namespace platform;

namespace luma {
namespace {

// Looks up the gesture that a chart view owns, runs its press-and-hold timer and posts mouse moves
// on demand.
constexpr UINT kHoldDelay = 800;

} // namespace

MouseGesture& GestureOf(HWND pane) {
    // Both pointers are used unchecked; FindGesture is for windows that may have no gesture.
    return *GetChartView(pane)->mouse;
}

MouseGesture* FindGesture(HWND pane) {
    ChartView* view = GetChartView(pane);
    return view ? view->mouse.get() : nullptr;
}

MouseGesture* FindGesture(const Chart& chart) {
    ChartView* view = FindChartView(chart);
    return view ? view->mouse.get() : nullptr;
}

bool StartHoldTimer(HWND pane) {
    MouseGesture& mouse = GestureOf(pane);
    StopHoldTimer(mouse);
    if (!SetTimer(pane, kHoldTimer, kHoldDelay)) {
        MessageBeep(MB_ICONEXCLAMATION);
        return false;
    }
    // Recorded after SetTimer has succeeded, so StopHoldTimer has nothing to kill after a failure.
    mouse.holdTimerWnd = pane;
    return true;
}

void StopHoldTimer(MouseGesture& mouse) {
    // The window is cleared as it is read, which makes a second call harmless.
    if (mouse.holdTimerWnd) KillTimer(std::exchange(mouse.holdTimerWnd, {}), kHoldTimer);
}

void RepostMouseMove() {
    // Captured mouse input goes to the capturing window, wherever the pointer is.
    const HWND pane = GetCapture() ? GetCapture() : WindowFromPoint(GetCursorPos());
    if (!GetWindowChart(pane)) return;
    WPARAM keys = 0;
    // A posted message carries no key state of its own, so it is rebuilt from the keys held now.
    if (IsKeyDown(VK_LBUTTON)) keys |= MK_LBUTTON;
    if (IsKeyDown(VK_SHIFT)) keys |= MK_SHIFT;
    if (IsKeyDown(VK_CONTROL)) keys |= MK_CONTROL;
    PostMessage(pane, WM_MOUSEMOVE, keys, PackPoint(ScreenToClient(pane, GetCursorPos())));
}

} // namespace luma
