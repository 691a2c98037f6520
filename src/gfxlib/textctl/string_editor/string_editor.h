// The window-less editor of one string.
#pragma once

#include "gfxlib/kernel/fonts/font_records.h"
#include "gfxlib/kernel/geometry/points.h"
#include "gfxlib/textctl/controls/control.h"
#include "qor/qorlib/string_editor.h"

namespace gfx {

using platform::AnsiString, platform::AnsiView, platform::DWORD, platform::HDC, platform::HFONT, platform::HWND,
    platform::LRESULT, platform::MSG, platform::POINT, platform::RECT, platform::TEXTMETRIC;

class StringEditor {
public:
    StringEditor(HWND window, HDC dc, unsigned id);

    /// Gives up the mouse and the caret.
    void Close();
    bool SetText(AnsiView text, POINT origin);
    void SetFormat(HDC measuring, HFONT drawingFont, HFONT measuringFont);
    void MoveCaret(int offset, bool extend);
    LRESULT Handle(const MSG& message);

    HWND Window() const { return m_window; }
    AnsiView Text() const { return m_text; }
    int Caret() const { return m_caret; }
    int Anchor() const { return m_anchor; }
    RECT EditBounds() const { return m_editBounds; }

private:
    struct Line {
        int start = 0;
        int end = 0; ///< Before the break.
    };
    class Measurer;

    int Length() const { return int(m_text.size()); }
    int SelectionStart() const { return std::min(m_caret, m_anchor); }
    int SelectionEnd() const { return std::max(m_caret, m_anchor); }
    int LastLine() const { return int(m_lines.size()) - 1; }
    int LineOf(int offset) const;

    // display.cpp
    void Measure();
    int Pitch() const;
    int LineTop(int line) const;
    /// How far left of the origin something so wide begins.
    int AlignedShare(int width) const;
    bool IsAlignedVertically() const;
    int XOf(int offset) const;
    int OffsetAt(POINT point) const;
    RECT SlotsOnLine(int from, int count) const;
    RECT SlotsOfLines(int first) const;
    void Erase(HDC dc, const RECT& area);
    void DrawLines(HDC dc, const RECT& area) const;
    void InvertSelection(HDC dc) const;
    void RedrawLine(const RECT& area);
    void Paint();
    void MakeCaret() const;
    void PlaceCaret() const;

    // editing.cpp
    void FindLines();
    int Before(int offset) const;
    int After(int offset) const;
    bool Replace(int from, int to, AnsiView text);
    void Notify(StringEditorNotification code) const;
    void Copy() const;
    void Paste();
    void DeleteSelection();
    void MoveVertically(int lines, bool extend);
    void OnInsertKey();
    void OnKey(int key);
    void OnCharacter(char character);
    void OnPress(const MSG& message);
    void DragTo(const MSG& message, bool extend);

    HWND m_window;
    HDC m_dc;
    unsigned m_id;
    HDC m_measuringDC; ///< Null for the display.
    HFONT m_drawingFont;
    HFONT m_measuringFont;
    TEXTMETRIC m_metrics;
    int m_slotWidth = 0; ///< No character is wider.

    AnsiString m_text;
    std::vector<Line> m_lines{1};
    POINT m_origin;
    int m_caret = 0;
    int m_anchor = 0;
    bool m_inserting = true;
    std::optional<int> m_column; ///< The x that a run of Up and Down keys keeps to.
    std::optional<DWORD> m_lastPress;
    RECT m_editBounds = kVoidRect;
};

} // namespace gfx
