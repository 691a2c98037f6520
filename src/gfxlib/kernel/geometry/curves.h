// Ellipses, Beziers and smooth curves as polygons, and as lists of Beziers.
#pragma once

#include "gfxlib/kernel/geometry/points.h"
#include "gfxlib/kernel/geometry/trigonometry.h"

#include <optional>

namespace gfx {

using platform::HDC, platform::POINT, platform::RECT, platform::SIZE;

/// Curve parameters run from 0 to this.
inline constexpr int kCurveEnd = 1024;
inline constexpr int kDefaultArcIndex = 7, kDefaultCurveIndex = 5;

/// What the curves need to know of a device context.
struct CurveSettings {
    Rotation rotation; ///< In logical units.
    int arcIndex = kDefaultArcIndex;
    int curveIndex = kDefaultCurveIndex;
};

/// Nothing for a context that is not registered. The registry of contexts answers this.
std::optional<CurveSettings> GetCurveSettings(HDC dc);

using Bezier = std::span<const POINT, 4>;
using Parabola = std::span<const POINT, 3>;

POINT BezierPoint(Bezier curve, int t);
POINT ParabolaPoint(Parabola curve, int t);

// These append through PointListAppend. The curve index runs from 1 (coarse) to 10.
void FlattenBezier(Points& list, Bezier curve, int curveIndex);
void FlattenPolyBezier(Points& list, PointSpan points, int curveIndex);
/// The smooth curve through the points. Those of a closed one are wrapped round: it runs from the second to the last
/// but one.
void CurveRun(Points& list, PointSpan points, bool closed, int curveIndex);

/// From the centre to the point at `angle` of an ellipse of this full size that is turned by `rotation`.
POINT EllipseOffset(SIZE size, int angle, int rotation);

/// Walks along an ellipse.
class EllipseWalker {
public:
    /// `box` and `rotation` are in the units of the points to be made. `mappedCentre` is where the box's logical centre
    /// falls in those units; it decides which half of an odd-sized box gets the extra pixel.
    EllipseWalker(const RECT& box, int arcIndex, const Rotation& rotation = {},
                  std::optional<POINT> mappedCentre = std::nullopt);

    POINT Centre() const { return m_centre; }
    POINT PointAt(int angle) const;

    /// Anticlockwise; equal angles give the whole ellipse.
    void ArcRun(Points& list, int start, int end) const;
    /// Clockwise from `start` to `end`.
    void ArcRunBack(Points& list, int start, int end) const;
    /// The upper left quarter, or the left half when rotated, without the extra pixel of an odd size.
    void EllipseQuarterRun(Points& list) const;

private:
    POINT OffsetAt(int angle) const;
    void Walk(Points& list, int start, int sweep, int direction) const;

    Rotation m_rotation;
    int m_step;
    SIZE m_radii;
    POINT m_centre;
    POINT m_odd;
    POINT m_threshold;
};

// Lists of Beziers: a first point and three more for each piece.
enum class ArcClosure { Open, Chord, Pie };

Points EllipseToBezier(const RECT& box);
Points RoundRectToBezier(const RECT& box, SIZE corner);
/// From the ray through `start` to that through `end`.
Points ArcToBezier(const RECT& box, POINT start, POINT end, ArcClosure closure, bool reverse = false);
Points CurveToBezier(PointSpan points);

// Bounds, with all four edges included.
RECT BezierBounds(PointSpan points);
RECT CurveBounds(PointSpan points);

} // namespace gfx
