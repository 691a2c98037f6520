// Between places in the text and points in the block.
#include "gfxlib/textctl/editor/positions.h"

using namespace platform;

namespace gfx {
namespace {

/// The line or piece that a position belongs to.
template <class Part> const Part& PartAt(const std::vector<Part>& parts, TextPosition position) {
    // The search stops one short of the end, so an offset past all parts falls to the last one;
    // `parts` must not be empty. Where two parts meet, `atEnd` decides: with [0, 5) and [5, 9),
    // offset 5 is in the second, but with `atEnd` in the first.
    return *std::find_if(parts.begin(), parts.end() - 1, [&](const Part& part) {
        return position.offset < part.End() || (position.atEnd && position.offset == part.End());
    });
}

TextPosition NearestInLine(TextLayoutContext& context, const FlowBlock& block, int paragraph, const Line& line, int x) {
    // Pieces are placed relative to the paragraph's origin, while `x` comes in relative to the
    // block.
    x -= block.paragraphs[paragraph].origin.x;
    for (const Piece& piece : line.pieces) {
        const RunMetrics metrics = context.MetricsFor(piece.format);
        int pen = piece.at.x;
        for (int i = 0; i < int(piece.text.size()); ++i) {
            const int advance = metrics.Advance(piece.text[i]);
            // The middle of a character divides its sides: with the pen at 10 and an advance of 7,
            // x 12 lands before the character and x 13 goes on to the next. At the start of the
            // line's first piece `atEnd` stays false, or the place would slip to the line above.
            if (pen + advance / 2 > x)
                return {paragraph, piece.begin + i, i > 0 || (x < pen && &piece != &line.pieces.front())};
            pen += advance;
        }
    }
    // The next line may begin at this same offset; `atEnd` keeps the place on this one.
    return EndOfLine(paragraph, line);
}

} // namespace

const Line& LineAt(const FlowParagraph& paragraph, TextPosition position) {
    return PartAt(paragraph.lines, position);
}

POINT PointOf(TextLayoutContext& context, const FlowBlock& block, TextPosition position) {
    const FlowParagraph& paragraph = block.paragraphs[position.paragraph];
    const Line& line = LineAt(paragraph, position);
    const Piece& piece = PartAt(line.pieces, position);
    const AnsiView before = AnsiView(piece.text).substr(0, position.offset - piece.begin);
    return paragraph.origin + POINT{piece.at.x + context.MetricsFor(piece.format).Measure(before), line.top};
}

int ParagraphAt(const FlowBlock& block, int y) {
    const auto& all = block.paragraphs;
    // A `y` in the gap between two paragraphs goes to the lower one.
    return int(std::find_if(all.begin(), all.end() - 1, [&](const auto& one) { return one.bounds.bottom >= y; }) -
               all.begin());
}

TextPosition PositionAt(TextLayoutContext& context, const FlowBlock& block, POINT point) {
    const int index = ParagraphAt(block, point.y);
    const FlowParagraph& paragraph = block.paragraphs[index];
    const auto line = std::find_if(paragraph.lines.begin(), paragraph.lines.end() - 1,
                                   [&](const Line& one) { return paragraph.origin.y + one.Bottom() > point.y; });
    return NearestInLine(context, block, index, *line, point.x);
}

TextPosition StepCharacter(const FlowBlock& block, TextPosition from, bool forward, bool stopAtWraps) {
    const FlowParagraph& paragraph = block.paragraphs[from.paragraph];
    // The same offset, tied to the character on the other side. If that one is on another line,
    // only the side changes: at a wrap at 5, going forward from the end of the upper line gives 5
    // again, at the start of the lower.
    const TextPosition across{from.paragraph, from.offset, !forward};
    if (stopAtWraps && &LineAt(paragraph, across) != &LineAt(paragraph, from)) return across;
    // The new place stays tied to the character just stepped over, and so to its line.
    if (from.offset != (forward ? paragraph.Length() : 0))
        return {from.paragraph, from.offset + (forward ? 1 : -1), forward};
    if (forward) return from == EndOfBlock(block) ? from : TextPosition{from.paragraph + 1};
    return from.paragraph == 0 ? from : EndOfParagraph(block, from.paragraph - 1);
}

TextPosition StepLine(TextLayoutContext& context, const FlowBlock& block, TextPosition from, bool forward) {
    const std::vector<Line>& lines = block.paragraphs[from.paragraph].lines;
    const Line& line = LineAt(block.paragraphs[from.paragraph], from);
    // Taken relative to the block, so the column holds between paragraphs with different origins.
    const int x = PointOf(context, block, from).x, step = forward ? 1 : -1;
    // Works on addresses: `line` is an element of `lines`, so its neighbour is one step away in
    // memory.
    if (&line != (forward ? &lines.back() : &lines.front()))
        return NearestInLine(context, block, from.paragraph, *(&line + step), x);
    const int next = from.paragraph + step;
    if (next < 0 || next == int(block.paragraphs.size())) return from;
    const std::vector<Line>& others = block.paragraphs[next].lines;
    return NearestInLine(context, block, next, forward ? others.front() : others.back(), x);
}

RECT ParagraphArea(const TextLayoutContext& context, const FlowParagraph& paragraph) {
    const ParagraphFormat& format = paragraph.format;
    const RECT& bounds = paragraph.bounds;
    const int x = paragraph.origin.x;
    // Indents and right edge count from the origin, but the bounds are already in the block's
    // coordinates.
    return {std::min({x + format.leftIndent, x + format.firstIndent, bounds.left}), bounds.top,
            context.Has(TXT_WINDOW_WIDTH) ? context.wrapWidth : std::max(x + format.rightEdge, bounds.right),
            bounds.bottom};
}

} // namespace gfx
