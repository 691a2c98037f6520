// Drawing a swatch grid, and the logical palette of the colours in view.
#include "gfxlib/textctl/controls/swatch_grid.h"
#include "platform/graphics/text.h"
#include "qor/qorlib/colors.h"

using namespace platform;

using namespace qor;

namespace gfx {
namespace {

// Paints the background, the swatches, the mark on the selected one and the label strip, and keeps
// a logical palette for the colours in view. Paint and the scrolling code share DrawSwatches,
// which realizes the palette before it fills anything, since the outcome decides how each colour
// is passed to the device. The palette is rebuilt on each drawing from the visible cells only.
constexpr int kPaletteProcRequest = 0x8001;

bool IsMonochrome(HDC dc) {
    const int colors = GetDeviceCaps(dc, NUMCOLORS);
    // NUMCOLORS is -1 on devices with more than 8 bits per pixel, so a negative count must not
    // pass as monochrome.
    return colors >= 0 && colors <= 2;
}

HPALETTE PaletteOf(std::span<const COLORREF> colors) {
    std::vector<PALETTEENTRY> entries;
    for (const COLORREF color : colors) entries.push_back({GetRValue(color), GetGValue(color), GetBValue(color)});
    return CreatePalette(entries);
}

} // namespace

void SwatchGrid::Paint() {
    const ControlPaint paint(m_window);
    m_parentBrush = AskParentForBrush(m_window, paint);
    FillRect(paint, paint.Area(), Background());
    if (HasStrip()) {
        const int y = m_rows.pixels + 1 + (IsWindowVisible(m_columns.bar) ? GetSystemMetrics(SM_CYHSCROLL) : 0);
        FillRect(paint, {0, y, GetClientRect(m_window).right, y + 1}, GetSysColorBrush(COLOR_WINDOWFRAME));
    }
    DrawSwatches(paint);
}

void SwatchGrid::DrawSwatches(HDC dc) {
    if (m_entries.Count() == 0) return;
    const ScopedMode transparent(dc, SetBkMode, TRANSPARENT);
    RealizeColors(dc);
    for (const POINT cell : VisibleCells()) FillSwatch(dc, cell);
    InvertMark(dc);
    DrawStrip(dc, m_entries.LabelText(m_selection, false));
}

void SwatchGrid::FillSwatch(HDC dc, POINT cell) const {
    const int index = IndexOf(cell);
    const RECT swatch = SwatchOf(cell);
    COLORREF color = m_entries.Color(index);
    if (IsRectEmpty(swatch)) return;
    // A draw procedure takes over the whole swatch, including one whose entry is empty; cells
    // without an entry never reach it.
    if (m_drawProc && m_entries.Has(index)) {
        const QorRect narrow = Narrow(swatch);
        m_drawProc(dc, index, color, &narrow);
    } else if (color == PL_EMPTY_ENTRY) {
        FillRect(dc, swatch, Background());
    } else {
        if (m_paletteInUse)
            color = m_colorProc ? m_colorProc(color) : color | PALETTERGB(0, 0, 0);
        else if (IsMonochrome(dc))
            color = RGBTOGRAY(color);
        FillSolidRect(dc, swatch, color);
    }
}

void SwatchGrid::InvertMark(HDC dc) const {
    if (m_selection == kNone || !Shows(CellOf(m_selection))) return;
    // Inverting makes the mark visible on any colour, but a second pass over the same pixels would
    // remove it, so the swatch has to be filled afresh first.
    const ScopedMode invert(dc, SetROP2, R2_NOT);
    const ScopedUse hollow(dc, GetStockObject(NULL_BRUSH));
    if (const RECT mark = Inflated(SwatchOf(CellOf(m_selection)), -1, -1); !IsRectEmpty(mark)) Rectangle(dc, mark);
}

void SwatchGrid::DrawStrip(HDC dc, AnsiView label) const {
    if (!HasStrip()) return;
    RECT strip = GetClientRect(m_window);
    // With the line above it, the strip takes the tmHeight + 2 pixels that PlaceChildren reserves.
    strip.top = strip.bottom - (GetTextMetrics(dc).tmHeight + 1);
    FillRect(dc, strip, Background());
    const ScopedMode transparent(dc, SetBkMode, TRANSPARENT);
    const ScopedMode alignment(dc, SetTextAlign, TA_BOTTOM | TA_CENTER);
    const ScopedMode color(dc, SetTextColor, GetSysColor(COLOR_WINDOWTEXT));
    TextOut(dc, strip.right / 2, strip.bottom - 1, label);
}

void SwatchGrid::PlaceCaret() const {
    // A thread has one caret for all its windows, so it is touched only while this window has the
    // focus.
    if (GetFocus() != m_window) return;
    DestroyCaret();
    const POINT cell = CellOf(m_focusCell);
    if (m_entries.Count() == 0 || !Shows(cell)) return;
    // A height of 0 gives the system's border thickness, which makes the caret a thin line below
    // the swatch.
    CreateCaret(m_window, m_columns.CellSize() - 1, 0);
    SetCaretPos(SwatchOf(cell).left, SwatchOf(cell).bottom);
    ShowCaret(m_window);
}

void SwatchGrid::RealizeColors(HDC dc) {
    std::vector<COLORREF> colors;
    if (m_paletteMode) {
        // A device with 256 entries, 20 of them reserved, has 236 to offer: 16 by 14 cells fit, 16
        // by 15 do not. The previous palette and flag then stay as they are.
        if (GetDeviceCaps(dc, SIZEPALETTE) - GetDeviceCaps(dc, NUMRESERVED) < m_columns.visible * m_rows.visible)
            return;
        for (const POINT cell : VisibleCells()) colors.push_back(m_entries.Color(IndexOf(cell)));
        std::erase(colors, PL_EMPTY_ENTRY);
    }
    // With a palette procedure the grid makes no palette of its own and only hands over the
    // colours.
    OwnedPalette made(colors.empty() || m_paletteProc ? HPALETTE() : PaletteOf(colors));
    if (made || m_palette) {
        // This comes before m_palette is replaced, so that the context no longer holds the old
        // palette; with no new one, the default palette takes its place.
        SelectPalette(dc, made ? made.Get() : GetStockObject(DEFAULT_PALETTE), !made);
        RealizePalette(dc);
    }
    m_palette = std::move(made);
    m_paletteInUse = m_paletteProc && !colors.empty()
                         ? m_paletteProc(dc, kPaletteProcRequest, colors.data(), int(colors.size()))
                         : bool(m_palette);
}

void SwatchGrid::OnPaletteMessage(int notification) {
    if (m_paletteProc) return NotifyParent(m_window, notification);
    if (!m_palette) return;
    const ControlDC dc(m_window);
    SelectPalette(dc, m_palette);
    // The result is the number of entries whose mapping changed; with none, the pixels on the
    // screen are still right.
    if (RealizePalette(dc) != 0) InvalidateRect(m_window, Area(), false);
}

} // namespace gfx
