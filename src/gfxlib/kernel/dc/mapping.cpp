// Whole mappings, and the platform's mapping calls in the form that stores its result.
#include "gfxlib/kernel/dc/mapping.h"

#include "platform/graphics/bitmap.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/drawing.h"
#include "qor/qorlib/fonts.h"

using namespace platform;

using namespace qor;

// Nine 16-bit values: the mode, two points and two sizes. Callers share this layout, so padding or
// a wider field must not slip in.
static_assert(sizeof(QorMapping) == 18);

namespace gfx {
namespace {

constexpr SavedMapping kPixels{MM_TEXT, {}, {1, 1}, {}, {1, 1}};

// The extents need no test, because MM_TEXT fixes them at one unit to a pixel.
bool IsPixels(HDC dc) {
    return GetMapMode(dc) == MM_TEXT && GetWindowOrg(dc) == POINT{} && GetViewportOrg(dc) == POINT{};
}

SIZE Scaled(SIZE size, SIZE numerator, SIZE denominator) {
    // A zero on either axis leaves both unscaled, which avoids dividing by it. MulDiv multiplies
    // in 64 bits and rounds to the nearest: 10 * 3 / 4 gives 8.
    if (denominator.cx == 0 || denominator.cy == 0) return size;
    return {MulDiv(size.cx, numerator.cx, denominator.cx), MulDiv(size.cy, numerator.cy, denominator.cy)};
}

} // namespace

SavedMapping GetMapping(HDC dc) {
    return {GetMapMode(dc), GetWindowOrg(dc), GetWindowExt(dc), GetViewportOrg(dc), GetViewportExt(dc)};
}

void SetMapping(HDC dc, const SavedMapping& mapping) {
    // Only these two modes take extents from the caller; in the others the platform fixes them.
    const bool scalable = mapping.mode == MM_ISOTROPIC || mapping.mode == MM_ANISOTROPIC;
    // The mode goes first, because changing it resets the extents and the extent calls have no
    // effect in a fixed mode.
    SetMapMode(dc, mapping.mode);
    SetWindowOrg(dc, mapping.windowOrg.x, mapping.windowOrg.y);
    // Has to precede the viewport extent: in MM_ISOTROPIC the platform adjusts the viewport to the
    // window extent when the viewport is set.
    if (scalable) SetWindowExt(dc, mapping.windowExt.cx, mapping.windowExt.cy);
    SetViewportOrg(dc, mapping.viewportOrg.x, mapping.viewportOrg.y);
    if (scalable) SetViewportExt(dc, mapping.viewportExt.cx, mapping.viewportExt.cy);
}

SavedMapping FromCaller(const QorMapping& mapping) {
    return {mapping.mode, Widen(mapping.windowOrg), WidenSize(mapping.windowExt), Widen(mapping.viewportOrg),
            WidenSize(mapping.viewportExt)};
}

QorMapping ForCaller(const SavedMapping& mapping) {
    return {Narrow(mapping.mode), Narrow(mapping.windowOrg), NarrowSize(mapping.windowExt), Narrow(mapping.viewportOrg),
            NarrowSize(mapping.viewportExt)};
}

ScopedDeviceMapping::ScopedDeviceMapping(HDC dc) {
    // A context already in pixels is left alone, which saves setting the same mapping again.
    if (!IsPixels(dc)) m_mapping.emplace(dc, kPixels);
}

ScopedDeviceMapping::ScopedDeviceMapping(const DCRecord& record) {
    // With DeviceUnits set the record's coordinates count as pixels already, so no mapping is
    // changed.
    if (!record.Has(ImageMode::DeviceUnits) && !IsPixels(record.dc)) m_mapping.emplace(record.dc, kPixels);
}

void ToDevice(const DCRecord& record, std::span<POINT> points) {
    // Coordinates in device units pass through unchanged; converting them would apply the mapping
    // a second time.
    if (!record.Has(ImageMode::DeviceUnits)) LPtoDP(record.dc, points);
}

POINT ToDevice(const DCRecord& record, POINT point) {
    // The parameter is a copy, so it can be converted in place as a span of one point.
    ToDevice(record, std::span(&point, 1));
    return point;
}

RECT ToDevice(const DCRecord& record, const RECT& rect) {
    RECT converted = rect;
    if (!record.Has(ImageMode::DeviceUnits)) LPtoDP(record.dc, converted);
    return converted;
}

SIZE LogicalSizeToDevice(HDC dc, SIZE size) {
    // Sizes depend on the extents alone and not on the origins. With a window of 100 and a
    // viewport of 200, a size of 30 becomes 60.
    return Scaled(size, GetViewportExt(dc), GetWindowExt(dc));
}

SIZE DeviceSizeToLogical(HDC dc, SIZE size) {
    // The inverse of LogicalSizeToDevice, but both round, so a size sent there and back may differ
    // slightly.
    return Scaled(size, GetWindowExt(dc), GetViewportExt(dc));
}

SIZE ScaleToDevice(const DCRecord& record, SIZE size) {
    // Uses the extents kept in the record, not the context's current ones. While the record's
    // window extent is zero, the size comes back unchanged.
    return Scaled(size, record.borderViewportExt, record.borderWindowExt);
}

POINT RelativeOffset(HDC dc) {
    // Absolute mode gives zero, so callers can add the offset without testing the mode.
    return GetRelAbs(dc) == RELATIVE ? GetCurrentPosition(dc) : POINT{};
}

} // namespace gfx

using namespace gfx;

namespace {

bool Store(QorPoint* result, POINT point) {
    // A null result is allowed and reported as false, which the getters below pass on to their
    // callers.
    if (result) *result = Narrow(point);
    return result != nullptr;
}

bool Store(QorSize* result, SIZE size) {
    if (result) *result = NarrowSize(size);
    return result != nullptr;
}

template <class Result, class Setter, class... Arguments>
bool SetAndStore(Result* previous, Setter set, Arguments... arguments) {
    return Guarded([&] {
        // The setter runs as an argument and so takes effect even when previous is null. Store's
        // answer is dropped for that reason: a caller who does not want the old value still gets
        // true.
        Store(previous, set(arguments...));
        return true;
    });
}

} // namespace

QorBool GETBITMAPDIMENSIONEX(QorBitmap bitmap, QorSize* size) {
    return Store(size, GetBitmapDimension(bitmap));
}

QorBool SETBITMAPDIMENSIONEX(QorBitmap bitmap, int width, int height, QorSize* previous) {
    return SetAndStore(previous, SetBitmapDimension, bitmap, width, height);
}

QorBool GETBRUSHORGEX(QorDC dc, QorPoint* origin) {
    return Store(origin, GetBrushOrg(dc));
}

QorBool GETCURRENTPOSITIONEX(QorDC dc, QorPoint* position) {
    return Store(position, GetCurrentPosition(dc));
}

QorBool GETVIEWPORTEXTEX(QorDC dc, QorSize* extent) {
    return Store(extent, GetViewportExt(dc));
}

QorBool SETVIEWPORTEXTEX(QorDC dc, int width, int height, QorSize* previous) {
    return SetAndStore(previous, SetViewportExt, dc, width, height);
}

QorBool SCALEVIEWPORTEXTEX(QorDC dc, int xNum, int xDenom, int yNum, int yDenom, QorSize* previous) {
    // Each numerator is followed by its own denominator, first for x and then for y, as in the
    // platform's call.
    return SetAndStore(previous, ScaleViewportExt, dc, xNum, xDenom, yNum, yDenom);
}

QorBool GETVIEWPORTORGEX(QorDC dc, QorPoint* origin) {
    return Store(origin, GetViewportOrg(dc));
}

QorBool SETVIEWPORTORGEX(QorDC dc, int x, int y, QorPoint* previous) {
    return SetAndStore(previous, SetViewportOrg, dc, x, y);
}

QorBool OFFSETVIEWPORTORGEX(QorDC dc, int dx, int dy, QorPoint* previous) {
    return SetAndStore(previous, OffsetViewportOrg, dc, dx, dy);
}

QorBool GETWINDOWEXTEX(QorDC dc, QorSize* extent) {
    return Store(extent, GetWindowExt(dc));
}

QorBool SETWINDOWEXTEX(QorDC dc, int width, int height, QorSize* previous) {
    return SetAndStore(previous, SetWindowExt, dc, width, height);
}

QorBool SCALEWINDOWEXTEX(QorDC dc, int xNum, int xDenom, int yNum, int yDenom, QorSize* previous) {
    return SetAndStore(previous, ScaleWindowExt, dc, xNum, xDenom, yNum, yDenom);
}

QorBool GETWINDOWORGEX(QorDC dc, QorPoint* origin) {
    return Store(origin, GetWindowOrg(dc));
}

QorBool SETWINDOWORGEX(QorDC dc, int x, int y, QorPoint* previous) {
    return SetAndStore(previous, SetWindowOrg, dc, x, y);
}

QorBool OFFSETWINDOWORGEX(QorDC dc, int dx, int dy, QorPoint* previous) {
    return SetAndStore(previous, OffsetWindowOrg, dc, dx, dy);
}

uint32_t GETTEXTEXTENT(QorDC dc, const char* text, int length) {
    // Starts at zero, so a measurement that writes nothing yields 0.
    QorSize size{};
    GETTEXTEXTENTPOINT(dc, text, length, &size);
    // The width goes into the low word and the height into the high one: 100 by 16 gives 16 *
    // 65536 + 100 = 1048676.
    return MAKELONG(size.cx, size.cy);
}
QOR_ALIAS(GETTEXTEXTENT_, GETTEXTEXTENT);

QorBool GETMAPPING(QorDC dc, QorMapping* mapping) {
    // Checked before anything is written, so the caller's structure is untouched when the result
    // is false.
    if (!mapping || !IsValidDC(dc)) return false;
    *mapping = ForCaller(GetMapping(dc));
    return true;
}

QorBool SETMAPPING(QorDC dc, const QorMapping* mapping) {
    if (!mapping || !IsValidDC(dc)) return false;
    return Guarded([&] {
        SetMapping(dc, FromCaller(*mapping));
        return true;
    });
}

int SETDEVICEMAPPING(QorDC dc, QorMapping* previous) {
    // Read before the mapping is replaced, since it is the earlier mode that is returned.
    const int mode = GetMapMode(dc);
    // A null previous is simply skipped by GETMAPPING, and the switch to pixels still happens.
    // Otherwise the stored mapping can go to SETMAPPING to undo it.
    GETMAPPING(dc, previous);
    Guarded([&] { SetMapping(dc, kPixels); });
    return mode;
}
