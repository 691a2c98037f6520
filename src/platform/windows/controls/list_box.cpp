// "ListBox": Qt's list. An owner-drawn one still selects and scrolls, but shows a retained image.
#include "platform/base/rect.h"
#include "platform/base/std_string.h"
#include "platform/windows/controls/control.h"
#include "platform/windows/input.h"
#include "platform/windows/metrics.h"
#include "platform/windows/paint.h"

#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace platform {
using namespace win;

namespace {

// The height in pixels of a row until the parent measures it or ListSetItemHeight changes it.
constexpr int kItemHeight = 17;
constexpr int kTextInset = 3;

class ItemDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The width hardly matters, since the view stretches rows over its viewport and has no
    // horizontal bar.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {1, height}; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        if (selected) painter->fillRect(option.rect, option.palette.highlight());
        QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
        layout.setWrapMode(QTextOption::NoWrap);
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(option.rect.adjusted(kTextInset, 0, 0, 0), index.data().toString(), layout);
    }

    int height = kItemHeight;
};

class List final : public QListWidget {
public:
    List() : delegate(new ItemDelegate(this)) {
        setItemDelegate(delegate);
        // Qt then measures one item for all rows, so a change of the delegate's height needs a new
        // layout, as in ListSetItemHeight.
        setUniformItemSizes(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setEditTriggers(NoEditTriggers);
    }

    // Room for six rows of the default height: 6 * 17 = 102, and 104 with a frame of 1.
    QSize sizeHint() const override { return {170, 6 * kItemHeight + 2 * frameWidth()}; }

    // Kept under its own type so that the row height can be reached; the list is its QObject
    // parent and deletes it.
    ItemDelegate* delegate;
};

// Null for a window that is no list and for an index out of range, which is how most functions
// below come to tolerate both.
QListWidgetItem* ItemAt(HWND list, int index) {
    const List* widget = WidgetOf<List>(list);
    return widget ? widget->item(index) : nullptr;
}

bool IsOwnerDrawn(HWND list) {
    return GetWindowStyle(list) & LBS_OWNERDRAWFIXED;
}

void Changed(HWND list) {
    // The retained image of an owner-drawn list does not follow Qt's own repainting, so each
    // change has to invalidate the window.
    InvalidateRect(list, nullptr, true);
}

/// Changes a list, if it is one, and has it redrawn.
template <class Change> void Update(HWND list, Change change) {
    if (List* widget = WidgetOf<List>(list)) change(*widget);
    Changed(list);
}

void Create(Window& window) {
    auto* list = new List;
    AdoptControl(window, list);
    list->setSelectionMode(window.Has(LBS_EXTENDEDSEL)   ? List::ExtendedSelection
                           : window.Has(LBS_MULTIPLESEL) ? List::MultiSelection
                                                         : List::SingleSelection);
    // An ordinary list is finished here, as Qt paints it. The rest gives the program a surface to
    // draw its items on.
    if (!IsOwnerDrawn(window.handle)) return;
    // A bar that came and went would change the width of the items; WM_NCCALCSIZE counts on its
    // being there.
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->delegate->height = MeasureItem(window.handle, ODT_LISTBOX, kItemHeight);
    SetCanvas(window, list->viewport());
    // Qt scrolls by itself on wheel, keys and bar, and the image would keep showing the old rows.
    QObject::connect(list->verticalScrollBar(), &QScrollBar::valueChanged, list,
                     [handle = window.handle] { Changed(handle); });
}

void PaintItems(HWND list) {
    const ScopedPaint paint(list);
    // Rows are drawn from the first one in view to the first that starts below the invalid area.
    // With rows of 17 and a bottom of 40, those at 0, 17 and 34 are drawn and the one at 51 ends
    // the loop.
    for (int index = ListTopIndex(list); index < ListCount(list); ++index) {
        const RECT place = ListItemRect(list, index);
        if (place.top >= paint.rcPaint.bottom) break;
        // The caret's row shows a focus mark only while the list has the focus, hence the redraw
        // on both focus messages.
        const bool focused = GetFocus() == list && ListCaretIndex(list) == index;
        DrawItem({.CtlType = ODT_LISTBOX,
                  .itemID = index,
                  .itemAction = ODA_DRAWENTIRE,
                  .itemState = (ListIsSelected(list, index) ? ODS_SELECTED : 0) | (focused ? ODS_FOCUS : 0),
                  .hwndItem = list,
                  .hDC = paint,
                  .rcItem = place,
                  .itemData = ListItemData(list, index)});
    }
}

void HandleInput(const MSG& message, List& widget) {
    const HWND list = message.hwnd;
    // Selection and caret are noted first, then Qt handles the input, and the difference tells
    // what to report. Changes the program makes through the List functions do not come this way
    // and so send no LBN_SELCHANGE.
    const std::vector<int> selected = ListSelectedItems(list);
    const int caret = ListCaretIndex(list);
    // Keys that yield a character wait for WM_CHAR, where they search the list. Space is the
    // exception: it selects, so it is taken as a key here and left out of the characters below.
    if (message.message == WM_KEYDOWN && (!CharacterOf(message) || message.wParam == VK_SPACE))
        SendKeyToWidget(&widget, int(message.wParam));
    else if (message.message == WM_CHAR && message.wParam > ' ')
        SendKeyToWidget(&widget, VK_OTHER, CharacterOf(message));
    else
        ForwardMouse(message);

    // Worked out before the parent is told, since its handler may change the selection again.
    const bool changed = selected != ListSelectedItems(list);
    if (changed || caret != ListCaretIndex(list)) {
        // Painted at once, so the new selection is visible even if the parent's handler takes
        // long.
        Changed(list);
        PaintInvalid(list);
    }
    if (changed) Notify(list, LBN_SELCHANGE);
    // The parent's handler may have destroyed the list by now, so from here on only the handle is
    // used; for a list that is gone the lookup gives -1.
    if (message.message == WM_LBUTTONDBLCLK && ListItemFromPoint(list, MessagePoint(message)) >= 0) {
        // The press took the capture, and a handler that opens a dialog would otherwise leave the
        // mouse tied to this list.
        ReleaseCapture();
        Notify(list, LBN_DBLCLK);
    }
}

int FindItem(HWND list, std::string_view text, Qt::MatchFlags how) {
    const List* widget = WidgetOf<List>(list);
    const auto found = widget ? widget->findItems(ToQt(text), how) : QList<QListWidgetItem*>();
    // With several matches the first one counts; -1 means none, or no list.
    return found.isEmpty() ? -1 : widget->row(found.front());
}

} // namespace

LRESULT win::ListBoxProc(const MSG& message) {
    const HWND list = message.hwnd;
    const WindowRef window = Find(list);
    if (window && message.message == WM_NCCREATE) Create(*window);
    List* widget = WidgetOf<List>(list);
    if (!widget) return 0;
    switch (message.message) {
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_PAINT: PaintItems(list); return 0;
    // Whatever is not client area, the frame included, is answered as the scroll bar.
    case WM_NCHITTEST: return DefControlProc(message) == HTCLIENT ? HTCLIENT : HTVSCROLL;
    case WM_NCCALCSIZE: {
        RECT& area = MessageRecord<RECT>(message);
        InflateRect(area, -widget->frameWidth(), -widget->frameWidth());
        // Just the owner-drawn list has its bar outside the client area. In an ordinary one the
        // bar comes and goes within it, which ListItemFromPoint allows for.
        if (IsOwnerDrawn(list)) area.right -= GetSystemMetrics(SM_CXVSCROLL);
        return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Changed(list);
        Notify(list, message.message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
        return 0;
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP: HandleInput(message, *widget); return 0;
    default: return DefControlProc(message);
    }
}

int ListAddString(HWND list, std::string_view text, LPARAM data) {
    int index = ListCount(list);
    // Goes backwards from the end past every item that sorts after the new text, so equal texts
    // keep the order in which they were added. Adding b to a, c starts at 2, passes c and stops at
    // 1. It relies on the items being in order already.
    if (GetWindowStyle(list) & LBS_SORT)
        while (index > 0 && SortsBefore(ToQt(text), ItemAt(list, index - 1)->text())) --index;
    return ListInsertString(list, index, text, data);
}

int ListInsertString(HWND list, int index, std::string_view text, LPARAM data) {
    // An index equal to the count appends, as does a negative one; anything beyond is refused with
    // -1. LBS_SORT is not looked at here.
    if (!WidgetOf<List>(list) || index > ListCount(list)) return -1;
    if (index < 0) index = ListCount(list);
    Update(list, [&](List& widget) { widget.insertItem(index, ToQt(text)); });
    ListSetItemData(list, index, data);
    return index;
}

void ListDeleteString(HWND list, int index) {
    if (ListIsSelected(list, index)) ListSelectItem(list, index, false); // Or Qt would select its neighbour.
    Update(list, [&](List& widget) {
        // Takes the caret off the row first, without touching the selection, or Qt would move it
        // to a neighbour. Afterwards the list has no caret.
        if (widget.currentRow() == index) widget.setCurrentRow(-1, QItemSelectionModel::NoUpdate);
        // takeItem hands over ownership; for a bad index it gives null, and deleting that does
        // nothing.
        delete widget.takeItem(index);
    });
}

void ListReset(HWND list) {
    Update(list, [](List& widget) { widget.clear(); });
}

int ListCount(HWND list) {
    const List* widget = WidgetOf<List>(list);
    return widget ? widget->count() : 0;
}

std::string ListText(HWND list, int index) {
    const QListWidgetItem* item = ItemAt(list, index);
    return item ? StdString(item->text()) : std::string();
}

LPARAM ListItemData(HWND list, int index) {
    const QListWidgetItem* item = ItemAt(list, index);
    // A missing item gives -1, which looks the same as a stored -1.
    return item ? item->data(Qt::UserRole).toLongLong() : -1;
}

void ListSetItemData(HWND list, int index, LPARAM data) {
    if (QListWidgetItem* item = ItemAt(list, index)) item->setData(Qt::UserRole, qlonglong(data));
    Changed(list);
}

int ListFindExact(HWND list, std::string_view text) {
    // Letter case is ignored, as Qt does unless told otherwise; the same holds for the prefix
    // search.
    return FindItem(list, text, Qt::MatchFixedString);
}

int ListFindPrefix(HWND list, std::string_view text) {
    return FindItem(list, text, Qt::MatchStartsWith);
}

int ListSelection(HWND list) {
    const std::vector<int> selected = ListSelectedItems(list);
    // If several items are selected, this is the topmost.
    return selected.empty() ? -1 : selected.front();
}

void ListSetSelection(HWND list, int index) {
    Update(list, [&](List& widget) {
        // Cleared first because Select only adds to what is selected. An index of -1 therefore
        // leaves neither a selection nor a caret.
        widget.clearSelection();
        widget.setCurrentRow(index, QItemSelectionModel::Select);
        if (const QListWidgetItem* item = widget.item(index)) widget.scrollToItem(item);
    });
}

bool ListIsSelected(HWND list, int index) {
    const QListWidgetItem* item = ItemAt(list, index);
    return item && item->isSelected();
}

void ListSelectItem(HWND list, int index, bool select) {
    Update(list, [&](List& widget) {
        // A negative index stands for every row. The caret stays where it is.
        for (int row = 0; row < widget.count(); ++row)
            if (index < 0 || row == index) widget.item(row)->setSelected(select);
    });
}

std::vector<int> ListSelectedItems(HWND list) {
    std::vector<int> selected;
    if (const List* widget = WidgetOf<List>(list))
        for (const QModelIndex& index : widget->selectionModel()->selectedIndexes()) selected.push_back(index.row());
    // Qt gives no promise about the order, but ListSelection takes the front as the topmost and
    // HandleInput compares two of these lists.
    std::ranges::sort(selected);
    return selected;
}

int ListCaretIndex(HWND list) {
    const List* widget = WidgetOf<List>(list);
    return widget ? widget->currentRow() : -1;
}

void ListSetCaretIndex(HWND list, int index) {
    // NoUpdate moves the caret alone and leaves the selection as it was.
    Update(list, [&](List& widget) { widget.setCurrentRow(index, QItemSelectionModel::NoUpdate); });
}

int ListTopIndex(HWND list) {
    const List* widget = WidgetOf<List>(list);
    // The bar's value is taken as a row number. The inner max keeps the upper bound at 0 for an
    // empty list, where count - 1 would fall below the lower bound.
    return widget ? std::clamp(widget->verticalScrollBar()->value(), 0, std::max(widget->count() - 1, 0)) : 0;
}

void ListSetTopIndex(HWND list, int index) {
    if (const QListWidgetItem* item = ItemAt(list, index))
        WidgetOf<List>(list)->scrollToItem(item, List::PositionAtTop);
    // In an owner-drawn list the scrolling has just invalidated the image, and this shows the
    // result immediately.
    PaintInvalid(list);
}

RECT ListItemRect(HWND list, int index) {
    if (!ItemAt(list, index)) return {};
    const int height = ListItemHeight(list);
    // Relative to the client area, so rows scrolled off the top lie above zero: with row 5 on top
    // and a height of 17, row 3 starts at -34 and row 7 at 34.
    return RectAt({0, (index - ListTopIndex(list)) * height}, {GetClientRect(list).right, height});
}

int ListItemFromPoint(HWND list, POINT point) {
    const List* widget = WidgetOf<List>(list);
    // The viewport's width leaves out a vertical bar that Qt shows inside the client area.
    if (!widget || !PtInRect(GetClientRect(list), point) || point.x >= widget->viewport()->width()) return -1;
    // With row 5 on top and a height of 17, y = 40 gives 5 + 2 = 7. Space below the last row gives
    // -1.
    const int index = ListTopIndex(list) + point.y / ListItemHeight(list);
    return index < widget->count() ? index : -1;
}

int ListItemHeight(HWND list) {
    const List* widget = WidgetOf<List>(list);
    return widget ? widget->delegate->height : 0;
}

void ListSetItemHeight(HWND list, int height) {
    Update(list, [&](List& widget) {
        // At least 1, because ListItemFromPoint divides by it.
        widget.delegate->height = std::max(height, 1);
        widget.doItemsLayout();
    });
}

} // namespace platform
