// From run streams to characters with their formats, and back.
#include "gfxlib/textctl/layout/flow.h"

#include "gfxlib/textctl/store/block_codec.h"

#include <utility>

using namespace platform;

namespace gfx {
namespace {

/// `format` is what is in force, and is left as the paragraph leaves it.
FlowParagraph UnpackParagraph(const TextParagraph& stored, CharacterFormat& format, bool first) {
    // The first line is stored outside the runs, so it is put in here; the loop can then rely on
    // `lines.back()`.
    FlowParagraph paragraph{stored, {}, {}, {}, {{stored.firstLine, LineTop(stored.firstLine, nullptr, first)}}};
    POINT penOffset;
    for (const TextRun& run : stored.runs) {
        format.Apply(run);
        // Offsets add up until text comes to take them.
        if (const auto* offset = run.As<POINT>()) penOffset += *offset;
        if (const auto* symbol = run.As<EmbeddedSymbol>(); symbol && !paragraph.bullet) paragraph.bullet = *symbol;
        if (const auto* line = run.As<LineRecord>())
            paragraph.lines.push_back({*line, LineTop(*line, &paragraph.lines.back(), first)});

        const auto* text = run.As<TextRunData>();
        if (!text) continue;
        // An empty run brings no cells, only a format for an empty paragraph to keep.
        if (text->text.empty()) {
            paragraph.mark = {0, format};
            continue;
        }
        // Must come before the cells are added, as the length so far is where the piece begins.
        paragraph.lines.back().pieces.push_back({*text, paragraph.Length(), format, penOffset});
        // The first character takes the whole pen offset and leaves zero for those after it.
        for (const char character : text->text)
            paragraph.cells.push_back({character, format, std::exchange(penOffset, {})});
    }
    // With text there is no use for the mark. Without text or an empty run, the format last in
    // force becomes the mark.
    if (!paragraph.cells.empty()) paragraph.mark.reset();
    if (paragraph.cells.empty() && !paragraph.mark) paragraph.mark = {0, format};
    return paragraph;
}

/// What carries over from one paragraph to the next.
struct InForce {
    CharacterFormat format;
    int angle = 0;
};

TextParagraph PackParagraph(const FlowParagraph& paragraph, InForce& inForce) {
    TextParagraph stored{paragraph, paragraph.lines.front(), {}};
    std::vector<TextRun>& runs = stored.runs;
    if (paragraph.bullet) runs.push_back({RunCode::Symbol, *paragraph.bullet});
    for (const Line& line : paragraph.lines) {
        // The first line has its own place in the stored paragraph, so only later ones need a
        // break.
        if (&line != &paragraph.lines.front()) runs.push_back({RunCode::LineBreak, LineRecord(line)});
        for (const Piece& piece : line.pieces) {
            // Writes only what differs from the piece before, even across lines and paragraphs,
            // and puts the new format in force.
            std::exchange(inForce.format, piece.format).AppendRunsTo(piece.format, runs);
            if (piece.penOffset != POINT()) runs.push_back({RunCode::PenOffset, piece.penOffset});
            // Angles of 0, 5, 5, 0 give two runs, before the second and the fourth piece.
            if (std::exchange(inForce.angle, piece.angle) != piece.angle)
                runs.push_back({RunCode::Rotation, piece.angle});
            runs.push_back({RunCode::Text, TextRunData(piece)});
        }
    }
    return stored;
}

} // namespace

CharacterFormat FlowParagraph::FormatAt(int offset, bool atEnd) const {
    if (mark && (mark->offset == offset || cells.empty())) return mark->format;
    if (cells.empty()) return {};
    // The clamp gives offset 0 with `atEnd` the first character, and the offset behind the text
    // the last one. It needs at least one cell, hence the return above.
    return cells[std::clamp(atEnd ? offset - 1 : offset, 0, Length() - 1)].format;
}

FlowBlock Unpack(const TextBlock& block) {
    FlowBlock flow{block, {}, block.symbols};
    // Lives outside the loop because a paragraph starts with the format that the one before it
    // left.
    CharacterFormat format;
    for (const TextParagraph& paragraph : block.paragraphs)
        flow.paragraphs.push_back(UnpackParagraph(paragraph, format, flow.paragraphs.empty()));
    return flow;
}

TextBlock Pack(const FlowBlock& flow) {
    TextBlock block{flow, {}, flow.symbols};
    InForce inForce;
    for (const FlowParagraph& paragraph : flow.paragraphs)
        block.paragraphs.push_back(PackParagraph(paragraph, inForce));
    return block;
}

bool FitsStream(const FlowParagraph& paragraph) {
    constexpr std::size_t kLeadingRuns = 40; // The table's, and one of each format.
    InForce inForce;
    // Packed from the defaults, the runs lack any return to a default that an earlier paragraph
    // may call for; the reserve covers those.
    return EncodeRuns(PackParagraph(paragraph, inForce).runs).size() + kLeadingRuns <= kMaxRunBytes;
}

int LineTop(const LineRecord& line, const Line* previous, bool firstParagraph) {
    // A line at 10 with height 12, followed by one with leading 3, puts that one at 25.
    if (previous) return previous->Bottom() + line.leading;
    return firstParagraph ? 0 : line.spaceAbove;
}

std::vector<Piece> CutPieces(const FlowParagraph& paragraph, int begin, int end) {
    // One piece without text, so that the line still has a begin, an end and a format.
    if (begin == end) return {{{}, begin, paragraph.FormatAt(begin, false), {}}};
    std::vector<Piece> pieces;
    for (int i = begin; i < end; ++i) {
        const Cell& cell = paragraph.cells[i];
        // With formats A A B B and a pen offset before the fourth cell, pieces begin at 0, 2 and
        // 3. Testing `begin` first keeps `back()` off the empty vector.
        if (i == begin || cell.format != pieces.back().format || cell.penOffset != POINT())
            pieces.push_back({{}, i, cell.format, cell.penOffset});
        pieces.back().text += cell.character;
    }
    return pieces;
}

} // namespace gfx
