// Line breaking, alignment, bullets and the bounds of paragraphs.
#include "gfxlib/textctl/layout/paragraph_layout.h"

#include "gfxlib/kernel/geometry/trigonometry.h"

#include <utility>

using namespace platform;

using namespace qor;

namespace gfx {
namespace {

/// Where a line may begin and end.
struct Room {
    int start = 0;
    int end = 0;
};

// Rebuilds a paragraph's lines from first to last. For each line `Run` picks the room, breaks the
// text, settles height and top, and then places the pieces, because the later steps read what the
// earlier ones stored in the line.
class ParagraphLayout {
public:
    ParagraphLayout(TextLayoutContext& context, FlowParagraph& paragraph, SymbolHandle bullet, bool first)
        : m_context(context), m_paragraph(paragraph), m_bullet(FindSlot(bullet)), m_first(first),
          m_draft(context.Has(TXT_WINDOW_WIDTH)) {}

    void Run();

private:
    Room RoomOf(const LineRecord& line, bool firstLine) const;
    int LineEnd(int begin, Room room) const;
    void SetHeight(Line& line) const;
    void MakeRoomForBullet(Line& line) const;
    void PlacePieces(Line& line, Room room) const;
    void PlaceBullet(const Line& line) const;
    SIZE BulletSize() const { return Widen(m_bullet->bounds).Size(); }

    TextLayoutContext& m_context;
    FlowParagraph& m_paragraph;
    const SymbolSlot* m_bullet;
    bool m_first;
    bool m_draft;
};

// Without wrapping, the room is placed so that the origin is the anchor: 0 to 32767 for alignment
// 0, -32767 to 0 for right alignment, and -16384 to 16383 otherwise, which centres the text on the
// origin.
Room ParagraphLayout::RoomOf(const LineRecord& line, bool firstLine) const {
    const ParagraphFormat& format = m_paragraph.format;
    if (m_draft) {
        const int space = m_context.MetricsFor(m_paragraph.FormatAt(0, false)).Advance(' ');
        return {firstLine && m_bullet ? 2 * space : 0, m_context.wrapWidth};
    }
    // A first line with a bullet starts at the left indent, since the bullet is placed from the
    // first indent on.
    if (!m_context.Has(TXT_NO_WRAP))
        return {firstLine && !m_bullet ? format.firstIndent : format.leftIndent, format.rightEdge};
    const int end = line.alignment == 0 ? INT16_MAX : line.alignment == SYM_ALIGN_RIGHT ? 0 : INT16_MAX / 2;
    return {end - INT16_MAX, end};
}

/// The cell that the next line begins with. Spaces hang over the edge, and every line takes a character.
int ParagraphLayout::LineEnd(int begin, Room room) const {
    const std::vector<Cell>& cells = m_paragraph.cells;
    std::int64_t pen = room.start;
    int word = begin;
    // With characters 10 wide, no overhang and room from 0 to 35, "ab cd" breaks at 3, where "cd"
    // begins, because the c would end at 40. "abcde" has no space to go back to and breaks inside
    // the word, also at 3. The test `i > begin` makes the line advance, which the loop in `Run`
    // needs to end.
    for (int i = begin; i < m_paragraph.Length(); ++i) {
        const RunMetrics metrics = m_context.MetricsFor(cells[i].format);
        pen += metrics.Advance(cells[i].character) + (m_draft ? 0 : cells[i].penOffset.x);
        if (cells[i].character == ' ')
            word = i + 1;
        else if (i > begin && pen + metrics.overhang > room.end)
            return word > begin ? word : i;
    }
    return m_paragraph.Length();
}

void ParagraphLayout::SetHeight(Line& line) const {
    line.height = line.ascent = 0;
    const auto raise = [&](const CharacterFormat& format) {
        const RunMetrics metrics = m_context.MetricsFor(format);
        // Must come before the height is updated: the space above belongs to the tallest format,
        // and the earliest one keeps it on a tie.
        if (metrics.height > line.height) line.spaceAbove = metrics.externalLeading + (m_draft ? 0 : line.leading);
        line.height = std::max(line.height, metrics.height);
        line.ascent = std::max(line.ascent, metrics.ascent);
    };
    for (const Piece& piece : line.pieces) raise(piece.format);
    const auto& mark = m_paragraph.mark;
    // Both ends count, so a mark at a line break raises the line before it as well as the one
    // after.
    if (mark && mark->offset >= line.Begin() && mark->offset <= line.End()) raise(mark->format);
}

// Lowers the baseline when the bullet is higher than the ascent. With a bullet of 30 and an ascent
// of 20, bottom placement adds 10, middle placement 5, and otherwise nothing is added. Must run
// before `PlacePieces`, which takes `top + ascent` as the baseline.
void ParagraphLayout::MakeRoomForBullet(Line& line) const {
    const int excess = std::max(BulletSize().cy - line.ascent, 0), placement = m_paragraph.bullet->placement;
    const int growth = placement & TXT_BULLET_BOTTOM ? excess : placement & TXT_BULLET_MIDDLE ? excess / 2 : 0;
    line.ascent += growth;
    line.height += growth;
}

void ParagraphLayout::PlacePieces(Line& line, Room room) const {
    POINT pen{room.start, line.top + line.ascent};
    int left = INT32_MAX, right = INT32_MIN;
    for (Piece& piece : line.pieces) {
        const RunMetrics metrics = m_context.MetricsFor(piece.format);
        metrics.Remeasure(piece);
        if (!m_draft) pen += piece.penOffset;
        // Taking off the font's own ascent puts pieces of different sizes on one baseline.
        piece.at = {pen.x, pen.y - metrics.ascent};
        pen.x += piece.width;
        left = std::min(left, piece.at.x);
        right = std::max(right, piece.at.x + piece.visibleWidth);
    }
    // In a room from 0 to 100, pieces that reach from 0 to 60 move by 40 for right alignment and
    // by 20 for centring. The left edge is measured because pen offsets can move a piece away from
    // the room's start.
    const int shift = line.alignment == 0                 ? room.start - left
                      : line.alignment == SYM_ALIGN_RIGHT ? room.end - right
                                                          : (room.end + room.start - right - left) / 2;
    for (Piece& piece : line.pieces) piece.at.x += shift;
}

void ParagraphLayout::PlaceBullet(const Line& line) const {
    EmbeddedSymbol& bullet = *m_paragraph.bullet;
    const auto share = [&](int room, int half, int whole) {
        return bullet.placement & half ? room / 2 : bullet.placement & whole ? room : 0;
    };
    const ParagraphFormat format = m_context.Has(TXT_NO_WRAP) ? ParagraphFormat() : m_paragraph.format;
    const SIZE size = BulletSize();
    const RunMetrics metrics = m_context.MetricsFor(line.pieces.front().format);
    const int capitals = metrics.ascent - metrics.internalLeading;
    // The free width beside the bullet. With a left indent of 100, a gap of 10, a bullet 30 wide
    // and no first indent it is 60, so the bullet starts at 60 for right placement, at 30 for
    // centre and at 0 otherwise.
    const int room = format.leftIndent - bullet.gap - size.cx - format.firstIndent;
    bullet.box = RectAt({format.firstIndent + share(room, TXT_BULLET_CENTRE, TXT_BULLET_RIGHT),
                         line.ascent + (m_first ? 0 : line.leading) - capitals +
                             share(capitals - size.cy, TXT_BULLET_MIDDLE, TXT_BULLET_BOTTOM)},
                        size);
}

// The old lines serve as a source of line records: a new line copies the record at its own index,
// and lines beyond the old count copy the last one. The paragraph must therefore come with at
// least one line. An empty paragraph still gets a line.
void ParagraphLayout::Run() {
    const std::vector<Line> old = std::exchange(m_paragraph.lines, {});
    std::vector<Line>& lines = m_paragraph.lines;
    do {
        const bool firstLine = lines.empty(), hasBullet = firstLine && m_bullet && !m_draft;
        // Valid until `push_back` below, which may move the lines in memory.
        const Line* previous = firstLine ? nullptr : &lines.back();
        Line line{LineRecord(old[std::min(lines.size(), old.size() - 1)])};
        const int begin = previous ? previous->End() : 0;
        const Room room = RoomOf(line, firstLine);
        line.pieces = CutPieces(m_paragraph, begin, LineEnd(begin, room));
        SetHeight(line);
        if (hasBullet) MakeRoomForBullet(line);
        line.top = m_draft ? LineTop({}, previous, true) : LineTop(line, previous, m_first);
        PlacePieces(line, room);
        if (hasBullet) PlaceBullet(line);
        lines.push_back(std::move(line));
    } while (lines.back().End() < m_paragraph.Length());
}

} // namespace

Points TurnedCorners(const RECT& box, int angle) {
    Points corners{box.TopLeft(), {box.right, box.top}, box.BottomRight(), {box.left, box.bottom}};
    if (angle != 0) RotatePoints(corners, {angle, box.TopLeft()});
    return corners;
}

RECT ParagraphBounds(const TextLayoutContext& context, const FlowBlock& block, const FlowParagraph& paragraph,
                     bool first) {
    // Starts inside out, so that the first corner sets all four sides.
    RECT bounds{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const Line& line : paragraph.lines)
        for (const Piece& piece : line.pieces) {
            const RECT box = RectAt(piece.at, {piece.visibleWidth + piece.overhang, piece.height});
            for (const POINT corner : TurnedCorners(box, piece.angle)) bounds = ExtendBounds(bounds, corner);
        }

    const bool draft = context.Has(TXT_WINDOW_WIDTH);
    if (block.BulletOf(paragraph) && !draft) {
        bounds = UnionBounds(bounds, paragraph.bullet->box);
        bounds.top = std::min(bounds.top, first ? 0 : paragraph.lines.front().leading);
    }
    // Text of more than one line claims at least the full width of its column, while a single line
    // keeps its own extent.
    if (paragraph.lines.size() > 1) {
        bounds.left = std::min(bounds.left, draft ? 0 : paragraph.format.leftIndent);
        bounds.right = std::max(bounds.right, draft ? context.wrapWidth : paragraph.format.rightEdge);
    }
    return Moved(bounds, paragraph.origin);
}

void LayOutParagraph(TextLayoutContext& context, const FlowBlock& block, FlowParagraph& paragraph, bool first) {
    ParagraphLayout(context, paragraph, block.BulletOf(paragraph), first).Run();
    paragraph.bounds = ParagraphBounds(context, block, paragraph, first);
}

// Works downwards, as each place follows from the bounds of the paragraph above. If those end at
// 200, with 10 after and 5 before, the origin goes to 215.
void StackParagraphs(const TextLayoutContext& context, FlowBlock& block, int from) {
    for (std::size_t i = std::max(from, 1); i < block.paragraphs.size(); ++i) {
        const FlowParagraph& above = block.paragraphs[i - 1];
        FlowParagraph& paragraph = block.paragraphs[i];
        const int space = context.Has(TXT_WINDOW_WIDTH) ? 0 : above.format.spaceAfter + paragraph.format.spaceBefore;
        paragraph.MoveBy({0, Clamp16(above.bounds.bottom + space) - paragraph.origin.y});
    }
}

void LayOutBlock(TextLayoutContext& context, FlowBlock& block) {
    for (FlowParagraph& paragraph : block.paragraphs)
        LayOutParagraph(context, block, paragraph, &paragraph == &block.paragraphs.front());
    StackParagraphs(context, block, 0);
}

} // namespace gfx
