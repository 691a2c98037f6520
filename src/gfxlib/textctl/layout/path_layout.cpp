// Laying text along a list of Beziers: a new piece begins wherever the direction changes.
#include "gfxlib/kernel/geometry/trigonometry.h"
#include "gfxlib/textctl/layout/paragraph_layout.h"

using namespace platform;

using namespace qor;

namespace gfx {
namespace {

/// Walks along a path, and straight on beyond its end.
class PathWalker {
public:
    struct Step {
        POINT from;
        int angle = 0;
    };

    // Four or more points are walked as a curve. With fewer, an index of -1 marks a straight walk
    // from the first point: two or three points give the direction from first to last, while one
    // or none leaves the given angle in force.
    PathWalker(std::span<const QorPoint> path, int angle) : m_path(path), m_angle(angle) {
        constexpr std::size_t kBezierPoints = 4;
        if (!path.empty()) m_start = Widen(path.front());
        if (path.size() >= kBezierPoints) return;
        m_position.index = -1;
        if (path.size() > 1) m_angle = Direction(Widen(path.back()) - m_start);
    }

    int Angle() const { return m_angle; }

    // Returns where the step begins, then moves on. Off the curve, steps of 10, 20 and 30 begin 0,
    // 10 and 30 beyond `m_start`. A distance of 0 gives the present place without moving.
    Step Advance(int distance) {
        if (m_position.index >= 0 && distance > 0) {
            QorPoint point{};
            std::int16_t angle = 0;
            GETPOLYBEZIERSTEP(&m_position, &m_position, m_path.data(), int(m_path.size()), distance, &point, &angle);
            // A negative index after the step means that the path has ended, and the last angle is
            // then kept for the straight walk.
            if (m_position.index >= 0) m_angle = angle;
            m_start = Widen(point);
            m_travelled = 0;
        }
        const POINT from = m_start + PointAtAngle(m_angle, m_travelled, m_travelled);
        m_travelled = Clamp16(m_travelled + distance);
        return {from, m_angle};
    }

private:
    std::span<const QorPoint> m_path;
    QorBezierPosition m_position{};
    int m_angle;
    POINT m_start; ///< The last point that lay on the path.
    int m_travelled = 0;
};

void LayPieceOnPath(const RunMetrics& metrics, const Piece& whole, PathWalker& walker, std::vector<Piece>& pieces) {
    const auto startPiece = [&](int offset, PathWalker::Step step) {
        const POINT corner = step.from + PointAtAngle(step.angle + kQuarterTurn, metrics.ascent, metrics.ascent);
        pieces.push_back(
            {{corner}, whole.begin + offset, whole.format, offset == 0 ? whole.penOffset : POINT(), step.angle});
    };
    const std::size_t first = pieces.size();
    walker.Advance(whole.penOffset.x);
    // A piece without text still yields one piece at the current point, so its format is not lost.
    if (whole.text.empty()) startPiece(0, walker.Advance(0));
    for (int i = 0; i < int(whole.text.size()); ++i) {
        const PathWalker::Step step = walker.Advance(metrics.Advance(whole.text[i]));
        // Characters at angles 0, 0, 50 and 50 become two pieces of two. The test for the first
        // character keeps it from being joined to a piece of the previous format.
        if (i == 0 || step.angle != pieces.back().angle) startPiece(i, step);
        pieces.back().text += whole.text[i];
    }
    // Starts at `first`, because earlier pieces in the list were measured with the metrics of
    // their own formats.
    for (std::size_t i = first; i < pieces.size(); ++i) metrics.Remeasure(pieces[i]);
}

void LayParagraphOnPath(TextLayoutContext& context, FlowParagraph& paragraph, PathWalker& walker) {
    // Keeps the first line's record and drops further lines, as text on a path is not broken.
    paragraph.lines.resize(1);
    Line& line = paragraph.lines.front();
    line.pieces.clear();
    line.height = line.ascent = 0;
    line.spaceAbove = line.leading + context.MetricsFor(paragraph.FormatAt(0, false)).externalLeading;
    for (const Piece& piece : CutPieces(paragraph, 0, paragraph.Length())) {
        const RunMetrics metrics = context.MetricsFor(piece.format);
        line.height = std::max(line.height, metrics.height);
        line.ascent = std::max(line.ascent, metrics.ascent);
        LayPieceOnPath(metrics, piece, walker, line.pieces);
    }
}

} // namespace

// Each paragraph walks the path from its beginning again, and its origin sets it lower by the
// heights and spaces of those before. The final angle carries over, which matters when the path
// has too few points to give a direction.
void LayOutAlongPath(TextLayoutContext& context, FlowBlock& block, std::span<const QorPoint> path) {
    int offset = 0, angle = 0;
    for (FlowParagraph& paragraph : block.paragraphs) {
        const bool first = &paragraph == &block.paragraphs.front();
        if (!first) offset += paragraph.format.spaceBefore;
        paragraph.origin = {0, offset};
        PathWalker walker(path, angle);
        LayParagraphOnPath(context, paragraph, walker);
        paragraph.bounds = ParagraphBounds(context, block, paragraph, first);
        angle = walker.Angle();
        offset += paragraph.lines.front().spaceAbove + paragraph.lines.front().height + paragraph.format.spaceAfter;
    }
}

} // namespace gfx
