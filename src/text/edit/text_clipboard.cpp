// Cut, Copy and Paste inside a text. The private format is three counted lists: cells, styles and fonts.
#include "platform/base/bytes.h"
#include "platform/windows/clipboard.h"
#include "platform/windows/window.h"
#include "text/edit/edit_window.h"
#include "text/edit/rich_text.h"

using namespace platform;

namespace luma {
namespace {

UINT RichTextFormat() {
    // Windows gives the same number for the same name, so one registration per run is enough, and
    // texts can pass between running copies of the program.
    static const UINT format = RegisterClipboardFormat("KVR:PLX:RT");
    return format;
}

struct TextClip {
    std::vector<TextCell> cells;
    StyleRunTable styles;
    std::vector<TextFormat> formats;
};

Bytes EncodeClip(const RichTextEditor& editor) {
    Bytes block;
    ByteWriter out(block);
    out.U16(editor.selection.Length());
    for (const TextCell& cell : editor.cells.Range(editor.selection))
        out.U16(cell.code).I16(cell.width).U16(cell.style);
    // All styles and fonts go out, used or not, so the indices in cells and styles hold without
    // renumbering. Five cells, two styles and one font take 2 + 30, 2 + 12 and 2 + kTextFormatSize
    // bytes.
    out.U16(int(editor.styles.size()));
    for (const TextStyle& style : editor.styles) out.U16(style.font).U32(style.color);
    out.U16(int(editor.Fonts()->entries.size()));
    for (FontEntry& entry : editor.Fonts()->entries) {
        std::array<BYTE, kTextFormatSize> record{};
        RecordEncoder encoder(record);
        MapTextFormat(encoder, 0, entry.format);
        out.Append(record);
    }
    return block;
}

std::optional<TextClip> DecodeClip(ByteView block) {
    TextClip clip;
    ByteReader in(block);
    // The braces fix the order of the reads from left to right, as EncodeClip wrote them. Asking
    // in.Ok() ends a list whose count promises more than the block holds.
    for (int left = in.U16(); left > 0 && in.Ok(); --left) clip.cells.push_back({BYTE(in.U16()), in.I16(), in.U16()});
    for (int left = in.U16(); left > 0 && in.Ok(); --left) clip.styles.push_back({in.U16(), in.U32()});
    for (int left = in.U16(); left > 0 && in.Ok(); --left) {
        RecordDecoder decoder(in.Take(kTextFormatSize));
        MapTextFormat(decoder, 0, clip.formats.emplace_back());
    }
    // AdoptClip indexes styles and formats without a check of its own, so a single cell with an
    // index past the end rejects the whole clip.
    const auto isSound = [&clip](const TextCell& cell) {
        return cell.style < std::ssize(clip.styles) && clip.styles[cell.style].font < std::ssize(clip.formats);
    };
    if (!in.Ok() || !std::ranges::all_of(clip.cells, isSound)) return std::nullopt;
    return clip;
}

/// The clip's cells, in styles of the editor.
std::vector<TextCell> AdoptClip(RichTextEditor& editor, TextClip clip) {
    // Remembers the editor's index for a style of the clip, so that 300 cells in one style add it
    // once, and a style that no cell uses is not added.
    std::vector<std::optional<int>> adopted(clip.styles.size());
    for (TextCell& cell : clip.cells) {
        std::optional<int>& style = adopted[cell.style];
        if (!style) {
            TextFormat format = clip.formats[clip.styles[cell.style].font];
            // The colour comes from the clip's style; the one stored with the font entry is
            // overwritten.
            format.color = clip.styles[cell.style].color;
            style = AddRichTextStyle(editor, format);
        }
        cell.style = *style;
    }
    return std::move(clip.cells);
}

std::string PlainTextOf(std::span<const TextCell> cells) {
    AnsiString text;
    for (const TextCell& cell : cells) text.push_back(cell.IsParagraphEnd() ? '\n' : char(cell.code));
    return ToUtf8(text);
}

/// Every kind of line break becomes one paragraph end and a tab a space; other control characters are dropped.
AnsiString CleanPastedText(AnsiView text) {
    AnsiString clean;
    char previous = 0;
    // A carriage return with a line feed gives one paragraph end, the feed being dropped as a
    // control character; two line feeds give two. The cast to BYTE keeps accented letters, which a
    // signed char would make negative.
    for (const char character : text) {
        if (character == '\r' || (character == '\n' && previous != '\r'))
            clean.push_back(kParagraphEnd);
        else if (character == '\t' || BYTE(character) >= ' ')
            clean.push_back(character == '\t' ? ' ' : character);
        previous = character;
    }
    return clean;
}

bool InsertClipboard(RichTextEditor& editor) {
    const int position = editor.caret.position;
    if (const auto block = GetClipboardData(RichTextFormat())) {
        // A damaged private block fails the paste; the plain text is not tried in its place.
        auto clip = DecodeClip(*block);
        return clip &&
               ReplaceRichTextCells(editor, RangeToReplace(editor, position), AdoptClip(editor, std::move(*clip)));
    }
    const auto text = GetClipboardText();
    return text && InsertRichText(editor, position, CleanPastedText(ToAnsi(*text)));
}

} // namespace

bool CopyRichTextSelection(RichTextEditor& editor) {
    const HWND window = GetRichTextWindow(editor);
    if (!window || !editor.HasSelection() || !editor.Fonts()) return false;
    // EmptyClipboard makes the window that opened the clipboard its owner. The parent is named
    // here because the edit window is destroyed when editing ends.
    const ScopedClipboard clipboard(GetParent(window));
    return clipboard && EmptyClipboard() && SetClipboardData(RichTextFormat(), EncodeClip(editor)) &&
           SetClipboardText(PlainTextOf(editor.cells.Range(editor.selection)));
}

bool CutRichTextSelection(RichTextEditor& editor) {
    if (!CopyRichTextSelection(editor)) return false;
    DeleteRichTextSelection(editor);
    return true;
}

bool CanPasteRichText() {
    return IsClipboardFormatAvailable(RichTextFormat()) || IsClipboardFormatAvailable(CF_TEXT);
}

bool PasteRichText(RichTextEditor& editor, int widthLimit) {
    if (!InsertClipboard(editor)) return false;

    const int caret = editor.caret.position;
    if (widthLimit > 0 && widthLimit < editor.frame.Width()) {
        // With a limit of 4000 a frame 5200 wide is cut to 4000. AutoWidth has to go as well, or
        // the relayout could widen the frame again.
        editor.frame.right = editor.frame.left + widthLimit;
        editor.layout.Clear(TextLayout::AutoWidth);
        RelayoutRichText(editor);
    }
    EditWindow* window = EditWindow::Of(editor);
    if (window && !window->MoveCaret(caret)) window->RefuseChange();
    return true;
}

void ClearRichTextClipboard(HWND window) {
    if (!OwnsClipboard() || !IsClipboardFormatAvailable(RichTextFormat())) return;
    // Taken out first, since EmptyClipboard discards it together with the private format.
    const auto text = GetClipboardText();
    const ScopedClipboard clipboard(window);
    if (clipboard && EmptyClipboard() && text) SetClipboardText(*text);
}

} // namespace luma
