// The formatted text of a shape: its cells, styles and lines, its frame, and its caret and selection.
#pragma once

#include "platform/base/ansi.h"
#include "platform/base/types.h"
#include "text/model/font_table.h"
#include "text/model/text_cells.h"
#include "text/model/text_layout.h"

#include <memory>
#include <optional>
#include <vector>

namespace luma {

using platform::AnsiString, platform::AnsiView, platform::COLORREF, platform::HDC, platform::RECT, platform::kBlack,
    platform::kWhite;

inline constexpr int kMaxTextStyles = 10000;

struct TextStyle {
    int font = 0; ///< An index into the editor's font table.
    COLORREF color = kBlack;

    friend bool operator==(TextStyle, TextStyle) = default;
};

/// Styles are only ever added, so an index stays good.
using StyleRunTable = std::vector<TextStyle>;

struct RichTextLine {
    int first = 0;
    int count = 0; ///< With the paragraph end, when the line has one.
    int ascent = 0;
    int height = 0;
    int width = 0;
    int top = 0;    ///< From the top of the text.
    int offset = 0; ///< From the left edge of the frame.

    int End() const { return first + count; }
    int Bottom() const { return top + height; }
    TextRange Cells() const { return {first, End()}; }
    friend bool operator==(const RichTextLine&, const RichTextLine&) = default;
};

struct RichTextCaret {
    int position = 0;
    int line = 0;
    int x = 0;
};

/// The window in which a text is being edited, as far as the text has to know it.
class RichTextView {
public:
    /// Lays the text out, refits the window and repaints it.
    virtual void Relayout() = 0;
    virtual void NotifyRichTextChanged() = 0;
    /// The text is being destroyed under its window.
    virtual void Abandon() = 0;

protected:
    ~RichTextView() = default;
};

/// The variable that holds a chart's font table, which loading replaces.
using FontTableSource = const std::unique_ptr<FontTable>*;

/// Measures are in chart units. The two sources must outlive the editor; they may be null until it is laid out.
struct RichTextEditor {
    RichTextEditor() = default;
    RichTextEditor(const RichTextEditor&) = delete;
    RichTextEditor& operator=(const RichTextEditor&) = delete;
    ~RichTextEditor();

    HDC ReferenceDC() const { return dcSource ? *dcSource : HDC{}; }
    FontTable* Fonts() const { return fontSource ? fontSource->get() : nullptr; }
    bool HasSelection() const { return !selection.IsEmpty(); }

    TextLayoutWord layout;
    TextLayoutWord previousLayout; ///< What an undo goes back to; none when the layout has not changed.
    RECT frame;
    COLORREF background = kWhite;  ///< Of the edit window.
    const HDC* dcSource = nullptr; ///< The variable that holds the context on which text is measured.
    FontTableSource fontSource = nullptr;

    CellBuffer cells;
    StyleRunTable styles{TextStyle{}};
    std::vector<RichTextLine> lines{RichTextLine{}}; ///< Never empty.
    int insertionStyle = 0;
    int verticalOffset = 0; ///< Of the text's top inside the frame.
    int inset = 0;          ///< The part of the frame's width that the edit window's border takes.

    RichTextCaret caret;
    int anchor = 0; ///< Where an undo puts the caret.
    TextRange selection;

    RichTextView* view = nullptr; ///< Only while the text is edited in place.
};

/// An empty text whose frame is `width` x `height`.
std::unique_ptr<RichTextEditor> CreateRichTextEditor(TextLayoutWord layout, const HDC* dcSource,
                                                     FontTableSource fontSource, int width, int height,
                                                     const TextFormat& format);
/// A copy with the same sources, which is not being edited.
std::unique_ptr<RichTextEditor> CloneRichTextEditor(const RichTextEditor& editor);

/// The index of the style with this format. A full table answers with its first style.
int AddRichTextStyle(RichTextEditor& editor, const TextFormat& format);
int FindOrAddStyle(StyleRunTable& styles, TextStyle style);
std::optional<TextFormat> GetRichTextStyleFormat(const RichTextEditor& editor, int style);
/// Past the end it is the last cell's style, in an empty text the insertion style.
int GetCellStyle(const RichTextEditor& editor, int position);
/// What is typed next takes the style of the cell before `position`.
void SetInsertionStyleFromCaret(RichTextEditor& editor, int position);
/// An undo of the change that follows puts the caret back here.
void SetRichTextAnchor(RichTextEditor& editor);

/// The whole text, without paragraph ends.
AnsiString GetRichTextChars(const RichTextEditor& editor);
/// Replaces the whole text, in the insertion style, and lays it out. Not while it is being edited.
[[nodiscard]] bool SetRichText(RichTextEditor& editor, AnsiView text);

/// Counts each run of cells in `usage`, which has a slot for each entry of the font table.
void CountRichTextFontUsage(const RichTextEditor& editor, std::span<int> usage);
/// Follows a compaction or merge of the font table.
void RemapRunFonts(RichTextEditor& editor, std::span<const int> map);

/// Breaks the text into lines again; an auto-sizing text also refits its frame. An edit window is repainted.
void RelayoutRichText(RichTextEditor& editor);
/// Gives the text another layout and frame size, and lays it out.
void SetRichTextLayout(RichTextEditor& editor, TextLayoutWord layout, int width, int height);

} // namespace luma
