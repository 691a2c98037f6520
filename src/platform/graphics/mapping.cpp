// Logical coordinates and device pixels.
#include "platform/graphics/device_context.h"

#include <cmath>

namespace platform {
namespace {

/// Origins, extents and results all stay within the limit, which keeps the products below within 64 bits.
int Limited(std::int64_t value) {
    return int(std::clamp<std::int64_t>(value, -kDeviceLimit, kDeviceLimit));
}

/// Halves round upwards, so that moving an origin by whole pixels moves every point by the same.
int Convert(int value, int fromOrigin, int fromExtent, int toOrigin, int toExtent) {
    // Doubling both sides and adding half the divisor turns the truncating division into rounding;
    // the last term makes it a floor for negative values. From extent 2 to 1, the value 1 gives 4
    // / 4 = 1, -1 gives 0 / 4 = 0, and -2 gives -2 / 4 = 0, less 1, so -1.
    std::int64_t scaled = std::int64_t(value) - fromOrigin;
    if (fromExtent != toExtent) {
        const std::int64_t divisor = 2 * std::abs(fromExtent);
        // The sign moves from the source extent to the target, which keeps the divisor positive.
        const std::int64_t twice = 2 * scaled * (fromExtent < 0 ? -toExtent : toExtent) + divisor / 2;
        scaled = twice / divisor - (twice % divisor < 0);
    }
    return Limited(scaled + toOrigin);
}

// The default serves MM_LOMETRIC, with 254 tenths of a millimetre to the inch, and also
// MM_ISOTROPIC, which starts out with the same units.
int UnitsPerInch(int mode) {
    switch (mode) {
    case MM_HIMETRIC: return 2540;
    case MM_LOENGLISH: return 100;
    case MM_HIENGLISH: return 1000;
    case MM_TWIPS: return 1440;
    default: return 254;
    }
}

// At least 1 each way, because the results are divisors in KeepUnitsSquare and become viewport
// extents in SetMapMode.
SIZE Resolution(const DeviceContext& dc) {
    return {std::max(dc.driver->Capability(LOGPIXELSX), 1), std::max(dc.driver->Capability(LOGPIXELSY), 1)};
}

// Compares inches per logical unit on both axes and shrinks the viewport extent of the larger one.
// At 96 dpi both ways, window 100 x 100 and viewport 200 x 100 give a viewport of 100 x 100. The
// viewport is never enlarged here, so an earlier reduction is not undone when the window changes
// again.
void KeepUnitsSquare(DeviceContext& dc) {
    Mapping& mapping = dc.state.mapping;
    const SIZE dpi = Resolution(dc);
    const double inchesX = mapping.ScaleX() / dpi.cx;
    const double inchesY = mapping.ScaleY() / dpi.cy;
    int& larger = inchesX > inchesY ? mapping.viewportExt.cx : mapping.viewportExt.cy;
    const int shrunk = int(std::lround(larger * std::min(inchesX, inchesY) / std::max(inchesX, inchesY)));
    // An extent must not become 0, as it is a divisor in ToLogical, and it keeps its sign so that
    // the axis is not flipped.
    larger = shrunk != 0 ? shrunk : larger < 0 ? -1 : 1;
}

POINT MoveOrigin(HDC handle, POINT Mapping::*origin, WORD function, POINT by, bool relative) {
    DeviceContext* dc = FindDC(handle);
    if (!dc) return {};
    // Parameters go into the record in reverse, y before x. A relative move is recorded as the
    // offset, not as the origin it leads to.
    dc->Record(function, {by.y, by.x});
    POINT& value = dc->state.mapping.*origin;
    const POINT base = relative ? value : POINT{};
    return std::exchange(value, {Limited(std::int64_t(base.x) + by.x), Limited(std::int64_t(base.y) + by.y)});
}

// The other modes have fixed extents: the call changes nothing but still returns the current ones.
// A zero extent, which would later be divided by, is refused with an empty size.
SIZE ChangeExtent(DeviceContext& dc, SIZE Mapping::*extent, std::int64_t cx, std::int64_t cy) {
    Mapping& mapping = dc.state.mapping;
    const SIZE previous = mapping.*extent;
    if (mapping.mode != MM_ISOTROPIC && mapping.mode != MM_ANISOTROPIC) return previous;
    if (cx == 0 || cy == 0) return {};
    mapping.*extent = {Limited(cx), Limited(cy)};
    // This may alter the viewport even when the window extent was the one set, so the order of the
    // two calls matters in this mode.
    if (mapping.mode == MM_ISOTROPIC) KeepUnitsSquare(dc);
    return previous;
}

SIZE SetExtent(HDC handle, SIZE Mapping::*extent, WORD function, int cx, int cy) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || cx == 0 || cy == 0) return {};
    // Recorded before the mode is looked at, so the record is written even where the current mode
    // ignores the change.
    dc->Record(function, {cy, cx});
    return ChangeExtent(*dc, extent, cx, cy);
}

SIZE ScaleExtent(HDC handle, SIZE Mapping::*extent, WORD function, SIZE numerator, SIZE denominator) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || denominator.cx == 0 || denominator.cy == 0) return {};
    dc->Record(function, {denominator.cy, numerator.cy, denominator.cx, numerator.cx});
    const SIZE now = dc->state.mapping.*extent;
    // Multiplied in 64 bits before dividing, so large factors do not overflow. The division
    // truncates: an extent of 3 scaled by 1/4 becomes 0, and ChangeExtent then leaves it alone.
    return ChangeExtent(*dc, extent, std::int64_t(now.cx) * numerator.cx / denominator.cx,
                        std::int64_t(now.cy) * numerator.cy / denominator.cy);
}

template <class Value> Value Get(HDC handle, Value Mapping::*field) {
    const DeviceContext* dc = FindDC(handle);
    return dc ? dc->state.mapping.*field : Value{};
}

// The corners are not put in order again: where the mapping turns y over, top can end up below
// bottom. On failure the rectangle stays untouched.
bool ConvertCorners(HDC dc, RECT& rect, bool (*convert)(HDC, std::span<POINT>)) {
    std::array corners{rect.TopLeft(), rect.BottomRight()};
    if (!convert(dc, corners)) return false;
    rect = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    return true;
}

} // namespace

POINT Mapping::ToDevice(POINT point) const {
    return {Convert(point.x, windowOrg.x, windowExt.cx, viewportOrg.x, viewportExt.cx),
            Convert(point.y, windowOrg.y, windowExt.cy, viewportOrg.y, viewportExt.cy)};
}

POINT Mapping::ToLogical(POINT point) const {
    return {Convert(point.x, viewportOrg.x, viewportExt.cx, windowOrg.x, windowExt.cx),
            Convert(point.y, viewportOrg.y, viewportExt.cy, windowOrg.y, windowExt.cy)};
}

RECT Mapping::ToDevice(const RECT& rect) const {
    return RectBetween(ToDevice(rect.TopLeft()), ToDevice(rect.BottomRight()));
}

// Origins play no part in a size. The result is negative along an axis whose extents differ in
// sign, so callers that want a length take the absolute value.
SIZE Mapping::ToDevice(SIZE size) const {
    return {Limited(MulDiv(size.cx, viewportExt.cx, windowExt.cx)),
            Limited(MulDiv(size.cy, viewportExt.cy, windowExt.cy))};
}

double Mapping::ScaleX() const {
    return std::abs(double(viewportExt.cx) / windowExt.cx);
}

double Mapping::ScaleY() const {
    return std::abs(double(viewportExt.cy) / windowExt.cy);
}

int SetMapMode(HDC handle, int mode) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
    dc->Record(META_SETMAPMODE, {mode});
    Mapping& mapping = dc->state.mapping;
    // Extents of 1 to 1 make a unit a pixel, with y downwards. The origins stay as they are in
    // every mode.
    if (mode == MM_TEXT) {
        mapping.windowExt = mapping.viewportExt = {1, 1};
    } else if (mode != MM_ANISOTROPIC && mode != mapping.mode) {
        // MM_ANISOTROPIC keeps the extents it finds, and choosing MM_ISOTROPIC again keeps those
        // set since.
        const SIZE dpi = Resolution(*dc);
        mapping.windowExt = {UnitsPerInch(mode), UnitsPerInch(mode)};
        // The negative height makes y run upwards. In MM_LOENGLISH at 96 dpi, y = 100 becomes 100
        // * -96 / 100 = -96, an inch above the origin.
        mapping.viewportExt = {dpi.cx, -dpi.cy};
    }
    return std::exchange(mapping.mode, mode);
}

int GetMapMode(HDC dc) {
    return Get(dc, &Mapping::mode);
}

POINT SetWindowOrg(HDC dc, int x, int y) {
    return MoveOrigin(dc, &Mapping::windowOrg, META_SETWINDOWORG, {x, y}, false);
}

POINT GetWindowOrg(HDC dc) {
    return Get(dc, &Mapping::windowOrg);
}

POINT OffsetWindowOrg(HDC dc, int dx, int dy) {
    return MoveOrigin(dc, &Mapping::windowOrg, META_OFFSETWINDOWORG, {dx, dy}, true);
}

POINT SetViewportOrg(HDC dc, int x, int y) {
    return MoveOrigin(dc, &Mapping::viewportOrg, META_SETVIEWPORTORG, {x, y}, false);
}

POINT GetViewportOrg(HDC dc) {
    return Get(dc, &Mapping::viewportOrg);
}

POINT OffsetViewportOrg(HDC dc, int dx, int dy) {
    return MoveOrigin(dc, &Mapping::viewportOrg, META_OFFSETVIEWPORTORG, {dx, dy}, true);
}

SIZE SetWindowExt(HDC dc, int cx, int cy) {
    return SetExtent(dc, &Mapping::windowExt, META_SETWINDOWEXT, cx, cy);
}

SIZE GetWindowExt(HDC dc) {
    return Get(dc, &Mapping::windowExt);
}

SIZE ScaleWindowExt(HDC dc, int xNum, int xDenom, int yNum, int yDenom) {
    return ScaleExtent(dc, &Mapping::windowExt, META_SCALEWINDOWEXT, {xNum, yNum}, {xDenom, yDenom});
}

SIZE SetViewportExt(HDC dc, int cx, int cy) {
    return SetExtent(dc, &Mapping::viewportExt, META_SETVIEWPORTEXT, cx, cy);
}

SIZE GetViewportExt(HDC dc) {
    return Get(dc, &Mapping::viewportExt);
}

SIZE ScaleViewportExt(HDC dc, int xNum, int xDenom, int yNum, int yDenom) {
    return ScaleExtent(dc, &Mapping::viewportExt, META_SCALEVIEWPORTEXT, {xNum, yNum}, {xDenom, yDenom});
}

bool LPtoDP(HDC handle, std::span<POINT> points) {
    const DeviceContext* dc = FindDC(handle);
    if (!dc) return false;
    // Each point is replaced in place, and an empty span still succeeds if the context exists.
    for (POINT& point : points) point = dc->state.mapping.ToDevice(point);
    return true;
}

bool LPtoDP(HDC dc, POINT& point) {
    return LPtoDP(dc, std::span(&point, 1));
}

bool LPtoDP(HDC dc, RECT& rect) {
    return ConvertCorners(dc, rect, LPtoDP);
}

bool DPtoLP(HDC handle, std::span<POINT> points) {
    const DeviceContext* dc = FindDC(handle);
    if (!dc) return false;
    for (POINT& point : points) point = dc->state.mapping.ToLogical(point);
    return true;
}

bool DPtoLP(HDC dc, POINT& point) {
    return DPtoLP(dc, std::span(&point, 1));
}

bool DPtoLP(HDC dc, RECT& rect) {
    return ConvertCorners(dc, rect, DPtoLP);
}

} // namespace platform
