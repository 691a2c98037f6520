// The align box.
#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/controls.h"
#include "platform/windows/input.h"
#include "platform/windows/paint.h"
#include "shell/controls/small_controls.h"
#include "shell/util/draw_utils.h"
#include "shell/util/window_utils.h"

using namespace platform;

namespace luma {
namespace {

// Shows a grid of three by three squares and lets the mouse pick one. While the button is held,
// the square under the mouse is drawn in place of the value; on release it becomes the value and
// the parent gets a WM_COMMAND. The state belongs to the window from WM_CREATE on, and the two
// public accessors cope with a window that has none.
constexpr int kPitch = 7;
constexpr int kFrameWidth = 2;
constexpr int kBoxSide = 24;

struct AlignBox {
    // Nine squares halved gives 4, the middle one.
    int value = kSquareCount / 2;
    // Filled during a drag and emptied on release, so the old value stays in force until then.
    std::optional<int> tracked;
};

void PaintAlignBox(HWND window, const AlignBox& box) {
    const ScopedPaint paint(window);
    const RECT inside = Inflated(GetClientRect(window), -kFrameWidth, -kFrameWidth);
    FillSolidRect(paint, inside, kWhite);
    DrawSunkenFrame(paint, GetClientRect(window));
    for (int line = 1; line < kSquaresAcross; ++line) {
        // The lines fall at 8 and 15.
        const int at = 1 + line * kPitch;
        FillSolidRect(paint, {at, inside.top, at + 1, inside.bottom}, kDarkGrey);
        FillSolidRect(paint, {inside.left, at, inside.right, at + 1}, kDarkGrey);
    }
    const int shown = box.tracked.value_or(box.value);
    // A value outside 0 to 8 leaves the grid without a dot.
    if (shown < 0 || shown >= kSquareCount) return;
    // Square 5 is column 2, row 1, so its dot starts at 17, 10. The two overlapping fills, 2 by 4
    // and 4 by 2, leave out the corners and make it look round.
    const RECT dot = RectAt({3 + shown % kSquaresAcross * kPitch, 3 + shown / kSquaresAcross * kPitch}, {4, 4});
    FillSolidRect(paint, Inflated(dot, -1, 0), kBlack);
    FillSolidRect(paint, Inflated(dot, 0, -1), kBlack);
}

void TrackMouse(AlignBox& box, const MSG& message) {
    if (message.message == WM_LBUTTONDOWN) SetCapture(message.hwnd);
    // Without the capture, a mouse that merely passes over changes nothing.
    if (GetCapture() != message.hwnd) return;
    // During capture the mouse may be outside the box: 30 / 7 is 4 and is held at 2, and -10 ends
    // at 0.
    const auto square = [](int at) { return std::clamp(at / kPitch, 0, kSquaresAcross - 1); };
    box.tracked = square(MessagePoint(message).x) + kSquaresAcross * square(MessagePoint(message).y);
    InvalidateRect(message.hwnd, nullptr, false);
    if (message.message != WM_LBUTTONUP) return;
    ReleaseCapture();
    // The value is stored before the parent hears of it, so its handler already reads the new one.
    // The command is sent even if the same square was picked again.
    box.value = *std::exchange(box.tracked, std::nullopt);
    SendMessage(GetParent(message.hwnd), WM_COMMAND, GetDlgCtrlID(message.hwnd), message.hwnd.value);
}

LRESULT AlignBoxWndProc(const MSG& message) {
    const HWND window = message.hwnd;
    switch (message.message) {
    case WM_CREATE:
        MakeWindowState<AlignBox>(window);
        SetPreferredSize(window, {kBoxSide, kBoxSide});
        return 0;
    case WM_PAINT: PaintAlignBox(window, *WindowState<AlignBox>(window)); return 0;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: TrackMouse(*WindowState<AlignBox>(window), message); return 0;
    case CTM_GETPREFERREDSIZE: return MAKELONG(kBoxSide - 2 * kFrameWidth, kBoxSide - 2 * kFrameWidth);
    default: return DefWindowProc(message);
    }
}

} // namespace

bool RegisterAlignBoxClass() {
    return RegisterAppClass({.name = kAlignBoxClass, .proc = AlignBoxWndProc, .cursor = LoadCursor(IDC_ARROW)});
}

int GetAlignBoxValue(HWND window) {
    const AlignBox* box = WindowState<AlignBox>(window);
    return box ? box->value : kAlignBoxMixed;
}

void SetAlignBoxValue(HWND window, int value) {
    AlignBox* box = WindowState<AlignBox>(window);
    // Setting the value from code sends the parent no command, and an equal value causes no
    // repaint.
    if (box && std::exchange(box->value, value) != value) InvalidateRect(window, nullptr, false);
}

} // namespace luma
