// The colour bar control.
#include "files/colors/color_bar.h"

#include "files/colors/program_palette.h"
#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/controls.h"
#include "platform/windows/input.h"
#include "platform/windows/metrics.h"
#include "platform/windows/paint.h"
#include "platform/windows/window.h"
#include "shell/bars/status_line.h"
#include "shell/util/artwork.h"
#include "shell/util/draw_utils.h"
#include "shell/util/messages.h"
#include "shell/util/window_utils.h"
#include "strings/files_colors.h"
#include "text/shape/text_edit.h"

using namespace platform;

namespace luma {
namespace {

constexpr int kMarkBitmap = 3407;
constexpr int kNoCell = -1;
constexpr int kBorder = 1;
constexpr SIZE kPageColorCell{24, 20};

constexpr std::array kPageColors{
    RGB(255, 255, 255), RGB(127, 255, 255), RGB(0, 127, 255),   RGB(127, 127, 255), //
    RGB(0, 0, 191),     RGB(49, 0, 194),    RGB(0, 49, 194),    RGB(0, 0, 127),     //
    RGB(0, 0, 0),       RGB(192, 192, 192), RGB(127, 255, 160), RGB(127, 255, 127), //
    RGB(0, 96, 127),    RGB(0, 127, 127),   RGB(0, 127, 96),    RGB(0, 127, 64),    //
    RGB(255, 255, 127), RGB(255, 255, 66),  RGB(255, 127, 92),  RGB(127, 0, 0),     //
    RGB(127, 0, 64),    RGB(127, 0, 96),    RGB(96, 0, 127),    RGB(64, 0, 127),
};

// The state of one bar, made by InitColorBar. The current index must be kNoCell or lie within the
// colours, because CurrentColor uses it unchecked. Columns and rows must be above zero before a
// cell size is asked for, since they are divisors.
struct ColorBar {
    HWND window;
    std::vector<COLORREF> colors;
    int columns = 0;
    int rows = 0;
    int current = kNoCell;
    bool tracking = false;

    // The grid can be smaller than the palette: two rows of ten columns show at most 20 colours,
    // and the rest stay in the list unseen.
    int ShownCount() const { return std::min(columns * rows, int(colors.size())); }
    COLORREF CurrentColor() const { return current == kNoCell ? kWhite : colors[current]; }
    SIZE CellSize() const {
        const RECT inside = Inflated(GetClientRect(window), -kBorder, -kBorder);
        // Whole pixels per cell, at least 1, so that a tiny window does not make
        // SelectColorBarCellAt divide by zero.
        return {std::max(inside.Width() / columns, 1), std::max(inside.Height() / rows, 1)};
    }
    RECT CellRect(int index) const {
        const SIZE cell = CellSize();
        // Cells run row by row: with 8 columns, index 10 is column 2 of row 1.
        return RectAt({kBorder + index % columns * cell.cx, kBorder + index / columns * cell.cy}, cell);
    }
};

SIZE BarSize(SIZE cell, int columns, int rows) {
    // The border counts on both sides: 8 by 3 cells of 24 by 20 give 194 by 62.
    return {cell.cx * columns + 2 * kBorder, cell.cy * rows + 2 * kBorder};
}

void InitColorBar(HWND window) {
    ColorBar& bar = MakeWindowState<ColorBar>(window);
    if (GetWindowStyle(window) & kColorBarPageColors) {
        // The 24 page colours fill 8 columns by 3 rows exactly, and the mark starts on index 7,
        // RGB(0, 0, 127).
        bar = {window, {kPageColors.begin(), kPageColors.end()}, 8, 3, 7};
        SetPreferredSize(window, BarSize(kPageColorCell, bar.columns, bar.rows));
    } else {
        bar = {window, LoadProgramPalette(), kPaletteBarColumns, kPaletteBarRows};
        SetPreferredSize(window, PaletteBarSize(bar.rows));
    }
}

void DrawColorBarMark(HDC dc, const RECT& cell, COLORREF color) {
    const HBITMAP mark = SharedBitmap(kMarkBitmap);
    const SIZE size = GetBitmapSize(mark);
    // When a monochrome bitmap is copied to a colour device, its 0 bits take the text colour and
    // its 1 bits the background colour, so both are fixed here.
    const ScopedMode ink(dc, SetTextColor, kBlack);
    const ScopedMode paper(dc, SetBkColor, kWhite);
    // SRCAND leaves the cell as it is under white and draws black as black. On a dark cell that
    // would hardly show, so MERGEPAINT inverts the source first: white again changes nothing, and
    // black comes out white.
    BitBlt(dc, cell.left + (cell.Width() - size.cx) / 2, cell.top + (cell.Height() - size.cy) / 2, size.cx, size.cy,
           MemoryDC(mark), 0, 0, IsDarkColor(color) ? MERGEPAINT : SRCAND);
}

void PaintColorBar(const ColorBar& bar) {
    const ScopedPaint dc(bar.window);
    // The frame follows the whole cells, not the client area, which can be a few pixels larger
    // after the division in CellSize.
    FrameRect(dc, RectAt({}, BarSize(bar.CellSize(), bar.columns, bar.rows)), GetSysColorBrush(COLOR_BTNSHADOW));
    for (int i = 0; i < bar.ShownCount(); ++i) {
        FillSolidRect(dc, bar.CellRect(i), bar.colors[i]);
        if (i == bar.current) DrawColorBarMark(dc, bar.CellRect(i), bar.colors[i]);
    }
}

void SetCurrentCell(ColorBar& bar, int index) {
    if (index == bar.current) return;
    // The list is evaluated from left to right, so it holds the old index and then the new one.
    // Just these two cells are repainted, and kNoCell has no rectangle to repaint.
    for (const int changed : {std::exchange(bar.current, index), index})
        if (changed != kNoCell) InvalidateRect(bar.window, bar.CellRect(changed), false);
    // Paints at once, so the mark keeps up with the pointer during a drag.
    UpdateWindow(bar.window);
}

void SelectColorBarCellAt(ColorBar& bar, POINT point) {
    const SIZE cell = bar.CellSize();
    // Clamping lets a drag outside the bar pick the nearest edge cell. With 24 by 20 cells in 8
    // columns, the point (60, 25) gives column 2, row 1 and so index 10.
    const int index = std::clamp((point.y - kBorder) / cell.cy, 0, bar.rows - 1) * bar.columns +
                      std::clamp((point.x - kBorder) / cell.cx, 0, bar.columns - 1);
    // In a partly filled grid, a place without a colour leaves the mark where it was.
    if (index < bar.ShownCount()) SetCurrentCell(bar, index);
}

void SelectLastCellOf(ColorBar& bar, COLORREF color) {
    const auto found = std::find(bar.colors.rbegin(), bar.colors.rend(), color);
    // Searches from the back through all the colours, shown or not. A match at index 5 is 6 steps
    // from rend, giving 5; no match gives 0 - 1, which is kNoCell.
    SetCurrentCell(bar, int(bar.colors.rend() - found) - 1);
}

void NotifyParent(HWND window, int code) {
    SendMessage(GetParent(window), WM_COMMAND, GetDlgCtrlID(window), CommandParam(window, code));
}

void OnMouseMove(ColorBar& bar, POINT point) {
    // Marking comes before the notifications, so during a drag the parent is told the colour of
    // the newly marked cell.
    if (bar.tracking) SelectColorBarCellAt(bar, point);
    ShowStatusPrompt(Str::PromptColorBar);
    NotifyParent(bar.window, kColorBarHover);
    SendMessage(GetParent(bar.window), CLN_COLORUNDERMOUSE, GetDlgCtrlID(bar.window), bar.CurrentColor());
}

void OnButtonDown(ColorBar& bar, POINT point) {
    // The capture keeps moves and the release coming when the pointer leaves the bar. Going
    // through OnMouseMove with tracking set marks the pressed cell without waiting for a move.
    SetCapture(bar.window);
    bar.tracking = true;
    OnMouseMove(bar, point);
}

void OnButtonUp(ColorBar& bar) {
    // A release whose press did not begin here is ignored. Clearing the flag first also lets
    // SelectColorBarColor move the mark again while the parent handles the click.
    if (!std::exchange(bar.tracking, false)) return;
    ReleaseCapture();
    if (bar.current != kNoCell) NotifyParent(bar.window, BN_CLICKED);
    FocusTextEditWindow();
}

LRESULT ColorBarWndProc(const MSG& message) {
    // The state is created here, ahead of the lookup. Messages that arrive before WM_CREATE find
    // none and get the default handling.
    if (message.message == WM_CREATE) InitColorBar(message.hwnd);
    ColorBar* bar = WindowState<ColorBar>(message.hwnd);
    if (!bar) return DefWindowProc(message);
    switch (message.message) {
    case WM_PAINT: PaintColorBar(*bar); return 0;
    // A click picks a colour without activating the window.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_LBUTTONDOWN:
    // With CS_DBLCLKS the second press of a quick pair arrives as a double click; treating it as a
    // press keeps it from being lost.
    case WM_LBUTTONDBLCLK: OnButtonDown(*bar, MessagePoint(message)); return 0;
    case WM_MOUSEMOVE: OnMouseMove(*bar, MessagePoint(message)); return 0;
    case WM_LBUTTONUP: OnButtonUp(*bar); return 0;
    case WM_QUERYNEWPALETTE: return RealizeAppPalette(message.hwnd);
    case CLM_SETCOLOR: SelectLastCellOf(*bar, COLORREF(message.lParam)); return 0;
    case CLM_GETCOLOR: return bar->CurrentColor();
    default: return DefWindowProc(message);
    }
}

} // namespace

bool RegisterColorBarClass() {
    return RegisterAppClass({.name = kColorBarClass,
                             .proc = ColorBarWndProc,
                             .style = CS_DBLCLKS,
                             .cursor = LoadCursor(IDC_ARROW),
                             .background = GetSysColorBrush(COLOR_BTNFACE)});
}

COLORREF GetColorBarColor(HWND window) {
    const ColorBar* bar = WindowState<ColorBar>(window);
    return bar ? bar->CurrentColor() : kWhite;
}

// An empty optional equals no colour, so the search runs to the end and the mark is cleared.
void SelectColorBarColor(HWND window, std::optional<COLORREF> color) {
    ColorBar* bar = WindowState<ColorBar>(window);
    // While the button is held the mark follows the pointer.
    if (!bar || bar->tracking) return;
    // Limited to the visible cells, so a colour in a hidden row counts as not found, unlike in
    // SelectLastCellOf.
    const auto shown = std::span(bar->colors).first(bar->ShownCount());
    const auto found = std::find(shown.begin(), shown.end(), color);
    SetCurrentCell(*bar, found == shown.end() ? kNoCell : int(found - shown.begin()));
}

SIZE PaletteBarSize(int rows) {
    constexpr SIZE kCell{15, 13};
    // All 15 rows take 152 by 197 pixels, two rows 152 by 28.
    return BarSize(kCell, kPaletteBarColumns, rows);
}

void SetPaletteBarRows(HWND window, int rows) {
    ColorBar* bar = WindowState<ColorBar>(window);
    if (!bar) return;
    // The row count and the height must change together, because CellSize divides one by the
    // other. The marked index stays as it was, even if its row is no longer shown.
    bar->rows = rows;
    const SIZE size = PaletteBarSize(rows);
    SetWindowPos(window, {}, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window, nullptr, true);
}

} // namespace luma
