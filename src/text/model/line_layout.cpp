// Word wrap and line queries. A pass is one table lookup for each cell, so the whole text is always laid out.
#include "text/model/line_layout.h"

#include <utility>

using namespace platform;

namespace luma {
namespace {

/// A text that grows wider than this wraps from then on.
constexpr int kMaxAutoWidth = 16000;

// Stays zero when the style has no usable font entry, so such a run adds nothing to its line.
struct FontHeight {
    int ascent = 0;
    int height = 0;
};

// Rebuilds all lines of one editor in a single pass: cells are measured, each line's end is found,
// and AddLine stacks and aligns the result. It changes neither the frame nor the layout flags.
class LineBreaker {
public:
    explicit LineBreaker(RichTextEditor& editor) : m_editor(editor), m_cells(editor.cells) {}

    void Run() {
        // Comes first, since both the wrapping and the line widths add up these cell widths.
        MeasureCells();
        m_editor.lines.clear();
        for (int first = 0; first < m_cells.Count(); first = m_editor.lines.back().End())
            AddLine({first, FindLineEnd(first)});
        // An empty text, or one that ends in a paragraph end, gets an empty last line. This gives
        // the caret a place there and keeps `lines` from being empty.
        if (m_cells.IsEmpty() || m_cells[m_cells.Count() - 1].IsParagraphEnd())
            AddLine({m_cells.Count(), m_cells.Count()});
    }

private:
    void MeasureCells() {
        const FontTable* fonts = m_editor.Fonts();
        for (TextCell& cell : m_cells.Range(m_cells.All())) {
            const int font = m_editor.styles[cell.style].font;
            cell.width = fonts && !cell.IsParagraphEnd() ? GetFontCharWidth(*fonts, font, cell.code) : 0;
        }
    }

    /// Spaces never wrap, and a word that is wider than the frame is cut.
    int FindLineEnd(int first) const {
        const int room = m_editor.frame.Width() - m_editor.inset;
        // A frame without room does not wrap at all, rather than cutting after each cell.
        const bool wraps = room > 0 && !m_editor.layout.Has(TextLayout::AutoWidth);
        int width = 0;
        int wordStart = first;
        for (int at = first; at < m_cells.Count(); ++at) {
            const TextCell& cell = m_cells[at];
            if (cell.IsParagraphEnd()) return at + 1;
            width += cell.width;
            // A space adds its width but never breaks the line. The first cell is always accepted,
            // so every line takes at least one cell and Run moves forward.
            if (cell.code == ' ' || at == first) continue;
            // Must precede the width test, so that a word whose first letter is already too wide
            // moves down whole.
            if (m_cells[at - 1].code == ' ') wordStart = at;
            // With cells 10 wide and room for 35, "ab cd" reaches 40 at the c and breaks before
            // it, at 3. With room for 25, "abcd" has no earlier word start and is cut at 2.
            if (wraps && width > room) return wordStart > first ? wordStart : at;
        }
        return m_cells.Count();
    }

    FontHeight HeightOf(int style) const {
        const FontTable* fonts = m_editor.Fonts();
        const auto metrics = fonts ? GetFontEntryMetrics(*fonts, m_editor.styles[style].font) : std::nullopt;
        if (!metrics) return {};
        // The lower bound of 0 keeps line tops from running backwards.
        return {metrics->tmAscent, std::max(metrics->tmHeight + metrics->tmExternalLeading, 0)};
    }

    void AddLine(TextRange range) {
        RichTextLine line{.first = range.start, .count = range.Length()};
        int style = -1;
        for (const TextCell& cell : m_cells.Range(range)) {
            line.width += cell.width;
            // Looks the font up once per run of equal style. A paragraph end is skipped first, so
            // its style cannot make the line taller.
            if (cell.IsParagraphEnd() || std::exchange(style, cell.style) == cell.style) continue;
            const FontHeight font = HeightOf(style);
            line.ascent = std::max(line.ascent, font.ascent);
            line.height = std::max(line.height, font.height);
        }
        // For a line with no visible cells. Past the last cell GetCellStyle answers with that
        // cell's style, and in an empty text with the insertion style.
        if (line.height == 0) line.height = HeightOf(GetCellStyle(m_editor, range.start)).height;
        line.top = m_editor.lines.empty() ? 0 : m_editor.lines.back().Bottom();
        line.offset =
            AlignedOffset(m_editor.frame.right - m_editor.inset - line.width, TextLayout::Center, TextLayout::Right);
        m_editor.lines.push_back(line);
        // Worked out again after each line; the value from the last line, whose bottom is the
        // height of the text, is the one that stays.
        m_editor.verticalOffset =
            AlignedOffset(m_editor.frame.Height() - line.Bottom(), TextLayout::Middle, TextLayout::Bottom);
    }

    int AlignedOffset(int spare, TextLayout middle, TextLayout end) const {
        // A line wider than its frame starts at the left edge instead of at a negative offset. A
        // spare 40 gives 20 when centred and 40 at the far end.
        if (spare <= 0) return 0;
        if (m_editor.layout.Has(middle)) return spare / 2;
        return m_editor.layout.Has(end) ? spare : 0;
    }

    RichTextEditor& m_editor;
    CellBuffer& m_cells;
};

/// The last line whose `field` is at most `value`, or else the first.
int LastLineUpTo(const RichTextEditor& editor, int RichTextLine::*field, int value) {
    const auto beyond = std::ranges::upper_bound(editor.lines, value, {}, field);
    return std::max(int(beyond - editor.lines.begin()) - 1, 0);
}

} // namespace

void LayoutRichText(RichTextEditor& editor) {
    LineBreaker(editor).Run();
}

// Works from the lines as they stand, so the text must have been laid out before.
void FitRichTextFrame(RichTextEditor& editor) {
    if (editor.layout.Has(TextLayout::AutoWidth)) {
        const int width = GetMaxLineWidth(editor);
        editor.frame.right = std::min(width, kMaxAutoWidth) + editor.inset;
        if (width > kMaxAutoWidth) {
            // Clearing the flag lets the new layout wrap at the limit. The height is fitted
            // afterwards, because wrapping adds lines.
            editor.layout.Clear(TextLayout::AutoWidth);
            LayoutRichText(editor);
        }
    }
    if (editor.layout.Has(TextLayout::AutoHeight)) editor.frame.bottom = GetTextHeight(editor);
}

int LastLine(const RichTextEditor& editor) {
    return int(editor.lines.size()) - 1;
}

int LineAtY(const RichTextEditor& editor, int y) {
    return LastLineUpTo(editor, &RichTextLine::top, y);
}

int LineOfPosition(const RichTextEditor& editor, int position) {
    // A position where a line wraps counts as the start of the later line.
    return LastLineUpTo(editor, &RichTextLine::first, position);
}

int ColumnAtX(const RichTextEditor& editor, int line, int x) {
    if (line < 0 || line > LastLine(editor)) return 0;
    const RichTextLine& record = editor.lines[line];
    int left = record.offset;
    int column = 0;
    for (const TextCell& cell : editor.cells.Range(record.Cells())) {
        // With cells 10 wide from 0, x 14 lies in the first half of the second cell and gives
        // column 1, while 17 gives 2.
        if (x <= left + cell.width / 2) break;
        if (x <= left + cell.width) return column + 1;
        left += cell.width;
        ++column;
    }
    return column;
}

int CellAtPoint(const RichTextEditor& editor, POINT point) {
    const int line = LineAtY(editor, point.y);
    // LineAtY yields a valid index because `lines` is never empty.
    return editor.lines[line].first + ColumnAtX(editor, line, point.x);
}

int XOfColumn(const RichTextEditor& editor, int line, int column) {
    if (line < 0 || line > LastLine(editor)) return 0;
    const RichTextLine& record = editor.lines[line];
    // A column beyond the line's cells counts as its end.
    return record.offset +
           GetCellsWidth(editor.cells.Range({record.first, record.first + std::min(column, record.count)}));
}

int GetTextHeight(const RichTextEditor& editor, bool includeEmptyLastLine) {
    const RichTextLine& last = editor.lines.back();
    return includeEmptyLastLine || last.count > 0 ? last.Bottom() : last.top;
}

int GetMaxLineHeight(const RichTextEditor& editor) {
    return std::ranges::max(editor.lines, {}, &RichTextLine::height).height;
}

int GetMaxLineWidth(const RichTextEditor& editor) {
    // Taking the maximum needs at least one line, which the layout guarantees.
    return std::ranges::max(editor.lines, {}, &RichTextLine::width).width;
}

int GetWidestWord(const RichTextEditor& editor) {
    int widest = 0;
    // Each search starts where the last word ended, and an empty range ends the loop. The cell
    // widths are those of the last layout.
    for (TextRange word = FindWordBounds(editor.cells, 0); !word.IsEmpty();
         word = FindWordBounds(editor.cells, word.end))
        widest = std::max(widest, GetCellsWidth(editor.cells.Range(word)));
    return widest;
}

} // namespace luma
