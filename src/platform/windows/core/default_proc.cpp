// What a window does with the messages that its procedure leaves alone.
#include "platform/base/rect.h"
#include "platform/graphics/drawing.h"
#include "platform/windows/core/events.h"
#include "platform/windows/input.h"
#include "platform/windows/menus/menu_record.h"
#include "platform/windows/metrics.h"
#include "platform/windows/paint.h"
#include "platform/windows/queue.h"
#include "platform/windows/scroll_bar.h"

namespace platform {
using namespace win;

namespace {

// Gives messages their default action or answer. DefWindowProc finds the window and answers the
// messages that have a result; the rest go to Obey, and yield 0. Several defaults only turn one
// message into another: a system key becomes WM_SYSCOMMAND, its close command becomes WM_CLOSE,
// and that destroys the window, so a window procedure can step in at each stage. Others, such as
// the wheel and the choice of cursor, climb from parent to parent until one handles them.
constexpr int kWheelTravelPerLine = 40;
// Drops the low four bits of the command before it is compared, so 0xF012 counts as 0xF010.
constexpr int kSystemCommandMask = 0xFFF0;

void SetText(Window& window, const std::string& text) {
    window.text = text;
    if (!window.parent) window.widget->setWindowTitle(ToQt(DesktopTitle(window)));
    if (HasOwnCaption(window)) window.widget->update();
    if (IsMdiChild(window)) UpdateMdiTitles(window);
}

bool EraseBackground(const Window& window, HDC dc) {
    const HBRUSH brush = window.windowClass->background;
    if (brush) FillRect(dc, GetClientRect(window.handle), brush);
    // Without a class brush nothing is filled, and the false result tells the sender so.
    return bool(brush);
}

void PaintBorder(const Window& window) {
    // A client area that starts at 0 leaves no room at the side for the line, which would then be
    // drawn over the client's own pixels.
    if (!window.body || !window.Has(WS_BORDER) || window.Has(WS_CAPTION) || window.client.left == 0) return;
    const ScopedDC dc(window.handle, GetWindowDC(window.handle));
    FrameRect(dc, RectAt({}, window.rect.Size()), GetSysColorBrush(COLOR_WINDOWFRAME));
}

HCURSOR CursorForFrame(int hit) {
    switch (hit) {
    case HTLEFT:
    case HTRIGHT: return LoadCursor(IDC_SIZEWE);
    case HTTOP:
    case HTBOTTOM: return LoadCursor(IDC_SIZENS);
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return LoadCursor(IDC_SIZENWSE);
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return LoadCursor(IDC_SIZENESW);
    default: return LoadCursor(IDC_ARROW);
    }
}

LRESULT AskParent(const Window& window, const MSG& message) {
    return window.parent ? SendMessage(window.parent->handle, message.message, message.wParam, message.lParam) : 0;
}

bool ChooseCursor(const Window& window, const MSG& message) {
    // The parent is asked before anything is proposed here, and its default asks its own parent in
    // turn, so the outermost window decides first. A true answer from any of them ends the choice
    // and leaves the cursor to that window.
    if (AskParent(window, message)) return true;
    const int hit = LOWORD(message.lParam);
    const WindowRef target = Find(WindowParam(message.wParam));
    if (hit != HTCLIENT)
        ProposeCursor(CursorForFrame(hit));
    else if (target && target->windowClass->cursor)
        ProposeCursor(target->windowClass->cursor);
    return false;
}

void RunSystemCommand(Window& window, const MSG& message) {
    const HWND handle = window.handle;
    switch (message.wParam & kSystemCommandMask) {
    case SC_CLOSE: SendMessage(handle, WM_CLOSE); break;
    case SC_MINIMIZE: ShowWindow(handle, SW_MINIMIZE); break;
    case SC_MAXIMIZE: ShowWindow(handle, SW_SHOWMAXIMIZED); break;
    case SC_RESTORE: ShowWindow(handle, SW_RESTORE); break;
    case SC_MOVE: TrackFrame(handle, HTCAPTION, GetCursorPos()); break;
    case SC_SIZE: TrackFrame(handle, HTBOTTOMRIGHT, GetCursorPos()); break;
    case SC_KEYMENU: OpenMenuByKey(window, char32_t(message.lParam)); break;
    default: break;
    }
}

void PressSystemKey(Window& window, int key) {
    // Posted rather than sent: closing may destroy this window, and so waits until the handling of
    // the key has returned.
    if (key == VK_F4) PostMessage(window.Top().handle, WM_SYSCOMMAND, SC_CLOSE);
    if (key == VK_F10) SendMessage(window.handle, WM_SYSCOMMAND, SC_KEYMENU);
}

// A window with the bar itself comes first, then its first visible child that has the bar and a
// body; null sends the wheel on to the parent.
HWND ScrollerOf(const Window& window, DWORD bar) {
    if (window.Has(bar)) return window.handle;
    for (const HWND child : window.children)
        if (GetWindowStyle(child) & bar && IsWindowVisible(child) && Find(child)->body) return child;
    return {};
}

void TurnWheel(Window& window, const MSG& message) {
    const bool sideways = message.wParam & MK_SHIFT;
    const HWND scroller = ScrollerOf(window, sideways ? WS_HSCROLL : WS_VSCROLL);
    if (!scroller) return void(AskParent(window, message));
    static int travel = 0; // Touch pads report less than a line at a time.
    // The high word is signed, and what falls short of a line is carried over. Two reports of 30
    // give 30 / 40 = 0 lines, then 60 / 40 = 1 line with 20 left. Division rounds towards zero, so
    // -50 gives one line down and leaves -10.
    travel += std::int16_t(HIWORD(message.wParam));
    const int lines = travel / kWheelTravelPerLine;
    travel %= kWheelTravelPerLine;
    const UINT scroll = sideways ? WM_HSCROLL : WM_VSCROLL;
    for (int line = 0; line < std::abs(lines); ++line)
        SendMessage(scroller, scroll, lines > 0 ? SB_LINEUP : SB_LINEDOWN);
    // Ends the scroll once after the whole run of lines, and not at all for a report that moved
    // nothing.
    if (lines != 0) SendMessage(scroller, scroll, SB_ENDSCROLL);
}

void SetRedraw(Window& window, bool on) {
    // The field holds the opposite of `on`, so an old value equal to `on` means a real change:
    // switching on while redrawOff is true goes ahead, and switching on again returns here.
    if (std::exchange(window.redrawOff, !on) != on) return;
    if (on)
        InvalidateWhole(window);
    else
        NoteLayoutChange();
}

/// The messages whose default has no result.
void Obey(Window& window, const MSG& message) {
    switch (message.message) {
    case WM_SETTEXT: return SetText(window, MessageRecord<const std::string>(message));
    case WM_GETTEXT: MessageRecord<std::string>(message) = window.text; return;
    case WM_SETFONT: window.font = HFONT(LOWORD(message.wParam)); return;
    // The record is replaced in place: it comes in as the proposed window rectangle and goes back
    // as the client area.
    case WM_NCCALCSIZE: MessageRecord<RECT>(message) = DefaultClientArea(window, MessageRecord<RECT>(message)); return;
    case WM_NCPAINT: return PaintBorder(window);
    // The temporary ends with this statement, so the paint is opened and closed with nothing drawn
    // in between.
    case WM_PAINT: return void(ScopedPaint(window.handle));
    case WM_SETREDRAW: return SetRedraw(window, message.wParam);
    case WM_CLOSE: return void(DestroyWindow(window.handle));
    case WM_ACTIVATE:
        // Focus returns only if the window is still the active one when the message gets here, as
        // another may have become active meanwhile.
        if (message.wParam != WA_INACTIVE && GetActiveWindow() == window.handle) RestoreFocus(window);
        return;
    case WM_CANCELMODE:
        if (GetCapture() == window.handle) ReleaseCapture();
        return;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        return PressFrame(window, int(message.wParam), MessagePoint(message), message.message == WM_NCLBUTTONDBLCLK);
    case WM_SYSCOMMAND: return RunSystemCommand(window, message);
    case WM_SYSKEYDOWN: return PressSystemKey(window, int(message.wParam));
    case WM_SYSCHAR: return void(SendMessage(window.handle, WM_SYSCOMMAND, SC_KEYMENU, CharacterOf(message)));
    case WM_MOUSEWHEEL: return TurnWheel(window, message);
    default: return;
    }
}

} // namespace

LRESULT DefWindowProc(const MSG& message) {
    const WindowRef window = Find(message.hwnd);
    if (!window) return 0;
    switch (message.message) {
    case WM_NCCREATE:
    case WM_QUERYENDSESSION: return true;
    case WM_GETFONT: return window->font.value;
    case WM_NCHITTEST: return HitTestFrame(*window, MessagePoint(message));
    case WM_ERASEBKGND: return EraseBackground(*window, HDC(LOWORD(message.wParam)));
    case WM_SETCURSOR: return ChooseCursor(*window, message);
    // A child leaves the decision to its parents; the window without a parent at the end of the
    // chain answers MA_ACTIVATE.
    case WM_MOUSEACTIVATE: return window->parent ? AskParent(*window, message) : MA_ACTIVATE;
    default: Obey(*window, message); return 0;
    }
}

} // namespace platform
