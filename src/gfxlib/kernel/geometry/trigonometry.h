// Integer arithmetic, angles and rotation. SINE, COSINE, ARCTAN, ADDANGLES and GETDISTANCE are in the public header.
#pragma once

#include "gfxlib/kernel/base.h"
#include "qor/qorlib/geometry.h"

namespace gfx {

using platform::Clamp16, platform::Clamp32, platform::POINT, platform::SIZE;

/// Angles are tenths of a degree.
inline constexpr int kQuarterTurn = 900, kHalfTurn = 1800, kFullTurn = 3600;
/// What SINE and COSINE give for 1.
inline constexpr int kUnit = 0x4000;

/// Rounds halves away from zero. The divisor is not 0.
constexpr std::int64_t DivideRounded(std::int64_t value, std::int64_t divisor) {
    return ((value < 0) == (divisor < 0) ? value + divisor / 2 : value - divisor / 2) / divisor;
}
/// Takes kUnit out of a product, rounding halves upward.
constexpr std::int64_t FixRound14(std::int64_t product) {
    return (product + kUnit / 2) >> 14;
}

int MulCos(int angle, int value);
int MulSin(int angle, int value);
/// The point at an angle on an ellipse about the origin.
POINT PointAtAngle(int angle, int rx, int ry);
int Direction(POINT vector);
int Distance(POINT a, POINT b);

/// A turn about a centre, on a device whose pixels are as wide and high as `aspect` says.
struct Rotation {
    int angle = 0;
    POINT centre;
    SIZE aspect{1, 1};
};

[[nodiscard]] POINT RotatePoint(POINT point, const Rotation& rotation);
void RotatePoints(std::span<POINT> points, const Rotation& rotation);

} // namespace gfx
