// How a swatch grid arranges its entries, its label strip and its scroll bars.
#include "gfxlib/textctl/controls/swatch_grid.h"
#include "platform/graphics/text.h"
#include "platform/windows/scroll_bar.h"

using namespace platform;

namespace gfx {
namespace {

// Arranges the entries in lines, finds which cell a pixel belongs to, and places the scroll bars
// and the label strip. Relayout sets the cell counts of both axes first, because PlaceChildren
// decides from them which bars to show and only then knows how many pixels are left for swatches.
// The counts do not depend on the pixels, so one pass is enough.
void Place(HWND child, bool shown, const RECT& place) {
    if (!child) return;
    if (shown) MoveWindow(child, place.left, place.top, place.Width(), place.Height());
    ShowWindow(child, shown ? SW_SHOWNOACTIVATE : SW_HIDE);
}

} // namespace

int SwatchGrid::Axis::CellAt(int pixel) const {
    const int larger = CellSize() + 1;
    // With 103 pixels and 10 cells, the 3 larger cells cover pixels 0 to 32. Pixel 35 then gives
    // (35 - 3) / 10 = 3, the fourth cell. A negative pixel gives the cell before the view, and one
    // past the area a cell after it, which is how a drag scrolls.
    const int inView = pixel < 0                      ? -1
                       : pixel < larger * Remainder() ? pixel / larger
                                                      : (pixel - Remainder()) / CellSize();
    return std::clamp(first + inView, 0, total - 1);
}

void SwatchGrid::Axis::Arrange(int newTotal, int newVisible) {
    total = newTotal;
    visible = newVisible;
    SetScrollRange(bar, SB_CTL, 0, Maximum());
    SetScrollPage(bar, SB_CTL, visible);
    // The old position may exceed the new maximum, so it goes through the clamp again.
    ScrollTo(first);
}

void SwatchGrid::Axis::ScrollTo(int position) {
    first = std::clamp(position, 0, Maximum());
    SetScrollPos(bar, SB_CTL, first);
}

POINT SwatchGrid::CellOf(int index) const {
    // An index outside the grid is brought to its nearest end, so kNone gives the first cell.
    index = std::clamp(index, 0, m_columns.total * m_rows.total - 1);
    const int line = index / LineLength(), position = index % LineLength();
    return m_rowMajor ? POINT{position, line} : POINT{line, position};
}

int SwatchGrid::IndexOf(POINT cell) const {
    return m_rowMajor ? cell.y * LineLength() + cell.x : cell.x * LineLength() + cell.y;
}

RECT SwatchGrid::SwatchOf(POINT cell) const {
    // One pixel is left free on each side, so neighbours are two apart. The far edges come from
    // the next cell's start, which takes in the larger cells.
    return {m_columns.SlotStart(cell.x) + 1, m_rows.SlotStart(cell.y) + 1, m_columns.SlotStart(cell.x + 1) - 1,
            m_rows.SlotStart(cell.y + 1) - 1};
}

int SwatchGrid::HitTest(POINT point) const {
    // An empty grid gives 0, so callers must check the count where that matters.
    return m_entries.Count() == 0 ? 0 : IndexOf({m_columns.CellAt(point.x), m_rows.CellAt(point.y)});
}

std::vector<POINT> SwatchGrid::VisibleCells() const {
    std::vector<POINT> cells;
    for (int column = 0; column < std::min(m_columns.visible, m_columns.pixels); ++column)
        for (int row = 0; row < std::min(m_rows.visible, m_rows.pixels); ++row)
            cells.push_back({m_columns.first + column, m_rows.first + row});
    return cells;
}

void SwatchGrid::CreateBars(DWORD style) {
    const auto child = [&](const char* className, DWORD childStyle) {
        return CreateWindow({.className = className, .style = WS_CHILD | childStyle, .parent = m_window});
    };
    if (style & WS_HSCROLL) m_columns.bar = child("ScrollBar", SBS_HORZ);
    if (style & WS_VSCROLL) m_rows.bar = child("ScrollBar", SBS_VERT);
    if (m_columns.bar && m_rows.bar) m_sizeBox = child("Static", WS_DISABLED);
}

void SwatchGrid::Relayout() {
    m_rowMajor = !Has(PLS_COLUMNS);
    Axis& along = m_rowMajor ? m_columns : m_rows;
    Axis& across = m_rowMajor ? m_rows : m_columns;
    const int count = std::max(m_entries.Count(), 1);
    // Without a requested number, all entries go into a single line.
    const int visibleAlong = along.requested > 0 ? along.requested : count;
    const int lineLength = std::max(m_minimumLine, visibleAlong);
    along.Arrange(lineLength, visibleAlong);
    // Rounded up: 20 entries in lines of 8 need (20 + 7) / 8 = 3 lines.
    across.Arrange((count + lineLength - 1) / lineLength, std::max(across.requested, 1));
    InvalidateRect(m_window, Area(), true);
    PlaceChildren();
    PlaceCaret();
}

void SwatchGrid::PlaceChildren() {
    const auto wanted = [&](const Axis& axis) { return axis.bar && (Has(PLS_SCROLLBARS) || axis.Maximum() > 0); };
    const bool horizontal = wanted(m_columns), vertical = wanted(m_rows);
    const int barWidth = GetSystemMetrics(SM_CXVSCROLL), barHeight = GetSystemMetrics(SM_CYHSCROLL);
    const RECT client = GetClientRect(m_window);
    const int width = client.right - (vertical ? barWidth : 0);
    const int height = client.bottom - (HasStrip() ? GetTextMetrics(ScopedDC(m_window)).tmHeight + 2 : 0) -
                       (horizontal ? barHeight : 0);
    // The bars reach one pixel past the space reserved for them, so their outer borders fall
    // outside the client area or under a neighbour.
    Place(m_columns.bar, horizontal, RectAt({-1, height}, {width + 2, barHeight + 1}));
    Place(m_rows.bar, vertical, RectAt({width, -1}, {barWidth + 1, height + 2}));
    Place(m_sizeBox, horizontal && vertical, RectAt({width, height}, {barWidth, barHeight}));

    // One pixel is kept free before the bars or the strip, where Paint draws its separating line
    // if no horizontal bar comes between.
    const RECT area{0, 0, std::max(width - 1, 0), std::max(height - 1, 0)};
    if (area == Area()) return;
    m_columns.pixels = area.right;
    m_rows.pixels = area.bottom;
    InvalidateRect(m_window, nullptr, true);
    PlaceCaret();
}

} // namespace gfx
