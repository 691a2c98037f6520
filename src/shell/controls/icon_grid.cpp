// The icon grid's window: creation, size and messages.
#include "platform/base/rect.h"
#include "platform/base/scope_exit.h"
#include "platform/windows/input.h"
#include "platform/windows/metrics.h"
#include "platform/windows/paint.h"
#include "platform/windows/queue.h"
#include "shell/controls/icon_grid_internal.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/shell_host.h"
#include "shell/util/window_utils.h"

using namespace platform;

namespace luma {
namespace {

using enum IconGridFlag;

/// Neighbouring cells share their border line.
SIZE Pitch(const IconGrid& grid) {
    // A cell 24 wide repeats every 23 pixels. The minimum of 1 keeps the divisions by the pitch
    // valid.
    return {std::max(1, grid.cell.cx - 1), std::max(1, grid.cell.cy - 1)};
}

/// The nearest number of cells, at least one; exactly half a cell rounds down.
int CellsIn(int length, int pitch) {
    // At a pitch of 23, a length of 57 leaves 11 over and gives 2 cells, while 58 leaves 12 and
    // gives 3.
    return std::max(1, length / pitch + (length % pitch > pitch / 2 ? 1 : 0));
}

int DivideUp(int value, int divisor) {
    return (value + divisor - 1) / divisor;
}

/// What the border, caption and menu add to the client area.
SIZE FrameSize(HWND window) {
    constexpr int kAmple = 1000;
    RECT client{0, 0, kAmple, kAmple};
    // With a wParam of 0 the message takes a window rectangle and turns it into the client
    // rectangle in place. What is missing from the ample size afterwards is the frame.
    SendMessage(window, WM_NCCALCSIZE, 0, PackPointer(&client));
    return {kAmple - client.Width(), kAmple - client.Height()};
}

void Recount(IconGrid& grid, SIZE client) {
    const SIZE pitch = Pitch(grid);
    // The + 1 balances the - 1 in FitIconGridWindow's width. With a minimum of 112, a frame of 8
    // and a pitch of 23, 105 pixels need 5 columns: 5 * 23 - 1 + 8 is 122, whereas 4 columns would
    // give only 99.
    const int narrowest = GetSystemMetrics(SM_CXMIN) - FrameSize(grid.window).cx + 1;
    grid.columns = std::max(CellsIn(client.cx, pitch.cx), DivideUp(narrowest, pitch.cx));
    const int neededRows = std::max(1, DivideUp(grid.Count(), grid.columns));
    // Dragging the window taller adds no rows beyond those the items fill: 10 items in 4 columns
    // stop at 3 rows.
    grid.rows = std::min(CellsIn(std::max(client.cy, GetSystemMetrics(SM_CYMIN)), pitch.cy), neededRows);
}

/// The screen point from which the position of a pop-up grid is measured.
POINT PopupOrigin(HWND owner) {
    const HWND view = Host().ActiveChartView();
    return GetWindowRect(view ? view : owner).TopLeft();
}

void OnShow(IconGrid& grid, bool shown) {
    const CellRepainter repainter(grid);
    grid.overTracked = false;
    grid.pressKeys = 0;
    // When the grid drops down under a button that is still held, kNoIconCell lets Slide pick up
    // the cell under the pointer, so one press, drag and release can choose. kNoIconItem makes
    // Slide and Release wait for a press of their own.
    grid.tracking = shown && IsKeyDown(VK_LBUTTON) ? kNoIconCell : kNoIconItem;
    // With the capture, presses outside the grid reach it too, and Press can dismiss it.
    if (shown) SetCapture(grid.window);
    if (!shown && GetCapture() == grid.window) ReleaseCapture();
}

void OnClose(const IconGrid& grid) {
    PostMessage(ToolParent(grid.window), IGN_CLOSE, 0, grid.window.value);
    // A window with a system menu is not hidden here; its parent only gets the message.
    if (!(GetWindowStyle(grid.window) & WS_SYSMENU)) ShowWindow(grid.window, SW_HIDE);
}

void DimSelection(IconGrid& grid, bool dimmed) {
    const CellRepainter repainter(grid);
    if (grid.flags.Has(Selectable) && !grid.flags.Has(Popup)) grid.dimmed = dimmed;
}

/// False leaves the message to the default procedure.
bool Handle(IconGrid& grid, const MSG& message) {
    const HWND parent = ToolParent(grid.window);
    switch (message.message) {
    case WM_PAINT: PaintIconGrid(grid); return true;
    case WM_MOVE: PostMessage(parent, IGN_MOVED, grid.window.value, message.lParam); return true;
    case WM_SIZE:
        // The low and high words of lParam hold the new client width and height, laid out like a
        // point's x and y.
        if (!grid.fitting) FitIconGridWindow(grid, {MessagePoint(message).x, MessagePoint(message).y});
        return true;
    case WM_CLOSE:
        if (grid.flags.Has(HideOnClose)) OnClose(grid);
        // Without HideOnClose the default procedure gets the message and destroys the window.
        return grid.flags.Has(HideOnClose);
    case WM_SHOWWINDOW:
        if (grid.flags.Has(Popup)) OnShow(grid, message.wParam != 0);
        return grid.flags.Has(Popup);
    case WM_NCMOUSEMOVE:
        PostMessage(gFrame.window, IGN_HOVER, kNoIconCell, MAKELONG(grid.window.value, kPaletteCellTag));
        // Left to the default procedure as well, so that the caption and the sizing border keep
        // working.
        return false;
    case WM_KEYDOWN: HandleIconGridKey(grid, message); return true;
    case WM_COMMAND:
    case WM_INITMENUPOPUP: PostMessage(parent, message.message, message.wParam, message.lParam); return true;
    case WM_MENUSELECT: PostMessage(parent, IGN_MENUSELECT, message.wParam, message.lParam); return true;
    // A drag source selects on the press, since the drag starts there; the other grids select on
    // the release.
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        (grid.flags.Has(DragSource) ? TrackIconGridDragMouse : TrackIconGridMouse)(grid, message);
        return true;
    case IGM_DIMSELECTION: DimSelection(grid, message.wParam != 0); return true;
    default: return false;
    }
}

LRESULT IconGridWndProc(const MSG& message) {
    IconGrid* grid = GetIconGrid(message.hwnd);
    // Keeps the activation where it was while a drop-down grid is clicked. It is answered here
    // because a message that Handle takes always returns 0.
    if (grid && message.message == WM_MOUSEACTIVATE && grid->flags.Has(Popup)) return MA_NOACTIVATE;
    return grid && Handle(*grid, message) ? 0 : DefWindowProc(message);
}

} // namespace

bool RegisterIconGridClass() {
    // Without CS_DBLCLKS the second press of a double click would arrive as another
    // WM_LBUTTONDOWN, and IGN_DBLCLK would never be sent.
    return RegisterAppClass({.name = kIconGridClass,
                             .proc = IconGridWndProc,
                             .style = CS_DBLCLKS,
                             .cursor = LoadCursor(IDC_ARROW),
                             .background = GetSysColorBrush(COLOR_BTNSHADOW)});
}

HWND CreateIconGridControl(HWND owner, const IconGridCreate& create) {
    const bool child = create.style & WS_CHILD;
    const POINT place = child ? create.position : create.position + PopupOrigin(owner);
    // An in-place container becomes the parent of a pop-up grid in the owner's stead. The grid
    // still remembers the owner, and ToolParent sends the notifications to the frame.
    const HWND container = child ? HWND{} : Host().InPlaceContainer();
    // Made invisible whatever the style says, so that nothing shows before the items and the size
    // are set. Only showCommand decides whether the grid appears.
    const HWND window = CreateWindow({.className = kIconGridClass,
                                      .title = create.title,
                                      .style = create.style & ~WS_VISIBLE,
                                      .x = place.x,
                                      .y = place.y,
                                      .parent = container ? container : owner,
                                      .id = child ? create.id : 0,
                                      .menu = create.menu});
    if (!window) return {};
    if (create.menu) TrimPaletteSystemMenu(window);

    // Messages sent during CreateWindow find no state and get the default handling. From here on
    // WM_SIZE and WM_SHOWWINDOW use the grid, so its fields are filled before the window is fitted
    // and shown.
    IconGrid& grid = MakeWindowState<IconGrid>(window);
    grid.window = window;
    grid.owner = owner;
    grid.id = create.id;
    grid.flags = create.flags;
    grid.cell = create.cell;
    grid.columns = std::max(1, create.columns);
    grid.rows = std::max(1, create.rows);
    grid.items.resize(std::max(0, create.count));
    // An index without an item becomes kNoIconItem, but kNoIconCell is kept because it marks a
    // released latching grid.
    grid.current = HasItem(grid, create.current) || create.current == kNoIconCell ? create.current : kNoIconItem;
    grid.valueCounter = create.valueCounter;
    SelectRange(grid, grid.current, grid.current);

    FitIconGridWindow(grid, create.client);
    ShowWindow(window, create.showCommand);
    return window;
}

HWND CloneIconGridWindow(HWND window, HMENU menu) {
    const IconGrid* grid = GetIconGrid(window);
    if (!grid) return {};
    const DWORD style = GetWindowStyle(window);
    const POINT corner = GetWindowRect(window).TopLeft();
    // Undoes what CreateIconGridControl does to a position: a child's is relative to its parent, a
    // pop-up's to PopupOrigin. The copy thus lands on the same spot.
    const POINT place =
        style & WS_CHILD ? ScreenToClient(GetParent(window), corner) : corner - PopupOrigin(grid->owner);
    const HWND clone = CreateIconGridControl(grid->owner, {.cell = grid->cell,
                                                           .columns = grid->columns,
                                                           .rows = grid->rows,
                                                           .count = grid->Count(),
                                                           .style = style,
                                                           .flags = grid->flags,
                                                           .position = place,
                                                           .current = grid->current,
                                                           .title = GetWindowText(window),
                                                           .valueCounter = grid->valueCounter,
                                                           .menu = menu,
                                                           .id = grid->id});
    // Creation makes only blank items. Replacing them brings over the values, the queries, the
    // selection and its order.
    if (clone) {
        // The copy draws what is due from its own state, which its owner gives it after this.
        GetIconGrid(clone)->items = grid->items;
        GetIconGrid(clone)->painter = grid->painter;
    }
    return clone;
}

IconGrid* GetIconGrid(HWND grid) {
    return WindowState<IconGrid>(grid);
}

void SetIconGridOwner(HWND window, HWND owner) {
    if (IconGrid* grid = GetIconGrid(window)) grid->owner = owner;
}

void SetIconGridPainter(HWND window, IconGridPaintProc painter) {
    if (IconGrid* grid = GetIconGrid(window)) grid->painter = std::move(painter);
}

HWND ToolParent(HWND window) {
    // Matches the choice of parent in CreateIconGridControl: with a container, GetParent would
    // give the container and not the frame.
    return Host().InPlaceContainer() ? gFrame.window : GetParent(window);
}

RECT GetIconCellRect(const IconGrid& grid, int index) {
    const int columns = std::max(1, grid.columns);
    // Cells run row by row, a pitch apart but a full cell large, so neighbours overlap by one
    // pixel. With cells of 24 and 4 columns, item 6 is in column 2 of row 1, at 46, 23.
    return RectAt({index % columns * Pitch(grid).cx, index / columns * Pitch(grid).cy}, grid.cell);
}

int HitTestIconGrid(const IconGrid& grid, POINT point, bool includeDisabled) {
    // The first match wins, so a point on a shared line belongs to the lower index, unless that
    // item is disabled and such items are left out.
    for (int index = 0; index < grid.Count(); ++index)
        if (PtInRect(GetIconCellRect(grid, index), point) && (includeDisabled || !grid.items[index].disabled))
            return index;
    return kNoIconCell;
}

void FitIconGridWindow(IconGrid& grid, SIZE client) {
    constexpr int kLongestSide = 8000; // A damaged palette file may ask for anything.
    const SIZE pitch = Pitch(grid);
    // One negative side is enough to size the window from columns and rows.
    const bool sizeGiven = client.cx >= 0 && client.cy >= 0;
    if (!sizeGiven) client = {pitch.cx * grid.columns, pitch.cy * grid.rows};
    const bool sizable = GetWindowStyle(grid.window) & WS_THICKFRAME;
    // Only a sizable window reflows its cells; the others keep the columns and rows they have.
    if (sizable) Recount(grid, client);

    // For a plain control the width snaps to whole cells and the height stays as given. At a pitch
    // of 23, 100 x 70 becomes 92 x 70.
    SIZE size{CellsIn(client.cx, pitch.cx) * pitch.cx, std::max(pitch.cy, client.cy)};
    if (sizable || grid.flags.Has(Popup)) { // The frame stands in for the outer lines of the outer cells.
        const SIZE frame = FrameSize(grid.window);
        size = {grid.columns * pitch.cx - 1 + frame.cx, grid.rows * pitch.cy - 1 + frame.cy};
    }
    // SetWindowPos sends WM_SIZE before it returns. Without this flag the handler would call this
    // function again from within itself.
    const ScopedValue fitting(grid.fitting, true);
    SetWindowPos(grid.window, {}, 0, 0, std::min(size.cx, kLongestSide), std::min(size.cy, kLongestSide),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A new number of columns moves cells in every row but the first, so the whole window is
    // repainted.
    InvalidateRect(grid.window, nullptr, true);
    PostMessage(ToolParent(grid.window), IGN_RESIZED, 0, grid.window.value);
}

} // namespace luma
