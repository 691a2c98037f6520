// Settling a text label onto the line that it lies near.
#include "layout/connectors/label_snap.h"

#include "chart/model/chart.h"
#include "chart/model/object_list.h"
#include "layout/connectors/line_geometry.h"
#include "platform/base/rect.h"
#include "shell/util/geometry.h"

using namespace platform;

namespace luma {
namespace {

/// A label holds on to its own line from further away than it takes to another.
constexpr int kOwnLineReach = 160;
constexpr int kOtherLineReach = 80;

// Spares routing and measuring lines that are too far away. The larger reach is used for both
// kinds of line; the exact limit is applied later by the caller.
bool IsNearBounds(const RECT& rect, const ChartObject& line) {
    return RectsIntersect(Inflated(rect, 1, 1), Inflated(line.rcBounds, kOwnLineReach, kOwnLineReach));
}

} // namespace

std::int64_t DistanceSquared(POINT a, POINT b) {
    // The products need 64 bits: a difference above 46340 already squares past 32 bits.
    const std::int64_t dx = a.x - b.x;
    const std::int64_t dy = a.y - b.y;
    return dx * dx + dy * dy;
}

NearestSegment FindNearestLineSegment(const RECT& rect, ChartObject& line) {
    const POINT centre = RectCenter(rect);
    const std::vector<POINT> points = GetLinePoints(line, CurveDetail::Coarse);
    // The initial distance acts as a limit too: if no segment comes closer, the offset stays zero
    // and the index 0, which names no segment.
    NearestSegment best;
    for (std::size_t end = 1; end < points.size(); ++end) {
        const POINT nearest = ProjectPointOnSegment(points[end - 1], points[end], centre);
        const std::int64_t distance = DistanceSquared(nearest, centre);
        if (distance < best.distanceSquared) best = {distance, nearest - centre, int(end)};
    }
    return best;
}

ChartObject* SnapRectToNearestLine(const Chart& chart, const ChartObject& label, RECT& rect) {
    ChartObject* chosen = nullptr;
    NearestSegment best;
    const auto consider = [&](ChartObject& line, int reach) {
        if (!IsNearBounds(rect, line)) return;
        const NearestSegment nearest = FindNearestLineSegment(rect, line);
        // Distances are squared, so a reach of 80 is compared as 6400. A line exactly at its reach
        // is refused, and of two equally near lines the first stays chosen.
        if (nearest.distanceSquared >= std::min<std::int64_t>(reach * reach, best.distanceSquared)) return;
        best = nearest;
        chosen = &line;
    };
    if (label.shape.lpOwnerLine) consider(*label.shape.lpOwnerLine, kOwnLineReach);
    // The label's own line has precedence: once it is within reach, no other is examined, however
    // much closer.
    if (!chosen) {
        for (ChartObject* line : ChartObjects(chart)) {
            // A line that starts or ends at the label itself is no line for it to sit on.
            const bool attached =
                ObjectById(*line, line->idStart) == &label || ObjectById(*line, line->idEnd) == &label;
            if (line->IsLine() && !attached) consider(*line, kOtherLineReach);
        }
    }
    // The offset changes only together with the chosen line, so without one the rectangle stays
    // where it is.
    rect = Moved(rect, best.offset);
    return chosen;
}

} // namespace luma
