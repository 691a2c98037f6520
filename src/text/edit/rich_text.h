// Editing a rich text: its in-place window, and the changes that work with or without that window.
#pragma once

#include "text/model/rich_text_editor.h"

#include <functional>

namespace luma {

using platform::AnsiView, platform::COLORREF, platform::HDC, platform::HWND, platform::RECT;

/// `prepareDC` gives every context of an edit window its mapping.
void InitRichTextEngine(std::function<void(HDC)> prepareDC);
bool RegisterRichTextClass();

/// Opens the edit window over `rect` of `parent`, which then gets the RTN_ messages.
HWND OpenRichTextWindow(RichTextEditor& editor, const RECT& rect, COLORREF background, HWND parent, int controlId);
/// The rectangle of an edit window over a text rectangle, both in pixels.
RECT GetRichTextWindowRect(const RECT& textRect);
bool CloseRichTextWindow(RichTextEditor& editor);
/// Null unless the text is being edited.
HWND GetRichTextWindow(const RichTextEditor& editor);

/// Changes the colour behind a text that is being edited.
void SetRichTextBackground(RichTextEditor& editor, COLORREF background);

/// The bounds may come in either order. With `notify` the parent of an edit window is told.
void SetRichTextSelection(RichTextEditor& editor, int start, int end, bool notify = false);
void SelectAllRichText(RichTextEditor& editor);
void ClearRichTextSelection(RichTextEditor& editor);
void MoveRichTextCaret(RichTextEditor& editor, int position);

/// Replaces the selection, or else inserts at `position`. False, with nothing changed, when the text would be too long.
[[nodiscard]] bool InsertRichText(RichTextEditor& editor, int position, AnsiView text);
void DeleteRichText(RichTextEditor& editor, TextRange range);
void DeleteRichTextSelection(RichTextEditor& editor);
/// Reverts the last change of text or layout; a second call redoes it.
bool UndoRichTextChange(RichTextEditor& editor);

/// Both are false without a selection or an edit window.
bool CopyRichTextSelection(RichTextEditor& editor);
bool CutRichTextSelection(RichTextEditor& editor);
bool CanPasteRichText();
/// False, with nothing changed, when the text would be too long or the clipboard's data is damaged. A `widthLimit`
/// makes a text that grows beyond it wrap there.
[[nodiscard]] bool PasteRichText(RichTextEditor& editor, int widthLimit = 0);
/// At exit: leaves only the plain text of what was copied from a rich text.
void ClearRichTextClipboard(HWND window);

} // namespace luma
