// An edit window's answers to keys and the mouse.
#include "platform/graphics/dc.h"
#include "platform/windows/input.h"
#include "platform/windows/metrics.h"
#include "platform/windows/queue.h"
#include "platform/windows/typed_character.h"
#include "shell/util/messages.h"
#include "text/edit/edit_window.h"
#include "text/edit/rich_text.h"

using namespace platform;

namespace luma {
namespace {

constexpr int kDeleteCharacter = 127;
// Other keys, Shift and Control among them, return early from OnKeyDown and so leave the undo
// record alone.
constexpr int kEditingKeys[] = {VK_BACK, VK_DELETE, VK_RETURN, VK_PRIOR, VK_NEXT, VK_HOME,
                                VK_END,  VK_LEFT,   VK_RIGHT,  VK_UP,    VK_DOWN};

// Skips the separators before the position, then the word before those: in "one two " it goes from
// 8 to 7 and on to 4.
int PreviousWordStart(const CellBuffer& cells, int position) {
    while (position > 0 && cells[position - 1].IsSeparator()) --position;
    while (position > 0 && !cells[position - 1].IsSeparator()) --position;
    return position;
}

// The other way round, it leaves the word first and then the separators, so in "one two" it goes
// from 0 to 3 and on to 4.
int NextWordStart(const CellBuffer& cells, int position) {
    while (position < cells.Count() && !cells[position].IsSeparator()) ++position;
    while (position < cells.Count() && cells[position].IsSeparator()) ++position;
    return position;
}

/// The last place for the caret on a line: before its paragraph end, when it has one.
int EndOfLine(const RichTextEditor& editor, int line) {
    const RichTextLine& record = editor.lines[line];
    return record.count > 0 && editor.cells[record.End() - 1].IsParagraphEnd() ? record.End() - 1 : record.End();
}

/// The end of the selection that stays when it is extended from `caret` to `target`.
int FixedEnd(TextRange selection, int caret, int target) {
    if (selection.IsEmpty()) return caret;
    // The sum less one end gives the other: for 3 to 8 with the caret at 8, it is 3.
    if (caret == selection.start || caret == selection.end) return selection.start + selection.end - caret;
    return target < selection.start ? selection.end : selection.start;
}

} // namespace

// ---- Keys

void EditWindow::OnKeyDown(int key) {
    const bool endsEdit = m_editor.layout.Has(TextLayout::EnterEndsEdit) && !IsKeyDown(VK_CONTROL);
    if (endsEdit && (key == VK_RETURN || key == VK_DOWN)) return Post(RTN_ENDKEY, key);
    if (std::ranges::find(kEditingKeys, key) == std::end(kEditingKeys)) return;
    const HiddenCaret hidden(*this);
    // From here the undo record can hold only what this key does, which is what RefuseChange takes
    // back.
    ClearRichTextUndo();
    HandleRichTextKey(key);
}

void EditWindow::OnChar(const MSG& message) {
    const WPARAM code = message.wParam;
    if (IsSubstituteCharacter(message)) return MessageBeep();
    if (code == VK_ESCAPE) return Post(RTN_ENDKEY, VK_ESCAPE);
    // Return and Backspace also arrive as characters, but OnKeyDown has dealt with them already.
    if (code < ' ' || code == kDeleteCharacter) return;
    const HiddenCaret hidden(*this);
    ClearRichTextUndo();
    TypeRichTextChar(BYTE(code));
}

void EditWindow::HandleRichTextKey(int key) {
    const bool control = IsKeyDown(VK_CONTROL);
    const CellBuffer& cells = m_editor.cells;
    const int position = m_editor.caret.position;
    const int line = m_editor.caret.line;
    switch (key) {
    case VK_BACK:
    case VK_DELETE: return DeleteAtCaret(key == VK_BACK);
    case VK_RETURN:
        // Where Enter ends the edit, OnKeyDown lets Return through only with Control, and it then
        // starts a paragraph. Elsewhere Return alone does that, and Control+Return moves the caret
        // behind the line.
        if (!control || m_editor.layout.Has(TextLayout::EnterEndsEdit)) return TypeRichTextChar(kParagraphEnd);
        return MoveCaretByKey(m_editor.lines[line].End());
    case VK_PRIOR:
    case VK_NEXT: return ScrollRichText(key == VK_NEXT, !control);
    case VK_HOME: return MoveCaretByKey(control ? 0 : m_editor.lines[line].first);
    // End names its line, because the end of a wrapped line would otherwise be taken for the start
    // of the next.
    case VK_END: return control ? MoveCaretByKey(cells.Count()) : MoveCaretByKey(EndOfLine(m_editor, line), line);
    case VK_LEFT: return MoveCaretByKey(control ? PreviousWordStart(cells, position) : std::max(position - 1, 0));
    case VK_RIGHT:
        return MoveCaretByKey(control ? NextWordStart(cells, position) : std::min(position + 1, cells.Count()));
    case VK_UP: return GoToRichTextLine(line - 1);
    case VK_DOWN: return GoToRichTextLine(line + 1);
    }
}

void EditWindow::ClearRichTextUndo() {
    m_editor.previousLayout = {};
    m_editor.cells.ClearTextUndo();
    Post(RTN_CHANGED, 0);
}

void EditWindow::TypeRichTextChar(BYTE code) {
    const char character = char(code);
    if (!InsertRichText(m_editor, m_editor.caret.position, AnsiView(&character, 1))) return Post(RTN_REFUSED, 1);
    // The insertion itself may succeed and still push the caret out of a window that cannot
    // scroll; then it is undone.
    if (!MoveCaret(m_editor.caret.position)) RefuseChange();
}

void EditWindow::DeleteAtCaret(bool backwards) {
    const int position = m_editor.caret.position - (backwards ? 1 : 0);
    const TextRange range = m_editor.HasSelection() ? m_editor.selection : TextRange{position, position + 1};
    // Backspace at the start gives -1 to 0, and Delete at the end a range past the text. Clamping
    // changes both, so nothing is deleted.
    if (m_editor.cells.Clamped(range) != range) return;
    // Read before the deletion, while the cell still exists.
    const int style = m_editor.cells[range.start].style;
    DeleteRichText(m_editor, range);
    // What is typed next continues in the style of the deleted text.
    if (backwards || m_editor.cells.IsEmpty()) m_editor.insertionStyle = style;
}

void EditWindow::MoveCaretByKey(int position, std::optional<int> line) {
    // Worked out first, because MoveCaret overwrites the old caret position.
    const int fixedEnd = FixedEnd(m_editor.selection, m_editor.caret.position, position);
    if (!MoveCaret(position, line)) RefuseChange();
    if (IsKeyDown(VK_SHIFT))
        SetRichTextSelection(m_editor, fixedEnd, m_editor.caret.position, true);
    else
        ClearRichTextSelection(m_editor);
}

void EditWindow::GoToRichTextLine(int line) {
    if (line < 0) return;
    if (line > LastLine(m_editor)) return MoveCaretByKey(m_editor.cells.Count());
    const RichTextLine& record = m_editor.lines[line];
    // The place behind a line's last cell belongs to the next line, except at the end of the text.
    const int last = line == LastLine(m_editor) ? record.End() : record.End() - 1;
    MoveCaretByKey(std::min(record.first + ColumnAtX(m_editor, line, m_editor.caret.x), last), line);
}

// ---- Mouse

POINT EditWindow::TextPointOf(POINT client) const {
    DPtoLP(RichTextDC(m_window), client);
    // Held within the frame sideways only, so that a drag above or below it can reach lines out of
    // view.
    return POINT{std::clamp(client.x, 0, std::max(m_editor.frame.right, 0)), client.y} - TextOrigin();
}

void EditWindow::SetRichTextCaretToPoint(POINT point) {
    const int line = LineAtY(m_editor, point.y);
    // A click to the right of a paragraph puts the caret before its paragraph end, not on the next
    // line.
    if (!MoveCaret(std::min(CellAtPoint(m_editor, point), EndOfLine(m_editor, line)), line)) PullCaretIntoView();
}

void EditWindow::BeginMouseSelection(POINT point) {
    if (m_dragStart) return;
    const HiddenCaret hidden(*this);
    const TextRange old =
        m_editor.HasSelection() ? m_editor.selection : TextRange{m_editor.caret.position, m_editor.caret.position};
    SetRichTextCaretToPoint(point);
    const int caret = m_editor.caret.position;
    if (IsKeyDown(VK_SHIFT))
        return SetRichTextSelection(m_editor, caret, caret < old.start ? old.end : old.start, true);

    ClearRichTextSelection(m_editor);
    // The click that started the edit is passed on, and may be over by now.
    if (!IsKeyDown(VK_LBUTTON)) return;
    // From now on `m_dragStart` marks a drag in progress. It is the fixed end of the selection and
    // is not moved by scrolling.
    m_dragStart = CellAtPoint(m_editor, point);
    SetCapture(m_window);
}

void EditWindow::DragMouseSelection(POINT point) {
    if (!m_dragStart) return;
    const HiddenCaret hidden(*this);
    SetRichTextCaretToPoint(point);
    // Always from the first cell, so the selection can shrink and turn round as the mouse goes
    // back.
    SetRichTextSelection(m_editor, *m_dragStart, CellAtPoint(m_editor, point));
}

void EditWindow::EndMouseSelection(POINT point) {
    if (!m_dragStart) return;
    ReleaseCapture();
    // Before the reset, as DragMouseSelection does nothing without a start, and before the timer
    // is stopped, as this last step may scroll and set it again.
    DragMouseSelection(point);
    m_dragStart.reset();
    KillTimer(m_window, Timer::AutoScroll);
    NotifySelection();
}

} // namespace luma
