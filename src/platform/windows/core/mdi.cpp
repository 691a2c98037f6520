// The MDI client and its children.
#include "platform/windows/mdi.h"

#include "platform/base/rect.h"
#include "platform/base/std_string.h"
#include "platform/windows/input.h"
#include "platform/windows/menus/menu_record.h"
#include "platform/windows/metrics.h"
#include "platform/windows/queue.h"

#include <cmath>

namespace platform {
using namespace win;

namespace {

// Keeps an MDI client's record of its children and carries out activation, maximising, minimising,
// tiling and cascading. The record hangs on the client window, and finding one there is also the
// test for being a client. Changes of state go through SetState and changes of the active child
// through MdiActivate; both end in Refresh, which rebuilds the Window menu's list, the maximised
// child's controls on the menu bar and the frame's title. The default procedures for frame and
// child, and the accelerator translation, turn messages into these calls.
constexpr char kClientClass[] = "MDIClient";
constexpr int kIconWidth = 160;
constexpr int kMostListed = 500;
constexpr int kNumberedInList = 9;
constexpr DWORD kChildStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_OVERLAPPEDWINDOW;

struct MdiClient {
    HMENU windowMenu;
    int firstChildId = 0;
    // May outlast the window it names, so MdiGetActive checks it before handing it out.
    HWND active;
    std::vector<HWND> created; ///< In order of creation, as the Window menu lists them.
    // Counts the separator too, as Unlist removes this many items from the menu's end.
    int listedItems = 0;
    HMENU decoratedBar; ///< The menu bar that holds a maximised child's system menu and buttons.
    HWND decoratedFor;
};

enum class State { Normal, Minimized, Maximized };

// Only the active child is looked at, since MdiActivate passes the maximised state on from the old
// child to the new.
HWND MaximizedChild(HWND client) {
    return IsZoomed(MdiGetActive(client)) ? MdiGetActive(client) : HWND{};
}

// Relies on the listed items still being the last ones in the menu.
void Unlist(MdiClient& state) {
    for (; state.listedItems > 0; --state.listedItems)
        DeleteMenu(state.windowMenu, GetMenuItemCount(state.windowMenu) - 1, MF_BYPOSITION);
}

void List(HWND client, MdiClient& state) {
    Unlist(state);
    // The parent is tested first, so that Find is dereferenced only for a child still under this
    // client.
    std::erase_if(state.created, [&](HWND child) { return GetParent(child) != client || Find(child)->dying; });
    // The result of AppendMenu is added rather than a fixed one, so that only items really
    // appended are removed later.
    if (!state.created.empty()) state.listedItems += AppendMenu(state.windowMenu, kMenuSeparator);
    for (int index = 0; index < std::min(int(state.created.size()), kMostListed); ++index) {
        const WindowRef child = Find(state.created[index]);
        // Ids are dealt out afresh, so that id minus firstChildId is the index in `created`, as
        // DefFrameProc assumes. With a first id of 100, losing the second of three children moves
        // the third from 102 to 101.
        child->id = state.firstChildId + index;
        // The first nine get their digit as mnemonic, and an ampersand in the title is doubled so
        // that it shows as one: a third child called "R&D" is listed as "&3 R&&D".
        const std::string text = (index < kNumberedInList ? "&" : "") + std::to_string(index + 1) + " " +
                                 StdString(ToQt(child->text).replace("&", "&&"));
        state.listedItems +=
            AppendMenu(state.windowMenu, {text, child->id, child->handle == state.active ? MF_CHECKED : 0});
    }
}

void Decorate(MdiClient& state, HMENU bar, HWND child) {
    // Without a child the bar does not matter, so clearing it makes all undecorated states compare
    // equal below.
    if (!child) bar = {};
    if (state.decoratedBar == bar && state.decoratedFor == child) return;
    const BarSyncHold hold;
    // The controls must leave the old bar before the record of it is overwritten.
    RemoveChildControls(state.decoratedBar);
    state.decoratedBar = bar;
    state.decoratedFor = child;
    AddChildControls(bar, child);
}

/// Brings the Window list, the frame's title and its menu bar into line with the children.
void Refresh(HWND client) {
    MdiClient* state = WindowState<MdiClient>(client);
    // Lets callers pass any parent, including a client whose record is not attached yet.
    if (!state) return;
    List(client, *state);
    Window& frame = Find(client)->Top();
    Decorate(*state, frame.menu, MaximizedChild(client));
    frame.widget->setWindowTitle(ToQt(DesktopTitle(frame)));
}

// Moves and sizes without changing stacking or activation. SWP_FRAMECHANGED is there because
// SetState has just changed style bits that affect the frame.
void Place(HWND window, const RECT& rect) {
    SetWindowPos(window, {}, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// The distance between cascaded windows: 20 + 4 - 1 = 23 with the present metrics, which makes an
// icon 27 high.
int CaptionStep() {
    return GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME) - 1;
}

int IconHeight() {
    return CaptionStep() + GetSystemMetrics(SM_CYFRAME);
}

// Slots fill from the left, and rows grow upwards from the bottom edge. In a client of 500 by 300
// a row holds three, so slot 4 lies at x = 160, y = 300 - 2 * 27 = 246. A client narrower than one
// icon still gets one per row.
RECT IconPlace(HWND client, int slot) {
    const RECT area = GetClientRect(client);
    const int perRow = std::max(area.right / kIconWidth, 1);
    return RectAt({slot % perRow * kIconWidth, area.bottom - (slot / perRow + 1) * IconHeight()},
                  {kIconWidth, IconHeight()});
}

RECT FreeIconPlace(HWND client) {
    const std::vector<HWND> children = ChildWindows(client);
    // Needs no upper bound, since rows go on upwards beyond the client and only finitely many
    // icons can be in the way.
    for (int slot = 0;; ++slot) {
        const RECT place = IconPlace(client, slot);
        const auto occupies = [&](HWND child) { return IsIconic(child) && RectsIntersect(Find(child)->rect, place); };
        if (std::ranges::none_of(children, occupies)) return place;
    }
}

RECT CascadePlace(const RECT& area, int index) {
    // The offsets use up about a third of the height. For 900 by 600 that is 200 / 23 = 8 steps,
    // so index 8 is offset by 184 and index 9 starts again at 0. Each window is 716 by 416, so
    // that the one offset furthest ends exactly at the area's corner.
    const int steps = std::max(area.bottom / 3 / CaptionStep(), 1);
    const int offset = index % (steps + 1) * CaptionStep();
    return RectAt({offset, offset}, {std::max(area.right - steps * CaptionStep(), GetSystemMetrics(SM_CXMIN)),
                                     std::max(area.bottom - steps * CaptionStep(), GetSystemMetrics(SM_CYMIN))});
}

void SetState(HWND handle, State state) {
    const WindowRef child = Find(handle);
    if (!child) return;
    const State old = child->Has(WS_MINIMIZE)   ? State::Minimized
                      : child->Has(WS_MAXIMIZE) ? State::Maximized
                                                : State::Normal;
    if (old == state) return;
    const HWND client = GetParent(handle);
    // Saved only on leaving the normal state, so that going from maximised to minimised does not
    // replace it with the maximised rectangle.
    if (old == State::Normal) child->normalRect = child->rect;
    // Worked out before the style bits change: FreeIconPlace must not yet count this child as an
    // icon, or its present rectangle would block slots.
    const RECT place = state == State::Normal      ? child->normalRect
                       : state == State::Maximized ? GetClientRect(client)
                                                   : FreeIconPlace(client);
    child->Set(WS_MINIMIZE, state == State::Minimized);
    child->Set(WS_MAXIMIZE, state == State::Maximized);
    Place(handle, place);
    Refresh(client);
}

bool IsShown(HWND child) {
    return GetWindowStyle(child) & WS_VISIBLE;
}

/// The children that take part in tiling and cascading, front to back, and the room for them.
std::pair<std::vector<HWND>, RECT> PrepareArrangement(HWND client) {
    // Otherwise a tiled child would keep its maximised bit, and the next resize of the client
    // would spread it over everything again.
    SetState(MaximizedChild(client), State::Normal);
    MdiIconArrange(client);
    std::vector<HWND> children = ChildWindows(client);
    RECT area = GetClientRect(client);
    // Must come before the icons are dropped from the list. One row's height is kept free, however
    // many icons there are.
    if (std::ranges::any_of(children, IsIconic)) area.bottom -= IconHeight();
    std::erase_if(children, [](HWND child) { return IsIconic(child) || !IsShown(child); });
    return {children, area};
}

// The list runs front to back, so forwards gives the topmost other child and backwards the
// bottommost. Hidden children are passed over, icons are not; with no other child shown the result
// is empty.
HWND Neighbour(HWND client, HWND child, bool backwards) {
    std::vector<HWND> others = ChildWindows(client);
    std::erase_if(others, [&](HWND other) { return other == child || !IsShown(other); });
    return others.empty() ? HWND{} : backwards ? others.back() : others.front();
}

void Restack(HWND child, HWND after) {
    SetWindowPos(child, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

LRESULT ClientProc(const MSG& message) {
    const HWND client = message.hwnd;
    if (message.message == WM_SETFOCUS && MdiGetActive(client)) SetFocus(MdiGetActive(client));
    if (message.message == WM_SIZE) {
        // A maximised child follows the client's size, and icons must move because they are placed
        // from its bottom edge.
        Place(MaximizedChild(client), GetClientRect(client));
        MdiIconArrange(client);
    }
    // The bar belongs to the frame, so the child's controls have to be taken off it while the
    // record still says where they are.
    if (MdiClient* state = WindowState<MdiClient>(client); state && message.message == WM_DESTROY)
        Decorate(*state, {}, {});
    return DefWindowProc(message);
}

} // namespace

void win::RegisterMdiClientClass() {
    RegisterClass({.name = kClientClass,
                   .proc = ClientProc,
                   .cursor = LoadCursor(IDC_ARROW),
                   .background = GetSysColorBrush(COLOR_APPWORKSPACE)});
}

bool win::IsMdiChild(const Window& window) {
    return window.parent && WindowState<MdiClient>(window.parent->handle);
}

void win::UpdateMdiTitles(Window& child) {
    Refresh(GetParent(child.handle));
}

// Each child window is tried as an MDI client; those without a record yield no maximised child. A
// frame "Editor" with "notes" maximised becomes "Editor - [notes]".
std::string win::DesktopTitle(Window& top) {
    for (const HWND child : top.children)
        if (const WindowRef maximized = Find(MaximizedChild(child))) return top.text + " - [" + maximized->text + "]";
    return top.text;
}

void win::ShowMdiChild(Window& child, int command) {
    const HWND client = GetParent(child.handle);
    switch (command) {
    case SW_SHOWMAXIMIZED: return MdiMaximize(client, child.handle);
    case SW_RESTORE: MdiRestore(client, child.handle); return MdiActivate(client, child.handle);
    case SW_SHOWNORMAL:
        // A child that opened maximised, because the others are, stays so.
        if (child.Has(WS_MINIMIZE)) MdiRestore(client, child.handle);
        return MdiActivate(client, child.handle);
    case SW_SHOWMINIMIZED:
    // These leave the child active, whereas SW_MINIMIZE goes on to hand activation to the next
    // one.
    case SW_SHOWMINNOACTIVE: return SetState(child.handle, State::Minimized);
    case SW_MINIMIZE: SetState(child.handle, State::Minimized); [[fallthrough]];
    case SW_HIDE:
        // If no other child is shown, MdiNext does nothing and this one stays active.
        if (MdiGetActive(client) == child.handle) MdiNext(client);
        return;
    default: return;
    }
}

HWND CreateMdiClientWindow(HWND frame, const RECT& place, HMENU windowMenu, int firstChildId) {
    const HWND client = CreateWindow({.className = kClientClass,
                                      .style = WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE,
                                      .x = place.left,
                                      .y = place.top,
                                      .width = place.Width(),
                                      .height = place.Height(),
                                      .parent = frame});
    // The record exists only after creation, so messages handled during CreateWindow find none.
    if (client) MakeWindowState<MdiClient>(client, MdiClient{.windowMenu = windowMenu, .firstChildId = firstChildId});
    return client;
}

HWND MdiCreate(HWND client, const WindowSpec& request) {
    // Held because the calls below can run window procedures while `state` is in use.
    const WindowRef keep = Find(client);
    MdiClient* state = WindowState<MdiClient>(client);
    if (!state) return {};
    const RECT usual = CascadePlace(GetClientRect(client), int(state->created.size()));
    WindowSpec child = request;
    child.parent = client;
    child.id = state->firstChildId + int(state->created.size());
    // Showing, maximising and minimising are put off until the child exists at its ordinary place,
    // so that SetState can save that place as normalRect.
    child.style = (request.style | kChildStyle) & ~(WS_VISIBLE | WS_MAXIMIZE | WS_MINIMIZE);
    // The default in x decides for y as well, and the default in width for height.
    if (child.x == CW_USEDEFAULT) std::tie(child.x, child.y) = std::pair(usual.left, usual.top);
    if (child.width == CW_USEDEFAULT) std::tie(child.width, child.height) = std::pair(usual.Width(), usual.Height());
    const HWND handle = CreateWindow(child);
    if (!handle) return {};
    // Recorded before it is shown, so that a Refresh during showing already lists it.
    state->created.push_back(handle);
    ShowWindow(handle, request.style & WS_MAXIMIZE ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    if (request.style & WS_MINIMIZE) SetState(handle, State::Minimized);
    return handle;
}

void MdiActivate(HWND client, HWND child) {
    const WindowRef keep = Find(client);
    MdiClient* state = WindowState<MdiClient>(client);
    const HWND old = MdiGetActive(client);
    // An empty child is allowed and means that none is to be active; a window of another parent is
    // refused.
    if (!state || child == old || (child && GetParent(child) != client)) return;
    const LPARAM both = MAKELONG(child.value, old.value);
    // Sent before the record changes, so that the old child still counts as active while it
    // handles this. Both messages carry the same pair, the new child in the low word and the old
    // in the high.
    SendMessage(old, WM_MDIACTIVATE, false, both);
    state->active = child;
    Restack(child, HWND_TOP);
    if (child && IsZoomed(old)) {
        // The new child covers the client before the old one shrinks, so the area is never left
        // uncovered in between.
        SetState(child, State::Maximized);
        SetState(old, State::Normal);
    }
    // Looked up again, as the messages sent so far may have destroyed either window.
    for (const HWND changed : {old, child})
        if (const WindowRef window = Find(changed)) window->widget->update();
    Refresh(client);
    SendMessage(child, WM_CHILDACTIVATE);
    if (const WindowRef frame = Find(keep->Top().handle); child && frame) {
        // An inactive frame must not draw the focus to itself, so the child is only noted as the
        // one to get it later.
        if (GetActiveWindow() == frame->handle)
            SetFocus(child);
        else
            frame->savedFocus = child;
    }
    SendMessage(child, WM_MDIACTIVATE, true, both);
}

void MdiDestroy(HWND client, HWND child) {
    if (GetParent(child) != client) return;
    // Activation moves on while the child still exists and can be told. With no neighbour this
    // clears the active child.
    if (MdiGetActive(client) == child) MdiActivate(client, Neighbour(client, child, false));
    DestroyWindow(child);
    Refresh(client);
}

HWND MdiGetActive(HWND client) {
    const MdiClient* state = WindowState<MdiClient>(client);
    return state && IsWindow(state->active) ? state->active : HWND{};
}

void MdiNext(HWND client, bool backwards) {
    const HWND old = MdiGetActive(client);
    const HWND next = Neighbour(client, old, backwards);
    if (!next) return;
    MdiActivate(client, next);
    // Sending the old child to the bottom lets repeated calls visit every shown child. From A, B,
    // C front to back, forwards gives B, C, A; backwards then raises A and restores A, B, C.
    if (!backwards) Restack(old, HWND_BOTTOM);
}

void MdiMaximize(HWND client, HWND child) {
    if (GetParent(child) != client) return;
    // The activated child may bring the frame a menu of its own, which its buttons then join.
    const BarSyncHold hold;
    // Done before activation, because MdiActivate returns at once for a child that is already
    // active.
    SetState(child, State::Maximized);
    MdiActivate(client, child);
}

void MdiRestore(HWND client, HWND child) {
    if (GetParent(child) == client) SetState(child, State::Normal);
}

void MdiTile(HWND client) {
    const auto [children, area] = PrepareArrangement(client);
    const int count = int(children.size());
    // Up to three children stand side by side; from four on the grid is about as wide as it is
    // high.
    const int columns = count < 4 ? count : int(std::ceil(std::sqrt(count)));
    for (int column = 0, placed = 0; column < columns; ++column) {
        // Shares what is left among the columns left, so later columns take the surplus: five
        // children give columns of 1, 2 and 2. With no children the loop never runs, so nothing is
        // divided by zero.
        const int rows = (count - placed) / (columns - column);
        for (int row = 0; row < rows; ++row)
            Place(children[placed++], {area.right * column / columns, area.bottom * row / rows,
                                       area.right * (column + 1) / columns, area.bottom * (row + 1) / rows});
    }
}

void MdiCascade(HWND client) {
    const auto [children, area] = PrepareArrangement(client);
    // Children come front to back while the index falls, so the rearmost gets offset 0 and each
    // one before it leaves the captions behind in view.
    for (int index = int(children.size()); const HWND child : children) Place(child, CascadePlace(area, --index));
}

void MdiIconArrange(HWND client) {
    for (int slot = 0; const HWND child : ChildWindows(client))
        if (IsIconic(child)) Place(child, IconPlace(client, slot++));
}

HMENU MdiSetMenu(HWND client, HMENU frameMenu, HMENU windowMenu) {
    MdiClient* state = WindowState<MdiClient>(client);
    if (!state) return {};
    const HWND frame = GetParent(client);
    const HMENU old = GetMenu(frame);
    const BarSyncHold hold;
    // Must precede the change of menu, since the count of listed items refers to the old one.
    Unlist(*state);
    state->windowMenu = windowMenu;
    // Without a frame menu the bar stays and only the Window list moves.
    if (frameMenu) SetMenu(frame, frameMenu);
    Refresh(client);
    return old;
}

LRESULT DefFrameProc(const MSG& message, HWND client) {
    const MdiClient* state = WindowState<MdiClient>(client);
    if (!state) return DefWindowProc(message);
    switch (message.message) {
    case WM_COMMAND:
        // An id below firstChildId wraps round to a huge index, so one comparison rejects both
        // ends. With a first id of 100, 101 gives index 1 and 99 fails.
        if (const std::size_t index = CommandIdOf(message) - state->firstChildId; index < state->created.size()) {
            // Copied first, because activation refreshes the list and may shift its entries.
            const HWND child = state->created[index];
            MdiActivate(client, child);
            if (IsIconic(child)) MdiRestore(client, child);
        }
        return 0;
    case WM_SETFOCUS: SetFocus(client); return 0;
    case WM_SIZE:
        // Skipped when minimised, so that the children keep their layout.
        if (message.wParam != SIZE_MINIMIZED) Place(client, GetClientRect(message.hwnd));
        return 0;
    default: return DefWindowProc(message);
    }
}

LRESULT DefMDIChildProc(const MSG& message) {
    const HWND child = message.hwnd;
    const HWND client = GetParent(child);
    if (!WindowState<MdiClient>(client)) return DefWindowProc(message);
    // Closing goes through MdiDestroy, so that another child is activated first.
    if (message.message == WM_CLOSE) return MdiDestroy(client, child), 0;
    if (message.message == WM_SYSCOMMAND && (message.wParam == SC_NEXTWINDOW || message.wParam == SC_PREVWINDOW))
        return MdiNext(client, message.wParam == SC_PREVWINDOW), 0;
    // Only now, so that the child has seen where the focus was.
    if (message.message == WM_LBUTTONDOWN && IsWithin(GetFocus(), GetParent(client)) && !IsWithin(GetFocus(), client))
        SetFocus(child);
    return DefWindowProc(message);
}

// True means that the key has been used up. The command is sent to the child rather than carried
// out here, so its own procedure sees it first; DefMDIChildProc then does the switching. Shift
// reverses the direction.
bool TranslateMDISysAccel(HWND client, const MSG& message) {
    const HWND child = MdiGetActive(client);
    if (!child || message.message != WM_KEYDOWN || !IsKeyDown(VK_CONTROL) || !IsWithin(message.hwnd, GetParent(client)))
        return false;
    if (message.wParam == VK_F4)
        SendMessage(child, WM_SYSCOMMAND, SC_CLOSE);
    else if (message.wParam == VK_F6 || message.wParam == VK_TAB)
        SendMessage(child, WM_SYSCOMMAND, IsKeyDown(VK_SHIFT) ? SC_PREVWINDOW : SC_NEXTWINDOW);
    else
        return false;
    return true;
}

} // namespace platform
