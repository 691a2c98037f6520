// The slider. It reports a new position only when the user pauses or lets go.
#include "platform/graphics/graphics.h"
#include "platform/windows/controls.h"
#include "platform/windows/input.h"
#include "platform/windows/metrics.h"
#include "platform/windows/paint.h"
#include "platform/windows/queue.h"
#include "shell/controls/small_controls.h"
#include "shell/util/artwork.h"
#include "shell/util/window_utils.h"

using namespace platform;

namespace luma {
namespace {

// Keeps a position from 0 to kSliderMaximum that follows keys and mouse at once on the screen,
// while the parent hears of it later. Both kinds of input go through MoveTo and share one timer;
// Report stops that timer and sends the position only when it differs from the one last reported.
// The state is made in WM_CREATE, and SetSliderPosition reaches it through a message that sends
// nothing back to the parent.
constexpr SIZE kTrackSize{93, 18};
constexpr int kStepWidth = 9;
constexpr int kThumbOverhang = 3;
constexpr int kReportTimer = 1;
constexpr UINT kKeyPause = 350;
constexpr UINT kMousePause = 200;

struct Slider {
    HWND window;
    int position = 0;
    int reported = 0;

    POINT TrackOrigin() const {
        const RECT client = GetClientRect(window);
        return {(client.right - kTrackSize.cx) / 2, (client.bottom - kTrackSize.cy) / 2};
    }

    void MoveTo(int wanted) {
        position = std::clamp(wanted, 0, kSliderMaximum);
        InvalidateRect(window, nullptr, true);
    }

    void Follow(POINT pointer) {
        // Adding the overhang makes a step begin at the left edge of the thumb as Paint draws it:
        // 42 pixels into the track gives (42 + 3) / 9 = 5, and the thumb for 5 is drawn at 45 - 3
        // = 42.
        MoveTo((pointer.x - TrackOrigin().x + kThumbOverhang) / kStepWidth);
        if (position != reported) SetTimer(window, kReportTimer, kMousePause);
    }

    void Report() {
        KillTimer(window, kReportTimer);
        // The exchange stores the new position and returns the old one, so a timer that fires
        // after the slider went back to where it was sends nothing.
        if (std::exchange(reported, position) != position)
            SendMessage(GetParent(window), WM_COMMAND, GetDlgCtrlID(window), MAKELONG(0, position));
    }

    void Paint(HDC dc) const {
        const POINT origin = TrackOrigin();
        DrawBitmap(dc, origin.x, origin.y, SharedBitmap("SliderBk"));
        DrawBitmap(dc, origin.x + kStepWidth * position - kThumbOverhang, origin.y,
                   SharedBitmap(GetFocus() == window ? "SliderHF" : "SliderH"),
                   IsWindowEnabled(window) ? BitmapLook::Normal : BitmapLook::Greyed);
    }

    void OnKey(WPARAM key) {
        SetTimer(window, kReportTimer, kKeyPause);
        if (key == VK_NEXT || key == VK_UP || key == VK_RIGHT) MoveTo(position + 1);
        if (key == VK_PRIOR || key == VK_LEFT || key == VK_DOWN) MoveTo(position - 1);
        if (key == VK_HOME) MoveTo(0);
        if (key == VK_END) MoveTo(kSliderMaximum);
    }

    void OnMouse(const MSG& message) {
        if (message.message == WM_LBUTTONDOWN) {
            SetFocus(window);
            SetCapture(window);
            reported = position;
        }
        // Without the capture the pointer is merely passing over, and the slider must not follow
        // it.
        if (GetCapture() != window) return;
        Follow(MessagePoint(message));
        if (message.message != WM_LBUTTONUP) return;
        ReleaseCapture();
        Report();
    }
};

LRESULT SliderWndProc(const MSG& message) {
    if (message.message == WM_CREATE) {
        MakeWindowState<Slider>(message.hwnd).window = message.hwnd;
        // One step of room is left on each side, 93 + 2 * 9 = 111 pixels in all, so the thumb can
        // overhang the track at 0.
        SetPreferredSize(message.hwnd, {kTrackSize.cx + 2 * kStepWidth, kTrackSize.cy});
    }
    Slider* slider = WindowState<Slider>(message.hwnd);
    if (!slider) return DefWindowProc(message);
    switch (message.message) {
    case WM_PAINT: slider->Paint(ScopedPaint(message.hwnd)); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_ENABLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(message.hwnd, nullptr, true); return 0;
    case WM_KEYDOWN: slider->OnKey(message.wParam); return 0;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: slider->OnMouse(message); return 0;
    case WM_TIMER: slider->Report(); return 0;
    case CTM_SETVALUE:
        slider->MoveTo(int(message.wParam));
        // With both values equal, a timer that is still running finds nothing to report, and the
        // parent is not told of a change made through this message.
        slider->reported = slider->position;
        return 0;
    default: return DefWindowProc(message);
    }
}

} // namespace

bool RegisterSliderClass() {
    return RegisterAppClass({.name = kSliderClass,
                             .proc = SliderWndProc,
                             .cursor = LoadCursor(IDC_ARROW),
                             .background = GetSysColorBrush(COLOR_BTNFACE)});
}

void SetSliderPosition(HWND slider, int position) {
    SendMessage(slider, CTM_SETVALUE, position);
}

int GetSliderPosition(HWND window) {
    const Slider* slider = WindowState<Slider>(window);
    return slider ? slider->position : 0;
}

} // namespace luma
