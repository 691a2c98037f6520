// Drawing laid-out text.
#include "text/model/text_painter.h"

#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "render/metafile/color_mode.h"
#include "shell/util/draw_utils.h"

using namespace platform;

namespace luma {
namespace {

/// Cells of one line that share a style, and the top left corner of their font's cell.
struct TextRun {
    // A view into the editor's own cells, so a run must not be kept across a change of the text.
    std::span<const TextCell> cells;
    TextStyle style;
    POINT at;
    int height = 0;
};

// Splits each line wherever the style changes and places the pieces from left to right by their
// stored widths. Line numbers outside the text are cut off, and an editor without fonts yields no
// runs, which callers rely on before they dereference the font table.
std::vector<TextRun> RunsOfLines(const RichTextEditor& editor, POINT origin, LineSpan lines) {
    std::vector<TextRun> runs;
    if (!editor.Fonts()) return runs;
    for (int index = std::max(lines.first, 0); index <= std::min(lines.last, LastLine(editor)); ++index) {
        const RichTextLine& line = editor.lines[index];
        int x = origin.x + line.offset;
        for (auto rest = editor.cells.Range(line.Cells()); !rest.empty();) {
            const int style = rest.front().style;
            const auto end = std::ranges::find_if(rest, [style](const TextCell& cell) { return cell.style != style; });
            const auto cells = rest.first(end - rest.begin());
            const TEXTMETRIC font =
                GetFontEntryMetrics(*editor.Fonts(), editor.styles[style].font).value_or(TEXTMETRIC{});
            // Subtracting the font's own ascent puts all runs of a line on one baseline. With a
            // line top of 100, a line ascent of 80 and a font ascent of 50, the font's cell starts
            // 130 below the origin.
            const POINT at{x, origin.y + line.top + line.ascent - font.tmAscent};
            if (!cells.front().IsParagraphEnd()) runs.push_back({cells, editor.styles[style], at, font.tmHeight});
            x += GetCellsWidth(cells);
            rest = rest.subspan(cells.size());
        }
    }
    return runs;
}

COLORREF TextColorForMode(HDC dc, COLORREF color) {
    switch (gRichTextColorMode) {
    case ColorMode::Color: return DeviceColorRef(dc, color);
    case ColorMode::GrayScale: return GrayOf(color);
    default: return kBlack;
    }
}

/// On paper and in metafiles, trailing blanks get no background.
void FillTextBackground(HDC dc, const TextRun& run, const RECT& clip, COLORREF color, bool direct) {
    // Only the view is shortened, so the run's text is still drawn in full. A run of nothing but
    // blanks ends up with no width and is dropped by the empty test below.
    auto cells = run.cells;
    while (!direct && !cells.empty() && cells.back().IsSeparator()) cells = cells.first(cells.size() - 1);
    const RECT area = IntersectRect(RectAt(run.at, {GetCellsWidth(cells), run.height}), clip);
    if (IsRectEmpty(area)) return;
    const ScopedUse pen(dc, GetStockObject(NULL_PEN));
    const ScopedSelect brush(dc, CreateSolidBrush(color));
    // With a null pen, Rectangle fills one unit less on the right and at the bottom, which the
    // added 1 makes up for.
    Rectangle(dc, area.left, area.top, area.right + 1, area.bottom + 1);
}

void DrawTextRun(HDC dc, const FontTable& fonts, const TextRun& run, const RECT& clip, bool direct) {
    // Declared outside the branch so that a font created for direct drawing stays selected until
    // the text is out.
    std::optional<ScopedSelect<HFONT>> font;
    if (direct)
        font.emplace(dc, CreateFontEntryFont(fonts, run.style.font));
    else
        SelectFontEntry(fonts, dc, run.style.font);
    const ScopedMode mode(dc, SetBkMode, TRANSPARENT);
    const ScopedMode color(dc, SetTextColor, TextColorForMode(dc, run.style.color));
    // Both helpers leave out paragraph ends, so every character keeps its own width. Passing the
    // widths makes the spacing follow the layout instead of the device's font.
    ExtTextOut(dc, run.at.x, run.at.y, ETO_CLIPPED, &clip, GetRichTextChars(run.cells), GetCellWidths(run.cells));
}

} // namespace

void PaintRichText(const RichTextEditor& editor, HDC dc, const RECT& rect, COLORREF background, bool direct) {
    // A growing text has left its rectangle; its window shows it.
    if (direct && editor.view && editor.layout.Has(kTextAutoSizeBits)) return;

    const POINT origin{rect.left, rect.top + editor.verticalOffset};
    const RECT clip{rect.left, rect.top, rect.right + 1, rect.bottom};
    // The clip's bottom is made relative to the text's top to find the last line needed. Lines
    // scrolled off above are still visited, and the clip hides them.
    const LineSpan lines{0, LineAtY(editor, clip.bottom - origin.y)};
    // All backgrounds are filled before any text is drawn; otherwise the fill of one run could
    // cover glyphs that reach over from its neighbour.
    if (IsTextOpaque(editor.layout))
        for (const TextRun& run : RunsOfLines(editor, origin, lines))
            FillTextBackground(dc, run, clip, background, direct);
    PaintRichTextLines(editor, dc, origin, clip, lines, direct);
}

void PaintRichTextLines(const RichTextEditor& editor, HDC dc, POINT origin, const RECT& clip, LineSpan lines,
                        bool direct) {
    if (IsRectEmpty(clip)) return;
    for (const TextRun& run : RunsOfLines(editor, origin, lines)) DrawTextRun(dc, *editor.Fonts(), run, clip, direct);
}

} // namespace luma
