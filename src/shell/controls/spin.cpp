// The spin button.
#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input.h"
#include "platform/windows/metrics.h"
#include "platform/windows/paint.h"
#include "platform/windows/queue.h"
#include "shell/controls/small_controls.h"
#include "shell/util/artwork.h"
#include "shell/util/draw_utils.h"
#include "shell/util/window_utils.h"

using namespace platform;

namespace luma {
namespace {

// Draws two arrows and steps the number in the buddy, within a range that InitSpin sets. A press
// takes the capture and starts a timer; the timer and the release both go through StepSpin, which
// writes the clamped number, selects it and tells the parent. Follow keeps track of the arrow
// under the pointer while the button is down. The buddy is also subclassed, so that Page Up and
// Page Down step the number and unsuitable characters are refused.
constexpr SIZE kSpinSize{13, 19};
constexpr SIZE kArrowSize{11, 8};
constexpr int kArrowsBitmap = 3433;
constexpr int kRepeatTimer = 5;
constexpr UINT kFirstDelay = 300;

// The values are the steps themselves: StepSpin adds them to the number, and None, for a pointer
// off the arrows, adds 0.
enum class Half { None = 0, Up = 1, Down = -1 };

struct Spin {
    HWND window;
    int minimum = 1;
    int maximum = 99;
    UINT period = 1;
    bool filtersBuddy = false;
    bool tracking = false;
    Half pressed = Half::None;

    int BuddyId() const { return GetDlgCtrlID(window) + 1; }
    HWND Buddy() const { return GetDlgItem(GetParent(window), BuddyId()); }
};

void NotifyBuddyChanged(const Spin& spin) {
    SendMessage(GetParent(spin.window), WM_COMMAND, spin.BuddyId(), spin.Buddy().value);
}

void NotifyPress(const Spin& spin) {
    SendMessage(GetParent(spin.window), SPN_PRESS, spin.tracking, MAKELONG(spin.Buddy().value, spin.BuddyId()));
}

void SetSpinBuddyValue(const Spin& spin, int value) {
    const HWND dialog = GetParent(spin.window);
    value = std::max(spin.minimum, std::min(value, spin.maximum));
    // A field without a readable number counts as different, so it is filled in; a number that is
    // already right is not written again.
    if (IsWindowEnabled(spin.Buddy()) && GetDlgItemInt(dialog, spin.BuddyId()) != value)
        SetDlgItemInt(dialog, spin.BuddyId(), value);
}

void StepSpin(const Spin& spin, Half half) {
    // Unreadable text counts as 0, and the sum is clamped afterwards: with a range of 1 to 99, an
    // empty field and Up give 1, while 99 and Up stays 99.
    SetSpinBuddyValue(spin, GetDlgItemInt(GetParent(spin.window), spin.BuddyId()).value_or(0) + int(half));
    EditSetSelection(spin.Buddy());
    NotifyBuddyChanged(spin);
}

// With a one-digit maximum the digit itself can be checked: a range of 1 to 4 lets through 1 to 4.
// Otherwise any digit passes, 0 too, since it may end a 10; a typed number outside the range is
// clamped at the next step.
bool AcceptsCharacter(const Spin& spin, WPARAM character) {
    const bool oneDigit = spin.maximum <= 9;
    return character == VK_BACK ||
           (character >= '0' + (oneDigit ? spin.minimum : 0) && character <= '0' + (oneDigit ? spin.maximum : 9));
}

LRESULT SpinBuddyProc(const Spin& spin, const MSG& message, const WNDPROC& next) {
    if (message.message == WM_KEYDOWN && (message.wParam == VK_PRIOR || message.wParam == VK_NEXT)) {
        StepSpin(spin, message.wParam == VK_PRIOR ? Half::Up : Half::Down);
    } else if (message.message == WM_CHAR && !AcceptsCharacter(spin, message.wParam)) {
        MessageBeep();
    } else {
        return next(message);
    }
    return 0;
}

void AttachBuddy(Spin& spin) {
    EditLimitText(spin.Buddy(),
                  int(std::max(std::to_string(spin.minimum).size(), std::to_string(spin.maximum).size())));
    if (spin.filtersBuddy) return;
    // The filter holds the window handle, not the state, and looks the state up for each message;
    // when there is none, the message just goes on to the buddy. The result decides whether a
    // later call tries again.
    spin.filtersBuddy = SubclassWindow(spin.Buddy(), [window = spin.window](const MSG& message, const WNDPROC& next) {
        const Spin* owner = WindowState<Spin>(window);
        return owner ? SpinBuddyProc(*owner, message, next) : next(message);
    });
}

/// The arrows keep their size in the middle of whatever room the dialog gives them.
RECT Frame(const Spin& spin) {
    return RectAt({0, (GetClientRect(spin.window).bottom - kSpinSize.cy) / 2}, kSpinSize);
}

void DrawSpinArrow(HDC dc, const RECT& target, bool up, bool pressed) {
    const int row = up ? 0 : 1, column = pressed ? 1 : 0;
    FillRect(dc, target, GetSysColorBrush(COLOR_BTNFACE));
    DrawBitmap(dc, target, SharedBitmap(kArrowsBitmap),
               RectAt({column * kArrowSize.cx, row * kArrowSize.cy}, kArrowSize));
}

void PaintSpin(const Spin& spin, HDC dc) {
    const RECT frame = Frame(spin);
    FillSolidRect(dc, frame, kBlack);
    for (const Half half : {Half::Up, Half::Down}) {
        const int row = half == Half::Up ? 0 : 1;
        const RECT target = RectAt({frame.left + 1, frame.top + 1 + row * (kArrowSize.cy + 1)}, kArrowSize);
        DrawSpinArrow(dc, target, half == Half::Up, spin.pressed == half);
    }
}

void Follow(Spin& spin, POINT pointer) {
    const RECT frame = Frame(spin);
    // The frame is 19 high, so with its top at 0 the split is (0 + 19 + 1) / 2 = 10: the dividing
    // line in row 9 counts as Up.
    const Half half = pointer.y < (frame.top + frame.bottom + 1) / 2 ? Half::Up : Half::Down;
    spin.pressed = spin.tracking && PtInRect(frame, pointer) ? half : Half::None;
    InvalidateRect(spin.window, nullptr, false);
}

void Press(Spin& spin, POINT pointer) {
    if (spin.tracking || !IsWindowEnabled(spin.Buddy())) return;
    SetFocus(spin.Buddy());
    SetCapture(spin.window);
    spin.tracking = true;
    Follow(spin, pointer);
    SetTimer(spin.window, kRepeatTimer, kFirstDelay);
    NotifyPress(spin);
}

void Release(Spin& spin, POINT pointer) {
    if (!std::exchange(spin.tracking, false)) return;
    KillTimer(spin.window, kRepeatTimer);
    ReleaseCapture();
    NotifyPress(spin);
    // This must come before Follow, which clears pressed now that tracking is false. It is also
    // the only step of a click shorter than kFirstDelay.
    StepSpin(spin, spin.pressed);
    Follow(spin, pointer);
}

void Repeat(const Spin& spin) {
    constexpr UINT kShortestPeriod = 55; // Any faster, and the numbers could not be read.
    // Setting the same timer again replaces the longer first delay with the period, which is
    // raised to 55 when it is shorter.
    SetTimer(spin.window, kRepeatTimer, std::max(spin.period, kShortestPeriod));
    StepSpin(spin, spin.pressed);
}

LRESULT SpinWndProc(const MSG& message) {
    const HWND window = message.hwnd;
    if (message.message == WM_CREATE) {
        Spin& created = MakeWindowState<Spin>(window);
        created.window = window;
        SetPreferredSize(window, kSpinSize);
        InitSpin(window, created.minimum, created.minimum, created.maximum, created.period);
    }
    Spin* spin = WindowState<Spin>(window);
    if (!spin) return DefWindowProc(message);
    switch (message.message) {
    case WM_PAINT:
        AttachBuddy(*spin); // It may have been made after the spin button.
        PaintSpin(*spin, ScopedPaint(window));
        return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN: Press(*spin, MessagePoint(message)); return 0;
    case WM_LBUTTONUP: Release(*spin, MessagePoint(message)); return 0;
    case WM_TIMER: Repeat(*spin); return 0;
    case WM_MOUSEMOVE:
        if (spin->tracking) Follow(*spin, MessagePoint(message));
        return SendMessage(GetParent(window), WM_COMMAND, GetDlgCtrlID(window), MAKELONG(window.value, kSpinHover));
    default: return DefWindowProc(message);
    }
}

} // namespace

bool RegisterSpinClass() {
    return RegisterAppClass({.name = kSpinClass,
                             .proc = SpinWndProc,
                             .cursor = LoadCursor(IDC_ARROW),
                             .background = GetSysColorBrush(COLOR_BTNFACE)});
}

void InitSpin(HWND window, int value, int minimum, int maximum, int repeatMilliseconds) {
    Spin* spin = WindowState<Spin>(window);
    if (!spin) return;
    // The range goes first: AttachBuddy takes the text limit from it, and SetSpinBuddyValue clamps
    // to it.
    spin->minimum = minimum;
    spin->maximum = maximum;
    spin->period = repeatMilliseconds;
    AttachBuddy(*spin);
    SetSpinBuddyValue(*spin, value);
}

} // namespace luma
