// A strip docked to a side of the frame: what toolbars and the status line have in common.
#include "shell/controls/control_bar.h"

#include "platform/graphics/graphics.h"
#include "platform/windows/input.h"
#include "platform/windows/metrics.h"
#include "platform/windows/paint.h"
#include "shell/util/screen_metrics.h"
#include "shell/util/window_utils.h"

using namespace platform;

namespace luma {
namespace {

// Ties a docked strip's window to the C++ object that answers for it. Create passes the object
// along as the creation parameter, the window procedure keeps it in this state at WM_CREATE, and
// messages then go through HandleMessage to the virtual handlers. LayOut cuts each bar's strip
// from a rectangle shared by the bars, so the order of the calls decides which bar lies further
// out. The painted border lines, InsideRect and FitHeightTo all follow the style bits given to
// Create.
struct BarLink {
    ControlBar* bar = nullptr;
};

// Messages that come before WM_CREATE find no link and get the default handling. WM_CREATE itself
// already reaches HandleMessage, at a time when m_window is still null because CreateWindow has
// not returned.
LRESULT ControlBarWndProc(const MSG& message) {
    if (message.message == WM_CREATE)
        MakeWindowState<BarLink>(message.hwnd).bar =
            static_cast<ControlBar*>(MessageRecord<CREATESTRUCT>(message).lpCreateParams);
    const BarLink* link = WindowState<BarLink>(message.hwnd);
    return link && link->bar ? link->bar->HandleMessage(message) : DefWindowProc(message);
}

HFONT CreateBarFont(int weight) {
    constexpr int kPoints = 8, kPointsPerInch = 72;
    // A negative height asks for the height of the characters without the internal leading. At 96
    // pixels per inch, 8 points give -11.
    return CreateFontIndirect({.lfHeight = -MulDiv(kPoints, gScreenMetrics.pixelsPerInch.cy, kPointsPerInch),
                               .lfWeight = weight,
                               .lfFaceName = "MS Sans Serif"});
}

} // namespace

bool RegisterControlBarClass() {
    return RegisterAppClass({.name = kControlBarClass,
                             .proc = ControlBarWndProc,
                             .cursor = LoadCursor(IDC_ARROW),
                             .background = GetSysColorBrush(COLOR_BTNFACE)});
}

HFONT BarFont(bool bold) {
    // Both fonts are made on the first call, so the resolution in gScreenMetrics at that moment
    // fixes their size for the rest of the run.
    static const HFONT normalFont = CreateBarFont(FW_NORMAL), boldFont = CreateBarFont(FW_BOLD);
    return bold ? boldFont : normalFont;
}

bool ControlBar::Create(HWND parent, DWORD style) {
    m_style = style;
    m_owner = parent;
    m_window = CreateWindow(
        {.className = kControlBarClass, .style = style | WS_CHILD | WS_CLIPSIBLINGS, .parent = parent, .param = this});
    // Called here and not from WM_CREATE, so that overrides can already use m_window.
    if (m_window) OnCreate();
    return bool(m_window);
}

void ControlBar::LayOut(RECT& room) {
    // A hidden bar takes no room. This reads the bar's own style bit, which stays set while only
    // the frame is hidden.
    if (!(GetWindowStyle(m_window) & WS_VISIBLE)) return;

    RECT strip = room;
    // m_height is the thickness on all four sides, so it is a width for left and right bars. With
    // 30 wanted and 20 left the bar gets 20, and a negative room gives 0.
    const int height = std::clamp(room.Height(), 0, m_height), width = std::clamp(room.Width(), 0, m_height);
    if (m_style & CBRS_TOP) {
        room.top = strip.bottom = room.top + height;
    } else if (m_style & CBRS_BOTTOM) {
        room.bottom = strip.top = room.bottom - height;
    } else if (m_style & CBRS_LEFT) {
        room.left = strip.right = room.left + width;
    } else if (m_style & CBRS_RIGHT) {
        room.right = strip.left = room.right - width;
    } else {
        return;
    }
    // The room has already shrunk by now, so a bar that stays in place skips only the move and the
    // repaint.
    if (strip == ScreenToClient(GetParent(m_window), GetWindowRect(m_window))) return;
    MoveWindow(m_window, strip.left, strip.top, strip.Width(), strip.Height());
    InvalidateRect(m_window, nullptr, true);
}

LRESULT ControlBar::HandleMessage(const MSG& message) {
    switch (message.message) {
    case WM_DESTROY:
        OnDestroy();
        // Cleared after OnDestroy, which may still need the window.
        m_window = {};
        return 0;
    case WM_PAINT: Paint(ScopedPaint(message.hwnd)); return 0;
    case WM_CANCELMODE: OnCancelMode(); return 0;
    case WM_LBUTTONDOWN: OnButtonDown(MessagePoint(message)); return 0;
    case WM_MOUSEMOVE: OnMouseMove(MessagePoint(message)); return 0;
    case WM_LBUTTONUP: OnButtonUp(MessagePoint(message)); return 0;
    case BRM_GETVALUE: return m_userValue;
    // Only the low word is kept: 5 is stored as 0x534B0005. The tag makes a stored 0 differ from
    // no value.
    case BRM_SETVALUE: m_userValue = MAKELONG(LOWORD(message.wParam), kBarValueTag); return 0;
    case WM_MOUSEACTIVATE: return MA_ACTIVATE;
    case WM_SETCURSOR:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
    // The owner's answer is passed back, because the senders of messages such as WM_SETCURSOR and
    // WM_COMPAREITEM use it.
    case WM_COMMAND: return SendMessage(m_owner, message.message, message.wParam, message.lParam);
    default: return DefWindowProc(message);
    }
}

void ControlBar::Paint(HDC dc) {
    const RECT all = GetClientRect(m_window);
    const COLORREF color = GetSysColor(COLOR_WINDOWFRAME);
    if (m_style & CBRS_BORDER_LEFT) FillSolidRect(dc, {0, 0, 1, all.bottom}, color);
    if (m_style & CBRS_BORDER_TOP) FillSolidRect(dc, {0, 0, all.right, 1}, color);
    if (m_style & CBRS_BORDER_RIGHT) FillSolidRect(dc, {all.right - 1, 0, all.right, all.bottom}, color);
    if (m_style & CBRS_BORDER_BOTTOM) FillSolidRect(dc, {0, all.bottom - 1, all.right, all.bottom}, color);
}

// The bottom comes from m_height and not from the window, so the height is right before LayOut has
// sized anything.
RECT ControlBar::InsideRect() const {
    const auto border = [this](DWORD edge) { return m_style & edge ? 1 : 0; };
    return {border(CBRS_BORDER_LEFT) + m_insets.left, border(CBRS_BORDER_TOP) + m_insets.top,
            GetClientRect(m_window).right - border(CBRS_BORDER_RIGHT),
            m_height - border(CBRS_BORDER_BOTTOM) - m_insets.bottom};
}

void ControlBar::FitHeightTo(int contentHeight) {
    // Adds what is missing. From 0, with a top border and insets of 1, the inside is -3 high, so
    // contents of 22 make the bar 25. Style and insets must be set first.
    m_height += contentHeight - InsideRect().Height();
}

} // namespace luma
