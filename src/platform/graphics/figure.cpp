// The outlines of figures, as paths and as chains of pixels.
#include "platform/graphics/figure.h"

#include <QtMath>
#include <climits>
#include <cmath>

namespace platform {
namespace {

using Kind = Figure::Kind;

/// Degrees anticlockwise, measured on the circle that the ellipse is a stretched copy of.
struct Sweep {
    // Zero points to the right.
    double from = 0;
    // The defaults describe a whole ellipse.
    double length = 360;
};

// The box excludes its right and bottom edges, while the outline runs through the centres of
// pixels: a box from 10 to 20 gives an outline from 10 to 19.
QRectF OutlineBox(const RECT& box) {
    return {double(box.left), double(box.top), box.Width() - 1.0, box.Height() - 1.0};
}

// Dividing by the width and height turns the ellipse into a circle before the angles are taken, so
// the box must not be empty.
Sweep SweepOf(const Figure& figure) {
    if (figure.kind == Kind::Ellipse) return {};
    const RECT& box = figure.box;
    const auto angleOf = [&box](POINT point) {
        const double x = (point.x - (box.left + box.right) / 2.0) / box.Width();
        const double y = ((box.top + box.bottom) / 2.0 - point.y) / box.Height();
        return qRadiansToDegrees(std::atan2(y, x));
    };
    const double from = angleOf(figure.start);
    const double length = angleOf(figure.end) - from;
    // Keeps the length above 0 and at most 360. From 170 to -170 degrees the difference is -340,
    // which becomes 20; rays that coincide give 0, which becomes the whole 360.
    return {from, length > 0 ? length : length + 360};
}

// Halves go up on both sides of zero: -0.5 gives 0 and 0.5 gives 1. Rounding away from zero would
// make shapes uneven across the origin.
POINT Rounded(QPointF point) {
    return {int(std::floor(point.x() + 0.5)), int(std::floor(point.y() + 0.5))};
}

/// Keeps the chain one pixel thin: a pixel whose two neighbours touch each other is dropped.
void Extend(std::vector<POINT>& chain, POINT next) {
    if (!chain.empty() && chain.back() == next) return;
    if (chain.size() >= 2) {
        // For the chain (0,0), (1,0) and the next pixel (1,1) the step is (1,1), so the corner
        // (1,0) goes and a diagonal stays.
        const POINT step = next - chain[chain.size() - 2];
        if (std::abs(step.x) == 1 && std::abs(step.y) == 1) chain.pop_back();
    }
    chain.push_back(next);
}

void AppendArc(std::vector<POINT>& chain, const QRectF& box, Sweep sweep) {
    constexpr double kMaxSteps = 4096;
    // The length is taken with the larger radius, so it is never less than the true arc. Two steps
    // to each pixel of it leave no gaps; beyond the cap the steps grow longer, and the straight
    // lines between the pixels bridge them.
    const double length = std::max(box.width(), box.height()) / 2 * qDegreesToRadians(sweep.length);
    const int steps = int(std::clamp(length * 2, 2.0, kMaxSteps));
    for (int step = 0; step <= steps; ++step) {
        const double angle = qDegreesToRadians(sweep.from + sweep.length * step / steps);
        // The sine is negated because y grows downwards while angles run anticlockwise.
        Extend(chain,
               Rounded(box.center() + QPointF(box.width() * std::cos(angle), -box.height() * std::sin(angle)) / 2));
    }
}

// The four quarter arcs run anticlockwise from the right side. Their order matters: the straight
// edges are just the joins from one arc to the next. A corner of size 0 or 1 shrinks to a single
// pixel.
void AppendCorners(std::vector<POINT>& chain, const QRectF& box, SIZE corner) {
    const QSizeF size(std::max(corner.cx - 1, 0), std::max(corner.cy - 1, 0));
    const double right = box.right() - size.width();
    const double bottom = box.bottom() - size.height();
    AppendArc(chain, {{right, box.top()}, size}, {0, 90});
    AppendArc(chain, {box.topLeft(), size}, {90, 90});
    AppendArc(chain, {{box.left(), bottom}, size}, {180, 90});
    AppendArc(chain, {{right, bottom}, size}, {270, 90});
}

} // namespace

RECT BoundsOf(const Figure& figure) {
    if (figure.HasBox()) return figure.box;
    // Starts inside out, so the first point sets all four sides. Without points it stays so and
    // becomes the empty rectangle at the end.
    RECT bounds{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const auto& contour : figure.contours)
        for (const POINT point : contour)
            bounds = {std::min(bounds.left, point.x), std::min(bounds.top, point.y),
                      std::max(bounds.right, point.x + 1), std::max(bounds.bottom, point.y + 1)};
    return IsRectEmpty(bounds) ? RECT{} : bounds;
}

bool IsRectilinear(const Figure& figure) {
    // Of the figures with a box, only the rectangle counts, however small or flat the others are.
    if (figure.HasBox()) return figure.kind == Kind::Rectangle;
    const auto sloped = [](POINT a, POINT b) { return a.x != b.x && a.y != b.y; };
    return std::ranges::none_of(figure.contours, [&](const std::vector<POINT>& contour) {
        // The edge from the last point back to the first is not among the neighbours and is tested
        // by itself, for closed figures only.
        return std::ranges::adjacent_find(contour, sloped) != contour.end() ||
               (figure.IsClosed() && !contour.empty() && sloped(contour.back(), contour.front()));
    });
}

QPainterPath PathOf(const Figure& figure) {
    QPainterPath path;
    const QRectF box = OutlineBox(figure.box);
    if (!figure.HasBox()) {
        for (const auto& contour : figure.contours) {
            if (contour.empty()) continue;
            path.moveTo(contour.front().x, contour.front().y);
            for (std::size_t i = 1; i < contour.size(); ++i)
                path.lineTo(QPointF(contour[i].x, contour[i].y) +
                            (figure.fractions.empty() ? QPointF() : figure.fractions[i]));
            if (figure.IsClosed()) path.closeSubpath();
        }
    } else if (figure.kind == Kind::Rectangle) {
        path.addRect(box);
    } else if (figure.kind == Kind::RoundRect) {
        // The corner is the full size of its ellipse, while Qt takes radii.
        path.addRoundedRect(box, figure.corner.cx / 2.0, figure.corner.cy / 2.0);
    } else if (figure.kind == Kind::Ellipse) {
        path.addEllipse(box);
    } else {
        // Arc, Chord and Pie share the curve. Closing gives the chord its straight side; the pie
        // first goes to the centre, so closing adds its second radius.
        const Sweep sweep = SweepOf(figure);
        path.arcMoveTo(box, sweep.from);
        path.arcTo(box, sweep.from, sweep.length);
        if (figure.kind == Kind::Pie) path.lineTo(box.center());
        if (figure.IsClosed()) path.closeSubpath();
    }
    return path;
}

// A closed figure does not promise to repeat its first pixel at the end, so the closing line is
// left to the caller.
std::vector<std::vector<POINT>> ContoursOf(const Figure& figure) {
    if (!figure.HasBox()) return figure.contours;
    const QRectF box = OutlineBox(figure.box);
    std::vector<POINT> chain;
    if (figure.kind == Kind::Rectangle)
        chain = {Rounded(box.topLeft()), Rounded(box.topRight()), Rounded(box.bottomRight()),
                 Rounded(box.bottomLeft())};
    else if (figure.kind == Kind::RoundRect)
        AppendCorners(chain, box, figure.corner);
    else
        AppendArc(chain, box, SweepOf(figure));
    if (figure.kind == Kind::Pie) chain.push_back(Rounded(box.center()));
    return {chain};
}

} // namespace platform
