// Geometry of the templates that are not rectangular: target rings, placeholder rings and the pyramid.
#pragma once

#include <array>

#include "layout/template/template.h"

namespace luma {

using platform::POINT, platform::RECT;

/// (radius * cosine, radius * sine) in fixed point.
[[nodiscard]] POINT FixedSinCos(int radius, int angle, int unitsPerTurn);

/// Call after the first two boundaries of a placeholder ring have changed.
void BuildRingPointTable(Template& tmpl);

/// `ring` is the top of a cell span: 0 names the centre of a Circle/Spoke chart. Indices count from 0.
[[nodiscard]] POINT GetPlaceholderCentre(const Template& tmpl, int index, int ring);
[[nodiscard]] RECT GetPlaceholderRect(const Template& tmpl, int index, int ring);

/// The bounding rectangle of a target ring, counted from 1.
[[nodiscard]] RECT GetRingRect(const Template& tmpl, int ring);

/// The area of the centre of a Circle/Spoke chart, and that of a placeholder of its ring, in a grid selection's
/// boundary indices.
inline constexpr RECT kCentreArea{0, 0, 1, 1};
[[nodiscard]] RECT PlaceholderArea(int index);

/// The placeholder after or before `area` on a ring, by way of the centre where there is one.
[[nodiscard]] RECT SelectNextPlaceholder(const Template& tmpl, const RECT& area);
[[nodiscard]] RECT SelectPreviousPlaceholder(const Template& tmpl, const RECT& area);

/// A place in the band outside ring `ring` as a vector: its direction is the angle, its length the fine steps across.
[[nodiscard]] POINT RadialPointToFine(const Template& tmpl, POINT point, int ring, bool fromInner);
[[nodiscard]] POINT RadialFineToPoint(const Template& tmpl, int ring, POINT fine);

/// A place in the rectangle of a cell span's placeholder, in fine steps.
[[nodiscard]] POINT PlaceholderPointToFine(const Template& tmpl, POINT point, const RECT& span);
[[nodiscard]] POINT PlaceholderFineToPoint(const Template& tmpl, const RECT& span, POINT fine);

[[nodiscard]] bool PointInEllipse(POINT point, const RECT& ellipse);
[[nodiscard]] bool RectInEllipse(const RECT& rect, const RECT& ellipse);

/// Half the width of the pyramid at a height, for its own half-angle or another one (tenths of a degree).
[[nodiscard]] int GetPyramidHalfWidth(const Template& tmpl, int y);
[[nodiscard]] int GetPyramidHalfWidth(int halfAngle, int distanceFromApex);

/// Left and right end of the span's top boundary, then right and left end of its bottom boundary.
[[nodiscard]] std::array<POINT, 4> GetPyramidBandPolygon(const Template& tmpl, const RECT& span);
[[nodiscard]] POINT GetPyramidCellOrigin(const Template& tmpl, const RECT& span);

} // namespace luma
