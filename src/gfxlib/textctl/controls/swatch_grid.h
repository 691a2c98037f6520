// The grid of colour swatches from which the user picks one.
#pragma once

#include "gfxlib/textctl/controls/control.h"
#include "gfxlib/textctl/controls/swatch_entries.h"

namespace gfx {

using platform::AnsiView, platform::COLORREF, platform::COLOR_WINDOW, platform::DWORD, platform::GetSysColorBrush,
    platform::GetWindowStyle, platform::HBRUSH, platform::HDC, platform::HWND, platform::LRESULT, platform::MSG,
    platform::OwnedPalette, platform::POINT, platform::RECT;

// Draws a grid of coloured swatches and turns messages into scrolling, selecting and notices to
// the parent window. Entries sit in lines, which are rows or columns as m_rowMajor says, and
// CellOf and IndexOf convert between an entry's index and its column and row. Relayout works out
// both axes from the entries and the window style; painting, hit testing and scrolling then read
// them. Selection, focus cell and hot entry are kept as separate indices, and the scroll bars move
// the focus cell but leave the selection alone.
class SwatchGrid {
public:
    explicit SwatchGrid(HWND window) : m_window(window) {}
    LRESULT Handle(const MSG& message);

private:
    static constexpr int kNone = -1;

    /// The columns or the rows.
    struct Axis {
        HWND bar;
        int requested = 0; ///< In view; 0 is automatic.
        int total = 1;
        // CellSize and Remainder divide by this, so it must stay at least 1; Relayout passes no
        // less to Arrange.
        int visible = 1;
        int first = 0;
        int pixels = 0; ///< Of the swatch area.

        int Maximum() const { return std::max(total - visible, 0); }
        // At least 1 even when the area has fewer pixels than cells, because CellAt divides by it.
        int CellSize() const { return std::max(pixels / visible, 1); }
        /// So many cells in view, from the first, are one pixel larger.
        int Remainder() const { return pixels < visible ? 0 : pixels % visible; }
        bool Shows(int cell) const { return cell >= first && cell < first + visible; }
        // With 103 pixels and 10 cells in view, CellSize is 10 and Remainder is 3: the first three
        // cells take 11 pixels, and the fifth starts at 4 * 10 + 3 = 43.
        int SlotStart(int cell) const { return (cell - first) * CellSize() + std::min(cell - first, Remainder()); }
        int CellAt(int pixel) const;
        void Arrange(int newTotal, int newVisible);
        void ScrollTo(int position);
    };

    // swatch_grid.cpp: messages
    LRESULT HandleOwn(const MSG& message);
    LRESULT HandleLabels(const MSG& message);
    int EntryOf(const MSG& message) const;
    int Insert(int index, COLORREF color);
    int Delete(int index);
    int SetColor(int index, COLORREF color);
    int SetColors(const COLORREF* colors, int count);
    int LabelsChanged(int result);
    int CopyLabel(int index, const MSG& message, bool raw, int noRoomResult) const;
    /// Returns the previous selection.
    int Select(int index, bool notify);
    int SelectAndShow(int index);

    // swatch_layout.cpp
    bool Has(DWORD style) const { return GetWindowStyle(m_window) & style; }
    bool HasStrip() const { return m_entries.LabelCount() > 0 && !Has(PLS_NOLABEL); }
    RECT Area() const { return {0, 0, m_columns.pixels, m_rows.pixels}; }
    int LineLength() const { return m_rowMajor ? m_columns.total : m_rows.total; }
    bool Shows(POINT cell) const { return m_columns.Shows(cell.x) && m_rows.Shows(cell.y); }
    POINT CellOf(int index) const;
    int IndexOf(POINT cell) const;
    RECT SwatchOf(POINT cell) const;
    int HitTest(POINT point) const;
    std::vector<POINT> VisibleCells() const;
    void CreateBars(DWORD style);
    void Relayout();
    void PlaceChildren();

    // swatch_painting.cpp
    HBRUSH Background() const { return m_parentBrush ? m_parentBrush : GetSysColorBrush(COLOR_WINDOW); }
    void Paint();
    void DrawSwatches(HDC dc);
    void FillSwatch(HDC dc, POINT cell) const;
    void InvertMark(HDC dc) const;
    void DrawStrip(HDC dc, AnsiView label) const;
    void PlaceCaret() const;
    void RealizeColors(HDC dc);
    void OnPaletteMessage(int notification);

    // swatch_input.cpp
    void ScrollIntoView(int index);
    void OnScroll(Axis& axis, const MSG& message);
    std::optional<POINT> CellAfterKey(int key) const;
    LRESULT OnKey(const MSG& message);
    void TrackHotEntry(const MSG& message);
    void SelectByMouse(const MSG& message);
    void OnMouse(const MSG& message);

    HWND m_window;
    SwatchEntries m_entries;
    int m_selection = kNone;
    // The caret marks this cell and the keys move from it, whether or not it is the selected one.
    int m_focusCell = 0;
    int m_hot = kNone;

    bool m_rowMajor = true;
    // Lower bound for the length of a line. When it exceeds the cells in view along the line, the
    // line itself scrolls.
    int m_minimumLine = 0;
    Axis m_columns;
    Axis m_rows;
    HWND m_sizeBox;

    // Fetched again by each Paint and reused when scrolling draws the swatches outside it.
    HBRUSH m_parentBrush;
    SwatchDrawProc m_drawProc = nullptr;
    SwatchColorProc m_colorProc = nullptr;
    SwatchPaletteProc m_paletteProc = nullptr;
    bool m_paletteMode = false;
    // Set by RealizeColors before the swatches are filled, since it decides how FillSwatch passes
    // colours to the device.
    bool m_paletteInUse = false;
    OwnedPalette m_palette;
};

} // namespace gfx
