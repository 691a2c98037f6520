// Scrolling a swatch grid, and selecting with the keys and the mouse.
#include "gfxlib/textctl/controls/swatch_grid.h"
#include "platform/windows/scroll_bar.h"

using namespace platform;

namespace gfx {

// Moves the view, the focus cell and the selection in answer to scroll bars, keys and the mouse.
// Keys yield a target cell, which OnKey limits to the grid and selects; mouse messages first
// update the hot entry and then, with the left button, the selection. Scrolling redraws the
// swatches at once through a device context of the control instead of waiting for a paint message.
// The mouse capture serves as the record that the pointer is inside the grid, so hot tracking
// starts when it is taken and ends when it is released.
void SwatchGrid::ScrollIntoView(int index) {
    const POINT cell = CellOf(index);
    m_focusCell = IndexOf(cell);
    if (!Shows(cell)) {
        // The clamp moves the view no further than needed. With 4 columns in view from column 0,
        // cell 6 gives clamp(0, 3, 6) = 3, which makes it the last one shown; a cell before the
        // view becomes the first.
        m_columns.ScrollTo(std::clamp(m_columns.first, cell.x - m_columns.visible + 1, cell.x));
        m_rows.ScrollTo(std::clamp(m_rows.first, cell.y - m_rows.visible + 1, cell.y));
        DrawSwatches(ControlDC(m_window));
    }
    PlaceCaret();
}

void SwatchGrid::OnScroll(Axis& axis, const MSG& message) {
    const POINT before{m_columns.first, m_rows.first};
    switch (message.wParam) {
    case SB_LINEUP: axis.ScrollTo(axis.first - 1); break;
    case SB_LINEDOWN: axis.ScrollTo(axis.first + 1); break;
    case SB_PAGEUP: axis.ScrollTo(axis.first - axis.visible); break;
    case SB_PAGEDOWN: axis.ScrollTo(axis.first + axis.visible); break;
    case SB_THUMBPOSITION:
    // The thumb's position comes in the low word of lParam, the bar's code in wParam.
    case SB_THUMBTRACK: axis.ScrollTo(LOWORD(message.lParam)); break;
    case SB_TOP: axis.ScrollTo(0); break;
    case SB_BOTTOM: axis.ScrollTo(axis.Maximum()); break;
    default: break;
    }
    const POINT moved = POINT{m_columns.first, m_rows.first} - before;
    // ScrollTo limits the position, so a request at either end may change nothing and then needs
    // no drawing.
    if (moved == POINT{}) return;
    // The focus cell travels with the view and so keeps its place on the screen.
    m_focusCell = IndexOf(CellOf(m_focusCell) + moved);
    DrawSwatches(ControlDC(m_window));
    PlaceCaret();
}

// The cell may lie outside the grid, since the arithmetic is unchecked here; OnKey limits it. No
// value means that the key is not one of the grid's.
std::optional<POINT> SwatchGrid::CellAfterKey(int key) const {
    const POINT cell = CellOf(m_focusCell);
    // Home and End work within the line unless Control is down. With one entry to a line that
    // would be no movement, so they then span the whole grid.
    const bool control = IsKeyDown(VK_CONTROL), acrossLines = control || LineLength() == 1;
    const POINT page = control ? POINT{m_columns.visible, 0} : POINT{0, m_rows.visible};
    const auto inLine = [&](int position) { return m_rowMajor ? POINT{position, cell.y} : POINT{cell.x, position}; };
    switch (key) {
    case VK_SPACE: return cell;
    case VK_PRIOR: return cell - page;
    case VK_NEXT: return cell + page;
    case VK_HOME: return acrossLines ? POINT{} : inLine(0);
    case VK_END: return acrossLines ? CellOf(m_entries.Count() - 1) : inLine(LineLength() - 1);
    case VK_LEFT: return cell - POINT{1, 0};
    case VK_RIGHT: return cell + POINT{1, 0};
    case VK_UP: return cell - POINT{0, 1};
    case VK_DOWN: return cell + POINT{0, 1};
    default: return std::nullopt;
    }
}

LRESULT SwatchGrid::OnKey(const MSG& message) {
    const auto cell = CellAfterKey(int(message.wParam));
    if (!cell) return DefWindowProc(message);
    // The limit is the last cell of the grid or of the view, whichever is further, so the
    // resulting index can lie past the last entry.
    const auto within = [](int position, const Axis& axis) {
        return std::clamp(position, 0, std::max(axis.total, axis.visible) - 1);
    };
    SelectAndShow(IndexOf({within(cell->x, m_columns), within(cell->y, m_rows)}));
    return 0;
}

void SwatchGrid::TrackHotEntry(const MSG& message) {
    const POINT point = MessagePoint(message);
    const bool moved = message.message == WM_MOUSEMOVE, inside = PtInRect(Area(), point);
    // Entering the area sends one PLN_HOTENTER with no hot entry, and the code below sends another
    // for the entry under the pointer.
    if (moved && GetCapture() != m_window && inside) {
        m_hot = kNone;
        NotifyParent(m_window, PLN_HOTENTER);
        SetCapture(m_window);
    } else if (moved && GetCapture() == m_window && !inside && !(message.wParam & MK_LBUTTON)) {
        // Leaving mirrors entering: one notice while the entry is still hot, one for the grid
        // itself. A held left button postpones this, so that a drag outside keeps the capture.
        NotifyParent(m_window, PLN_HOTLEAVE);
        m_hot = kNone;
        NotifyParent(m_window, PLN_HOTLEAVE);
        ReleaseCapture();
    }
    if (GetCapture() != m_window || HitTest(point) == m_hot) return;
    if (m_hot != kNone) NotifyParent(m_window, PLN_HOTLEAVE);
    m_hot = HitTest(point);
    NotifyParent(m_window, PLN_HOTENTER);
}

void SwatchGrid::SelectByMouse(const MSG& message) {
    const POINT point = MessagePoint(message);
    if (const int hit = HitTest(point); hit != m_selection) {
        // Holding the pointer at the edge makes a drag scroll one line at a time.
        if (m_entries.Count() > 0 && !Shows(CellOf(hit)))
            SetCursorPos(ClientToScreen(m_window, POINT{std::max(std::min(point.x, m_columns.pixels), 1) - 1,
                                                        std::max(std::min(point.y, m_rows.pixels), 1) - 1}));
        ScrollIntoView(hit);
        // Passing false leaves the notice to the lines below, so a press sends PLN_SELCHANGE once,
        // even on the entry already selected.
        Select(hit, false);
        if (message.message == WM_MOUSEMOVE) NotifyParent(m_window, PLN_SELCHANGE);
    }
    if (message.message == WM_LBUTTONDOWN && !Has(PLS_NOFOCUS)) SetFocus(m_window);
    if (message.message == WM_LBUTTONDOWN) NotifyParent(m_window, PLN_SELCHANGE);
    if (message.message == WM_LBUTTONUP) NotifyParent(m_window, PLN_CHOSEN);
}

void SwatchGrid::OnMouse(const MSG& message) {
    TrackHotEntry(message);
    const bool dragged = message.message == WM_MOUSEMOVE && message.wParam & MK_LBUTTON;
    if (dragged || message.message == WM_LBUTTONDOWN || message.message == WM_LBUTTONUP)
        SelectByMouse(message);
    else if (message.message == WM_LBUTTONDBLCLK && PtInRect(Area(), MessagePoint(message)))
        NotifyParent(m_window, PLN_DOUBLECLICKED);
}

} // namespace gfx
