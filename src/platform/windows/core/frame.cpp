// The frames that we draw and work ourselves: those of MDI children and of floating tool windows.
#include "platform/base/rect.h"
#include "platform/windows/core/events.h"
#include "platform/windows/input.h"
#include "platform/windows/mdi.h"
#include "platform/windows/menus/menu_record.h"
#include "platform/windows/metrics.h"
#include "platform/windows/queue.h"
#include "platform/windows/scroll_bar.h"

#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>

namespace platform::win {
namespace {

// Lays out, paints and works the window frames that the platform does not supply. BorderWidth,
// CaptionRect and CaptionButtons compute the places afresh from the window's rectangle and styles,
// and both hit testing and painting use them, so what is seen and what can be clicked agree.
// HitTestFrame turns a point into a hit code, and PressFrame turns that code into an action.
// Dragging and caption buttons run a nested message loop in FollowInput, which holds the capture
// until the gesture ends.
constexpr int kCornerReach = 16;
constexpr int kCaptionButtonWidth = 20;
constexpr int kKeyboardStep = 8;

// Main windows, dialogs, maximized windows and those without a body have no frame here. For them
// the border and caption measure zero, so the layout code needs no special case.
bool HasOwnFrame(const Window& window) {
    const Role role = window.GetRole();
    return role != Role::Main && role != Role::Dialog && !window.Has(WS_MAXIMIZE) && window.body;
}

// The thick frame counts only together with a caption. Without one, a sizable window gets a single
// pixel, and that only if it has WS_BORDER.
int BorderWidth(const Window& window) {
    if (!HasOwnFrame(window)) return 0;
    if (window.Has(WS_THICKFRAME) && window.Has(WS_CAPTION)) return GetSystemMetrics(SM_CXFRAME);
    return window.Has(WS_BORDER) ? 1 : 0;
}

/// The caption shares a line with the border.
int CaptionHeight(const Window& window) {
    return HasOwnCaption(window) ? GetSystemMetrics(SM_CYCAPTION) - 1 : 0;
}

// In coordinates of the window, not of the screen. Without a caption the height is zero, so no
// point falls inside.
RECT CaptionRect(const Window& window) {
    const int border = BorderWidth(window);
    return {border, border, window.rect.Width() - border, border + CaptionHeight(window)};
}

/// The hit code and place of each button of the caption.
std::vector<std::pair<int, RECT>> CaptionButtons(const Window& window) {
    if (!HasOwnCaption(window) || !window.Has(WS_SYSMENU)) return {};
    const RECT caption = CaptionRect(window);
    RECT place{caption.left, caption.top, caption.left + kCaptionButtonWidth, caption.bottom};
    std::vector<std::pair<int, RECT>> buttons{{HTSYSMENU, place}};
    // Starts just past the right end, because each button first steps left by its width. With a
    // caption from 4 to 204, close lands at 184 to 204 and maximize at 164 to 184.
    OffsetRect(place, caption.Width(), 0);
    for (const auto& [hit, style] :
         {std::pair{HTCLOSE, WS_SYSMENU}, {HTMAXBUTTON, WS_MAXIMIZEBOX}, {HTMINBUTTON, WS_MINIMIZEBOX}}) {
        // A missing button takes no room, so the next one moves up into its place.
        if (!window.Has(style)) continue;
        OffsetRect(place, -kCaptionButtonWidth, 0);
        buttons.emplace_back(hit, place);
    }
    return buttons;
}

// The system menu button falls through to SC_KEYMENU, which PaintCaptionGlyph draws with its
// default glyph. On a minimized window the minimize button restores instead.
int CommandOfButton(const Window& window, int hit) {
    if (hit == HTCLOSE) return SC_CLOSE;
    if (hit == HTMAXBUTTON) return SC_MAXIMIZE;
    if (hit == HTMINBUTTON) return window.Has(WS_MINIMIZE) ? SC_RESTORE : SC_MINIMIZE;
    return SC_KEYMENU;
}

int HitTestSizingBorder(const Window& window, POINT point) {
    const RECT whole = RectAt({}, window.rect.Size());
    const int border = BorderWidth(window);
    if (!window.Has(WS_THICKFRAME) || window.Has(WS_MINIMIZE) || PtInRect(Inflated(whole, -border, -border), point))
        return HTBORDER;
    // The side is added to HTTOP or HTBOTTOM, whose left and right corner codes follow directly. A
    // point at (5, 3) has side 1 and gives HTTOP + 1, which is HTTOPLEFT. Corners reach further
    // along the edge than the border is thick, so they are easier to catch.
    const int side = point.x < kCornerReach ? 1 : point.x >= whole.right - kCornerReach ? 2 : 0;
    if (point.y < kCornerReach) return HTTOP + side;
    if (point.y >= whole.bottom - kCornerReach) return HTBOTTOM + side;
    return side == 1 ? HTLEFT : HTRIGHT;
}

RECT Dragged(RECT rect, int hit, POINT by) {
    if (hit == HTCAPTION) return Moved(rect, by);
    const SIZE least{GetSystemMetrics(SM_CXMIN), GetSystemMetrics(SM_CYMIN)};
    // The moving edge stops at the least width from the fixed one, so the rectangle cannot turn
    // inside out. With left 100, right 300 and a least width of 112, a drag by 150 stops at 188
    // instead of 250.
    if (hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT)
        rect.left = std::min(rect.left + by.x, rect.right - least.cx);
    if (hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT)
        rect.right = std::max(rect.right + by.x, rect.left + least.cx);
    // These ranges include the corner codes, so a corner drag passes through a horizontal and a
    // vertical step.
    if (hit >= HTTOP && hit <= HTTOPRIGHT) rect.top = std::min(rect.top + by.y, rect.bottom - least.cy);
    if (hit >= HTBOTTOM && hit <= HTBOTTOMRIGHT) rect.bottom = std::max(rect.bottom + by.y, rect.top + least.cy);
    return rect;
}

/// A child follows the pointer only inside its parent, so that its caption stays within reach.
POINT Confined(const Window& window, POINT point) {
    if (!window.parent) return point;
    const RECT area = ClientToScreen(window.parent->handle, GetClientRect(window.parent->handle));
    // The right and bottom edges lie outside the rectangle, hence the last pixel before them.
    return {std::max(area.left, std::min(point.x, area.right - 1)),
            std::max(area.top, std::min(point.y, area.bottom - 1))};
}

// The comparisons subtract to -1, 0 or 1. A key that is no arrow, such as the 0 that TrackFrame
// passes for other messages, gives no step.
POINT ArrowStep(WPARAM key) {
    return {kKeyboardStep * ((key == VK_RIGHT) - (key == VK_LEFT)),
            kKeyboardStep * ((key == VK_DOWN) - (key == VK_UP))};
}

/// Gives the window's input to `follow` until that returns false; other messages go their usual way.
void FollowInput(HWND window, const std::function<bool(const MSG&)>& follow) {
    // With the capture set, mouse input comes here wherever the pointer is. The loop also ends
    // when the capture goes to another window or this window is destroyed, because GetCapture then
    // no longer returns it.
    SetCapture(window);
    for (MSG message; GetCapture() == window;) {
        if (!GetMessage(message)) {
            // The quit message was taken out by this inner loop, so it is posted again for the
            // outer loop to see.
            PostQuitMessage(int(message.wParam));
            break;
        }
        const bool mouse = message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSEWHEEL;
        const bool key = message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
        // Messages other than mouse and keyboard ones are still dispatched, so the rest of the
        // program keeps running during a drag.
        if (!mouse && !key)
            DispatchMessage(message);
        else if (!follow(message))
            break;
    }
    // Another window may have taken the capture meanwhile, and it must keep it.
    if (GetCapture() == window) ReleaseCapture();
}

void TrackCaptionButton(Window& window, int hit) {
    bool chosen = false;
    FollowInput(window.handle, [&](const MSG& message) {
        // Set anew by each message, so only a release over the same button leaves it true. Sliding
        // off before letting go cancels.
        chosen = message.message == WM_LBUTTONUP && HitTestFrame(window, message.pt) == hit;
        return message.message != WM_LBUTTONUP;
    });
    // Sent only after the loop has given up the capture, since the command may open loops of its
    // own or destroy the window.
    if (chosen) SendMessage(window.handle, WM_SYSCOMMAND, CommandOfButton(window, hit));
}

void DoubleClickCaption(Window& window) {
    if (window.Has(WS_MINIMIZE))
        SendMessage(window.handle, WM_SYSCOMMAND, SC_RESTORE);
    else if (window.Has(WS_MAXIMIZEBOX))
        SendMessage(window.handle, WM_SYSCOMMAND, SC_MAXIMIZE);
}

} // namespace

bool HasOwnCaption(const Window& window) {
    return HasOwnFrame(window) && window.Has(WS_CAPTION);
}

// The order matters: border first, then caption and menu line, then scroll bars from what remains.
// A window too small for its scroll bars gets an empty width or height, not a negative one.
RECT DefaultClientArea(const Window& window, RECT rect) {
    if (!window.body) return rect;
    InflateRect(rect, -BorderWidth(window), -BorderWidth(window));
    rect.top += CaptionHeight(window) + (window.menu && !window.parent ? GetSystemMetrics(SM_CYMENU) : 0);
    if (window.Has(WS_VSCROLL)) rect.right = std::max(rect.left, rect.right - GetSystemMetrics(SM_CXVSCROLL));
    if (window.Has(WS_HSCROLL)) rect.bottom = std::max(rect.top, rect.bottom - GetSystemMetrics(SM_CYHSCROLL));
    return rect;
}

// Fits the widgets around window.client, which must be up to date before the call. The menu bar
// takes the space between caption and client area, and the scroll bars take what lies between
// client area and border.
void ArrangeFrameWidgets(Window& window) {
    if (!window.body) return;
    const RECT& client = window.client;
    const RECT inner = Inflated(RectAt({}, window.rect.Size()), -BorderWidth(window), -BorderWidth(window));
    window.body->setGeometry(ToQt(client));
    if (window.menuBar)
        window.menuBar->setGeometry(ToQt(RECT{inner.left, inner.top + CaptionHeight(window), inner.right, client.top}));
    SyncScrollBars(window);
    // This bar ends where the client area ends, so with both bars shown the corner between them
    // stays free.
    if (QScrollBar* bar = window.scrollBars[SB_HORZ])
        bar->setGeometry(ToQt(RECT{client.left, client.bottom, client.right, inner.bottom}));
    if (QScrollBar* bar = window.scrollBars[SB_VERT])
        bar->setGeometry(ToQt(RECT{client.right, client.top, inner.right, client.bottom}));
}

int HitTestFrame(const Window& window, POINT screenPoint) {
    const POINT point = screenPoint - ScreenOrigin(window);
    if (!PtInRect(RectAt({}, window.rect.Size()), point)) return HTNOWHERE;
    if (PtInRect(window.client, point)) return HTCLIENT;
    const auto covers = [&](const QWidget* part) {
        return part && !part->isHidden() && part->geometry().contains(ToQt(point));
    };
    if (covers(window.menuBar)) return HTMENU;
    if (covers(window.scrollBars[SB_HORZ])) return HTHSCROLL;
    if (covers(window.scrollBars[SB_VERT])) return HTVSCROLL;
    // Buttons lie inside the caption rectangle, so they must be tried before it.
    for (const auto& [hit, place] : CaptionButtons(window))
        if (PtInRect(place, point)) return hit;
    return PtInRect(CaptionRect(window), point) ? HTCAPTION : HitTestSizingBorder(window, point);
}

void PaintCaptionGlyph(QPainter& painter, int command, QPoint centre) {
    const QRect box(centre - QPoint(4, 4), QSize(8, 8));
    const auto line = [&](int x1, int y1, int x2, int y2) {
        painter.drawLine(box.topLeft() + QPoint(x1, y1), box.topLeft() + QPoint(x2, y2));
    };
    painter.setBrush(Qt::NoBrush);
    switch (command) {
    case SC_CLOSE:
        line(0, 0, 8, 8);
        line(0, 8, 8, 0);
        break;
    case SC_MAXIMIZE: painter.drawRect(box); break;
    case SC_MINIMIZE: line(0, 7, 8, 7); break;
    // A whole square in front, and only the top and right edges of the one behind it.
    case SC_RESTORE:
        painter.drawRect(box.adjusted(0, 2, -2, 0));
        line(2, 0, 8, 0);
        line(8, 0, 8, 6);
        break;
    default:
        for (const int y : {1, 4, 7}) line(0, y, 8, y);
    }
}

void PaintCaptionFrame(Window& window, QPainter& painter) {
    // Only MDI children can look inactive; other framed windows are painted in the active colours.
    const bool active = !IsMdiChild(window) || MdiGetActive(window.parent->handle) == window.handle;
    const QColor color = SystemColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    const QRect whole(QPoint(), ToQt(window.rect).size());
    // The client area is cut out, so painting the frame does not cover what the program drew
    // there.
    for (const QRect& part : QRegion(whole) - ToQt(window.client)) painter.fillRect(part, color);
    for (const QRect& part : QRegion(whole) - whole.adjusted(1, 1, -1, -1)) painter.fillRect(part, color.darker(140));

    painter.setPen(SystemColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    // The title begins with the whole caption and is narrowed by each button. The buttons at the
    // right come from right to left, so the last one sets the final right edge.
    RECT title = Inflated(CaptionRect(window), -3, 0);
    for (const auto& [hit, place] : CaptionButtons(window)) {
        PaintCaptionGlyph(painter, CommandOfButton(window, hit), ToQt(place).center());
        if (hit == HTSYSMENU)
            title.left = place.right;
        else
            title.right = place.left;
    }
    painter.drawText(ToQt(Moved(title, {0, -1})), Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(ToQt(window.text), Qt::ElideRight, title.Width()));
}

void PressFrame(Window& window, int hit, POINT screenPoint, bool doubleClick) {
    switch (hit) {
    case HTMENU: NoteMenuWindow(window.handle); [[fallthrough]];
    case HTHSCROLL:
    case HTVSCROLL: return HandMouseToWidget(window, screenPoint);
    case HTSYSMENU: return OpenSystemMenu(window);
    case HTCLOSE:
    case HTMINBUTTON:
    case HTMAXBUTTON: return TrackCaptionButton(window, hit);
    case HTCAPTION: return doubleClick ? DoubleClickCaption(window) : TrackFrame(window.handle, hit, screenPoint);
    // The codes from HTLEFT to HTBOTTOMRIGHT are consecutive and cover the four edges and four
    // corners. HTBORDER lies outside them, so pressing a border that cannot size does nothing.
    default:
        if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT) TrackFrame(window.handle, hit, screenPoint);
    }
}

void TrackFrame(HWND handle, int hit, POINT start) {
    const WindowRef window = Find(handle);
    if (!window || !HasOwnFrame(*window)) return;
    if (!window->parent) window->widget->raise();
    // Each step is worked out from this rectangle and the whole travel, not from the last
    // position. An edge held at the least size therefore meets the pointer again on the way back.
    const RECT original = window->rect;
    POINT byMouse, byKeys;
    FollowInput(handle, [&](const MSG& message) {
        const WPARAM key = message.message == WM_KEYDOWN ? message.wParam : 0;
        const POINT before = byMouse + byKeys;
        // Mouse travel is replaced by each move while key travel adds up, so arrow steps survive
        // the next mouse move.
        if (message.message == WM_MOUSEMOVE || message.message == WM_LBUTTONUP)
            byMouse = Confined(*window, message.pt) - start;
        byKeys += ArrowStep(key);
        // Clearing both travels makes the next lines put the window back where it began.
        if (key == VK_ESCAPE) byMouse = byKeys = {};
        // Without travel Dragged is skipped, as it would enlarge a window that is already below
        // the least size.
        const RECT place = byMouse + byKeys == POINT{} ? original : Dragged(original, hit, byMouse + byKeys);
        // Compares the total travel, so messages that change nothing do not move the window again.
        if (byMouse + byKeys != before) MoveWindow(handle, place.left, place.top, place.Width(), place.Height());
        return message.message != WM_LBUTTONUP && key != VK_RETURN && key != VK_ESCAPE;
    });
}

} // namespace platform::win
