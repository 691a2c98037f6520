// How a line is routed and where its ends attach to shapes.
#pragma once

#include <cstdint>

namespace luma {

/// A connection point of a shape. An end at the centre is clipped to the outline, or, on a right-angle route, is
/// given a side automatically.
enum class ConnectionSide : std::int8_t { None = -1, Centre = 0, Top = 1, Right = 2, Bottom = 3, Left = 4 };

constexpr bool IsEdgeSide(ConnectionSide side) {
    return side >= ConnectionSide::Top && side <= ConnectionSide::Left;
}

/// The stored route byte of a line: a family code with two orientation bits.
using ConnectorRouteKind = std::uint8_t;

namespace Route {

inline constexpr ConnectorRouteKind EndsVertically = 0x01; ///< for a bow: it lies on the other side of the chord
inline constexpr ConnectorRouteKind StartsVertically = 0x02;
inline constexpr ConnectorRouteKind OrientationBits = 0x03;
inline constexpr ConnectorRouteKind TwoPointBit = 0x04;
inline constexpr ConnectorRouteKind CurveBit = 0x08;
inline constexpr ConnectorRouteKind HoverBit = 0x10;
inline constexpr ConnectorRouteKind StoredBit = 0x20; ///< the line keeps the points that it was drawn with
inline constexpr ConnectorRouteKind DirectBit = 0x40;
inline constexpr ConnectorRouteKind AutoOrientBit = 0x80; ///< while drawing: the tool chooses the orientation

inline constexpr ConnectorRouteKind OrgEndsVertically = 0x21;
inline constexpr ConnectorRouteKind OrgStartsVertically = 0x22;
inline constexpr ConnectorRouteKind OrgVertical = 0x23;
inline constexpr ConnectorRouteKind HorizontalBus = 0x24;
inline constexpr ConnectorRouteKind VerticalBus = 0x27;
inline constexpr ConnectorRouteKind Straight = 0x44;
inline constexpr ConnectorRouteKind Bow = 0x48;
inline constexpr ConnectorRouteKind HorizontalDivider = 0x64;
inline constexpr ConnectorRouteKind SlantedDivider = 0x65;
inline constexpr ConnectorRouteKind VerticalDivider = 0x67;
inline constexpr ConnectorRouteKind AutoRightAngle = 0x80;
inline constexpr ConnectorRouteKind AutoElbowCurve = 0x88;
inline constexpr ConnectorRouteKind AutoRightButton = 0x8C;
inline constexpr ConnectorRouteKind AutoStoredRightAngle = 0xA0;
inline constexpr ConnectorRouteKind FreeCurve = 0xE0;
inline constexpr ConnectorRouteKind None = 0xFF;

constexpr bool IsBow(ConnectorRouteKind kind) {
    return (kind & ~OrientationBits) == Bow;
}
/// A bow or an elbow curve.
constexpr bool IsCurved(ConnectorRouteKind kind) {
    return (kind & CurveBit) != 0;
}
constexpr bool IsDivider(ConnectorRouteKind kind) {
    return (kind & HorizontalDivider) == HorizontalDivider;
}
constexpr bool IsBus(ConnectorRouteKind kind) {
    return kind == HorizontalBus || kind == VerticalBus;
}

} // namespace Route

/// The command that drew a divider line. A divider keeps it in place of its route kind.
enum class DividerGroup : std::uint8_t { None, LineGrid, Vertical, Horizontal, Frame, Comb };

} // namespace luma
