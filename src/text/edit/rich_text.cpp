// Changes to a text that its edit window, when it has one, follows.
#include "text/edit/rich_text.h"

#include "text/edit/edit_window.h"

#include <utility>

using namespace platform;

namespace luma {

void SetRichTextSelection(RichTextEditor& editor, int start, int end, bool notify) {
    // Start 9 and end 4 in a text of six cells become 4 to 6. An empty result is stored as the
    // default range, whatever position it had.
    const TextRange range = editor.cells.Clamped({std::min(start, end), std::max(start, end)});
    const TextRange old = std::exchange(editor.selection, range.IsEmpty() ? TextRange{} : range);
    EditWindow* window = EditWindow::Of(editor);
    if (!window) return;
    window->ShowSelectionChange(old);
    if (notify) window->NotifySelection();
}

void SelectAllRichText(RichTextEditor& editor) {
    SetRichTextSelection(editor, 0, editor.cells.Count());
}

void ClearRichTextSelection(RichTextEditor& editor) {
    SetRichTextSelection(editor, 0, 0);
}

void MoveRichTextCaret(RichTextEditor& editor, int position) {
    EditWindow* window = EditWindow::Of(editor);
    if (!window)
        editor.caret.position = std::clamp(position, 0, editor.cells.Count());
    else if (!window->MoveCaret(position))
        window->Relayout();
}

TextRange RangeToReplace(const RichTextEditor& editor, int position) {
    return editor.cells.Clamped(editor.HasSelection() ? editor.selection : TextRange{position, position});
}

bool ReplaceRichTextCells(RichTextEditor& editor, TextRange range, std::span<const TextCell> cells) {
    range = editor.cells.Clamped(range);
    // Counted before anything changes, so this refusal leaves selection, layout and undo as they
    // were.
    if (editor.cells.Count() - range.Length() + std::ssize(cells) > kMaxTextCells) return false;
    ClearRichTextSelection(editor);
    if (!editor.cells.Replace(range, cells)) return false;

    // Replacing cells 3 to 5 with four new ones gives 3 to 7 and a caret at 7. Dropping
    // previousLayout makes the next undo concern this change of text, not an earlier change of
    // layout.
    const TextRange inserted{range.start, range.start + int(cells.size())};
    editor.previousLayout = {};
    SetRichTextAnchor(editor);
    editor.caret.position = inserted.end;
    if (EditWindow* window = EditWindow::Of(editor)) {
        window->ShowChange(inserted, range.Length());
        window->NotifyRichTextChanged();
    } else {
        RelayoutRichText(editor);
    }
    return true;
}

bool InsertRichText(RichTextEditor& editor, int position, AnsiView text) {
    const TextRange range = RangeToReplace(editor, position);
    // Replacement text takes the style of the first replaced cell, and so does what is typed after
    // it.
    if (!range.IsEmpty()) editor.insertionStyle = editor.cells[range.start].style;
    return ReplaceRichTextCells(editor, range, MakeTextCells(text, editor.insertionStyle));
}

void DeleteRichText(RichTextEditor& editor, TextRange range) {
    // Without this, deleting nothing would still clear the selection and drop previousLayout.
    if (editor.cells.Clamped(range).IsEmpty()) return;
    if (ReplaceRichTextCells(editor, range, {})) MoveRichTextCaret(editor, editor.caret.position);
}

void DeleteRichTextSelection(RichTextEditor& editor) {
    DeleteRichText(editor, editor.selection);
}

bool UndoRichTextChange(RichTextEditor& editor) {
    const int count = editor.cells.Count();
    const int caret = editor.caret.position;
    const bool cellsChanged = editor.cells.ApplyTextUndo();
    if (!cellsChanged && !editor.previousLayout.Any()) return false;

    if (editor.previousLayout.Any()) {
        // Whether the text grows belongs to the running edit, not to the change.
        const TextLayoutWord growth = editor.layout & kTextAutoSizeBits;
        // Swapping instead of copying keeps the replaced layout for the second call, the redo.
        std::swap(editor.layout, editor.previousLayout);
        editor.layout.Clear(kTextAutoSizeBits);
        editor.layout.Set(growth);
    }
    // With a different number of cells the selection's positions may no longer stand for the same
    // text, or may lie past its end.
    if (editor.cells.Count() != count) editor.selection = {};
    RelayoutRichText(editor);
    // Caret and anchor trade places: with the caret at 7 and the anchor at 3, an undo goes to 3
    // and the redo back to 7.
    if (cellsChanged) MoveRichTextCaret(editor, std::exchange(editor.anchor, caret));
    return true;
}

} // namespace luma
