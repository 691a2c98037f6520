// Bezier curves, and angles in tenths of a degree counted anticlockwise on the screen from the positive x axis.
#pragma once

#include "platform/base/types.h"

#include <span>
#include <vector>

namespace luma {

using platform::POINT;

/// A polyline for one quadratic (3 control points) or cubic (4) segment. A larger step gives fewer points.
std::vector<POINT> FlattenBezierPath(std::span<const POINT> controls, int stepMultiplier);

/// 0..3599; 0 for a zero vector.
int VectorAngleTenths(int dx, int dy);

/// The difference of two directions, 0..1800.
int InteriorAngle(int a, int b);

/// The components of a vector of that length and direction; y grows downwards.
int ScaleByCosine(int angle, int length);
int ScaleBySine(int angle, int length);

/// The point moved so that the segment from it to the anchor lies at a multiple of 15 degrees.
POINT ConstrainToAngleStep(POINT anchor, POINT point);

} // namespace luma
