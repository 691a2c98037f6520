// The Chart Sorter: a list of the open charts, in which the selected ones can be dragged to another place.
#include "render/show/chart_sorter.h"

#include "chart/model/chart.h"
#include "chart/view/chart_view.h"
#include "chart/view/pane.h"
#include "chart/view/window_list.h"
#include "layout/template/template.h"
#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/controls.h"
#include "platform/windows/input.h"
#include "platform/windows/metrics.h"
#include "platform/windows/paint.h"
#include "platform/windows/queue.h"
#include "shell/util/artwork.h"
#include "shell/util/dialog_ids.h"
#include "shell/util/paths.h"
#include "shell/util/run_dialog.h"

#include <algorithm>

using namespace platform;

namespace luma {
namespace {

// Shows the open charts in an owner-drawn list box whose items carry their chart's window as data,
// lets the selected ones be dragged, and on OK rebuilds ChartWindowList from the order of the
// items. The list and the gutter beside it are subclassed: the list's mouse and timer messages
// drive a drag from press to release, and what they settle is m_target, which both painters read.
// Until OK a drop changes the list box alone, so Cancel leaves the window list as it was.
enum Control { kChartList = 100, kGutter = 101 };

constexpr int kItemHeight = 28;
constexpr int kGutterWidth = 18;
constexpr int kScrollTimer = 2;
/// The data of the last item, which stands for the place after the last chart. The others hold their chart's window.
constexpr LPARAM kEndItem = -6;

HBITMAP KindPicture(const Chart& chart) {
    constexpr int kFirstKindBitmap = 2000;
    const Template* grid = chart.descTemplate.get();
    TemplateKind kind = grid ? grid->bKind : TemplateKind::Custom;
    if (IsCustomKind(kind)) {
        // Both axes must be rings; with only one of them the chart keeps the Custom picture.
        const bool ring = grid->dwFlags.ColumnStyle() == AxisStyle::PlaceholderRing &&
                          grid->dwFlags.RowStyle() == AxisStyle::PlaceholderRing;
        kind = ring ? TemplateKind::HorizontalBar : TemplateKind::Custom;
    }
    // The bitmaps are numbered in the order of TemplateKind, so a kind of value 3 shows bitmap
    // 2003, and reordering the enum would mix up the pictures.
    return SharedBitmap(kFirstKindBitmap + int(kind));
}

void DrawChartItem(HDC dc, const RECT& item, const Chart& chart, bool selected) {
    constexpr int kRim = 2, kIndent = 3, kGap = 8;
    const HBITMAP picture = KindPicture(chart);
    const SIZE size = GetBitmapSize(picture);
    // The bitmap without a rim of 2 pixels on each side. One of 24 by 24 gives (2, 2) to (22, 22),
    // which is drawn 20 by 20 and, in an item 28 high, starts 4 pixels below the item's top.
    const RECT inner = Inflated(RectAt({}, size), -kRim, -kRim);
    DrawBitmap(dc, RectAt({kIndent, item.top + (item.Height() - inner.Height()) / 2}, inner.Size()), picture, inner);
    if (selected) FrameRect(dc, Inflated(item, -1, -1), GetStockObject(BLACK_BRUSH));

    const std::string name = GetPathTail(chart.szPath);
    const SIZE extent = GetTextExtent(dc, name);
    const RECT text = RectAt({size.cx + kGap, item.top + (item.Height() - extent.cy) / 2}, extent);
    // Filled before the text goes on top; the transparent mode then keeps TextOut from painting
    // its own background over this colour.
    if (selected) FillSolidRect(dc, Inflated(text, 2, 1), GetSysColor(COLOR_HIGHLIGHT));
    const ScopedMode mode(dc, SetBkMode, TRANSPARENT);
    const ScopedMode color(dc, SetTextColor, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    TextOut(dc, text.left, text.top, name);
}

// Serves one run of the dialog and must outlive it, since the handlers are bound to its address.
// While m_dragging is false, m_scrolling is false and m_target is empty; EndDrag restores this. It
// leaves m_clickPending alone, because OnRelease still reads that afterwards.
class ChartSorter {
public:
    LRESULT OnDialogMessage(const MSG& message);

private:
    void Init(HWND dialog);
    bool OnCommand(HWND dialog, int id, int code);
    void DrawItem(const DRAWITEMSTRUCT& item) const;
    LRESULT OnGutterMessage(const MSG& message, const WNDPROC& next) const;
    LRESULT OnListMessage(const MSG& message, const WNDPROC& next);
    void OnPress(const MSG& message, const WNDPROC& next);
    void OnDrag(POINT point);
    void OnRelease(const MSG& message, const WNDPROC& next);
    void AutoScroll() const;
    void EndDrag();
    void SetTarget(std::optional<int> item);
    void MoveSelectedChartItems(int target) const;
    void ApplyChartOrder() const;

    // For chart items only: the last item holds kEndItem, which is no window, so callers stay
    // below ChartCount.
    HWND WindowAt(int item) const { return WindowParam(ListItemData(m_list, item)); }
    // Also the index of the end item: with 5 charts, items 0 to 4 are charts and item 5 is the
    // end.
    int ChartCount() const { return ListCount(m_list) - 1; }

    HWND m_list, m_gutter;
    bool m_dragging = false;
    // True while the scroll timer runs.
    bool m_scrolling = false;
    bool m_clickPending = false; ///< The press was on the selection, which a mere click narrows to that item.
    std::optional<int> m_target; ///< The item before which the selection would be dropped.
};

// Gives the list box a whole click at the message's point and with its keys, so that Ctrl and
// Shift select as usual. The release follows at once, because after a press alone the list box
// would start tracking the mouse itself and compete with the drag.
void Click(const MSG& message, const WNDPROC& list) {
    for (MSG click = message; const UINT half : {WM_LBUTTONDOWN, WM_LBUTTONUP}) {
        click.message = half;
        list(click);
    }
}

void ChartSorter::Init(HWND dialog) {
    m_list = GetDlgItem(dialog, kChartList);
    m_gutter = GetDlgItem(dialog, kGutter);
    ListSetItemHeight(m_list, kItemHeight);
    SubclassWindow(m_list, std::bind_front(&ChartSorter::OnListMessage, this));
    SubclassWindow(m_gutter, std::bind_front(&ChartSorter::OnGutterMessage, this));
    TakeOverPainting(m_gutter);
    // ChartWindowList.current serves as an item index below, so the charts must be added in the
    // order of that list, and the end item after them.
    for (const Chart* chart : OpenCharts())
        ListAddString(m_list, GetPathTail(chart->szPath), GetChartWindow(*chart).value);
    ListAddString(m_list, "", kEndItem);
    // No chart is current, so nothing is selected at the start.
    if (ChartWindowList.current < 0) return;
    ListSetCaretIndex(m_list, ChartWindowList.current);
    ListSelectItem(m_list, ChartWindowList.current, true);
}

LRESULT ChartSorter::OnDialogMessage(const MSG& message) {
    switch (message.message) {
    case WM_INITDIALOG: Init(message.hwnd); return true;
    case WM_DRAWITEM: DrawItem(MessageRecord<DRAWITEMSTRUCT>(message)); return true;
    case WM_COMMAND: return OnCommand(message.hwnd, CommandIdOf(message), CommandCodeOf(message));
    default: return false;
    }
}

bool ChartSorter::OnCommand(HWND dialog, int id, int code) {
    // During a drag, Cancel only gives up the drag and leaves the dialog open; a second one is not
    // handled here.
    if (id == IDCANCEL && m_dragging) {
        EndDrag();
        return true;
    }
    if (id != IDOK && (id != kChartList || code != LBN_DBLCLK)) return false;
    // An unfinished drag is dropped without moving anything, and its capture and timer are gone
    // before the dialog closes.
    EndDrag();
    ApplyChartOrder();
    EndDialog(dialog, IDOK);
    return true;
}

void ChartSorter::DrawItem(const DRAWITEMSTRUCT& item) const {
    constexpr int kFocusInset = 3;
    const RECT& area = item.rcItem;
    // The whole item is filled first, because the focus rectangle and the drop line are drawn by
    // inverting: drawn twice over the same pixels they would vanish.
    FillSolidRect(item.hDC, area, GetSysColor(COLOR_WINDOW));
    // The end item has no window to look up. It stays blank, as does an item whose window yields
    // no chart, but either can still show the drop line.
    if (const Chart* chart = item.itemData == kEndItem ? nullptr : GetWindowChart(WindowParam(item.itemData))) {
        DrawChartItem(item.hDC, area, *chart, item.itemState & ODS_SELECTED);
        if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, Inflated(area, -kFocusInset, -kFocusInset));
    }
    // An empty m_target equals no item, so the line appears only while there is a place to drop.
    // On the end item it marks the place after the last chart.
    if (item.itemID == m_target) InvertRect(item.hDC, RectAt(area.TopLeft(), {area.Width(), 1}));
}

/// An arrow beside the list points at the place of the drop.
LRESULT ChartSorter::OnGutterMessage(const MSG& message, const WNDPROC& next) const {
    constexpr POINT kBarb{-10, -4};
    if (message.message != WM_PAINT) return next(message);
    const ScopedPaint dc(m_gutter);
    FillSolidRect(dc, GetClientRect(m_gutter), GetSysColor(COLOR_BTNFACE));
    // With no target, the fill above has already wiped the last arrow.
    if (!m_target) return 0;
    // The gutter and the list have different origins, so the item's top goes through screen
    // coordinates to reach the gutter's own.
    const POINT line = ScreenToClient(m_gutter, ClientToScreen(m_list, ListItemRect(m_list, *m_target).TopLeft()));
    // The tip is at x = 16, and the barbs end at x = 6, 4 pixels above and below it.
    const POINT tip{kGutterWidth - 2, line.y};
    const ScopedUse brush(dc, GetStockObject(BLACK_BRUSH));
    Polygon(dc, std::array{tip, tip + kBarb, tip + POINT{kBarb.x, -kBarb.y}});
    Polyline(dc, std::array{POINT{0, tip.y}, tip});
    return 0;
}

// The list box does not see the button messages or the moves of a drag directly, as its own
// handling would change the selection meanwhile; it gets clicks only through Click. All else goes
// on to its own procedure.
LRESULT ChartSorter::OnListMessage(const MSG& message, const WNDPROC& next) {
    if (message.message == WM_LBUTTONDOWN)
        OnPress(message, next);
    else if (message.message == WM_LBUTTONDBLCLK)
        SendMessage(GetParent(m_list), WM_COMMAND, IDOK);
    else if (message.message == WM_MOUSEMOVE && m_dragging)
        OnDrag(MessagePoint(message));
    else if (message.message == WM_LBUTTONUP)
        OnRelease(message, next);
    else if (message.message == WM_TIMER && message.wParam == kScrollTimer)
        AutoScroll();
    else
        return next(message);
    return 0;
}

void ChartSorter::OnPress(const MSG& message, const WNDPROC& next) {
    const int item = ListItemFromPoint(m_list, MessagePoint(message));
    // A press on the end item or on no item starts no drag.
    if (item < 0 || item >= ChartCount()) return;
    // A plain press on a selected item is held back: the list box would narrow the selection to
    // that item at once, and several charts could not be dragged together. OnRelease makes up for
    // it if no drag came of it.
    m_clickPending = ListIsSelected(m_list, item) && !(message.wParam & (MK_CONTROL | MK_SHIFT));
    if (!m_clickPending) Click(message, next);
    // Taken after the click, since the list box lets go of the capture when it gets the button's
    // release.
    SetCapture(m_list);
    m_dragging = true;
}

void ChartSorter::OnDrag(POINT point) {
    constexpr UINT kScrollPeriod = 200;
    const bool outside = point.y < 0 || point.y >= GetClientRect(m_list).bottom - 1;
    // Acts only when the pointer crosses the edge. Setting the timer anew at every move would
    // start its 200 ms again each time, and scrolling would stall while the mouse moves.
    if (std::exchange(m_scrolling, outside) != outside) {
        outside ? void(SetTimer(m_list, kScrollTimer, kScrollPeriod)) : void(KillTimer(m_list, kScrollTimer));
        if (outside) AutoScroll();
    }
    // With item 2 at the top, y = 60 gives 2 + 60 / 28 = 4. Blank space below the items counts as
    // the end item.
    const int item = std::min(ListTopIndex(m_list) + point.y / kItemHeight, ChartCount());
    // Outside is tested first, as the item can be negative above the list. A selected item is no
    // target, for the selection cannot go before a part of itself.
    SetTarget(outside || ListIsSelected(m_list, item) ? std::nullopt : std::optional(item));
}

void ChartSorter::OnRelease(const MSG& message, const WNDPROC& next) {
    if (!m_dragging) return;
    // Copied first, because EndDrag clears m_target.
    const std::optional<int> target = m_target;
    EndDrag();
    if (target)
        MoveSelectedChartItems(*target);
    else if (m_clickPending)
        Click(message, next);
}

/// The farther the pointer is from the list, the faster.
void ChartSorter::AutoScroll() const {
    constexpr int kPixelsPerItem = kItemHeight / 4;
    // A timer message brings no pointer position of the list's own, so the current one is asked
    // for.
    const int y = ScreenToClient(m_list, GetCursorPos()).y;
    // The extra 1 makes the list move even at its very edge. At y = -15 this gives -15 / 7 - 1 =
    // -3 items; 14 pixels below the bottom it gives 14 / 7 + 1 = 3.
    const int items = y < 0 ? y / kPixelsPerItem - 1 : (y - GetClientRect(m_list).bottom) / kPixelsPerItem + 1;
    ListSetTopIndex(m_list, std::clamp(ListTopIndex(m_list) + items, 0, ChartCount()));
}

void ChartSorter::EndDrag() {
    // OnCommand calls this on OK whether or not a drag is on, and without one there is nothing to
    // undo.
    if (!std::exchange(m_dragging, false)) return;
    ReleaseCapture();
    KillTimer(m_list, kScrollTimer);
    m_scrolling = false;
    SetTarget({});
}

void ChartSorter::SetTarget(std::optional<int> item) {
    if (std::exchange(m_target, item) == item) return;
    // Once there has been a place to drop, the press was a drag. Letting go back on the selection
    // then leaves the selection whole.
    if (item) m_clickPending = false;
    // No erasing is needed, since both painters fill their whole area themselves.
    InvalidateRect(m_list, nullptr, false);
    InvalidateRect(m_gutter, nullptr, false);
}

// With A B C D E, B and D selected and target 4, D goes first and the target falls to 3, then B
// and it falls to 2. Inserting D and then B at 2 gives A C B D E.
void ChartSorter::MoveSelectedChartItems(int target) const {
    std::vector<std::pair<std::string, LPARAM>> moved; // last first
    // Backwards, so that a deletion does not shift the items still to be visited.
    for (int item = ChartCount() - 1; item >= 0; --item) {
        if (!ListIsSelected(m_list, item)) continue;
        moved.emplace_back(ListText(m_list, item), ListItemData(m_list, item));
        ListDeleteString(m_list, item);
        if (item < target) --target;
    }
    // Each insertion at the same index pushes the earlier ones down, which turns the last-first
    // list back into the charts' order.
    for (const auto& [name, data] : moved) ListInsertString(m_list, target, name, data);
    ListSetCaretIndex(m_list, target);
    // Item -1 stands for all items: the selection is cleared before the moved ones are selected at
    // their new places.
    ListSelectItem(m_list, -1, false);
    for (size_t i = 0; i < moved.size(); ++i) ListSelectItem(m_list, target + int(i), true);
}

void ChartSorter::ApplyChartOrder() const {
    // The index loses its meaning once the list is rebuilt, so the window itself is remembered and
    // looked up again in the new order.
    const HWND active = ChartWindowList.current < 0 ? HWND{} : ChartWindowList.windows[ChartWindowList.current];
    ChartWindowList.windows.clear();
    for (int item = 0; item < ChartCount(); ++item)
        if (GetWindowChart(WindowAt(item))) ChartWindowList.windows.push_back(WindowAt(item));
    ChartWindowList.current = FindChartWindowIndex(active);

    const std::vector<int> selected = ListSelectedItems(m_list);
    // The first selected chart becomes the active one, unless it already is or only the end item
    // is selected.
    if (!selected.empty() && selected.front() < ChartCount() && WindowAt(selected.front()) != active)
        ActivateChartWindowByIndex(FindChartWindowIndex(WindowAt(selected.front())));
}

} // namespace

bool RunChartSorterDialog(HWND owner) {
    using namespace ui;
    const Item charts = List{kChartList, LBS_OWNERDRAWFIXED | LBS_EXTENDEDSEL}.Size(250, 8 * kItemHeight + 2);
    const Dialog layout{DialogId::ChartSorter, "Chart Sorter",
                        Row{Row{Panel{kGutter}.Size(kGutterWidth, charts.size.cy + kItemHeight),
                                Column{Label{"Click and drag to sort charts."}, charts}}
                                .Spacing(0),
                            ButtonColumn{Ok, Cancel, Help}}};
    ChartSorter sorter;
    // True after the OK button and also after a double click in the list, which OnListMessage
    // turns into OK.
    return RunDialog(layout, owner, std::bind_front(&ChartSorter::OnDialogMessage, &sorter)) == IDOK;
}

} // namespace luma
