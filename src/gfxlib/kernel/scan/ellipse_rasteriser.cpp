// The exact pixels on an ellipse's outline.
#include "gfxlib/kernel/scan/ellipse_rasteriser.h"

#include "gfxlib/kernel/geometry/curves.h"

using namespace platform;

namespace gfx {
namespace {

/// From (0, across) to just before (along, 0).
Points QuarterPixels(int along, int across) {
    // The products need 64 bits: with equal radii above 1290, the square of one times the other
    // passes 32.
    const std::int64_t alongSquared = std::int64_t(along) * along, acrossSquared = std::int64_t(across) * across;
    Points pixels;
    // The decision is half of across² x (x + 1) + along² y (y - 1) - along² across², rounded at
    // the start. Negative means that the corner between this pixel and the next one out and down
    // is still inside the ellipse, so x moves on.
    std::int64_t decision = -alongSquared * across / 2;
    for (POINT at{0, across}; at.y > 0; --at.y) {
        pixels.push_back(at);
        while (decision < 0 && at.x < along) {
            decision += acrossSquared * ++at.x;
            pixels.push_back(at);
        }
        // Brings the decision to the next row. With both radii 2 it runs -4, 0, -4, 4, and the
        // pixels are (0,2), (1,2), (1,1), (2,1).
        decision -= alongSquared * (at.y - 1);
    }
    return pixels;
}

/// From the top. `gap` lies between the left and right halves, and between the upper and lower.
Points OutlinePixels(POINT centre, SIZE radii, POINT gap) {
    Points outline;
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
        const bool sideways = quadrant % 2 != 0;
        // Odd quadrants are stepped from the side towards the bottom or top, so their radii change
        // places and the offsets below turn them back.
        Points quarter = sideways ? QuarterPixels(radii.cy, radii.cx) : QuarterPixels(radii.cx, radii.cy);
        quarter.push_back({sideways ? radii.cy : radii.cx, 0});
        for (const POINT p : quarter) {
            const POINT offsets[] = {{-p.x, -p.y}, {-p.y, p.x + gap.y}, p + gap, {p.y + gap.x, -p.x}};
            outline.push_back(centre + offsets[quadrant]);
        }
    }
    outline.push_back(outline.front());
    return outline;
}

void AppendArc(Points& list, const RECT& box, PointSpan outline, POINT start, POINT end) {
    const POINT centre = CentreOf(box);
    const auto angleOf = [&](POINT point) {
        return ARCTAN(point.x - centre.x, point.y - centre.y, box.Width(), box.Height());
    };
    const int first = angleOf(start), sweep = ADDANGLES(angleOf(end) - first, -1) + 1;
    const auto progress = [&](POINT point) { return ADDANGLES(angleOf(point), -first - 1) + 1; };
    // The outline starts at the top, not where the arc does, so the walk begins at the pixel with
    // the least progress and wraps round, for one circuit at most.
    const std::size_t begin = std::ranges::min_element(outline, {}, progress) - outline.begin();
    PointListAppend(list, centre + EllipseOffset(box.Size(), first, 0));
    for (std::size_t i = 0; i < outline.size() && progress(outline[(begin + i) % outline.size()]) < sweep; ++i)
        PointListAppend(list, outline[(begin + i) % outline.size()]);
    PointListAppend(list, centre + EllipseOffset(box.Size(), first + sweep, 0));
}

} // namespace

void RasteriseEllipse(Points& list, const RECT& box, POINT start, POINT end, EllipseShape shape) {
    const bool isArc = shape != EllipseShape::Ellipse && shape != EllipseShape::RoundRect;
    SIZE radii{box.Width() / 2, box.Height() / 2};
    if (radii.cx <= 0 && radii.cy <= 0) return;
    if (radii.cx <= 0 || radii.cy <= 0) {
        const RECT ends = RectBetween(start, end);
        RECT line = box;
        if (isArc && radii.cy <= 0) line = {ends.left, box.top, ends.right + 1, box.bottom};
        if (isArc && radii.cx <= 0) line = {box.left, ends.top, box.right, ends.bottom + 1};
        return PointListAppendMany(list, std::array{line.TopLeft(), line.BottomRight()});
    }
    // Corners of size zero leave both radii 0; each quadrant then gives one point, and the outline
    // is the box's four corners.
    if (shape == EllipseShape::RoundRect)
        radii = {std::clamp(start.x / 2, 0, radii.cx), std::clamp(start.y / 2, 0, radii.cy)};
    // For an ellipse the gap is the odd pixel: a width of 7 gives radius 3 and gap 1. For a
    // rounded rectangle it is the length of the straight sides.
    const Points outline = OutlinePixels(box.TopLeft() + POINT{radii.cx, radii.cy}, radii,
                                         {box.Width() - 2 * radii.cx, box.Height() - 2 * radii.cy});
    if (!isArc) return PointListAppendMany(list, outline);
    AppendArc(list, box, outline, start, end);
    if (shape == EllipseShape::Pie) PointListAppend(list, CentreOf(box) + POINT{box.Width() & 1, box.Height() & 1});
}

} // namespace gfx
