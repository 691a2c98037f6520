// Changing the formats of an editor's characters and paragraphs.
#include "gfxlib/textctl/editor/editor.h"

using namespace platform;

namespace gfx {
namespace {

template <class Value> std::optional<Value> UnlessDefault(const Value& value, const Value& standard) {
    return value == standard ? std::nullopt : std::optional(value);
}

/// The change with a whole font: what it does not say is taken from the font at the caret.
FormatChange Resolved(const TextBlockEditor& editor, FormatChange change) {
    change.font = FontWith(editor.CaretLook().font, change.fontFields, change.font);
    if (change.fontFields & TXT_FONT_SIZE) change.font = editor.context.Completed(change.font);
    return change;
}

void Apply(const FormatChange& resolved, const TextLook& defaults, CharacterFormat& format) {
    if (resolved.fontFields != 0) format.font = UnlessDefault(resolved.font, defaults.font);
    if (resolved.color) format.color = UnlessDefault(*resolved.color, defaults.color);
    if (resolved.background) format.background = UnlessDefault(*resolved.background, defaults.background);
    if (resolved.spacing) format.spacing = UnlessDefault(*resolved.spacing, defaults.spacing);
}

void AddPending(FormatChange& pending, const FormatChange& change) {
    pending.font = FontWith(pending.font, change.fontFields, change.font);
    pending.fontFields |= change.fontFields;
    if (change.color) pending.color = change.color;
    if (change.background) pending.background = change.background;
    if (change.spacing) pending.spacing = change.spacing;
}

template <class Change> void ChangeSelectedParagraphs(TextBlockEditor& editor, Change change) {
    const TextRange range = editor.Selection();
    ChangeParagraphs(editor, range.start.paragraph, range.end.paragraph, change);
}

template <class Change> void ChangeCaretParagraph(TextBlockEditor& editor, Change change) {
    ChangeParagraphs(editor, editor.caret.paragraph, editor.caret.paragraph, change);
}

} // namespace

void ChangeFormat(TextBlockEditor& editor, const FormatChange& change) {
    if (!editor.anchor) return AddPending(editor.pending, change);
    const FormatChange resolved = Resolved(editor, change);
    const TextRange range = editor.Selection();
    ChangeSelectedParagraphs(editor, [&](FlowParagraph& paragraph, int index) {
        const auto [begin, end] = range.Within(index, paragraph);
        for (int i = begin; i < end; ++i) Apply(resolved, editor.context.defaults, paragraph.cells[i].format);
        if (paragraph.mark && paragraph.mark->offset >= begin && paragraph.mark->offset <= end)
            Apply(resolved, editor.context.defaults, paragraph.mark->format);
    });
}

CharacterFormat TypingFormat(const TextBlockEditor& editor) {
    CharacterFormat format = editor.CaretFormat();
    Apply(Resolved(editor, editor.pending), editor.context.defaults, format);
    return format;
}

void ApplyPendingFormats(TextBlockEditor& editor) {
    const FormatMark mark{editor.caret.offset, TypingFormat(editor)};
    editor.pending = {};
    if (mark.format != editor.CaretFormat())
        ChangeCaretParagraph(editor, [&](FlowParagraph& paragraph, int) { paragraph.mark = mark; });
}

void SetAlignment(TextBlockEditor& editor, BYTE alignment) {
    ChangeSelectedParagraphs(editor, [&](FlowParagraph& paragraph, int) {
        for (Line& line : paragraph.lines) line.alignment = alignment;
    });
}

void SetLeading(TextBlockEditor& editor, int leading) {
    ChangeSelectedParagraphs(editor, [&](FlowParagraph& paragraph, int) {
        for (Line& line : paragraph.lines) line.SetLeading(leading);
    });
}

void SetParagraphFormat(TextBlockEditor& editor, unsigned fields, const ParagraphFormat& format) {
    const ParagraphFormat& present = editor.CaretParagraph().format;
    if (!editor.anchor && present.With(fields, format) == present) return;
    ChangeSelectedParagraphs(editor, [&](FlowParagraph& paragraph, int) {
        const ParagraphFormat wanted = paragraph.format.With(fields, format);
        if (wanted.HasRoom() && wanted.spaceBefore >= 0 && wanted.spaceAfter >= 0) paragraph.format = wanted;
    });
    editor.Notify(TXN_PARAGRAPH);
}

void AdjustPenOffset(TextBlockEditor& editor, bool wider) {
    const int offset = editor.caret.offset;
    if (offset == 0 || offset == editor.CaretParagraph().Length() || editor.context.Has(TXT_WINDOW_WIDTH)) return;
    const int step = PixelSize(editor.context.dc).cx;
    ChangeCaretParagraph(editor, [&](FlowParagraph& paragraph, int) {
        int& gap = paragraph.cells[offset].penOffset.x;
        gap = Clamp16(gap + (wider ? step : -step));
    });
}

void MakeLeadingFormatsDefaults(TextBlockEditor& editor) {
    const TextLook old = editor.context.defaults;
    const TextLook leading = editor.context.LookOf(editor.block.paragraphs.front().FormatAt(0, false));
    const auto rebase = [&](CharacterFormat& format) {
        format = {UnlessDefault(format.font.value_or(old.font), leading.font),
                  UnlessDefault(format.color.value_or(old.color), leading.color),
                  UnlessDefault(format.background.value_or(old.background), leading.background),
                  UnlessDefault(format.spacing.value_or(old.spacing), leading.spacing)};
    };
    editor.context.defaults = leading;
    if (!ChangeParagraphs(editor, 0, editor.ParagraphCount() - 1,
                          [&](FlowParagraph& paragraph, int) { paragraph.ForEachFormat(rebase); })) {
        editor.context.defaults = old;
        return;
    }
    editor.block.font = leading.font;
    editor.block.spacing = leading.spacing;
    editor.SetCaret({});
}

} // namespace gfx
