// Scan conversion. Whole-number coordinates are the centres of pixels; a centre on an edge belongs to the figure on
// its right, or below it, so that figures which share an edge neither overlap nor leave a gap.
#include "platform/graphics/scan.h"

#include <QPainterPathStroker>
#include <cmath>
#include <numeric>

namespace platform {
namespace {

using Kind = Figure::Kind;
using Contours = std::vector<std::vector<POINT>>;

// Bounds that have met or crossed are dropped, so callers needn't test for an empty run. `right`
// is exclusive.
void AddRun(Blocks& blocks, int y, int left, int right) {
    if (left < right) blocks.push_back({left, y, right, y + 1});
}

/// Collects edges and turns them into the runs between them.
class EdgeScanner {
public:
    explicit EdgeScanner(const RECT& limit) : m_limit(limit) {}

    // The modulo joins the last point to the first; `Runs` relies on contours being closed. A
    // repeated point makes an edge without height, which adds no crossing.
    template <class Points, class Convert> void AddPolygon(const Points& points, Convert convert) {
        const auto count = std::ssize(points);
        for (std::ptrdiff_t i = 0; i < count; ++i) AddEdge(convert(points[i]), convert(points[(i + 1) % count]));
    }

    // Closed contours cross a row as often upwards as downwards, so `depth` is back at 0 when a
    // row ends and needs no reset. For two nested squares drawn the same way, winding counts 1, 2,
    // 1, 0 and gives one run; the alternate rule counts 1, 0, 1, 0 and leaves a hole.
    Blocks Runs(bool winding) {
        std::ranges::sort(m_crossings);
        Blocks runs;
        int depth = 0;
        int left = 0;
        for (const Crossing& crossing : m_crossings) {
            if (depth == 0) left = crossing.x;
            depth = winding ? depth + crossing.direction : 1 - depth;
            if (depth == 0) AddRun(runs, crossing.y, left, crossing.x);
        }
        return runs;
    }

private:
    struct Crossing {
        int y;
        int x;
        int direction;
        // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 mistakes the zero of a defaulted <=> for a pointer
        auto operator<=>(const Crossing&) const = default;
    };

    void AddEdge(QPointF from, QPointF to) {
        const int direction = from.y() < to.y() ? 1 : -1;
        // A level edge is swapped too, but its `top` equals its `bottom`, so the loop is skipped
        // and nothing is divided by a zero `run.y()`.
        if (direction < 0) std::swap(from, to);
        // An edge from 1.5 to 4 takes rows 2 and 3; row 4 is left to the edge that carries on from
        // there, so that their shared corner is not counted twice.
        const int top = int(std::ceil(std::clamp<double>(from.y(), m_limit.top, m_limit.bottom)));
        const int bottom = int(std::ceil(std::clamp<double>(to.y(), m_limit.top, m_limit.bottom)));
        const QPointF run = to - from;
        for (int y = top; y < bottom; ++y) {
            const double x = from.x() + (y - from.y()) * run.x() / run.y();
            // An x outside the limit is moved to its border, not dropped, as a missing crossing
            // would upset the depth of the row. Rounding up puts 3.0 at 3 and 3.2 at 4.
            m_crossings.push_back({y, int(std::ceil(std::clamp<double>(x, m_limit.left, m_limit.right))), direction});
        }
    }

    RECT m_limit;
    std::vector<Crossing> m_crossings;
};

Blocks ScanContours(const Contours& contours, bool winding, const RECT& limit) {
    EdgeScanner scanner(limit);
    for (const auto& contour : contours) scanner.AddPolygon(contour, [](POINT at) { return QPointF(at.x, at.y); });
    return scanner.Runs(winding);
}

Blocks ScanWideOutline(const Figure& figure, int width, const RECT& limit) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    QPainterPath outline = stroker.createStroke(PathOf(figure));
    if (const RECT bounds = BoundsOf(figure); bounds.Size() == SIZE{1, 1})
        outline.addEllipse(QPointF(bounds.left, bounds.top), width / 2.0, width / 2.0);

    // Qt's outlines are a hair off; rounding puts a level or upright edge back on the pixel centres that it runs
    // through.
    constexpr double kGrid = 256;
    // An edge at 3.0001 becomes 768 / 256 = 3; left alone, the scanner would round it up to 4.
    const auto snap = [](QPointF at) {
        return QPointF(std::round(at.x() * kGrid), std::round(at.y() * kGrid)) / kGrid;
    };
    EdgeScanner scanner(limit);
    for (const QPolygonF& polygon : outline.toSubpathPolygons()) scanner.AddPolygon(polygon, snap);
    // The stroker's outline can overlap itself, and the alternate rule would leave holes there.
    return scanner.Runs(true);
}

/// Walks along thin lines, keeping its place in the dash pattern.
class LineWalker {
public:
    LineWalker(Coverage& coverage, const Stroke& stroke, const RECT& limit)
        : m_coverage(coverage), m_stroke(stroke), m_limit(limit),
          m_period(std::accumulate(stroke.dashes.begin(), stroke.dashes.end(), 0)) {}

    // `to` is left out because the next line of a contour starts with it and would paint it again.
    void Walk(POINT from, POINT to) {
        const int length = LineLength(from, to);
        if (length == 0) return;
        // A solid level or upright line is one block. From (6, 5) to (2, 5) the last pixel is (3,
        // 5), so the block runs from 3 to 7, exclusive.
        if (m_period == 0 && (from.x == to.x || from.y == to.y)) {
            const RECT ends = RectBetween(from, LinePixel(from, to, length - 1));
            m_coverage.line.push_back({ends.left, ends.top, ends.right + 1, ends.bottom + 1});
            return;
        }
        const auto [first, last] = std::abs(to.x - from.x) == length
                                       ? StepsWithin(from.x, to.x, m_limit.left, m_limit.right)
                                       : StepsWithin(from.y, to.y, m_limit.top, m_limit.bottom);
        for (int step = std::max(first, 0); step < std::min(last, length); ++step) {
            const POINT at = LinePixel(from, to, step);
            const bool on = InDash(m_phase + step);
            if (on || m_stroke.gapColor) AddRun(on ? m_coverage.line : m_coverage.gaps, at.y, at.x, at.x + 1);
        }
        // The whole length counts, with the steps that the limit cut off, or the pattern would
        // shift with the limit. Dashes {3, 1} and a line of 6 pixels leave a phase of 2.
        if (m_period != 0) m_phase = (m_phase + length) % m_period;
    }

private:
    // Gives the steps, end exclusive, whose pixels lie in [low, high). Going down from 10 with low
    // 0 and high 8, these are steps 3 to 10, for pixels 7 to 0.
    static std::pair<int, int> StepsWithin(int from, int to, int low, int high) {
        return from < to ? std::pair(low - from, high - from) : std::pair(from - high + 1, from - low + 1);
    }

    // Even entries are drawn and odd ones are gaps. With dashes {3, 1}, position 7 becomes 3,
    // passes the first entry and falls in the gap.
    bool InDash(int position) const {
        if (m_period == 0) return true;
        std::size_t dash = 0;
        for (position %= m_period; position >= m_stroke.dashes[dash]; ++dash) position -= m_stroke.dashes[dash];
        return dash % 2 == 0;
    }

    Coverage& m_coverage;
    const Stroke& m_stroke;
    RECT m_limit;
    int m_period;
    int m_phase = 0;
};

void ScanThinOutline(Coverage& coverage, const Contours& contours, bool closed, const Stroke& stroke,
                     const RECT& limit) {
    for (const auto& contour : contours) {
        // Each contour starts the pattern afresh; within a contour it runs on round the corners.
        LineWalker walker(coverage, stroke, limit);
        for (std::size_t i = 1; i < contour.size(); ++i) walker.Walk(contour[i - 1], contour[i]);
        if (closed && !contour.empty()) walker.Walk(contour.back(), contour.front());
    }
}

/// How far row `y` of a box with elliptical corners is set in from each side.
int InsetOfRow(const RECT& box, SIZE corner, int y) {
    // `ScanRounded` also asks for the rows just above and below the box; the full width makes the
    // first and last rows all border.
    if (y < box.top || y >= box.bottom) return box.Width();
    const double radiusX = std::min(corner.cx, box.Width()) / 2.0;
    const double radiusY = std::min(corner.cy, box.Height()) / 2.0;
    const double rise = radiusY - (std::min(y - box.top, box.bottom - 1 - y) + 0.5);
    // This also catches a corner without height, before the division by `radiusY`.
    if (rise <= 0) return 0;
    const double inset = radiusX * (1 - std::sqrt(1 - rise * rise / (radiusY * radiusY)));
    // In a circle 10 pixels wide, the top row has a rise of 4.5 and an inset of 2.82, so
    // ceil(2.32) = 3 pixels are left out on each side. The upper bound keeps at least one pixel in
    // the row.
    return std::min(int(std::ceil(inset - 0.5)), (box.Width() - 1) / 2);
}

/// An ellipse or a rounded rectangle, symmetrical to the pixel; with `outlined`, its border pixels are the line.
Coverage ScanRounded(const RECT& box, SIZE corner, bool outlined, const RECT& limit) {
    Coverage coverage;
    for (int y = std::max(box.top, limit.top); y < std::min(box.bottom, limit.bottom); ++y) {
        const int outer = InsetOfRow(box, corner, y);
        // The border reaches in as far as the neighbouring rows are set in, so that no fill pixel
        // has the outside directly above or below it. In a circle of 10, the second row is set in
        // by 1 and the first by 3: columns 1 and 2 are border.
        const int inner =
            outlined ? std::max({outer + 1, InsetOfRow(box, corner, y - 1), InsetOfRow(box, corner, y + 1)}) : outer;
        if (2 * inner >= box.Width()) {
            AddRun(coverage.line, y, box.left + outer, box.right - outer);
            continue;
        }
        AddRun(coverage.line, y, box.left + outer, box.left + inner);
        AddRun(coverage.fill, y, box.left + inner, box.right - inner);
        AddRun(coverage.line, y, box.right - inner, box.right - outer);
    }
    return coverage;
}

Coverage ScanRectangle(const RECT& box, int width) {
    // With an even width the extra pixel goes to the left and top: width 2 reaches one pixel
    // outside there, and none beyond `right` and `bottom`.
    const int outside = width / 2;
    const int beyond = (width - 1) / 2;
    const RECT outer{box.left - outside, box.top - outside, box.right + beyond, box.bottom + beyond};
    const RECT inner = Inflated(outer, -width, -width);
    if (IsRectEmpty(inner)) return {{}, {}, {outer}};
    return {{inner},
            {},
            {{outer.left, outer.top, outer.right, inner.top},
             {outer.left, inner.top, inner.left, inner.bottom},
             {inner.right, inner.top, outer.right, inner.bottom},
             {outer.left, inner.bottom, outer.right, outer.bottom}}};
}

SIZE CornerOf(const Figure& figure) {
    return figure.kind == Kind::Ellipse ? figure.box.Size() : figure.corner;
}

bool IsRounded(const Figure& figure) {
    return figure.kind == Kind::Ellipse || figure.kind == Kind::RoundRect;
}

Blocks ScanInside(const Figure& figure, bool winding, const RECT& limit) {
    const RECT box{figure.box.left, figure.box.top, figure.box.right - 1, figure.box.bottom - 1};
    if (figure.HasBox() && IsRectEmpty(box)) return {};
    if (figure.kind == Kind::Rectangle) return {box};
    if (IsRounded(figure)) return ScanRounded(box, CornerOf(figure), false, limit).fill;
    if (figure.HasBox()) return ScanContours(ContoursOf(figure), winding, limit);
    if (figure.contours.size() == 1 && figure.contours[0].size() == 4 && IsRectilinear(figure)) {
        const auto& corners = figure.contours[0];
        // A path that doubles back, such as (0, 0), (4, 0), (4, 3), (4, 0), is rectilinear too,
        // but encloses nothing.
        if (corners[1] != corners[3]) return {RectBetween(corners[0], corners[2])};
    }
    return ScanContours(figure.contours, winding, limit);
}

/// The same pixels as single rows, sorted, with no two touching.
Blocks MergedRuns(const Blocks& blocks, const RECT& limit) {
    Blocks runs;
    for (const RECT& whole : blocks) {
        const RECT block = IntersectRect(whole, limit);
        for (int y = block.top; y < block.bottom; ++y) AddRun(runs, y, block.left, block.right);
    }
    std::ranges::sort(runs, {}, [](const RECT& run) { return std::pair(run.top, run.left); });
    Blocks merged;
    for (const RECT& run : runs) {
        // Runs that only touch are joined as well: 2 to 5 and 5 to 9 become 2 to 9. The maximum
        // covers a run that lies inside the one before.
        if (!merged.empty() && merged.back().top == run.top && merged.back().right >= run.left)
            merged.back().right = std::max(merged.back().right, run.right);
        else
            merged.push_back(run);
    }
    return merged;
}

/// Both must be merged runs.
Blocks Without(const Blocks& runs, const Blocks& holes) {
    Blocks rest;
    auto next = holes.begin();
    for (const RECT& run : runs) {
        while (next != holes.end() && std::pair(next->top, next->right) <= std::pair(run.top, run.left)) ++next;
        int left = run.left;
        for (auto hole = next; hole != holes.end() && hole->top == run.top && hole->left < run.right; ++hole) {
            // A run from 0 to 10 with holes 3 to 5 and 8 to 12 leaves 0 to 3 and 5 to 8; the last
            // piece, 12 to 10, is dropped by `AddRun`.
            AddRun(rest, run.top, left, hole->left);
            left = hole->right;
        }
        AddRun(rest, run.top, left, run.right);
    }
    return rest;
}

// The layer painted last keeps a shared pixel, as an operation that reads the target would act on
// it twice; inverting, for one, would undo itself. What `Without` returns is still sorted with no
// runs touching, so it can be passed in again.
void RemoveOverlaps(Coverage& coverage, const RECT& limit) {
    coverage.line = MergedRuns(coverage.line, limit);
    coverage.gaps = Without(MergedRuns(coverage.gaps, limit), coverage.line);
    coverage.fill = Without(Without(MergedRuns(coverage.fill, limit), coverage.line), coverage.gaps);
}

} // namespace

int LineLength(POINT from, POINT to) {
    return std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
}

POINT LinePixel(POINT from, POINT to, int step) {
    // At least 1, so that a line without length does not divide by zero; 64 bits, as the product
    // of two long distances can overflow an int.
    const std::int64_t length = std::max(LineLength(from, to), 1);
    const auto along = [&](int start, int end) {
        // Rounds to nearest, and halves downwards.
        const std::int64_t twice = 2 * std::int64_t(end - start) * step + length - 1;
        // Division truncates towards zero, so a negative remainder takes off one more. Halfway
        // from 0 to 1 over length 2, 3 / 4 gives 0; from 1 to 0, -1 / 4 gives 0 less 1, and 1 - 1
        // is 0 again. Both directions hit the same pixel.
        return start + int(twice / (2 * length) - (twice % (2 * length) < 0));
    };
    return {along(from.x, to.x), along(from.y, to.y)};
}

Coverage ScanFigure(const Figure& figure, const Ink& ink, const RECT& limit) {
    Coverage coverage;
    const bool solid = ink.stroke && ink.stroke->dashes.empty();
    // The two shortcuts return the inside as `fill` even when the ink has none. Their blocks do
    // not overlap, so they can skip `RemoveOverlaps`.
    if (solid && figure.kind == Kind::Rectangle) return ScanRectangle(figure.box, ink.stroke->width);
    if (solid && ink.stroke->width == 1 && IsRounded(figure))
        return ScanRounded(figure.box, CornerOf(figure), true, limit);

    if (ink.fill) coverage.fill = ScanInside(figure, ink.winding, limit);
    if (!ink.stroke) return coverage;
    if (ink.stroke->width > 1)
        coverage.line = ScanWideOutline(figure, ink.stroke->width, limit);
    else
        ScanThinOutline(coverage, ContoursOf(figure), figure.IsClosed(), *ink.stroke, limit);
    if (ink.op.UsesTarget()) RemoveOverlaps(coverage, limit);
    return coverage;
}

QRegion RegionOf(const Figure& figure, bool winding) {
    constexpr RECT kLimit{INT16_MIN, INT16_MIN, INT16_MAX, INT16_MAX};
    QRegion region;
    // `ScanInside` may return a block that goes past its limit; `MergedRuns` cuts it off.
    for (const RECT& run : MergedRuns(ScanInside(figure, winding, kLimit), kLimit)) region += ToQRect(run);
    return region;
}

} // namespace platform
