// The formatted text of a shape.
#include "text/model/rich_text_editor.h"

#include "text/model/line_layout.h"

#include <utility>

using namespace platform;

namespace luma {

// Holds a shape's text as cells that point into a list of styles, which in turn point into the
// chart's font table. Formats become styles through AddRichTextStyle, and changes of text or
// layout end in RelayoutRichText. While an edit window is open, that call is handed to the view. A
// text destroyed during editing tells its view first, so that the window can let go of it.
RichTextEditor::~RichTextEditor() {
    if (view) view->Abandon();
}

std::unique_ptr<RichTextEditor> CreateRichTextEditor(TextLayoutWord layout, const HDC* dcSource,
                                                     FontTableSource fontSource, int width, int height,
                                                     const TextFormat& format) {
    auto editor = std::make_unique<RichTextEditor>();
    editor->layout = layout;
    editor->frame = {0, 0, width, height};
    editor->dcSource = dcSource;
    editor->fontSource = fontSource;
    // Must follow the two sources, through which the font is found and measured.
    editor->insertionStyle = AddRichTextStyle(*editor, format);
    return editor;
}

// The view, the anchor and the previous layout are left at their defaults. The lines are copied
// too, so the clone needs no new layout.
std::unique_ptr<RichTextEditor> CloneRichTextEditor(const RichTextEditor& editor) {
    auto copy = std::make_unique<RichTextEditor>();
    copy->layout = editor.layout;
    copy->frame = editor.frame;
    copy->background = editor.background;
    copy->dcSource = editor.dcSource;
    copy->fontSource = editor.fontSource;
    copy->cells = editor.cells;
    copy->styles = editor.styles;
    copy->lines = editor.lines;
    copy->insertionStyle = editor.insertionStyle;
    copy->verticalOffset = editor.verticalOffset;
    copy->inset = editor.inset;
    copy->caret = editor.caret;
    copy->selection = editor.selection;
    return copy;
}

int FindOrAddStyle(StyleRunTable& styles, TextStyle style) {
    const auto index = std::ranges::find(styles, style) - styles.begin();
    // When nothing is found the index equals the size, which is also where the new style will
    // land.
    if (index < std::ssize(styles)) return int(index);
    if (index >= kMaxTextStyles) return 0;
    styles.push_back(style);
    return int(index);
}

int AddRichTextStyle(RichTextEditor& editor, const TextFormat& format) {
    TextFormat font = format;
    // Cut before the lookup, so that the key has the length at which the table stores faces.
    font.face.resize(std::min(font.face.size(), TextFormat::kMaxFaceLength));
    // The colour goes into the style alone, so red and blue text in the same face and size share
    // one font entry.
    font.color = kBlack;
    FontTable* fonts = editor.Fonts();
    const int index = fonts ? FindOrAddFontEntry(*fonts, editor.ReferenceDC(), font) : 0;
    return FindOrAddStyle(editor.styles, {index, format.color});
}

std::optional<TextFormat> GetRichTextStyleFormat(const RichTextEditor& editor, int style) {
    if (!editor.Fonts() || std::size_t(style) >= editor.styles.size()) return std::nullopt;
    auto format = GetFontEntryFormat(*editor.Fonts(), editor.styles[style].font);
    // Puts back the colour that AddRichTextStyle took out of the font entry.
    if (format) format->color = editor.styles[style].color;
    return format;
}

int GetCellStyle(const RichTextEditor& editor, int position) {
    if (editor.cells.IsEmpty()) return editor.insertionStyle;
    return editor.cells[std::clamp(position, 0, editor.cells.Count() - 1)].style;
}

void SetInsertionStyleFromCaret(RichTextEditor& editor, int position) {
    // At position 0 the -1 is clamped to the first cell, so typing at the start takes that cell's
    // style.
    if (position <= editor.cells.Count()) editor.insertionStyle = GetCellStyle(editor, position - 1);
}

void SetRichTextAnchor(RichTextEditor& editor) {
    editor.anchor = editor.caret.position;
}

AnsiString GetRichTextChars(const RichTextEditor& editor) {
    return GetRichTextChars(editor.cells.Range(editor.cells.All()));
}

bool SetRichText(RichTextEditor& editor, AnsiView text) {
    // On failure the caret, the selection and the layout stay as they were.
    if (!editor.cells.Replace(editor.cells.All(), MakeTextCells(text, editor.insertionStyle))) return false;
    // Reset before the layout, because the old positions may lie beyond the new text.
    editor.caret = {};
    editor.selection = {};
    RelayoutRichText(editor);
    return true;
}

void CountRichTextFontUsage(const RichTextEditor& editor, std::span<int> usage) {
    int style = -1;
    for (const TextCell& cell : editor.cells.Range(editor.cells.All())) {
        // Counts runs, not cells: styles 1, 1, 2, 1 add three. Styles that no cell uses are not
        // counted, so compaction may drop their fonts.
        if (std::exchange(style, cell.style) == cell.style) continue;
        const std::size_t font = editor.styles[style].font;
        if (font < usage.size()) ++usage[font];
    }
}

void RemapRunFonts(RichTextEditor& editor, std::span<const int> map) {
    // Changes the styles in place, so the cells' style indexes still hold. Fonts outside the map
    // fall back to entry 0. The text is not laid out again here.
    for (TextStyle& style : editor.styles) style.font = std::size_t(style.font) < map.size() ? map[style.font] : 0;
}

void RelayoutRichText(RichTextEditor& editor) {
    // The view does the whole layout itself, so nothing below runs during editing.
    if (editor.view) return editor.view->Relayout();
    LayoutRichText(editor);
    const RECT laidOutIn = editor.frame;
    FitRichTextFrame(editor);
    // Lines are aligned within the frame, so a frame fitted to them takes them once more.
    if (editor.frame != laidOutIn) LayoutRichText(editor);
}

void SetRichTextLayout(RichTextEditor& editor, TextLayoutWord layout, int width, int height) {
    // Compared before the exchange below overwrites the old layout.
    if (editor.view && layout != editor.layout) editor.cells.ClearTextUndo();
    editor.previousLayout = std::exchange(editor.layout, layout);
    // Line breaking takes the inset off again: width 200 with inset 4 gives a right edge of 204
    // and room for 200.
    editor.frame.right = width + editor.inset;
    editor.frame.bottom = height;
    RelayoutRichText(editor);
    // Comes last, so that the view is notified once the new lines and frame are in place.
    if (editor.view) editor.view->NotifyRichTextChanged();
}

} // namespace luma
