// The icon grid under the mouse and the keyboard.
#include "platform/base/rect.h"
#include "platform/windows/input.h"
#include "platform/windows/queue.h"
#include "shell/controls/icon_grid_internal.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/shell_host.h"

using namespace platform;

namespace luma {
namespace {

using enum IconGridFlag;

/// Says nothing about a disabled item. Where there is no item, the value is kNoIconItem.
void Notify(const IconGrid& grid, UINT notification, WPARAM keys, int index) {
    if (HasItem(grid, index) && grid.items[index].disabled) return;
    const int value = HasItem(grid, index) ? grid.items[index].value : kNoIconItem;
    // The value travels in 16 bits. kNoIconItem becomes 0xFFFF there, which NotifiedValue turns
    // back into -1.
    PostMessage(ToolParent(grid.window), notification, keys, MAKELONG(grid.window.value, value));
}

void NotifyFrame(const IconGrid& grid, UINT notification, int index) {
    // Here the index goes in wParam, and the high word holds the tag in place of an item's value.
    PostMessage(gFrame.window, notification, index, MAKELONG(grid.window.value, kPaletteCellTag));
}

void NotifyHover(const IconGrid& grid, int index) {
    if (!grid.flags.Has(Popup)) return NotifyFrame(grid, IGN_HOVER, index);
    // A drop-down grid reports to the parent of its owner, with its id where the tag would be.
    PostMessage(ToolParent(grid.owner), IGN_HOVER, index, MAKELONG(grid.window.value, grid.id));
}

void Close(const IconGrid& grid) {
    // Sent and not posted, so a grid that hides on closing is already gone when this returns.
    // Dismiss depends on that.
    SendMessage(grid.window, WM_CLOSE);
}

/// Closes a drop-down grid and lets the click through to the window that it was meant for.
void Dismiss(const IconGrid& grid, const MSG& click) {
    const POINT point = ClientToScreen(grid.window, MessagePoint(click));
    ReleaseCapture();
    Close(grid);
    // Looked up after the grid has closed, because WindowFromPoint passes over hidden windows and
    // so finds what lay beneath.
    const HWND target = WindowFromPoint(point);
    // A click on the owner only closes the grid and is not repeated.
    if (!target || target == grid.owner) return;
    PostMessage(grid.window, IGN_DISMISSED);
    // The target gets a whole click, press and release, in its own client coordinates.
    for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP})
        PostMessage(target, message, click.wParam, PackPoint(ScreenToClient(target, point)));
}

void Press(IconGrid& grid, const MSG& message) {
    // Disabled cells count as no cell, so pressing one dismisses a drop-down grid and does nothing
    // in the others.
    const int cell = HitTestIconGrid(grid, MessagePoint(message), false);
    if (cell == kNoIconCell) {
        if (grid.flags.Has(Popup)) Dismiss(grid, message);
        return;
    }
    const UINT modifiers = grid.flags.HasAll({MultiSelect, Selectable}) ? MK_SHIFT | MK_CONTROL : 0;
    // The keys are remembered from the press, so letting go of Ctrl before the button does not
    // change the outcome. Without both flags Shift and Ctrl are dropped here, and SelectOnRelease
    // sees a plain click.
    grid.pressKeys = MK_LBUTTON | (UINT(message.wParam) & modifiers);
    grid.tracking = cell;
    grid.overTracked = true;
    SetCapture(grid.window);
}

void Slide(IconGrid& grid, POINT point) {
    const bool stillOver = HasItem(grid, grid.tracking) && PtInRect(GetIconCellRect(grid, grid.tracking), point);
    // After a press on cell 3 and a move to cell 5, a Command grid still tracks 3, now shown as
    // left, while other grids track 5. With no press, tracking is kNoIconItem and stays so.
    if (grid.flags.Has(Command)) {
        grid.overTracked = stillOver;
    } else if (grid.tracking != kNoIconItem && !stillOver) {
        grid.tracking = HitTestIconGrid(grid, point, false);
        grid.overTracked = grid.tracking != kNoIconCell;
    }
    // Hovering is reported for disabled items too, unlike pressing.
    NotifyHover(grid, HitTestIconGrid(grid, point, true));
}

/// The only selected item stays selected.
void ToggleInOrder(IconGrid& grid, int cell) {
    IconGridItem& toggled = grid.items[cell];
    const int selectedCount = GetIconGridSelCount(grid.window);
    if (!toggled.selected) {
        toggled.selected = true;
        // Orders count from 0, so the number selected before this item is its place.
        toggled.order = selectedCount;
        grid.current = cell;
    } else if (selectedCount > 1) {
        const int order = std::exchange(toggled.order, 0);
        toggled.selected = false;
        // Closes the gap: when order 1 of 0, 1, 2 goes, 2 becomes 1. Order 0 therefore exists as
        // long as anything is selected, and the search below relies on it.
        for (IconGridItem& item : grid.items)
            if (item.selected && item.order > order) --item.order;
        if (grid.current == cell) grid.current = FindIconGridItem(grid.window, IconKey::Order(0)).value_or(kNoIconItem);
    }
}

void SelectOnRelease(IconGrid& grid, int cell, WPARAM keys) {
    if (HasItem(grid, grid.current)) Notify(grid, IGN_DESELECT, keys, grid.current);
    Notify(grid, IGN_SELECT, keys, cell);
    if (grid.pressKeys & MK_CONTROL) return ToggleInOrder(grid, cell);
    // Shift needs a current item to start from; without one the release acts as a plain click.
    // With current item 2, a Shift release at 5 selects 2 to 5. A plain click passes the same cell
    // for both ends.
    if (!(grid.pressKeys & MK_SHIFT) || !HasItem(grid, grid.current)) grid.current = cell;
    SelectRange(grid, std::min(grid.current, cell), std::max(grid.current, cell));
}

void LatchOnRelease(IconGrid& grid, int cell, WPARAM keys) {
    // Only kNoIconCell means released. While a cell is latched, a click on any enabled cell lets
    // it go, and IGN_DESELECT names the cell just clicked.
    const bool latches = grid.current == kNoIconCell;
    grid.current = latches ? cell : kNoIconCell;
    Notify(grid, latches ? IGN_SELECT : IGN_DESELECT, keys, cell);
}

void Release(IconGrid& grid, const MSG& message) {
    const int cell = grid.tracking;
    if (cell == kNoIconItem) return;
    if (grid.flags.Has(Popup)) {
        const POINT point = ClientToScreen(grid.window, MessagePoint(message));
        // A drop-down grid stays open, with its capture and tracking, when the button comes up
        // over no cell or over the owner. So the click that opened it does not close it, and the
        // next one can choose.
        if (cell == kNoIconCell || PtInRect(GetWindowRect(grid.owner), point)) return;
        if (PtInRect(GetWindowRect(grid.window), point)) Notify(grid, IGN_CHOOSE, message.wParam, cell);
        Close(grid);
    } else if (HasItem(grid, cell)) {
        (grid.flags.Has(Selectable) ? SelectOnRelease : LatchOnRelease)(grid, cell, message.wParam);
        // The button can come up away from the pressed cell of a Command grid; that is no click.
        if (grid.overTracked) Notify(grid, IGN_CLICK, message.wParam, cell);
        grid.dimmed = false;
    }
    ReleaseCapture();
    grid.tracking = kNoIconItem;
    grid.overTracked = false;
    grid.pressKeys = 0;
}

/// Moves the nearer end of the selected range to the cell. Without a selection the range runs to the last item.
void ExtendRange(IconGrid& grid, int cell) {
    const int first = FirstSelected(grid);
    // The search backwards for the last selected item ends at `first` at the latest.
    int last = grid.Count() - 1;
    while (first != kNoIconItem && !grid.items[last].selected) --last;
    // A cell at or before the first selected item becomes the new start, a later one the new end.
    // With 2 to 5 selected, 0 gives 0 to 5, 3 gives 2 to 3, and 8 gives 2 to 8.
    if (first == kNoIconItem || cell <= first) return SelectRange(grid, cell, last);
    SelectRange(grid, first, cell);
}

void PressDragSource(IconGrid& grid, int cell, WPARAM keys) {
    const bool toggles = grid.flags.Has(MultiSelect) && (keys & MK_CONTROL);
    const bool extends = grid.flags.Has(MultiSelect) && (keys & MK_SHIFT);
    {
        // Lives in a block of its own, so that it is destroyed before the drag begins below.
        const CellRepainter repainter(grid);
        if (toggles) {
            grid.items[cell].selected = !grid.items[cell].selected;
        } else if (extends) {
            ExtendRange(grid, cell);
        } else {
            // Forgetting the current item of a dimmed grid makes the comparison below differ, so
            // IGN_SELECT goes out even for the same cell, without an IGN_DESELECT first.
            if (std::exchange(grid.dimmed, false)) grid.current = kNoIconCell;
            SelectRange(grid, cell, cell);
        }
        // In a drag source the order follows the position, not the clicks: items 1, 4 and 6 get 0,
        // 1 and 2. Disabled items that a range took in drop out.
        int order = 0;
        for (IconGridItem& item : grid.items) {
            item.selected = item.selected && !item.disabled;
            item.order = item.selected ? order++ : 0;
        }
        // The first selected item is the current one, and the parent hears of it only when it
        // changes. It is kNoIconItem after the last item is toggled off.
        if (const int first = FirstSelected(grid); first != grid.current) {
            if (grid.current != kNoIconCell) Notify(grid, IGN_DESELECT, keys, grid.current);
            Notify(grid, IGN_SELECT, keys, grid.current = first);
        }
    }
    // Presses with Ctrl or Shift in a multi-select grid only change the selection.
    if (!toggles && !extends) Host().BeginShapeDrag(grid.window, grid.items[cell].value);
}

int IndexAfterKey(const IconGrid& grid, WPARAM key) {
    const int current = grid.current, count = grid.Count();
    // In a single row there is nothing above or below, so up and down step along it.
    if (grid.rows <= 1 && key == VK_UP) key = VK_RIGHT;
    if (grid.rows <= 1 && key == VK_DOWN) key = VK_LEFT;
    // The four arrow keys have consecutive codes. Other keys leave the index as it is.
    if (key < VK_LEFT || key > VK_DOWN || count == 0) return current;
    if (current < 0) return 0;
    switch (key) {
    // Adding count keeps the sum from going negative: from 0 of 10 the step goes to 9.
    case VK_LEFT: return (current + count - 1) % count;
    case VK_RIGHT: return (current + 1) % count;
    case VK_UP: return current >= grid.columns ? current - grid.columns : current;
    // Up and down do not wrap. In 10 items over 4 columns, down from 7 would be 11, so it stays at
    // 7.
    default: return current + grid.columns < count ? current + grid.columns : current;
    }
}

} // namespace

void TrackIconGridMouse(IconGrid& grid, const MSG& message) {
    const CellRepainter repainter(grid);
    const bool doubleClick = message.message == WM_LBUTTONDBLCLK;
    // The second press of a double click comes as WM_LBUTTONDBLCLK in place of a press. A
    // drop-down grid treats it as one, so that quick clicks are not lost. In other grids it starts
    // no tracking, and Release ignores the button coming up.
    if (message.message == WM_LBUTTONDOWN || (doubleClick && grid.flags.Has(Popup))) return Press(grid, message);
    if (message.message == WM_MOUSEMOVE) return Slide(grid, MessagePoint(message));
    if (message.message == WM_LBUTTONUP) return Release(grid, message);
    const int cell = HitTestIconGrid(grid, MessagePoint(message), false);
    if (cell != kNoIconCell) Notify(grid, IGN_DBLCLK, message.wParam, cell);
}

void TrackIconGridDragMouse(IconGrid& grid, const MSG& message) {
    // Comes before the hit test, since a drag may end away from any cell.
    if (message.message == WM_LBUTTONUP) return Host().EndShapeDrag();
    const int cell = HitTestIconGrid(grid, MessagePoint(message), message.message == WM_MOUSEMOVE);
    if (cell == kNoIconCell) return;
    if (message.message == WM_LBUTTONDOWN) return PressDragSource(grid, cell, message.wParam);
    NotifyFrame(grid, message.message == WM_MOUSEMOVE ? IGN_HOVER : IGN_DBLCLK, cell);
}

void HandleIconGridKey(IconGrid& grid, const MSG& message) {
    if (HIWORD(message.lParam) == HIWORD(kKeyWithAlt)) {
        if (grid.flags.Has(Popup)) Close(grid);
        return;
    }
    if (!grid.flags.Has(Keyboard)) {
        // A grid without keyboard use passes its keys to the active chart, so clicking a palette
        // does not take the keyboard from the chart.
        if (const HWND view = Host().ActiveChartView()) PostMessage(view, WM_KEYDOWN, message.wParam, message.lParam);
        return;
    }
    if (message.wParam == VK_ESCAPE) return Close(grid);
    if (message.wParam == VK_F1) SendMessage(ToolParent(grid.window), FRM_CONTEXTHELP);
    if (message.wParam == VK_RETURN) {
        Notify(grid, IGN_SELECT, VK_RETURN, grid.current);
        if (grid.flags.Has(Popup)) Notify(grid, IGN_CHOOSE, VK_RETURN, grid.current);
    }
    // Keys other than the arrows get here too, Return and F1 among them, and select the current
    // index again.
    SelectIconGridItem(grid.window, IconKey::Index(IndexAfterKey(grid, message.wParam)));
    // Reports the item reached by key just as if the pointer were over it.
    if (grid.flags.Has(Popup)) NotifyHover(grid, grid.current);
}

} // namespace luma
