// Bezier flattening, and angles in tenths of a degree.
#include "layout/connectors/curves.h"

#include <array>
#include <cmath>
#include <numbers>

using namespace platform;

namespace luma {
namespace {

constexpr int kQuarterTurn = 900;
constexpr int kHalfTurn = 1800;
constexpr int kFullTurn = 3600;
constexpr int kTenthsPerDegree = 10;
// This stands for a sine of 1; ScaleByCosine and ScaleBySine divide by it again after multiplying
// by the length.
constexpr int kSineScale = 16384;
constexpr double kRadiansPerDegree = std::numbers::pi / 180;

/// The sine times kSineScale, interpolated between whole degrees.
int TableSine(int angle) {
    // The second remainder brings negative angles into range as well: -450 becomes 3150.
    angle = (angle % kFullTurn + kFullTurn) % kFullTurn;
    const int half = angle % kHalfTurn;
    // The second quarter of a half turn mirrors the first, so only 0 to 900 needs looking up. For
    // 3150, half is 1350 and folded 450; the last line negates the result because the angle is
    // past the half turn.
    const int folded = half <= kQuarterTurn ? half : kHalfTurn - half;
    const auto entry = [](int degrees) { return int(std::lround(kSineScale * std::sin(degrees * kRadiansPerDegree))); };
    // At exactly 900 the upper entry is that of 91 degrees, but the remainder of 0 gives it no
    // weight.
    const int below = entry(folded / kTenthsPerDegree), above = entry(folded / kTenthsPerDegree + 1);
    const int sine = below + MulDiv(above - below, folded % kTenthsPerDegree, kTenthsPerDegree);
    return angle < kHalfTurn ? sine : -sine;
}

/// A longer control polygon gets more intervals, up to a limit.
int CountIntervals(std::span<const POINT> controls) {
    constexpr int kMostSteps = 32;
    POINT travel;
    for (size_t i = 1; i < controls.size(); ++i)
        travel += {std::abs(controls[i].x - controls[i - 1].x), std::abs(controls[i].y - controls[i - 1].y)};
    // Steps double from 2 to at most 32, so the result is 3 to 33 intervals. A travel of 10 units
    // gives 16 steps and 17 intervals.
    int steps = 2;
    while (steps < std::max(travel.x, travel.y) && steps < kMostSteps) steps *= 2;
    return steps + 1;
}

int BezierCoordinate(std::span<const POINT> controls, int POINT::*axis, double t) {
    const double p0 = controls[0].*axis, p1 = controls[1].*axis, p2 = controls[2].*axis;
    // The fourth control point may be read only below this return, since a quadratic segment has
    // just three. Both polynomials are evaluated by nested multiplication in t.
    if (controls.size() == 3) return int(std::lround(((p0 - 2 * p1 + p2) * t + 2 * (p1 - p0)) * t + p0));
    const double cubic = controls[3].*axis - p0 + 3 * (p1 - p2);
    return int(std::lround(((cubic * t + 3 * (p0 - 2 * p1 + p2)) * t + 3 * (p1 - p0)) * t + p0));
}

} // namespace

std::vector<POINT> FlattenBezierPath(std::span<const POINT> controls, int stepMultiplier) {
    if (controls.size() != 3 && controls.size() != 4) return {controls.begin(), controls.end()};
    // With both handles on their ends, the cubic is a straight line, for which two points suffice.
    if (controls.size() == 4 && controls[0] == controls[1] && controls[2] == controls[3])
        return {controls.front(), controls.back()};

    std::vector<POINT> points;
    const int intervals = CountIntervals(controls);
    // A multiplier below 1 counts as 1, otherwise the loop would not advance.
    for (int step = 0; step < intervals; step += std::max(stepMultiplier, 1)) {
        const double t = double(step) / intervals;
        points.push_back({BezierCoordinate(controls, &POINT::x, t), BezierCoordinate(controls, &POINT::y, t)});
    }
    // The loop stops short of t = 1, so the end is added exactly, whatever the multiplier. With 33
    // intervals and a multiplier of 5, steps 0 to 30 give 7 points and this one makes 8.
    points.push_back(controls.back());
    return points;
}

int VectorAngleTenths(int dx, int dy) {
    // The y difference is negated because y grows downwards: (0, -5) points up and gives 900.
    // Negative results are lifted by a full turn in the next step.
    const double degrees = std::atan2(-dy, dx) / kRadiansPerDegree;
    return (int(std::lround(degrees * kTenthsPerDegree)) + kFullTurn) % kFullTurn;
}

int InteriorAngle(int a, int b) {
    // Directions 100 and 3500 differ by 3400 one way round, and so by 200 the other.
    const int difference = std::abs(a - b) % kFullTurn;
    return difference > kHalfTurn ? kFullTurn - difference : difference;
}

int ScaleByCosine(int angle, int length) {
    return MulDiv(TableSine(angle + kQuarterTurn), length, kSineScale);
}

int ScaleBySine(int angle, int length) {
    // Negated for the downward y axis: direction 900 with length 100 gives -100.
    return MulDiv(-TableSine(angle), length, kSineScale);
}

POINT ConstrainToAngleStep(POINT anchor, POINT point) {
    constexpr int kStepDegrees = 15;
    POINT delta = anchor - point;
    // A segment along an axis already fits, and a zero one has no direction.
    if (delta.x == 0 || delta.y == 0) return point;
    const int degrees = int(std::atan2(delta.y, delta.x) / kRadiansPerDegree);
    // Half a step is added away from zero before the truncating division: 50 degrees becomes 45,
    // and 53 becomes 60.
    const int stepped = (degrees + (degrees > 0 ? kStepDegrees / 2 : -kStepDegrees / 2)) / kStepDegrees * kStepDegrees;
    const double slope = std::tan(stepped * kRadiansPerDegree);
    // The longer component is kept and the shorter one recomputed. In the second branch the
    // direction is at least as steep as the diagonal, so the slope divided by is not zero.
    if (std::abs(delta.x) > std::abs(delta.y))
        delta.y = int(std::lround(delta.x * slope));
    else
        delta.x = int(std::lround(delta.y / slope));
    return anchor - delta;
}

} // namespace luma
