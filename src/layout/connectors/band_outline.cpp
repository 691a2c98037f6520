// The outline of a band line. It runs clockwise: along the left of the line from its start, and back along the right.
#include "layout/connectors/band_outline.h"

#include "chart/model/chart_object.h"
#include "chart/model/effect_offset.h"
#include "shell/util/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace platform;

namespace luma {
namespace {

using Points = std::vector<POINT>;

/// One end of the band. The functions that take it see the points with that end first.
struct BandEnd {
    bool atStart = false;
    const ChartObject* object = nullptr;
    bool hasArrow = false;
    bool joined = false;        ///< It runs on into another line, so its cap is not stroked.
    bool jointAdded = false;    ///< A point of that line has been added to shape the mitre.
    std::optional<POINT> tip{}; ///< Of its flare.
};

struct Normal {
    double x;
    double y;

    POINT Times(double length) const { return {int(std::lround(x * length)), int(std::lround(y * length))}; }
};

Normal LeftNormal(POINT from, POINT to) {
    const POINT way = to - from;
    const double length = std::hypot(way.x, way.y);
    return length == 0 ? Normal{-1, 0} : Normal{way.y / length, -way.x / length};
}

double ComputeLineSlope(POINT from, POINT to) {
    constexpr double kSteepest = 1000;
    if (from.x == to.x) return to.y > from.y ? kSteepest : -kSteepest;
    return std::clamp(double(to.y - from.y) / (to.x - from.x), -kSteepest, kSteepest);
}

POINT MovedTowards(POINT from, POINT to, int distance) {
    const int length = PointDistance(from, to);
    if (length == 0) return from;
    return from + POINT{MulDiv(to.x - from.x, distance, length), MulDiv(to.y - from.y, distance, length)};
}

bool JoinsPlainly(const ChartObject* other, bool atStart) {
    return other && other->IsLine() && (atStart ? other->line.lastEnd : other->line.firstEnd).shape == LineEnd::kPlain;
}

/// Takes in the lines that continue this one, so that the band shows no seams.
void RunOnIntoChain(Points& points, BandEnd& end) {
    end.joined = !end.hasArrow && JoinsPlainly(end.object, end.atStart);
    const ChartObject* other = end.object;
    for (int walked = 0; end.joined && JoinsPlainly(other, end.atStart) && walked < ObjectIdTable::kMaxObjects;
         ++walked) {
        const POINT near = end.atStart ? other->line.ptEnd : other->line.ptStart;
        if (near.x != points.front().x && near.y != points.front().y) break;
        points.front() = end.atStart ? other->line.ptStart : other->line.ptEnd;
        other = ObjectById(*other, end.atStart ? other->idStart : other->idEnd);
    }
}

/// Leaves room for the rim of a plaque between the band and the shape.
void PullBackForPlaque(Points& points, const BandEnd& end, int depth) {
    if (!end.object || end.joined) return;
    const int distance = end.hasArrow ? int(depth * std::numbers::sqrt2) : depth;
    if (PointDistance(points[0], points[1]) >= distance) points[0] = MovedTowards(points[0], points[1], distance);
}

/// A short line gets short flares, and a very short one none: 0.
int FitFlareLength(int flare, int lineLength, int flareCount) {
    if (flareCount == 2) return 4 * lineLength < 3 * flare ? 0 : std::min(flare, lineLength / 3);
    return 2 * lineLength < flare ? 0 : std::min(flare, lineLength / 2);
}

void MakeRoomForFlare(Points& points, BandEnd& end, int length) {
    if (!end.hasArrow || length == 0) return;
    end.tip = points[0];
    while (points.size() > 2 && PointDistance(points[0], points[1]) <= length) points.erase(points.begin() + 1);
    points[0] = MovedTowards(points[0], points[1], length);
}

void AddJointPoint(Points& points, BandEnd& end, POINT shift) {
    if (!end.joined) return;
    const POINT joint = (end.atStart ? end.object->line.ptStart : end.object->line.ptEnd) + shift;
    end.jointAdded = joint != points.front();
    if (end.jointAdded) points.insert(points.begin(), joint);
}

/// From a point of the line to the band's left edge.
POINT LeftOffset(const Points& points, size_t index, int width, bool mitred) {
    constexpr double kSameSlope = 0.1;
    constexpr size_t kCurveReach = 2;
    if (index + 1 == points.size()) return LeftNormal(points[index - 1], points[index]).Times(width);
    const Normal leaving = LeftNormal(points[index], points[index + 1]);
    if (index == 0) return leaving.Times(width);
    // The segments of a curve are too short for whole units to give their direction well.
    if (!mitred)
        return LeftNormal(points[std::max(index, kCurveReach) - kCurveReach],
                          points[std::min(index + kCurveReach, points.size() - 1)])
            .Times(width);
    const double turn =
        ComputeLineSlope(points[index - 1], points[index]) - ComputeLineSlope(points[index], points[index + 1]);
    const Normal arriving = LeftNormal(points[index - 1], points[index]);
    const Normal sum{arriving.x + leaving.x, arriving.y + leaving.y};
    const double length = std::hypot(sum.x, sum.y);
    if (std::abs(turn) <= kSameSlope || length == 0) return leaving.Times(width);
    // The edges meet at 2 / length widths from the corner, which a sharp turn would make far too long.
    return sum.Times(width * std::min(2 / length, 2.0) / length);
}

struct OutlineBuilder {
    BandOutline outline;
    bool curved = false;

    void Add(POINT point, BandEdge role) {
        outline.points.push_back(point);
        outline.edges.push_back(curved ? Flags<BandEdge>{role} : Flags<BandEdge>{});
    }
    void AddFlare(POINT base, POINT spread, POINT tip, BandEdge role) {
        for (const POINT point : {base + spread, tip, base - spread}) Add(point, role);
    }
    /// Hides a cap, and with `sides` also the edges before and after it.
    void HideCap(size_t cap, bool sides) {
        const size_t count = outline.edges.size();
        outline.edges[cap].Set(BandEdge::Hidden);
        if (!sides) return;
        outline.edges[(cap + 1) % count].Set(BandEdge::Hidden);
        outline.edges[(cap + count - 1) % count].Set(BandEdge::Hidden);
    }
};

int FlareFactor(const ChartObject& line) {
    return line.line.stroke.width == 0 ? 3 : 2;
}

BandOutline TraceBand(const ChartObject& line, const Points& points, const BandEnd& start, const BandEnd& end,
                      bool plaque) {
    OutlineBuilder builder{{}, Route::IsCurved(line.line.routeKind)};
    const auto offset = [&](size_t index) { return LeftOffset(points, index, LineBandWidth(line), !builder.curved); };
    const auto spread = [&](size_t index) {
        return POINT{offset(index).x * FlareFactor(line), offset(index).y * FlareFactor(line)};
    };
    const size_t first = start.jointAdded && !plaque ? 1 : 0;
    const size_t last = points.size() - (end.jointAdded && !plaque ? 2 : 1);
    const auto role = [&](size_t index) {
        return index == first ? BandEdge::First : index == last ? BandEdge::Last : BandEdge::Inner;
    };

    if (start.tip) builder.AddFlare(points[first], -spread(first), *start.tip, BandEdge::StartFlare);
    for (size_t i = first; i <= last; ++i) builder.Add(points[i] + offset(i), role(i));
    const size_t endCap = builder.outline.points.size() - 1;
    if (end.tip) builder.AddFlare(points[last], spread(last), *end.tip, BandEdge::EndFlare);
    for (size_t i = last + 1; i-- > first;) builder.Add(points[i] - offset(i), role(i));

    if (start.joined) builder.HideCap(builder.outline.points.size() - 1, plaque && start.jointAdded);
    if (end.joined) builder.HideCap(endCap, plaque && end.jointAdded);
    return std::move(builder.outline);
}

} // namespace

int LineBandWidth(const ChartObject& line) {
    constexpr std::pair<int, int> kByPenWidth[] = {{5, 20}, {9, 40}, {13, 80}, {18, 120}};
    constexpr int kThinnest = 10;
    for (const auto& [penWidth, bandWidth] : kByPenWidth)
        if (line.line.stroke.width == penWidth) return bandWidth;
    return kThinnest;
}

BandOutline BuildBandLineOutline(const ChartObject& object, std::span<const POINT> linePoints, BandOptions options) {
    if (linePoints.empty()) return {};
    const Line& line = object.line;
    Points points(linePoints.begin(), linePoints.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() == 1) points.push_back(points.front());

    BandEnd start{true, ObjectById(object, object.idStart), line.firstEnd.shape != LineEnd::kPlain};
    BandEnd end{false, ObjectById(object, object.idEnd), line.lastEnd.shape != LineEnd::kPlain};
    const auto atBothEnds = [&](auto adjust, auto... arguments) {
        for (BandEnd* each : {&start, &end}) {
            adjust(points, *each, arguments...);
            std::ranges::reverse(points);
        }
    };
    if (options.joinChains && points.size() == 2) atBothEnds(RunOnIntoChain);
    if (line.bEffect.IsPlaque()) atBothEnds(PullBackForPlaque, line.nEffectDepth);
    atBothEnds(MakeRoomForFlare,
               FitFlareLength(FlareFactor(object) * LineBandWidth(object), PointDistance(points.front(), points.back()),
                              start.hasArrow + end.hasArrow));
    atBothEnds(AddJointPoint, options.shadowPass ? GetEffectOffset(line.bEffect, line.nEffectDepth) : POINT{});
    return TraceBand(object, points, start, end, options.plaque);
}

} // namespace luma
