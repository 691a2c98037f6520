// The window in which a text is edited: what it shows, its caret, and its answers to keys and the mouse.
#pragma once

#include "platform/windows/paint.h"
#include "text/model/line_layout.h"

namespace luma {

using platform::BYTE, platform::HDC, platform::HWND, platform::LRESULT, platform::MSG, platform::POINT, platform::RECT,
    platform::ScopedDC, platform::UINT, platform::WPARAM;

/// A context of an edit window, in the text's units.
class RichTextDC : public ScopedDC {
public:
    explicit RichTextDC(HWND window);
};
void PrepareRichTextDC(HDC dc);

/// Owned by its window. The methods lie in edit_window.cpp, edit_display.cpp and edit_input.cpp.
class EditWindow final : public RichTextView {
public:
    EditWindow(HWND window, RichTextEditor& editor) : m_window(window), m_editor(editor) {}

    static EditWindow* Of(const RichTextEditor& editor) { return static_cast<EditWindow*>(editor.view); }
    HWND Window() const { return m_window; }

    void Start();
    LRESULT HandleMessage(const MSG& message);
    /// Posts an RTN_ message that carries the editor.
    void Post(UINT message, WPARAM wParam) const;

    void Relayout() override;
    void NotifyRichTextChanged() override;
    void Abandon() override;

    /// After the cells `inserted` took the place of `removed` others: repaints only the lines that differ.
    void ShowChange(TextRange inserted, int removed);
    void ShowSelectionChange(TextRange old);
    void NotifySelection() const;
    /// Moves the caret and scrolls to it. With `line` it stays at that line's end instead of starting the next.
    /// False when it has left a frame that cannot scroll.
    bool MoveCaret(int position, std::optional<int> line = {});
    /// Takes back a change that pushed the caret out of a fixed frame.
    void RefuseChange();

private:
    enum class Timer { Blink = 1, AutoScroll = 2 };

    /// Keeps the caret off the window while its pixels or its place change.
    class HiddenCaret {
    public:
        explicit HiddenCaret(EditWindow& window);
        HiddenCaret(const HiddenCaret&) = delete;
        HiddenCaret& operator=(const HiddenCaret&) = delete;
        ~HiddenCaret();

    private:
        EditWindow& m_window;
    };

    // The window's size and frame
    void OnPlaced();
    void FollowWindowSize();
    bool FitWindow();
    bool LayOut();
    void PaintBorder() const;

    // Display
    int ScrollY() const { return m_editor.lines[m_topLine].top; }
    POINT TextOrigin() const { return {0, m_editor.verticalOffset - ScrollY()}; }
    void OnPaint();
    void PaintBand(HDC dc, int top, int bottom) const;
    void PaintRichTextSelection(HDC dc, LineSpan lines) const;
    void RepaintLines(LineSpan lines);
    void RepaintRichTextWindow();
    /// The caret blinks while the window has the focus.
    void EnableRichTextCaret(bool focused);
    void BlinkRichTextCaret();
    /// Inverts the caret's bar, in pixels on a plain context of the window.
    void DrawRichTextCaret() const;
    void SetRichTextCaretDrawn(bool drawn);
    void RestartBlinking();
    void PlaceRichTextCaret(std::optional<int> line = {});
    void NotifyCaret() const;

    // Scrolling
    bool IsLineAbove(int line) const { return line < m_topLine; }
    bool IsLineBelow(int line) const;
    int LastVisibleLine() const;
    bool BringRichTextCaretIntoView();
    void PullCaretIntoView();
    void ScrollRichText(bool down, bool byPage);

    // Keyboard and mouse
    void OnKeyDown(int key);
    void OnChar(const MSG& message);
    void HandleRichTextKey(int key);
    void ClearRichTextUndo();
    void TypeRichTextChar(BYTE code);
    void DeleteAtCaret(bool backwards);
    void MoveCaretByKey(int position, std::optional<int> line = {});
    void GoToRichTextLine(int line);
    POINT TextPointOf(POINT client) const;
    void SetRichTextCaretToPoint(POINT point);
    void BeginMouseSelection(POINT point);
    void DragMouseSelection(POINT point);
    void EndMouseSelection(POINT point);

    HWND m_window;
    RichTextEditor& m_editor;
    RECT m_anchorRect;  ///< The client area, in the parent's, from which an auto-sizing text grows.
    RECT m_growthLimit; ///< In screen coordinates.
    bool m_fitting = false;
    int m_topLine = 0;

    bool m_focused = false;
    int m_caretHidden = 0;
    std::optional<RECT> m_drawnCaret; ///< In pixels.
    std::optional<int> m_dragStart;   ///< The cell where a mouse selection began.
};

/// Replaces a range as one change that can be undone, leaving no selection and the caret after the new cells.
[[nodiscard]] bool ReplaceRichTextCells(RichTextEditor& editor, TextRange range, std::span<const TextCell> cells);
/// The selection, or else the empty range at `position`.
TextRange RangeToReplace(const RichTextEditor& editor, int position);

} // namespace luma
