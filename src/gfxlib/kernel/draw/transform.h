// From a context's logical units to pixels, without rounding.
#pragma once

#include "gfxlib/kernel/dc/dc_record.h"

#include <cmath>
#include <numbers>

namespace gfx {

using platform::POINT;

struct Vector {
    double x = 0;
    double y = 0;

    constexpr Vector() = default;
    constexpr Vector(double across, double down) : x(across), y(down) {}
    constexpr Vector(POINT point) : x(point.x), y(point.y) {}

    double Length() const { return std::sqrt(x * x + y * y); }
    /// Not for the zero vector.
    Vector Unit() const { return *this * (1 / Length()); }
    /// Clockwise where y grows downward.
    Vector Turned(double radians) const {
        const double cosine = std::cos(radians), sine = std::sin(radians);
        return {x * cosine - y * sine, x * sine + y * cosine};
    }
    POINT Rounded() const {
        const auto round = [](double value) { return int(std::floor(std::clamp(value, -kLimit, kLimit) + 0.5)); };
        return {round(x), round(y)};
    }

    friend constexpr Vector operator+(Vector a, Vector b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector operator-(Vector a, Vector b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector operator*(Vector a, double factor) { return {a.x * factor, a.y * factor}; }
    constexpr Vector operator-() const { return {-x, -y}; }

private:
    static constexpr double kLimit = 1 << 26;
};

constexpr double Dot(Vector a, Vector b) {
    return a.x * b.x + a.y * b.y;
}

/// The turn that takes the direction of `from` to that of `to`, as Turned counts it.
inline double TurnBetween(Vector from, Vector to) {
    return std::atan2(from.x * to.y - from.y * to.x, Dot(from, to));
}

constexpr double Radians(int angle) {
    return angle * std::numbers::pi / kHalfTurn;
}

/// The angle of a vector of any length; 0 for none.
int DirectionOf(Vector vector);

/// Takes (1, 0) to `x`, (0, 1) to `y`, and then moves by `origin`.
struct Transform {
    Vector x{1, 0};
    Vector y{0, 1};
    Vector origin{};

    Vector Distance(Vector vector) const { return x * vector.x + y * vector.y; }
    Vector operator()(Vector point) const { return Distance(point) + origin; }
    Transform Then(const Transform& next) const { return {next.Distance(x), next.Distance(y), next(origin)}; }
    Transform Inverse() const;
    bool Mirrors() const { return x.x * y.y < x.y * y.x; }
};

Transform RotationTransform(int angle, POINT centre = {});
/// The context's mapping; none when its coordinates are pixels already.
Transform MappingTransform(const DCRecord& record);
/// The context's rotation, and then its mapping.
Transform FigureTransform(const DCRecord& record);
/// From pixels to lengths on the device, for measuring angles.
Transform AspectTransform(const DCRecord& record);

} // namespace gfx
