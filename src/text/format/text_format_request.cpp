// Formats of which only some fields count.
#include "text/format/text_format_request.h"

#include <map>
#include <utility>

namespace luma {
namespace {

// Finds what stretches of text have in common and applies partial formats to them. Gathering
// starts with the first format met and all fields marked, then clears the mark of each field that
// differs. Applying copies the marked fields alone, so mixed ones stay as they were in each cell.
// This table ties each style flag to its mask field for both directions.
constexpr std::pair<FormatField, FontStyle> kStyleFields[] = {{FormatField::Bold, FontStyle::Bold},
                                                              {FormatField::Italic, FontStyle::Italic},
                                                              {FormatField::Underline, FontStyle::Underline},
                                                              {FormatField::Strikeout, FontStyle::Strikeout}};

// Marks are cleared and never set again: sizes of 10, 12 and 10 points leave the size unmarked.
void DropDifferences(TextFormatRequest& common, const TextFormat& other) {
    if (common.format.face != other.face) common.mask.Clear(FormatField::Face);
    if (common.format.size != other.size) common.mask.Clear(FormatField::Size);
    if (common.format.color != other.color) common.mask.Clear(FormatField::Color);
    for (const auto& [field, style] : kStyleFields)
        if (common.format.style.Has(style) != other.style.Has(style)) common.mask.Clear(field);
}

} // namespace

void GetRangeTextFormat(const RichTextEditor& editor, TextRange range, std::optional<TextFormatRequest>& common) {
    int style = -1;
    for (const TextCell& cell : editor.cells.Range(range)) {
        // Looks a style up once per run of equal cells: styles 3, 3, 5, 3 cause three lookups.
        if (std::exchange(style, cell.style) == cell.style) continue;
        const auto format = GetRichTextStyleFormat(editor, style);
        // Comes before the start below, so the first format is not compared with itself.
        if (format && common) DropDifferences(*common, *format);
        if (format && !common) common = TextFormatRequest{*format, kAllFormatFields};
    }
}

TextFormatRequest GatherEditorFormat(const RichTextEditor& editor) {
    std::optional<TextFormatRequest> common;
    GetRangeTextFormat(editor, editor.selection, common);
    if (common) return *common;
    const auto typed = GetRichTextStyleFormat(editor, editor.insertionStyle);
    // An empty mask makes the toolbar show each field as mixed.
    return typed ? TextFormatRequest{*typed, kAllFormatFields} : TextFormatRequest{};
}

TextFormat ApplyRequest(TextFormat format, const TextFormatRequest& request) {
    if (request.mask.Has(FormatField::Face)) format.face = request.format.face;
    if (request.mask.Has(FormatField::Size)) format.size = request.format.size;
    if (request.mask.Has(FormatField::Color)) format.color = request.format.color;
    for (const auto& [field, style] : kStyleFields)
        if (request.mask.Has(field)) format.style.Set(style, request.format.style.Has(style));
    return format;
}

int ApplyRequestToStyle(RichTextEditor& editor, int style, const TextFormatRequest& request) {
    const auto format = GetRichTextStyleFormat(editor, style);
    return format ? AddRichTextStyle(editor, ApplyRequest(*format, request)) : style;
}

void ApplyRequestToRange(RichTextEditor& editor, TextRange range, const TextFormatRequest& request) {
    // Returns before the undo is recorded, so an empty range leaves no step behind.
    if (editor.cells.Clamped(range).IsEmpty()) return;
    // Has to precede the loop, which overwrites the styles.
    editor.cells.RecordTextUndo(range);
    editor.previousLayout = {};
    SetRichTextAnchor(editor);
    if (editor.view) editor.view->NotifyRichTextChanged();

    // Maps old style to new, so styles 2, 2, 5 make two calls. Each cell is visited once, so a new
    // index that equals some old one is not translated again.
    std::map<int, int> restyled;
    for (TextCell& cell : editor.cells.Range(range)) {
        if (!restyled.contains(cell.style)) restyled[cell.style] = ApplyRequestToStyle(editor, cell.style, request);
        cell.style = restyled[cell.style];
    }
}

} // namespace luma
