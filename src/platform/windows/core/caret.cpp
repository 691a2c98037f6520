// The caret: a block that is inverted on a timer.
#include "platform/base/rect.h"
#include "platform/graphics/drawing.h"
#include "platform/windows/core/window_record.h"
#include "platform/windows/input.h"
#include "platform/windows/paint.h"
#include "platform/windows/queue.h"

namespace platform {
namespace {

// Keeps one caret for the whole program and shows it by inverting its rectangle, so that a second
// inversion brings the old pixels back. Draw inverts only where the wanted state differs from the
// recorded one; Start draws and sets the timer, Stop ends the timer and restores the pixels. A
// change of place or window therefore goes through Stop first.
constexpr UINT kBlinkMs = 530;

struct Caret {
    HWND window;
    POINT position;
    SIZE size;
    // Counts the hides not yet undone: a new caret starts at 1, so one ShowCaret brings it to 0
    // and starts the blinking.
    int hidden = 1;
    bool drawn = false;
    UINT timer = 0;
};

Caret gCaret;

void Draw(bool drawn) {
    if (std::exchange(gCaret.drawn, drawn) == drawn) return;
    // Not GetDC: a private context would carry the window's own mapping.
    const ScopedDC dc(gCaret.window, GetWindowDC(gCaret.window));
    const POINT inset = ClientToScreen(gCaret.window, POINT{}) - GetWindowRect(gCaret.window).TopLeft();
    InvertRect(dc, Moved(IntersectRect(RectAt(gCaret.position, gCaret.size), GetClientRect(gCaret.window)), inset));
}

void Stop() {
    KillTimer({}, std::exchange(gCaret.timer, 0));
    Draw(false);
}

void Start() {
    if (!gCaret.window || gCaret.hidden > 0) return;
    Draw(true);
    gCaret.timer = SetTimer({}, gCaret.timer, kBlinkMs, [] { Draw(!gCaret.drawn); });
}

bool Concerns(HWND window) {
    return gCaret.window && (!window || window == gCaret.window);
}

} // namespace

void win::DestroyCaretOf(HWND window) {
    if (Concerns(window)) DestroyCaret();
}

void CreateCaret(HWND window, int width, int height) {
    DestroyCaret();
    if (IsWindow(window)) gCaret = {.window = window, .size = {std::max(width, 1), std::max(height, 1)}};
}

void DestroyCaret() {
    Stop();
    gCaret = {};
}

void ShowCaret(HWND window) {
    if (Concerns(window) && gCaret.hidden > 0 && --gCaret.hidden == 0) Start();
}

void HideCaret(HWND window) {
    if (Concerns(window) && gCaret.hidden++ == 0) Stop();
}

void SetCaretPos(int x, int y) {
    // Must come before the new position is stored, as Draw inverts at the stored one: otherwise
    // the old block would stay on screen.
    Stop();
    gCaret.position = {x, y};
    Start();
}

POINT GetCaretPos() {
    return gCaret.position;
}

UINT GetCaretBlinkTime() {
    return kBlinkMs;
}

} // namespace platform
