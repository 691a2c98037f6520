// Places in the text of a block that has been laid out, and the ways from one to another.
#pragma once

#include "gfxlib/textctl/layout/flow.h"

namespace gfx {

using platform::POINT, platform::RECT;

struct TextPosition {
    int paragraph = 0;
    int offset = 0;
    /// It belongs to the character before it, whose line and format it has. Comparisons ignore this.
    bool atEnd = false;

    friend bool operator==(TextPosition a, TextPosition b) {
        return a.paragraph == b.paragraph && a.offset == b.offset;
    }
    friend auto operator<=>(TextPosition a, TextPosition b) {
        return std::pair(a.paragraph, a.offset) <=> std::pair(b.paragraph, b.offset);
    }
};

struct TextRange {
    TextPosition start;
    TextPosition end;

    /// Which offsets of a paragraph lie inside.
    std::pair<int, int> Within(int index, const FlowParagraph& paragraph) const {
        return {index == start.paragraph ? start.offset : 0, index == end.paragraph ? end.offset : paragraph.Length()};
    }
};

inline TextPosition StartOfLine(int paragraph, const Line& line) {
    return {paragraph, line.Begin(), false};
}
inline TextPosition EndOfLine(int paragraph, const Line& line) {
    return {paragraph, line.End(), true};
}
inline TextPosition EndOfParagraph(const FlowBlock& block, int paragraph) {
    return {paragraph, block.paragraphs[paragraph].Length(), true};
}
inline TextPosition EndOfBlock(const FlowBlock& block) {
    return EndOfParagraph(block, int(block.paragraphs.size()) - 1);
}

const Line& LineAt(const FlowParagraph& paragraph, TextPosition position);
/// In the block, at the top of its line.
POINT PointOf(TextLayoutContext& context, const FlowBlock& block, TextPosition position);
/// The first whose bottom is not above `y`, or else the last.
int ParagraphAt(const FlowBlock& block, int y);
TextPosition PositionAt(TextLayoutContext& context, const FlowBlock& block, POINT point);

/// Both stay where they are at either end of the text. With `stopAtWraps`, crossing a line break is a step of its own.
TextPosition StepCharacter(const FlowBlock& block, TextPosition from, bool forward, bool stopAtWraps);
TextPosition StepLine(TextLayoutContext& context, const FlowBlock& block, TextPosition from, bool forward);

/// The paragraph's bounds, widened to its indents and right edge.
RECT ParagraphArea(const TextLayoutContext& context, const FlowParagraph& paragraph);

} // namespace gfx
