// Drawing the shapes of a palette in a list box, and dragging them about in it.
#include "files/palettes/palette_list.h"

#include "files/palettes/palette_files.h"
#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/controls.h"
#include "platform/windows/input.h"
#include "platform/windows/metrics.h"
#include "platform/windows/paint.h"
#include "platform/windows/queue.h"
#include "shell/bars/status_line.h"
#include "shell/controls/icon_grid.h"
#include "shell/previews/item_preview.h"
#include "strings/files_palettes.h"

using namespace platform;

namespace luma {
namespace {

// Draws palette shapes as list box items and lets the user reorder them with the mouse. Show fills
// the list in table order, so an item's index is its shape's index, and the blank item of a
// reorderable list has the index ShapeCount(). In such a list Proc handles the mouse itself:
// StartDrag sets m_pressed, Drag follows the pointer and sets m_target, and Drop ends the drag
// before calling the handler. A drag ends through CancelDrag, which clears the timer, the capture
// and the mark together.
constexpr int kScrollTimer = 2;
constexpr UINT kScrollInterval = 200;
constexpr int kPadding = 4;
constexpr int kLeastItemHeight = 36;

void BlitPacked(HDC dc, POINT place, const std::optional<PackedBitmap>& packed, DWORD operation) {
    if (!packed) return;
    const OwnedBitmap bitmap(CreateBitmapFromPacked(*packed));
    const SIZE size = GetBitmapSize(bitmap);
    BitBlt(dc, place.x, place.y, size.cx, size.cy, MemoryDC(bitmap.Get()), 0, 0, operation);
}

void DrawShapePicture(HDC dc, const RECT& item, IconGrid& grid, int index) {
    const SIZE size = IconPictureSize(grid);
    // Centres the picture in a column one cell plus the padding wide: for a cell of 32 and a
    // picture of 28, (32 + 4 - 28) / 2 puts it 4 pixels in.
    const POINT place{item.left + (grid.cell.cx + kPadding - size.cx) / 2, item.top + (item.Height() - size.cy) / 2};
    if (grid.painter) {
        // Keeps the clipping to this picture; without the restore, the name drawn next would be
        // cut off.
        const ScopedSaveDC saved(dc);
        IntersectClipRect(dc, RectAt(place, size));
        return PaintPaletteItem(grid.window, index, dc, RectAt(place, size));
    }
    const IconPictures& pictures = IconItemPictures(grid, index);
    // BitBlt draws the 0 bits of a monochrome bitmap in the text colour and the 1 bits in the
    // background colour, so these two must be black and white for the operations below.
    SetTextColor(dc, kBlack);
    SetBkColor(dc, kWhite);
    // Where the mask is black, the AND clears a hole for the image, and the OR then fills it.
    // Without a mask the image itself is combined by AND, so that its white parts let the
    // background through.
    BlitPacked(dc, place, pictures.mask, SRCAND);
    BlitPacked(dc, place, pictures.image, pictures.mask ? SRCPAINT : SRCAND);
}

void DrawShapeName(HDC dc, const RECT& area, const AnsiString& name, bool selected) {
    if (selected) FillRect(dc, area, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    SetBkMode(dc, TRANSPARENT);
    const RECT inside = Inflated(area, -kPadding, 0);
    RECT measured = inside;
    // Measures in a copy, since DT_CALCRECT changes the rectangle. Wrapped text is then centred by
    // hand, as DT_VCENTER works for single lines only: 16 pixels of text in 40 leave 12 above and
    // below. Text that is too tall starts at the top.
    const int height = DrawText(dc, AnsiView(name), measured, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
    DrawText(dc, AnsiView(name), Inflated(inside, 0, -std::max(inside.Height() - height, 0) / 2),
             DT_WORDBREAK | DT_NOPREFIX);
}

void DrawDropMark(HDC dc, const RECT& item) {
    constexpr int kArrow = 7;
    FillSolidRect(dc, {item.left, item.top, item.right, item.top + 2}, kBlack);
    const ScopedUse brush(dc, GetStockObject(BLACK_BRUSH));
    Polygon(dc, std::array{item.TopLeft(), item.TopLeft() + POINT{kArrow, 0}, item.TopLeft() + POINT{0, kArrow}});
}

} // namespace

void PaletteList::Attach(HWND list, DropHandler onDrop, int deleteCommand) {
    m_list = list;
    m_onDrop = std::move(onDrop);
    m_deleteCommand = deleteCommand;
    // The handler holds `this`, so the object must stay where it is for as long as the list gets
    // messages.
    if (m_onDrop) SubclassWindow(list, [this](const MSG& message, const WNDPROC& next) { return Proc(message, next); });
}

void PaletteList::Show(HWND palette, const std::vector<int>& selection) {
    // Read before the reset empties the list. The same palette keeps its scroll position; another
    // one starts at the top.
    const int top = std::exchange(m_palette, palette) == palette ? ListTopIndex(m_list) : 0;
    ListReset(m_list);
    ListSetItemHeight(m_list, std::max(GetIconGrid(palette)->cell.cy, kLeastItemHeight));
    for (const ShapeDef& def : GetPaletteShapeDefTable(palette)->entries)
        ListAddString(m_list, ToUtf8(def.name), def.key.id);
    if (m_onDrop) ListAddString(m_list, "");
    ListSetTopIndex(m_list, top);
    if (!selection.empty()) ListSetCaretIndex(m_list, selection.front());
    for (const int index : selection) ListSelectItem(m_list, index, true);
}

std::vector<int> PaletteList::SelectedShapes() const {
    std::vector<int> selected = ListSelectedItems(m_list);
    // The blank item can be selected like the others but stands for no shape.
    std::erase_if(selected, [&](int index) { return index >= ShapeCount(); });
    std::ranges::sort(selected);
    return selected;
}

int PaletteList::ShapeCount() const {
    return GetIconGridCount(m_palette);
}

void PaletteList::Draw(const DRAWITEMSTRUCT& item) const {
    const HDC dc = item.hDC;
    const ScopedSaveDC saved(dc);
    FillRect(dc, item.rcItem, GetSysColorBrush(COLOR_WINDOW));
    if (item.itemID >= 0 && item.itemID < ShapeCount()) {
        IconGrid& grid = *GetIconGrid(m_palette);
        RECT name = Inflated(item.rcItem, -1, -1);
        name.left += grid.cell.cx + kPadding;
        DrawShapePicture(dc, item.rcItem, grid, item.itemID);
        DrawShapeName(dc, name, GetPaletteShapeDefTable(m_palette)->entries[item.itemID].name,
                      item.itemState & ODS_SELECTED);
        if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, name);
    }
    // Outside the test above, because the blank item can be the target too.
    if (item.itemID == m_target) DrawDropMark(dc, item.rcItem);
}

LRESULT PaletteList::Proc(const MSG& message, const WNDPROC& next) {
    switch (message.message) {
    case WM_LBUTTONDOWN: StartDrag(message, next); return 0;
    case WM_LBUTTONDBLCLK:
        // The second press of a double click arrives as this message instead of WM_LBUTTONDOWN. It
        // starts a drag only to select the item and is cancelled at once, so the button-up that
        // follows finds nothing to drop. m_pressed must be read before CancelDrag clears it.
        if (!StartDrag(message, next)) return 0;
        SelectOnly(*m_pressed);
        CancelDrag();
        Notify(LBN_DBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        ShowStatusPrompt(Str::PromptPaletteList);
        if (m_pressed) Drag(MessagePoint(message));
        return 0;
    case WM_LBUTTONUP: Drop(); return 0;
    case WM_TIMER:
        if (message.wParam == kScrollTimer) AutoScroll();
        return 0;
    case WM_KEYDOWN:
        // During a drag the key does not delete, so the shapes stay as they were when it began.
        if (message.wParam != VK_DELETE || m_pressed) return next(message);
        SendMessage(GetParent(m_list), WM_COMMAND, m_deleteCommand);
        return 0;
    default: return next(message);
    }
}

bool PaletteList::StartDrag(const MSG& message, const WNDPROC& next) {
    const int index = ListItemFromPoint(m_list, MessagePoint(message));
    // A press on the blank item or beside the items never reaches the list, so the selection
    // stays.
    if (index < 0 || index >= ShapeCount()) return false;
    SetFocus(m_list);
    // A plain press on a selected item is kept from the list, which would otherwise deselect the
    // rest and leave a single shape to drag. If nothing comes of the drag, Drop makes up for it by
    // selecting just this item.
    m_onlyAClick = ListIsSelected(m_list, index) && !(message.wParam & (MK_CONTROL | MK_SHIFT));
    if (!m_onlyAClick) {
        // The list gets a whole click, so that it selects as usual but does not go on selecting during the drag.
        for (const UINT part : {WM_LBUTTONDOWN, WM_LBUTTONUP}) {
            MSG click = message;
            click.message = part;
            next(click);
        }
    }
    m_pressed = index;
    // Keeps moves and the button-up coming while the pointer is outside the list.
    SetCapture(m_list);
    return true;
}

void PaletteList::Drag(POINT point) {
    m_pointer = point;
    const RECT client = GetClientRect(m_list);
    // The last row of pixels already counts as outside: in a list 100 high, y = 99 scrolls.
    const bool outside = point.y < client.top || point.y >= client.bottom - 1;
    // Set only on the way out, because setting the timer again at each move would restart its
    // interval.
    if (outside && !m_scrolling) SetTimer(m_list, kScrollTimer, kScrollInterval);
    if (!outside && m_scrolling) KillTimer(m_list, kScrollTimer);
    m_scrolling = outside;

    // Looks along the left edge at a height inside the list, so a pointer beside or beyond it
    // still finds an item.
    int index = ListItemFromPoint(m_list, {client.left + 1, std::clamp(point.y, client.top, client.bottom - 1)});
    if (index < 0) index = ShapeCount();
    // Dropping on the selection would move nothing, so it is no target. The pressed item is tested
    // apart, since a Ctrl click may just have deselected it.
    const bool onSelection = index == m_pressed || (index < ShapeCount() && ListIsSelected(m_list, index));
    SetTarget(onSelection ? std::nullopt : std::optional(index));
    // Once the drag has had a target, returning to the start no longer counts as a click.
    if (m_target) m_onlyAClick = false;
}

void PaletteList::AutoScroll() {
    const int step = std::max(ListItemHeight(m_list) / 4, 1);
    const int distance = m_pointer.y < 0 ? m_pointer.y : m_pointer.y - GetClientRect(m_list).bottom + 1;
    // Goes faster the farther out the pointer is, by one more item for each quarter of an item's
    // height. With items 36 high the step is 9, so 20 pixels above the list gives -20 / 9 - 1 = -3
    // items.
    const int items = distance / step + (m_pointer.y < 0 ? -1 : 1);
    ListSetTopIndex(m_list, std::clamp(ListTopIndex(m_list) + items, 0, ShapeCount()));
    // The items have moved under a pointer that may be still, so the target is worked out again.
    Drag(m_pointer);
}

void PaletteList::Drop() {
    const std::optional<int> pressed = m_pressed;
    const std::optional<int> target = m_target;
    // Clears both members, hence the copies above. It runs before the handler, which thus finds no
    // drag in progress and may refill the list.
    if (!CancelDrag()) return;
    if (target)
        m_onDrop(*target);
    else if (m_onlyAClick)
        SelectOnly(*pressed);
}

bool PaletteList::CancelDrag() {
    // Cleared first, so that a further call made while ReleaseCapture sends its messages returns
    // at once.
    if (!std::exchange(m_pressed, std::nullopt)) return false;
    if (std::exchange(m_scrolling, false)) KillTimer(m_list, kScrollTimer);
    ReleaseCapture();
    SetTarget(std::nullopt);
    return true;
}

void PaletteList::SetTarget(std::optional<int> target) {
    if (std::exchange(m_target, target) != target) InvalidateRect(m_list, nullptr, false);
}

void PaletteList::SelectOnly(int index) const {
    // An index of -1 deselects every item.
    ListSelectItem(m_list, -1, false);
    ListSelectItem(m_list, index, true);
    ListSetCaretIndex(m_list, index);
    // A list box does not notify its parent of selections made by message, so the parent is told
    // here.
    Notify(LBN_SELCHANGE);
}

void PaletteList::Notify(int code) const {
    SendMessage(GetParent(m_list), WM_COMMAND, GetDlgCtrlID(m_list), CommandParam(m_list, code));
}

} // namespace luma
