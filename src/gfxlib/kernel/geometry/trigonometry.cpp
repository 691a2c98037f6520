// Sines by table, angles, roots and rotation.
#include "gfxlib/kernel/geometry/trigonometry.h"

#include <array>
#include <cmath>
#include <numbers>

using namespace platform;

using namespace qor;

using namespace gfx;

namespace {

constexpr int kTenthsPerDegree = 10;
// Roots of a quadratic are handed out in units of 1/1024.
constexpr int kRootScale = 1024;

// Expects 0 to kQuarterTurn and interpolates between whole degrees: 305 gives 8192 + (246 * 5 + 5)
// / 10 = 8315. The table runs to 91 degrees because 900 also reads the entry after its own.
int SineLookup(int folded) {
    static const auto table = [] {
        std::array<int, 92> sines{};
        for (std::size_t degree = 0; degree < sines.size(); ++degree)
            sines[degree] = int(std::lround(kUnit * std::sin(double(degree) * std::numbers::pi / 180)));
        // Plain rounding would give 11982. The value also shifts the tenths interpolated on either
        // side of 47 degrees.
        sines[47] = 11983; // Drawings that exist were rotated with this value.
        return sines;
    }();
    const int degree = folded / kTenthsPerDegree, tenths = folded % kTenthsPerDegree;
    return table[degree] + ((table[degree + 1] - table[degree]) * tenths + kTenthsPerDegree / 2) / kTenthsPerDegree;
}

/// An angle as the quarter of the turn that it lies in, counted from 1, and its distance from the horizontal axis.
struct ReducedAngle {
    int quadrant;
    int folded; ///< 0 to kQuarterTurn.
};

// For example, 3000 first becomes quadrant 3 with 1200 left, then quadrant 4 with 600. Exactly 900
// stays in quadrant 1, and -100 is taken as 3500.
ReducedAngle ReduceAngle(int angle) {
    angle %= kFullTurn;
    if (angle < 0) angle += kFullTurn;
    ReducedAngle reduced{1, angle};
    if (reduced.folded >= kHalfTurn) {
        reduced.quadrant += 2;
        reduced.folded -= kHalfTurn;
    }
    if (reduced.folded > kQuarterTurn) {
        reduced.quadrant += 1;
        reduced.folded = kHalfTurn - reduced.folded;
    }
    return reduced;
}

} // namespace

int ADDANGLES(int a, int b) {
    // The remainder of a negative sum is negative, hence the second round: 100 and -300 give 3400.
    // The 64-bit sum cannot overflow.
    return int(((std::int64_t(a) + b) % kFullTurn + kFullTurn) % kFullTurn);
}

int SINE(int angle) {
    const auto [quadrant, folded] = ReduceAngle(angle);
    const int sine = SineLookup(folded);
    // Device y grows downward, so angles in the upper half have a negative sine: SINE(900) is
    // -kUnit.
    return quadrant <= 2 ? -sine : sine;
}

int COSINE(int angle) {
    const auto [quadrant, folded] = ReduceAngle(angle);
    const int cosine = SineLookup(kQuarterTurn - folded);
    return quadrant == 2 || quadrant == 3 ? -cosine : cosine;
}

int ARCTAN(int dx, int dy, int rx, int ry) {
    if (dx == 0 && dy == 0) return 0;
    // A zero radius must not reach the divisions below. The answer falls on the remaining axis: 0
    // or 1800 if ry is 0, otherwise 900 or 2700.
    if (rx == 0 || ry == 0) return (ry == 0 ? 0 : kQuarterTurn) + (dy > 0 || (dy == 0 && dx < 0) ? kHalfTurn : 0);
    return ADDANGLES(int(std::lround(std::atan2(-double(dy) / ry, double(dx) / rx) * kHalfTurn / std::numbers::pi)), 0);
}

uint32_t SQUAREROOT(uint32_t value) {
    // Shifting by 32 bits before the root leaves 16 fraction bits after it, rounded down: 2 gives
    // 92681, or 1.4142 * 65536.
    const std::uint64_t scaled = std::uint64_t(value) << 32;
    std::uint32_t root = 0;
    for (std::uint32_t bit = 1u << 31; bit != 0; bit >>= 1)
        if (std::uint64_t(root | bit) * (root | bit) <= scaled) root |= bit;
    return root;
}

unsigned GETDISTANCE(int x1, int y1, int x2, int y2) {
    // The differences are taken as doubles, since int subtraction could overflow for points far
    // apart.
    return unsigned(Clamp32(std::llround(std::hypot(double(x2) - x1, double(y2) - y1))));
}

uint32_t __SOLVEQUADRATIC(int32_t a, int32_t b, int32_t c) {
    const auto both = [](std::int64_t first, std::int64_t second) { return MAKELONG(Clamp16(first), Clamp16(second)); };
    if (a == 0) {
        // With no square term the single root -c / b fills both words; if b is 0 as well, both are
        // 0.
        const std::int64_t root = b == 0 ? 0 : (b / 2 - std::int64_t(kRootScale) * c) / b;
        return both(root, root);
    }
    const double discriminant = double(b) * b - 4.0 * a * c;
    // Without a real root both words are -1.
    if (discriminant < 0) return both(-1, -1);
    const std::int64_t root = std::llround(std::sqrt(discriminant)), twice = 2 * std::int64_t(a);
    // For a = 1, b = -3, c = 2 the root is 1, which gives 4097 / 2 = 2048 and 2049 / 2 = 1024,
    // that is 2 and 1. Each result must fit in 16 bits, which limits roots to about 32 either way.
    return both(((root - b) * kRootScale + a) / twice, (a - (root + b) * kRootScale) / twice);
}

int SOLVEQUADRATIC(int16_t* root1, int16_t* root2, int32_t a, int32_t b, int32_t c) {
    const POINT roots = UnpackPoint(__SOLVEQUADRATIC(a, b, c));
    if (root1) *root1 = Narrow(roots.x);
    if (root2) *root2 = Narrow(roots.y);
    return roots.y;
}

namespace gfx {

int MulCos(int angle, int value) {
    return MulDiv(value, COSINE(angle), kUnit);
}

int MulSin(int angle, int value) {
    return MulDiv(value, SINE(angle), kUnit);
}

POINT PointAtAngle(int angle, int rx, int ry) {
    return {MulCos(angle, rx), MulSin(angle, ry)};
}

int Direction(POINT vector) {
    return ARCTAN(vector.x, vector.y, 1, 1);
}

int Distance(POINT a, POINT b) {
    return int(GETDISTANCE(a.x, a.y, b.x, b.y));
}

POINT RotatePoint(POINT point, const Rotation& rotation) {
    if (rotation.angle == 0) return point;
    const std::int64_t x = point.x - rotation.centre.x, y = point.y - rotation.centre.y;
    // At least 1, because both end up in a divisor.
    const std::int64_t p = std::max(rotation.aspect.cx, 1), q = std::max(rotation.aspect.cy, 1);
    const int cosine = COSINE(rotation.angle), sine = SINE(rotation.angle);
    // Multiplying by the pixel size puts both directions into one measure, and the division
    // returns to pixels. Turning (10,0) by 900 about the origin gives (0,-10) with square pixels,
    // but (0,-5) if they are twice as high as wide.
    return rotation.centre + POINT{Clamp32(DivideRounded(x * p * cosine - y * q * sine, p * kUnit)),
                                   Clamp32(DivideRounded(y * q * cosine + x * p * sine, q * kUnit))};
}

void RotatePoints(std::span<POINT> points, const Rotation& rotation) {
    for (POINT& point : points) point = RotatePoint(point, rotation);
}

} // namespace gfx
