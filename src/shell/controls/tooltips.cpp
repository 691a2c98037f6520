// The yellow balloon that comes up when the pointer rests on a tool.
#include "shell/controls/tooltips.h"

#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/input.h"
#include "platform/windows/paint.h"
#include "platform/windows/queue.h"
#include "shell/util/geometry.h"
#include "shell/util/run_dialog.h"
#include "shell/util/shell_host.h"
#include "shell/util/window_utils.h"

#include <array>
#include <set>

using namespace platform;

namespace luma {
namespace {

// In milliseconds.
constexpr UINT kPlainDelay = 400;
constexpr UINT kFirstDelay = 700;
constexpr UINT kQuickDelay = 100;
constexpr UINT kQuickPeriod = 700;
constexpr UINT kPollPeriod = 100;

constexpr int kTextWidth = 100;
constexpr int kPadding = 4;
constexpr int kTailLength = 10;
constexpr int kTailBase = 5;
constexpr int kFrameClearance = 10;
constexpr COLORREF kBalloonColor = RGB(255, 255, 128);
constexpr UINT kTextFormat = DT_EXTERNALLEADING | DT_WORDBREAK | DT_NOPREFIX;

class Timer {
public:
    void Start(UINT milliseconds, TIMERPROC tick) {
        // A Timer holds one id, so a running timer is stopped before its id is overwritten;
        // otherwise nothing here could stop it any more.
        Stop();
        m_id = SetTimer({}, 0, milliseconds, std::move(tick));
    }
    void Stop() {
        if (m_id != 0) KillTimer({}, std::exchange(m_id, 0));
    }

private:
    UINT m_id = 0;
};

/// The window's place on the screen, and the rest in its coordinates.
struct Balloon {
    RECT place;
    RECT text;
    std::array<POINT, 6> outline;
};

// The tool is set as soon as the wait begins, the window only once the balloon is up.
// inQuickPeriod outlives the balloon until the grace timer runs out.
struct TooltipState {
    std::optional<TooltipRegion> tool;
    Balloon balloon;
    HWND window;
    HWND frame;
    Timer hover, poll, grace;
    std::set<int> excluded;
    bool enabled = false;
    bool quickMode = false;
    bool inQuickPeriod = false;
};

TooltipState gTips;

// Measures in an information context because the balloon's window does not exist yet. The font and
// format must be those of PaintBalloon, or the text could wrap differently there. A text of 60 by
// 13 pixels makes a box of 68 by 21.
SIZE MeasureBox(const std::string& text) {
    const OwnedDC display(CreateIC("DISPLAY"));
    const ScopedUse font(display.Get(), GetStockObject(ANSI_VAR_FONT));
    RECT extent{0, 0, kTextWidth, 0};
    DrawText(display, text, extent, kTextFormat | DT_CALCRECT);
    return Inflated(extent, kPadding, kPadding).Size();
}

Balloon LayOutBalloon(const TooltipRegion& tool, const RECT& frame) {
    RECT anchor = tool.rect;
    FitRectToAspect(anchor, {1, 1});
    const SIZE box = MeasureBox(tool.text);
    const SIZE reach{box.cx + kTailLength, box.cy + kTailLength};
    // The balloon goes to the left when it would come within 10 pixels of the frame's right edge:
    // a box 68 wide has a reach of 78, so an anchor ending at 500 needs a frame that ends beyond
    // 588.
    const bool right = anchor.right + reach.cx < frame.right - kFrameClearance;
    const bool below = anchor.bottom + reach.cy < frame.bottom - kFrameClearance;

    // Laid out for a balloon to the lower right, and mirrored from there.
    const auto at = [&](int x, int y) { return POINT{right ? x : reach.cx - x, below ? y : reach.cy - y}; };
    const POINT tip{right ? anchor.right : anchor.left, below ? anchor.bottom : anchor.top};
    // The tip stays on the anchor's corner whichever way the balloon points. Unmirrored, at(0, 0)
    // is 0 and the window begins at the tip; mirrored with a reach of 78, it begins 78 pixels
    // further left. The extra pixel is there because the outline runs from 0 up to and including
    // reach.
    return {RectAt(tip - at(0, 0), {reach.cx + 1, reach.cy + 1}),
            Inflated(RectBetween(at(kTailLength, kTailLength), at(reach.cx, reach.cy)), -kPadding, -kPadding),
            {at(0, 0), at(kTailLength + kTailBase, kTailLength), at(reach.cx, kTailLength), at(reach.cx, reach.cy),
             at(kTailLength, reach.cy), at(kTailLength, kTailLength + kTailBase)}};
}

void ShowBalloon() {
    gTips.balloon = LayOutBalloon(*gTips.tool, GetWindowRect(gTips.frame));
    const RECT& place = gTips.balloon.place;
    gTips.window = CreateWindow({.className = kTooltipClass,
                                 .style = WS_POPUP,
                                 .x = place.left,
                                 .y = place.top,
                                 .width = place.Width(),
                                 .height = place.Height(),
                                 .parent = gTips.frame,
                                 .exStyle = WS_EX_TOPMOST});
    // The shape is set before the window is shown, so that the full rectangle does not flash up
    // first.
    SetWindowShape(gTips.window, gTips.balloon.outline);
    ShowWindow(gTips.window, SW_SHOWNOACTIVATE);
}

void OnHoverElapsed() {
    // Windows timers repeat until they are stopped, and this wait must end only once.
    gTips.hover.Stop();
    if (gModal.dialogUp || IsIconic(gTips.frame) || !HitTestCurrentTip(GetCursorPos()) || gTips.tool->text.empty())
        return HideTooltip();
    ShowBalloon();
    gTips.inQuickPeriod = true;
    // The quick period must not run out while the balloon is up; HideTooltip starts the count
    // again.
    gTips.grace.Stop();
    gTips.poll.Start(kPollPeriod, [] {
        if (!HitTestCurrentTip(GetCursorPos())) HideTooltip();
    });
}

void PaintBalloon(HDC dc) {
    const ScopedSelect brush(dc, CreateSolidBrush(kBalloonColor));
    const ScopedUse font(dc, GetStockObject(ANSI_VAR_FONT));
    Polygon(dc, gTips.balloon.outline);
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, ShownTooltipText(), std::as_const(gTips.balloon.text), kTextFormat);
}

LRESULT TooltipWndProc(const MSG& message) {
    switch (message.message) {
    case WM_ACTIVATEAPP: HideTooltip(); return 0;
    case WM_PAINT: PaintBalloon(ScopedPaint(message.hwnd)); return 0;
    // The mouse falls through to the program's window below, so the balloon does not take clicks
    // meant for the tool.
    case WM_NCHITTEST: return HTTRANSPARENT;
    default: return DefWindowProc(message);
    }
}

} // namespace

bool InitTooltips() {
    return RegisterAppClass({.name = kTooltipClass, .proc = TooltipWndProc, .style = CS_SAVEBITS});
}

void TermTooltips() {
    // The order matters: HideTooltip may start the grace timer, which the next call stops.
    // Clearing the state first would lose the ids of timers that are still running.
    HideTooltip();
    EndTooltipQuickPeriod();
    gTips = {};
}

void SetTooltipFrame(HWND frame) {
    gTips.frame = frame;
}

void SetTooltipQuickMode(bool quick) {
    gTips.quickMode = quick;
    EndTooltipQuickPeriod();
}

void EnableTooltips(bool enable) {
    gTips.enabled = enable;
    if (!enable) HideTooltip();
}

void AddTooltipExclusions(std::initializer_list<int> ids) {
    gTips.excluded.insert(ids);
}

bool IsTooltipExcluded(int id) {
    return gTips.excluded.contains(id);
}

void StartTooltipHover(TooltipRegion tool) {
    HideTooltip();
    if (!gTips.enabled || !(GetActiveWindow() || Host().InPlaceContainer())) return;
    gTips.tool = std::move(tool);
    // Outside quick mode the wait is 400 whatever came before; in quick mode it is 700 for the
    // first tip and 100 while inQuickPeriod holds.
    const UINT quickModeDelay = gTips.inQuickPeriod ? kQuickDelay : kFirstDelay;
    gTips.hover.Start(gTips.quickMode ? quickModeDelay : kPlainDelay, OnHoverElapsed);
}

void HideTooltip() {
    gTips.hover.Stop();
    gTips.poll.Stop();
    gTips.tool.reset();
    if (!gTips.window) return;
    // The handle is cleared before the window goes, so a call made during the destruction finds no
    // balloon.
    DestroyWindow(std::exchange(gTips.window, {}));
    if (gTips.inQuickPeriod) gTips.grace.Start(kQuickPeriod, EndTooltipQuickPeriod);
}

void EndTooltipQuickPeriod() {
    gTips.inQuickPeriod = false;
    gTips.grace.Stop();
}

bool HitTestCurrentTip(POINT point) {
    return gTips.tool && PtInRect(gTips.tool->rect, point);
}

std::string ShownTooltipText() {
    return gTips.window && gTips.tool ? gTips.tool->text : "";
}

} // namespace luma
