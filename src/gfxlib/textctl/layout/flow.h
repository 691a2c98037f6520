// The form in which a block is laid out and edited. Every character carries its own format, so no change can alter the
// look of other text; the format runs are worked out again when the block is packed.
#pragma once

#include "gfxlib/textctl/layout/layout_context.h"

namespace gfx {

using platform::Moved, platform::POINT;

struct Cell {
    char character = 0;
    CharacterFormat format;
    POINT penOffset{}; ///< In front of the character.
};

/// A text run that has its place.
struct Piece : TextRunData {
    int begin = 0; ///< Its first cell.
    CharacterFormat format;
    POINT penOffset;
    int angle = 0;

    int End() const { return begin + int(text.size()); }
};

struct Line : LineRecord {
    int top = 0;
    std::vector<Piece> pieces{}; ///< Once laid out, at least one. Only that of an empty paragraph is empty.

    int Begin() const { return pieces.front().begin; }
    int End() const { return pieces.back().End(); }
    int Bottom() const { return top + height; }
};

/// A format that stands between two characters, or alone in an empty paragraph, and waits for text.
struct FormatMark {
    int offset = 0;
    CharacterFormat format;
};

struct FlowParagraph : ParagraphFrame {
    std::vector<Cell> cells;
    std::optional<FormatMark> mark;
    std::optional<EmbeddedSymbol> bullet;
    std::vector<Line> lines; ///< At least one. A new layout keeps their alignment and leading.

    int Length() const { return int(cells.size()); }
    /// That of the character before `offset` with `atEnd`, else of the one behind it, as far as there is one.
    CharacterFormat FormatAt(int offset, bool atEnd) const;
    /// Visits the format of every character, and the mark's.
    template <class Visit> void ForEachFormat(Visit visit) {
        for (Cell& cell : cells) visit(cell.format);
        if (mark) visit(mark->format);
    }
    void MoveBy(POINT by) {
        origin += by;
        bounds = Moved(bounds, by);
    }
};

struct FlowBlock : TextBlockHeader {
    std::vector<FlowParagraph> paragraphs;
    std::vector<SymbolHandle> symbols;

    /// 0 unless the paragraph has a bullet whose symbol is there.
    SymbolHandle BulletOf(const FlowParagraph& paragraph) const {
        return paragraph.bullet ? symbols[paragraph.bullet->index] : 0;
    }
};

/// Keeps the layout, but for rotation runs. A line without text comes out without pieces.
FlowBlock Unpack(const TextBlock& block);
TextBlock Pack(const FlowBlock& block);
/// Whether the paragraph fits a run stream, whatever comes before it.
bool FitsStream(const FlowParagraph& paragraph);

/// Where a line begins below the one before it, or for null as the first of its paragraph.
int LineTop(const LineRecord& line, const Line* previous, bool firstParagraph);
/// The cells from `begin` to `end` as pieces of one format each, not yet measured or placed.
std::vector<Piece> CutPieces(const FlowParagraph& paragraph, int begin, int end);

} // namespace gfx
