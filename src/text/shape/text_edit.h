// Typing into an object where it stands. One text of the whole program is edited at a time.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::BYTE, platform::COLORREF, platform::HDC, platform::HWND;

struct ChartObject;
struct RichTextEditor;

struct TextEditStart {
    BYTE character = 0;       ///< Typed into the text at once.
    bool postClick = false;   ///< The click that starts the edit also places the caret.
    bool atEnd = false;       ///< The caret goes after the last character.
    bool showMessage = false; ///< With several objects selected, say so instead of beeping.
    bool fromCommand = false;
};

/// Edits the one selected object; with nothing selected, a new text object at the insertion point.
void BeginTextEdit(HWND frame, HWND view, TextEditStart start);
void BeginTextEditWithChar(HWND frame, HWND view, BYTE character);
bool IsTextStartChar(int character);

/// Ending may delete the edited object. Both answer whether an edit was running.
bool EndTextEdit(HWND view);
bool EndActiveTextEdit();

bool IsTextEditActive();
/// Null unless an edit is running.
RichTextEditor* GetTextEditEditor();
bool IsAutoSizeEditor(const RichTextEditor& editor);
/// Returns the window that had the focus; null unless an edit is running.
HWND FocusTextEditWindow();
/// The colour behind a shape's text while it is edited.
COLORREF GetTextEditBackground(const ChartObject& object);

/// Writes the edit window's rectangle back into an object that follows its text; once per edit.
void SaveTextEditRect(HWND view);
/// Puts the edit window over its object again, after a scroll or zoom.
void RepositionTextEditWindow(HWND view);
/// RefreshTextEditFrame, SaveTextEditRect and RepositionTextEditWindow.
void TrackTextEditWindow(HWND view);
/// Gives the edit window its dotted frame.
void RefreshTextEditFrame();

void SetTextEditChart(HWND view);
HWND GetTextEditChart();
/// For InitRichTextEngine: text is edited at the chart's zoom, but never below 100 %.
void SetTextEditMapping(HDC dc);

} // namespace luma
