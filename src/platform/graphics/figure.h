// Inside the layer only: the geometry of lines and closed figures, in device pixels.
#pragma once

#include "platform/base/rect.h"

#include <QPainterPath>

namespace platform {

struct Figure {
    enum class Kind { Polyline, Polygon, Rectangle, RoundRect, Ellipse, Arc, Chord, Pie };

    Kind kind = Kind::Polyline;
    std::vector<std::vector<POINT>> contours{}; ///< Of a Polyline or Polygon.
    RECT box{};                                 ///< Of the other kinds: in order, and not empty.
    SIZE corner{};
    POINT start{}; ///< On the rays between which an arc runs, anticlockwise.
    POINT end{};
    /// Empty, or for each point of the only contour how far from its pixel it really lies; only smoothing heeds this.
    std::vector<QPointF> fractions{};

    bool HasBox() const { return kind != Kind::Polyline && kind != Kind::Polygon; }
    bool IsClosed() const { return kind != Kind::Polyline && kind != Kind::Arc; }
};

/// The pixels that a thin pen would stay within.
RECT BoundsOf(const Figure& figure);
/// Whether it has only level and upright edges.
bool IsRectilinear(const Figure& figure);
/// The centre line of its outline, with whole numbers at the centres of pixels.
QPainterPath PathOf(const Figure& figure);
/// The outline as chains of pixels joined by straight lines.
std::vector<std::vector<POINT>> ContoursOf(const Figure& figure);

} // namespace platform
