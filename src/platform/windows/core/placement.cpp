// Where windows are: moving, sizing, ordering, showing and finding them.
#include "platform/base/rect.h"
#include "platform/windows/core/events.h"
#include "platform/windows/mdi.h"
#include "platform/windows/paint.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace platform {
using namespace win;

namespace {

// Keeps each window's rectangle, client area, stacking order and visibility in step with its Qt
// widget, and tells the window what changed. Requests from the program go through SetWindowPos or
// ShowWindow and end in ApplyPlace, Restack and SetVisible; a place the desktop has already given
// arrives through AdoptPlace and leaves the widget alone. A window's rect is relative to its
// parent's client area and its client to its own corner, so screen positions are summed up the
// chain of parents. Messages run the program's own handlers, which may destroy the window or
// change its state, hence the repeated checks after sending.
constexpr UINT kOnlyThat = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;

// The minimized bit is tested first, so a window that carries both bits reports SIZE_MINIMIZED.
int SizeCode(const Window& window) {
    return window.Has(WS_MINIMIZE) ? SIZE_MINIMIZED : window.Has(WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
}

void SendSize(Window& window) {
    SendMessage(window.handle, WM_SIZE, SizeCode(window), MAKELONG(window.client.Width(), window.client.Height()));
}

// The position sent is that of the client area within the parent's: a rect corner at (10, 20) with
// a client offset of (4, 23) gives (14, 43).
void SendMove(Window& window) {
    SendMessage(window.handle, WM_MOVE, 0, PackPoint(window.rect.TopLeft() + window.client.TopLeft()));
}

// The handler of WM_NCCALCSIZE shrinks the rectangle in place. If (100, 100)-(300, 200) comes back
// as (104, 123)-(296, 196), the client area lies at (4, 23) and measures 192 by 73. A frame larger
// than the window yields an empty client area, not a negative one.
void MeasureClientArea(Window& window) {
    RECT area = window.rect;
    SendMessage(window.handle, WM_NCCALCSIZE, 0, PackPointer(&area));
    window.client =
        RectAt(area.TopLeft() - window.rect.TopLeft(), {std::max(area.Width(), 0), std::max(area.Height(), 0)});
    ArrangeFrameWidgets(window);
    InvalidateWhole(window);
}

void MoveWidget(Window& window, bool resized) {
    QWidget& widget = *window.widget;
    QRect place = ToQt(window.rect);
    // A laid-out widget may have a Qt parent other than the body its rect is measured from, so the
    // corner is mapped between the two.
    if (window.laidOut) place.moveTopLeft(widget.parentWidget()->mapFrom(window.parent->Body(), place.topLeft()));
    const bool fixedDialog = window.GetRole() == Role::Dialog && !window.Has(WS_THICKFRAME);
    // This comes before setGeometry, which Qt bounds by the minimum and maximum size: a widget
    // still fixed at its old size would refuse the new one.
    if (resized && (window.laidOut || fixedDialog)) widget.setFixedSize(place.size());
    widget.setGeometry(place);
}

// The front of the list is the top of the stack. With siblings A, B, C, putting C after A gives A,
// C, B; a handle that isn't among the siblings, such as HWND_TOP, puts the window in front.
void Restack(Window& window, HWND after) {
    std::vector<HWND>& siblings = Siblings(window);
    if (after == window.handle) return;
    NoteLayoutChange();
    std::erase(siblings, window.handle);
    // Searched only after the erase, which shifts the elements and would invalidate an iterator
    // found earlier.
    const auto above = std::ranges::find(siblings, after);
    if (after == HWND_BOTTOM) {
        siblings.push_back(window.handle);
        window.widget->lower();
    } else if (above != siblings.end()) {
        siblings.insert(above + 1, window.handle);
        // Qt can stack a widget only under one with the same parent, so for top-level windows just
        // the list records the order.
        if (window.parent) window.widget->stackUnder(Find(after)->widget);
    } else {
        siblings.insert(siblings.begin(), window.handle);
        window.widget->raise();
    }
}

/// A pop-up that wants no keys bypasses the window manager, which would delay it, move it or give it the focus.
void ShowTopLevelWidget(Window& window, bool activate) {
    QWidget& widget = *window.widget;
    if (window.GetRole() == Role::Popup) {
        const bool passive = !activate || window.exStyle & WS_EX_TOPMOST;
        const bool fullScreen = activate && IntersectRect(window.rect, ScreenRect()) == ScreenRect();
        // Changing the flags hides the widget in Qt, so geometry and state follow here and
        // setVisible comes last.
        widget.setWindowFlags((passive && !fullScreen ? Qt::ToolTip : Qt::Window) | Qt::FramelessWindowHint);
        widget.setGeometry(ToQt(window.rect));
        if (fullScreen) widget.setWindowState(Qt::WindowFullScreen);
    }
    widget.setAttribute(Qt::WA_ShowWithoutActivating, !activate || !CanActivate(window));
    widget.setVisible(true);
    Restack(window, HWND_TOP);
}

void SetVisible(Window& window, bool visible, bool activate) {
    window.Set(WS_VISIBLE, visible);
    NoteLayoutChange();
    if (visible) {
        InvalidateWhole(window);
        if (window.parent)
            window.widget->show();
        else
            ShowTopLevelWidget(window, activate);
    } else {
        InvalidateBeneath(window, window.rect);
        GiveUpActivation(window);
        window.widget->hide();
    }
    if (window.laidOut && window.parent)
        RefitDialog(*window.parent, !window.widget->sizePolicy().retainSizeWhenHidden());
}

/// Returns with the window told of what changed.
void ApplyPlace(Window& window, const RECT& rect, bool frameChanged, bool moveWidget) {
    // The new place is stored before any message goes out, so a handler that asks for it gets the
    // new one.
    const RECT old = std::exchange(window.rect, rect);
    const RECT oldClient = window.client;
    const bool resized = old.Size() != rect.Size();
    if (old != rect) {
        NoteLayoutChange();
        if (window.Has(WS_VISIBLE)) InvalidateBeneath(window, old);
        if (moveWidget) MoveWidget(window, resized);
    }
    // A mere move needs no measuring, as the client area is relative to the window's corner. A
    // changed frame can alter the client size while the outer size stays, and then WM_SIZE is sent
    // too.
    if (resized || frameChanged) MeasureClientArea(window);
    const bool clientResized = window.client.Size() != oldClient.Size();
    if (old.TopLeft() != rect.TopLeft()) SendMove(window);
    if (resized || clientResized) SendSize(window);
}

void SetDesktopState(Window& window, int command) {
    Qt::WindowStates state = window.widget->windowState();
    switch (command) {
    case SW_SHOWMAXIMIZED: state = Qt::WindowMaximized; break;
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_MINIMIZE: state |= Qt::WindowMinimized; break;
    case SW_SHOWNORMAL:
    // Restoring a minimized window drops only that bit, so one that was maximized before comes
    // back maximized; a second restore makes it normal.
    case SW_RESTORE: state = state & Qt::WindowMinimized ? state & ~Qt::WindowMinimized : Qt::WindowNoState; break;
    default: return;
    }
    window.Set(WS_MINIMIZE, state & Qt::WindowMinimized);
    window.Set(WS_MAXIMIZE, state & Qt::WindowMaximized);
    window.widget->setWindowState(state);
}

bool ActivatesOnShow(int command) {
    return command == SW_SHOW || command == SW_SHOWNORMAL || command == SW_SHOWMAXIMIZED || command == SW_RESTORE;
}

/// Pop-ups lie above dialogs, those above tool windows, and those above main and full-screen windows.
int Layer(HWND window) {
    switch (Find(window)->GetRole()) {
    case Role::Popup: return Find(window)->widget->isFullScreen() ? 0 : 3;
    case Role::Dialog: return 2;
    case Role::Tool: return 1;
    default: return 0;
    }
}

bool IsShownAt(HWND window, POINT point) {
    return IsWindowVisible(window) && PtInRect(GetWindowRect(window), point);
}

// Only a strictly higher layer replaces the window found so far, so within a layer the first in
// the list wins. A point outside a window's mask falls through to the others.
HWND TopLevelAt(POINT point) {
    HWND best;
    for (const HWND window : ChildWindows({})) {
        if (!IsShownAt(window, point) || IsIconic(window)) continue;
        const QRegion shape = Find(window)->widget->mask();
        if (!shape.isEmpty() && !shape.contains(ToQt(point - GetWindowRect(window).TopLeft()))) continue;
        if (!best || Layer(window) > Layer(best)) best = window;
    }
    return best;
}

// Children are asked before their parent, and only inside its client area. One that answers
// HTTRANSPARENT passes the point on to the next sibling and at last to the parent; a disabled
// child is skipped, so its parent gets the hit.
std::pair<HWND, int> HitTestTree(HWND window, POINT point) {
    if (PtInRect(GetClientRect(window), ScreenToClient(window, point))) {
        for (const HWND child : ChildWindows(window)) {
            if (!IsShownAt(child, point) || !IsWindowEnabled(child)) continue;
            if (const auto hit = HitTestTree(child, point); hit.second != HTTRANSPARENT) return hit;
        }
    }
    return {window, int(SendMessage(window, WM_NCHITTEST, 0, PackPoint(point)))};
}

POINT ClientOrigin(HWND handle) {
    const WindowRef window = Find(handle);
    return window ? ScreenOrigin(*window) + window->client.TopLeft() : POINT{};
}

} // namespace

// With a parent at (100, 50) whose client offset is (4, 23), a child at (10, 10) starts at (114,
// 83) on the screen.
POINT win::ScreenOrigin(const Window& window) {
    const Window* parent = window.parent;
    return window.rect.TopLeft() + (parent ? ScreenOrigin(*parent) + parent->client.TopLeft() : POINT{});
}

// The first main window that has ever been shown decides which screen counts, even if it is hidden
// now; until there is one, the primary screen does.
RECT win::ScreenRect() {
    InitWindowSystem();
    for (const HWND handle : ChildWindows({}))
        if (const WindowRef window = Find(handle); window->GetRole() == Role::Main && window->everShown)
            return FromQt(window->widget->screen()->geometry());
    return FromQt(QGuiApplication::primaryScreen()->geometry());
}

// The window may correct its size before it is first placed, but the corner stays as passed. No
// size or move message is sent here; a main window gets them from ShowWindow when first shown.
void win::PlaceNewWindow(Window& window, RECT rect) {
    WINDOWPOS place{window.handle, {}, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER};
    if (!window.body) SendMessage(window.handle, WM_WINDOWPOSCHANGING, 0, PackPointer(&place));
    window.rect = window.normalRect = RectAt(rect.TopLeft(), {std::max(place.cx, 0), std::max(place.cy, 0)});
    window.widget->setGeometry(ToQt(window.rect));
    MeasureClientArea(window);
}

void win::SendSizeAndMove(Window& window) {
    SendSize(window);
    SendMove(window);
}

// The widget already has this place, so it isn't moved again, and the window is told only
// afterwards, with no WM_WINDOWPOSCHANGING to object to. An unchanged place sends nothing.
void win::AdoptPlace(Window& window, const RECT& rect) {
    if (rect == window.rect) return;
    ApplyPlace(window, rect, false, false);
    WINDOWPOS place{window.handle, {}, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER};
    SendMessage(window.handle, WM_WINDOWPOSCHANGED, 0, PackPointer(&place));
}

void win::RecalculateFrame(HWND window) {
    SetWindowPos(window, {}, 0, 0, 0, 0, kOnlyThat | SWP_FRAMECHANGED);
}

// The pixels beneath are retained, but programs leave out what a child covers and count on being asked again.
void win::InvalidateBeneath(Window& window, const RECT& rect) {
    if (!window.parent || IsMdiChild(window)) return;
    InvalidateRect(window.parent->handle, rect, true);
    // Siblings may overlap the area, so each gets the rectangle in its own client coordinates, by
    // way of the screen.
    for (const HWND sibling : window.parent->children)
        if (sibling != window.handle)
            InvalidateRect(sibling, ScreenToClient(sibling, ClientToScreen(window.parent->handle, rect)), true);
}

std::pair<HWND, int> win::HitTest(POINT point, HWND top) {
    if (!IsShownAt(top, point)) top = TopLevelAt(point);
    if (!top) return {{}, HTNOWHERE};
    // A disabled window is still returned, with HTNOWHERE, and its children aren't asked.
    return IsWindowEnabled(top) ? HitTestTree(top, point) : std::pair{top, HTNOWHERE};
}

HWND WindowFromPoint(POINT point) {
    return HitTest(point).first;
}

bool SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    const WindowRef window = Find(handle);
    if (!window) return false;
    WINDOWPOS place{handle, insertAfter, x, y, width, height, flags};
    SendMessage(handle, WM_WINDOWPOSCHANGING, 0, PackPointer(&place));
    if (!IsWindow(handle)) return false;

    // The handler may have edited the record, so everything from here on reads place and not the
    // arguments.
    flags = place.flags;
    const bool activate = !(flags & SWP_NOACTIVATE);
    const POINT corner = flags & SWP_NOMOVE ? window->rect.TopLeft() : POINT{place.x, place.y};
    const SIZE size = flags & SWP_NOSIZE ? window->rect.Size() : SIZE{std::max(place.cx, 0), std::max(place.cy, 0)};
    if (!(flags & SWP_NOZORDER)) Restack(*window, place.hwndInsertAfter);
    // Hiding comes before the move and showing after it, so the window is never seen travelling
    // and appears at its final place.
    if (flags & SWP_HIDEWINDOW && window->Has(WS_VISIBLE)) SetVisible(*window, false, false);
    ApplyPlace(*window, RectAt(corner, size), flags & SWP_FRAMECHANGED, true);
    if (window->dying) return true;
    if (flags & SWP_SHOWWINDOW && !window->Has(WS_VISIBLE)) SetVisible(*window, true, activate);
    // Activation needs a change of order or a request to show as well: a plain move without
    // SWP_NOACTIVATE activates nothing if SWP_NOZORDER is set.
    if (activate && window->Has(WS_VISIBLE) && (!(flags & SWP_NOZORDER) || flags & SWP_SHOWWINDOW)) {
        if (IsMdiChild(*window))
            MdiActivate(GetParent(handle), handle);
        else if (!window->parent && IsWindowEnabled(handle))
            Activate(handle);
    }
    SendMessage(handle, WM_WINDOWPOSCHANGED, 0, PackPointer(&place));
    return true;
}

bool MoveWindow(HWND window, int x, int y, int width, int height, bool) {
    return SetWindowPos(window, {}, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool BringWindowToTop(HWND window) {
    return SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// The result is whether the window was visible before the call, not whether the call succeeded.
bool ShowWindow(HWND handle, int command) {
    const WindowRef window = Find(handle);
    if (!window || window->dying) return false;
    const bool wasVisible = window->Has(WS_VISIBLE);
    const bool show = command != SW_HIDE;
    const bool main = window->GetRole() == Role::Main;
    if (show != wasVisible) SendMessage(handle, WM_SHOWWINDOW, show);
    if (main) SetDesktopState(*window, command);
    // The exchange stands before the test for a main window so that everShown is recorded for
    // every role. A main window gets its size and position once, before it first becomes visible.
    if (show && !std::exchange(window->everShown, true) && main) SendSizeAndMove(*window);
    if (window->dying) return wasVisible;

    const bool activate = ActivatesOnShow(command);
    // The style is read afresh, since a handler above may already have shown or hidden the window.
    if (show != window->Has(WS_VISIBLE)) SetVisible(*window, show, activate);
    if (IsMdiChild(*window))
        ShowMdiChild(*window, command);
    else if (activate && !window->parent && IsWindowEnabled(handle))
        Activate(handle);
    return wasVisible;
}

bool IsWindowVisible(HWND handle) {
    const WindowRef window = Find(handle);
    if (!window || !window->Has(WS_VISIBLE)) return false;
    if (!window->parent) return true;
    // A Qt widget between a laid-out window and its parent can be hidden while the window keeps
    // WS_VISIBLE, so Qt is asked as well.
    if (window->laidOut && !window->widget->isVisibleTo(window->parent->widget)) return false;
    return IsWindowVisible(window->parent->handle);
}

bool IsIconic(HWND window) {
    return GetWindowStyle(window) & WS_MINIMIZE;
}

bool IsZoomed(HWND window) {
    return GetWindowStyle(window) & WS_MAXIMIZE;
}

// The outline is measured from the window's top left corner, as TopLevelAt expects. Pixels set to
// color1 stay visible, and the pen makes the outline itself part of the shape. An empty window has
// no room for a mask and is left as it is.
void SetWindowShape(HWND handle, std::span<const POINT> outline) {
    const WindowRef window = Find(handle);
    if (!window || IsRectEmpty(window->rect)) return;
    QPolygon polygon;
    for (const POINT point : outline) polygon << ToQt(point);
    QBitmap mask(ToQt(window->rect).size());
    mask.clear();
    QPainter painter(&mask);
    painter.setPen(Qt::color1);
    painter.setBrush(Qt::color1);
    painter.drawPolygon(polygon);
    painter.end();
    window->widget->setMask(mask);
}

RECT GetWindowRect(HWND handle) {
    if (handle == GetDesktopWindow()) return ScreenRect();
    const WindowRef window = Find(handle);
    return window ? RectAt(ScreenOrigin(*window), window->rect.Size()) : RECT{};
}

// The corner is (0, 0) except for the desktop, which has its screen's rectangle; an unknown handle
// gives an empty one.
RECT GetClientRect(HWND handle) {
    if (handle == GetDesktopWindow()) return ScreenRect();
    const WindowRef window = Find(handle);
    return window ? RectAt({}, window->client.Size()) : RECT{};
}

POINT ClientToScreen(HWND window, POINT point) {
    return point + ClientOrigin(window);
}

POINT ScreenToClient(HWND window, POINT point) {
    return point - ClientOrigin(window);
}

RECT ClientToScreen(HWND window, const RECT& rect) {
    return Moved(rect, ClientOrigin(window));
}

RECT ScreenToClient(HWND window, const RECT& rect) {
    return Moved(rect, -ClientOrigin(window));
}

} // namespace platform
