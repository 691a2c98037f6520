// An open editor on a text block.
//
// A message first changes the text, the caret or the selection, without drawing. The window then catches up with
// whatever differs, and only after that is the owner told, so that it may call or end any editor from a notification.
#pragma once

#include "gfxlib/textctl/editor/display.h"
#include "gfxlib/textctl/editor/positions.h"
#include "platform/windows/messages.h"

namespace gfx {

using platform::AnsiString, platform::AnsiView, platform::BYTE, platform::COLORREF, platform::DWORD, platform::HDC,
    platform::HGLOBAL, platform::HWND, platform::LRESULT, platform::MAKELONG, platform::MSG, platform::POINT,
    platform::WM_COMMAND;

/// Formats that wait for the next typed character, or are about to be given to a selection.
struct FormatChange {
    unsigned fontFields = 0;
    FontSpec font{};
    std::optional<COLORREF> color{};
    std::optional<COLORREF> background{};
    std::optional<TextSpacing> spacing{};
};

struct TextBlockEditor {
    TextBlockEditor(HWND window, int controlId, HDC dc, HDC format, POINT origin, const TextBlockHeader& header,
                    unsigned mode)
        : owner(window), id(controlId), context(dc, format, origin, header, mode) {}

    HWND owner;
    int id;
    TextEditor self = 0;
    HGLOBAL handle;
    TextLayoutContext context;
    FlowBlock block;

    TextPosition caret;
    std::optional<TextPosition> anchor; ///< Never where the caret is.
    FormatChange pending;
    bool overtype = false;

    bool focused = false;
    bool captured = false;
    bool ending = false;
    std::optional<DWORD> lastPress;

    bool touched = false;
    bool textChanged = false; ///< These two: since the window last caught up.
    bool caretMoved = false;
    bool suspended = false;
    std::optional<int> heldParagraph; ///< Kept off the screen.
    bool layOutHeld = false;
    Display display;
    std::vector<MSG> outbox; ///< For the owner.

    int ParagraphCount() const { return int(block.paragraphs.size()); }
    bool HasParagraph(std::intptr_t index) const { return index >= 0 && index < ParagraphCount(); }
    const FlowParagraph& CaretParagraph() const { return block.paragraphs[caret.paragraph]; }
    const Line& CaretLine() const { return LineAt(CaretParagraph(), caret); }
    CharacterFormat CaretFormat() const { return CaretParagraph().FormatAt(caret.offset, caret.atEnd); }
    TextLook CaretLook() const { return context.LookOf(CaretFormat()); }
    int Alignment() const { return block.anchor | CaretLine().alignment; }
    int TextHeight() const { return block.paragraphs.back().bounds.bottom; }
    /// Empty, at the caret, when there is none.
    TextRange Selection() const {
        return {std::min(caret, anchor.value_or(caret)), std::max(anchor.value_or(caret), caret)};
    }

    void Notify(TextEditNotification code) { Notify(code, self); }
    void Notify(TextEditNotification code, int lowWord) {
        outbox.push_back({.hwnd = owner, .message = WM_COMMAND, .wParam = id, .lParam = MAKELONG(lowWord, code)});
    }
    /// Without `extend` the selection goes.
    void SetCaret(TextPosition to, bool extend = false) {
        anchor = extend ? anchor.value_or(caret) : to;
        if (anchor == to) anchor.reset();
        caret = to;
        caretMoved = true;
    }
};

// ---- Changing the text. What does not fit is refused, with TXN_NOMEMORY.

/// Lays the new paragraphs out and puts them in the place of `count` old ones. The caller sees to the caret.
bool ReplaceParagraphs(TextBlockEditor& editor, int first, int count, std::vector<FlowParagraph> paragraphs);
/// Applies a change that keeps the characters to the paragraphs `first` to `last`: `change(paragraph, index)`.
template <class Change> bool ChangeParagraphs(TextBlockEditor& editor, int first, int last, Change change) {
    const auto all = editor.block.paragraphs.begin();
    std::vector<FlowParagraph> paragraphs(all + first, all + last + 1);
    for (int i = first; i <= last; ++i) change(paragraphs[i - first], i);
    return ReplaceParagraphs(editor, first, last - first + 1, std::move(paragraphs));
}
inline bool LayOutAgain(TextBlockEditor& editor, int first, int last) {
    return ChangeParagraphs(editor, first, last, [](FlowParagraph&, int) {});
}

void TypeCharacter(TextBlockEditor& editor, char character);
void SplitParagraph(TextBlockEditor& editor);
/// Deletes the selection, or else the character behind or before the caret.
void DeleteText(TextBlockEditor& editor, bool forward);
void InsertText(TextBlockEditor& editor, AnsiView text);
AnsiString SelectedText(const TextBlockEditor& editor);
void AppendBlock(TextBlockEditor& editor, HGLOBAL handle);
void MoveParagraphs(TextBlockEditor& editor, int target, int first, int last, bool before);

int SymbolUses(const FlowBlock& block, int index);
void SetBullets(TextBlockEditor& editor, int first, int last, const std::optional<EmbeddedSymbol>& bullet);
/// Only one that is not in use.
void RemoveSymbol(TextBlockEditor& editor, int index);

// ---- Changing formats

/// Of the selection, or pending when there is none.
void ChangeFormat(TextBlockEditor& editor, const FormatChange& change);
/// The caret's format with the pending ones.
CharacterFormat TypingFormat(const TextBlockEditor& editor);
void ApplyPendingFormats(TextBlockEditor& editor);
/// These three: of the selected paragraphs.
void SetAlignment(TextBlockEditor& editor, BYTE alignment);
void SetLeading(TextBlockEditor& editor, int leading);
void SetParagraphFormat(TextBlockEditor& editor, unsigned fields, const ParagraphFormat& format);
void AdjustPenOffset(TextBlockEditor& editor, bool wider);
void MakeLeadingFormatsDefaults(TextBlockEditor& editor);

// ---- Messages

/// False for one that is left to the default procedure.
bool HandleInput(TextBlockEditor& editor, const MSG& message);
LRESULT HandlePrivateMessage(TextBlockEditor& editor, const MSG& message);

} // namespace gfx
