// The edit window's class, its life, its size and its border.
#include "text/edit/edit_window.h"

#include "platform/base/rect.h"
#include "platform/base/scope_exit.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/input.h"
#include "platform/windows/queue.h"
#include "platform/windows/window.h"
#include "shell/util/messages.h"
#include "shell/util/window_utils.h"
#include "text/edit/rich_text.h"

using namespace platform;

namespace luma {
namespace {

constexpr char kRichTextClass[] = "KVR:PLX:RT";
constexpr int kEditBorder = 2; ///< Pixels on every side of the client area.
constexpr int kCaretRoom = 2;  ///< Pixels right of the text, for a caret at the end of a full line.
// An empty text rectangle still gives a client area of 6 by 4, and with the border a window of 10
// by 8.
constexpr SIZE kMinClientSize{6, 4};

std::function<void(HDC)> gPrepareDC;

SIZE ToPixels(HWND window, SIZE size) {
    RECT rect = RectAt({}, size);
    LPtoDP(RichTextDC(window), rect);
    return rect.Size();
}

SIZE ToUnits(HWND window, SIZE size) {
    RECT rect = RectAt({}, size);
    DPtoLP(RichTextDC(window), rect);
    return rect.Size();
}

RECT ClientRectInParent(HWND window) {
    return ScreenToClient(GetParent(window), ClientToScreen(window, GetClientRect(window)));
}

LRESULT RichTextWndProc(const MSG& message) {
    // WM_NCCALCSIZE first arrives while CreateWindow runs, before OpenRichTextWindow has attached
    // an EditWindow, so it is answered without one. The record begins with the proposed window
    // rectangle; shrinking that by two pixels a side turns it into the client area, whatever frame
    // styles the window has.
    if (message.message == WM_NCCALCSIZE) {
        InflateRect(MessageRecord<RECT>(message), -kEditBorder, -kEditBorder);
        return 0;
    }
    EditWindow* window = WindowState<EditWindow>(message.hwnd);
    return window ? window->HandleMessage(message) : DefWindowProc(message);
}

} // namespace

void PrepareRichTextDC(HDC dc) {
    if (gPrepareDC) gPrepareDC(dc);
}

RichTextDC::RichTextDC(HWND window) : ScopedDC(window) {
    PrepareRichTextDC(*this);
}

void InitRichTextEngine(std::function<void(HDC)> prepareDC) {
    gPrepareDC = std::move(prepareDC);
}

bool RegisterRichTextClass() {
    return RegisterAppClass(
        {.name = kRichTextClass, .proc = RichTextWndProc, .style = CS_DBLCLKS, .cursor = LoadCursor(IDC_IBEAM)});
}

// A text of 100 by 20 at (10, 10) gets a client area of 102 by 20 there and a window from (8, 8)
// to (114, 32), so the text keeps its place on the parent.
RECT GetRichTextWindowRect(const RECT& textRect) {
    const SIZE client{std::max(textRect.Width() + kCaretRoom, kMinClientSize.cx),
                      std::max(textRect.Height(), kMinClientSize.cy)};
    return Inflated(RectAt(textRect.TopLeft(), client), kEditBorder, kEditBorder);
}

HWND OpenRichTextWindow(RichTextEditor& editor, const RECT& rect, COLORREF background, HWND parent, int controlId) {
    // Closing is synchronous: DestroyWindow sends WM_DESTROY, which clears editor.view before the
    // new window is made. If creation then fails, the text is left without a window.
    CloseRichTextWindow(editor);
    const DWORD frame = editor.layout.Has(TextLayout::Captioned) ? WS_CAPTION | WS_SYSMENU | WS_THICKFRAME : 0;
    const RECT place = GetRichTextWindowRect(rect);
    const HWND window = CreateWindow({.className = kRichTextClass,
                                      .style = WS_CHILD | WS_CLIPSIBLINGS | frame,
                                      .x = place.left,
                                      .y = place.top,
                                      .width = place.Width(),
                                      .height = place.Height(),
                                      .parent = parent,
                                      .id = controlId});
    if (!window) return {};
    // Start shows and paints the window, so the colour has to be in place before it.
    editor.background = background;
    MakeWindowState<EditWindow>(window, window, editor).Start();
    return window;
}

bool CloseRichTextWindow(RichTextEditor& editor) {
    if (!editor.view) return false;
    editor.view->Abandon();
    return true;
}

HWND GetRichTextWindow(const RichTextEditor& editor) {
    return editor.view ? EditWindow::Of(editor)->Window() : HWND{};
}

void SetRichTextBackground(RichTextEditor& editor, COLORREF background) {
    editor.background = background;
    const HWND window = GetRichTextWindow(editor);
    if (!window) return;
    // InvalidateRect reaches the client area alone; the border lies outside it and is painted
    // through WM_NCPAINT.
    InvalidateRect(window, nullptr, true);
    SendMessage(window, WM_NCPAINT);
}

void EditWindow::Start() {
    const HWND parent = GetParent(m_window);
    // HandleMessage hands everything to DefWindowProc until the editor's view is this window, so
    // this comes before the calls that send it messages.
    m_editor.view = this;
    m_editor.previousLayout = {};
    m_editor.cells.ClearTextUndo();
    m_anchorRect = ClientRectInParent(m_window);
    if (m_editor.layout.Has(kTextAutoSizeBits)) {
        m_growthLimit = ClientToScreen(parent, GetClientRect(parent));
        // The message carries the address of the limit and is sent, not posted, so the parent can
        // alter the rectangle before FitWindow reads it.
        SendMessage(parent, RTN_GROWTHLIMIT, 0, PackPointer(&m_growthLimit));
    }

    const int inset = ToUnits(m_window, {kCaretRoom, 0}).cx + 1;
    // The frame grows by the difference from the last inset, so reopening does not widen it twice.
    // From an old inset of 0 to a new one of 31 the right edge moves by 31; reopening at a scale
    // that gives 16 moves it back by 15. FollowWindowSize uses the inset as its tolerance and
    // therefore comes later.
    m_editor.frame.right += inset - std::exchange(m_editor.inset, inset);
    FollowWindowSize();
    LayOut();
    PlaceRichTextCaret();
    SetInsertionStyleFromCaret(m_editor, m_editor.caret.position);

    SendMessage(parent, RTN_EDITING, m_window.value, PackPointer(&m_editor));
    BringWindowToTop(m_window);
    ShowWindow(m_window, SW_SHOW);
    UpdateWindow(m_window);
    SetFocus(m_window);
    NotifyCaret();
}

void EditWindow::Abandon() {
    DestroyWindow(m_window);
}

void EditWindow::Post(UINT message, WPARAM wParam) const {
    PostMessage(GetParent(m_window), message, wParam, PackPointer(&m_editor));
}

void EditWindow::NotifyRichTextChanged() {
    Post(RTN_CHANGED, 1);
}

LRESULT EditWindow::HandleMessage(const MSG& message) {
    // The last messages of a destroyed window no longer concern its text.
    if (m_editor.view != this) return DefWindowProc(message);
    switch (message.message) {
    case WM_DESTROY:
        // Cleared first, so that a parent reacting to RTN_EDITING finds the text no longer being
        // edited, and later messages fall to the check at the top.
        m_editor.view = nullptr;
        SendMessage(GetParent(m_window), RTN_EDITING);
        break;
    case WM_MOVE:
    case WM_SIZE: OnPlaced(); break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: EnableRichTextCaret(message.message == WM_SETFOCUS); break;
    case WM_MOUSEACTIVATE: SetFocus(m_window); break;
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: return 0;
    case WM_NCPAINT: PaintBorder(); return 0;
    case WM_NCHITTEST:
        // The border answers HTBORDER, so its mouse messages arrive as the WM_NC kind. A left
        // click there is passed on as a client click with a point just outside the client area,
        // such as x = -1.
        return PtInRect(GetClientRect(m_window), ScreenToClient(m_window, MessagePoint(message))) ? HTCLIENT : HTBORDER;
    case WM_NCMOUSEMOVE: SetCursor(LoadCursor(IDC_IBEAM)); break;
    case WM_NCLBUTTONDOWN:
        PostMessage(m_window, WM_LBUTTONDOWN, 0, PackPoint(ScreenToClient(m_window, MessagePoint(message))));
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK: Post(RTN_ENDKEY, VK_RBUTTON); return 0;
    case WM_KEYDOWN: OnKeyDown(int(message.wParam)); return 0;
    case WM_CHAR: OnChar(message); return 0;
    case WM_LBUTTONDOWN: BeginMouseSelection(TextPointOf(MessagePoint(message))); return 0;
    case WM_MOUSEMOVE: DragMouseSelection(TextPointOf(MessagePoint(message))); return 0;
    case WM_LBUTTONUP: EndMouseSelection(TextPointOf(MessagePoint(message))); return 0;
    case WM_TIMER:
        if (Timer(message.wParam) == Timer::Blink)
            BlinkRichTextCaret();
        else
            DragMouseSelection(TextPointOf(ScreenToClient(m_window, GetCursorPos())));
        return 0;
    }
    return DefWindowProc(message);
}

void EditWindow::OnPlaced() {
    // MoveWindow in FitWindow sends WM_MOVE and WM_SIZE back here. Taking the fitted place as the
    // new anchor would make later fits start from an already grown rectangle.
    if (m_fitting) return;
    m_anchorRect = ClientRectInParent(m_window);
    const RECT frame = m_editor.frame;
    FollowWindowSize();
    if (m_editor.frame != frame && m_editor.layout.Has(TextLayout::RewrapOnResize)) Relayout();
}

void EditWindow::FollowWindowSize() {
    if (m_editor.layout.Has(kTextAutoSizeBits)) return;
    // What is only rounding to pixels must not change the frame, or the lines would break elsewhere than in the chart.
    const SIZE size = ToUnits(m_window, GetClientRect(m_window).Size());
    const int rounding = m_editor.inset;
    // The frame's edge is one unit past the size. With an inset of 31 and a window 1000 units
    // wide, an edge at 985 is 16 off and stays, while one at 900 is 101 off and becomes 1001.
    if (std::abs(size.cx + 1 - m_editor.frame.right) > rounding) m_editor.frame.right = size.cx + 1;
    if (std::abs(size.cy + 1 - m_editor.frame.bottom) > rounding) m_editor.frame.bottom = size.cy + 1;
}

/// Returns whether the window has moved or changed its size.
bool EditWindow::FitWindow() {
    const SIZE needed = ToPixels(m_window, m_editor.frame.Size());
    // Starting from the anchor rather than the present window lets a text shrink again as well as
    // grow.
    RECT client = m_anchorRect;
    if (m_editor.layout.Has(TextLayout::AutoWidth)) client.right = client.left + needed.cx;
    if (m_editor.layout.Has(TextLayout::AutoHeight)) client.bottom = client.top + needed.cy;
    AlignRectToAnchor(m_editor.layout, m_anchorRect, client);
    if (client == ClientRectInParent(m_window)) return false;

    const ScopedValue fitting(m_fitting, true);
    const RECT outer = Inflated(client, kEditBorder, kEditBorder);
    MoveWindow(m_window, outer.left, outer.top, outer.Width(), outer.Height());
    PaintBorder();
    const RECT placed = GetWindowRect(m_window);
    // The union equals the limit exactly when the window lies inside it: with a limit reaching to
    // 800 and a window reaching to 810, the union reaches to 810 and the parent is told. An empty
    // limit turns the check off.
    if (!IsRectEmpty(m_growthLimit) && UnionRect(m_growthLimit, placed) != m_growthLimit)
        Post(RTN_OUTGROWN, m_window.value);
    return true;
}

/// Returns whether all of the text has moved within the window.
bool EditWindow::LayOut() {
    const POINT origin = TextOrigin();
    bool moved = false;
    LayoutRichText(m_editor);
    if (m_editor.layout.Has(kTextAutoSizeBits)) {
        FitRichTextFrame(m_editor);
        // The first pass measures the text, the frame is fitted to it, and this pass lays the
        // lines out in the new frame.
        LayoutRichText(m_editor);
        // TextOrigin indexes the lines with m_topLine, and moving the window can bring messages
        // that need it, so the index is made valid first.
        m_topLine = std::min(m_topLine, LastLine(m_editor));
        moved = FitWindow();
    }
    const bool fits = GetTextHeight(m_editor) <= m_editor.frame.Height();
    m_topLine = fits ? 0 : std::min(m_topLine, LastLine(m_editor));
    return moved || TextOrigin() != origin;
}

void EditWindow::PaintBorder() const {
    const ScopedDC dc(m_window, GetWindowDC(m_window));
    const RECT outer = RectAt({}, GetWindowRect(m_window).Size());
    const ScopedUse brush(dc, GetStockObject(NULL_BRUSH));
    const ScopedSelect plain(dc, CreatePen(PS_SOLID, 0, m_editor.background));
    // Two nested one-pixel outlines fill the border of kEditBorder pixels, and the null brush
    // leaves the text inside untouched. A wider border would need more outlines.
    Rectangle(dc, outer);
    Rectangle(dc, Inflated(outer, -1, -1));
    if (!m_editor.layout.Has(TextLayout::DottedFrame)) return;
    SetBkColor(dc, m_editor.background);
    const ScopedSelect dotted(dc, CreatePen(PS_DOT, 0, kBlack));
    Rectangle(dc, outer);
}

} // namespace luma
