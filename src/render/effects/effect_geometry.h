// The faces of extrusions and plaques. Outlines run clockwise on the screen; edge i starts at point i.
#pragma once

#include "files/shapes/attributes.h"

#include <optional>
#include <span>
#include <vector>

namespace luma {

using platform::HBITMAP, platform::POINT;

/// Whether the face that an extrusion grows from this edge can be seen.
bool EdgeFacesEffect(EffectCode extrusion, POINT from, POINT to);

/// The edges in the order in which their faces must be painted, the hindmost first.
std::vector<size_t> OrderExtrusionEdges(std::span<const POINT> outline, EffectCode extrusion);

/// For each point, where the rim of a plaque of that depth ends.
std::vector<POINT> BuildPlaqueRim(std::span<const POINT> outline, int depth);

/// Finds `count` points on the outline of a black figure, along rays from the bitmap's border to its centre. Empty
/// when the figure does not cover the centre.
std::vector<POINT> TraceMaskOutline(HBITMAP mask, int count);

} // namespace luma
