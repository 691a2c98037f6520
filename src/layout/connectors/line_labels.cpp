// Text labels that sit on a line and follow it.
#include "layout/connectors/line_labels.h"

#include "chart/model/chart_object.h"
#include "layout/connectors/label_snap.h"
#include "layout/connectors/line_geometry.h"
#include "platform/base/rect.h"
#include "shell/util/geometry.h"

using namespace platform;

namespace luma {
namespace {

constexpr int kWhole = 100;
constexpr int kInPlace = 3;

/// The length of the line from its start to each of its points.
std::vector<std::int64_t> RunningLengths(std::span<const POINT> points) {
    // Entry i belongs to point i, so the length of segment s is lengths[s] - lengths[s - 1], with
    // segments counted from 1.
    std::vector<std::int64_t> lengths{0};
    for (size_t i = 1; i < points.size(); ++i)
        lengths.push_back(lengths.back() + PointDistance(points[i - 1], points[i]));
    return lengths;
}

void FindSegment(LabelPlace& place, const std::vector<std::int64_t>& lengths) {
    // Clamping keeps the distance within the total, so the search below ends at the last point at
    // the latest. It needs at least two points. For lengths 0, 100, 300 and 50 percent, the
    // distance is 150, which gives segment 2 and 25 percent along it.
    const std::int64_t distance = std::clamp(place.alongLine, 0, kWhole) * lengths.back() / kWhole;
    size_t segment = 1;
    while (lengths[segment] < distance) ++segment;
    const std::int64_t length = lengths[segment] - lengths[segment - 1];
    place.segment = int(segment);
    place.alongSegment = length == 0 ? 0 : int((distance - lengths[segment - 1]) * kWhole / length);
}

RECT CentredOn(const RECT& rect, POINT centre) {
    return RectAt(centre - POINT{rect.Width() / 2, rect.Height() / 2}, rect.Size());
}

} // namespace

void UnbindLabel(ChartObject& label) {
    // Line and place are cleared together, as a place has meaning only on the line it was measured
    // on.
    label.shape.lpOwnerLine = nullptr;
    label.shape.place = {};
}

// Returns the percentage along the line, or 0 when there is none. A result above 100 means that
// the label lies too far off and its former binding was left unchanged.
int AttachTextToLine(const Chart& chart, ChartObject& label, bool keepLine) {
    RECT text = label.shape.rcText;
    // Snapping shifts only this copy; the label itself moves at the end, through PlaceTextOnLine.
    ChartObject* line = keepLine ? label.shape.lpOwnerLine : SnapRectToNearestLine(chart, label, text);
    if (!line) {
        UnbindLabel(label);
        return 0;
    }
    const std::vector<POINT> points = GetLinePoints(*line, CurveDetail::Coarse);
    const auto lengths = RunningLengths(points);
    // The search reports index 0 when every segment is too far away; clamping turns that into the
    // first segment.
    const int segment = std::clamp(FindNearestLineSegment(label.shape.rcText, *line).index, 1, int(points.size()) - 1);
    const std::int64_t segmentLength = lengths[segment] - lengths[segment - 1];
    // A line without length has no percentages, so the stored place is kept and the division below
    // avoided.
    if (lengths.back() == 0) return label.shape.place.alongLine;

    // This is the straight distance to the label's centre, not its projection. With lengths 0,
    // 100, 300 on segment 2, a distance of 50 gives 25 and 50 percent; 250 gives 116 percent of
    // the line and is refused.
    const std::int64_t distance = PointDistance(points[segment - 1], RectCenter(label.rcBounds));
    const LabelPlace place{segment, segmentLength == 0 ? 0 : int(distance * kWhole / segmentLength),
                           int((lengths[segment - 1] + distance) * kWhole / lengths.back())};
    // Only a kept line also demands that the label lie within its segment. After snapping, a
    // larger share is stored and PlaceTextOnLine clamps it to the segment's end.
    if (place.alongLine <= kWhole && (!keepLine || place.alongSegment <= kWhole)) {
        label.shape.lpOwnerLine = line;
        label.shape.place = place;
        // A label stands on its line; left beside it, the next route of the line would move it there.
        PlaceTextOnLine(label, true);
    }
    return place.alongLine;
}

void PlaceTextOnLine(ChartObject& label, bool keepSegment) {
    if (!label.shape.lpOwnerLine) return;
    const std::vector<POINT> points = GetLinePoints(*label.shape.lpOwnerLine, CurveDetail::Coarse);
    const auto lengths = RunningLengths(points);
    if (lengths.back() == 0) return;
    LabelPlace& place = label.shape.place;
    // The line may have been routed again with fewer points, which leaves the stored segment out
    // of range. It is then found anew from the percentage along the whole line.
    if (!keepSegment || place.segment < 1 || place.segment >= int(points.size())) FindSegment(place, lengths);

    const POINT from = points[place.segment - 1], way = points[place.segment] - from;
    const int percent = std::clamp(place.alongSegment, 0, kWhole);
    // On a segment 1000 units long, a label at 259 is stored as 25 percent, which alone would pull
    // it back to 250. The test below therefore accepts the stretch up to the next percent, 260,
    // plus a small margin.
    const auto at = [&](int share) { return from + POINT{way.x * share / kWhole, way.y * share / kWhole}; };
    const POINT anchor = at(percent);
    // The percentage has been cut to a whole number, which is no reason to move a label that is in its place.
    if (PtInRect(Inflated(RectBetween(anchor, at(percent + 1)), kInPlace, kInPlace), RectCenter(label.rcBounds)))
        return;
    // Both rectangles get the same centre and keep their sizes, so the text stays in the middle of
    // its label.
    label.rcBounds = CentredOn(label.rcBounds, anchor);
    label.shape.rcText = CentredOn(label.shape.rcText, anchor);
}

} // namespace luma
