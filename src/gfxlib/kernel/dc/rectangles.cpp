// Filling, clipping and invalidating rectangles whose far edges count, under any mapping.
#include "gfxlib/kernel/dc/mapping.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/drawing.h"
#include "platform/windows/paint.h"

using namespace platform;

using namespace qor;

using namespace gfx;

namespace {

// Carries out rectangle calls in pixels. Corners are converted while the caller's mapping is in
// force, and only then does InPixels switch the mapping for the platform call, so the two steps
// cannot change places. PixelsCovering adds the far edge after the conversion, so that it is one
// pixel wide at any scale. Painting and PATBLT skip all this when the context's units are pixels
// already.
bool TakesPixels(HDC dc) {
    return GETIMAGEMODE(dc) & QOR_IMAGE_DEVICE_UNITS;
}

// A mapping whose y axis points up turns top and bottom round, so the rectangle is built anew from
// the two converted corners.
RECT PixelsBetween(HDC dc, RECT rect) {
    LPtoDP(dc, rect);
    return RectBetween(rect.TopLeft(), rect.BottomRight());
}

RECT PixelsCovering(HDC dc, const RECT& rect) {
    const RECT pixels = PixelsBetween(dc, rect);
    // The platform leaves out the right and bottom edges: for pixels 10 to 20 the right edge
    // becomes 21, so that pixel 20 is covered.
    return {pixels.left, pixels.top, pixels.right + 1, pixels.bottom + 1};
}

/// Runs `action` while logical units are pixels.
template <class Action> auto InPixels(HDC dc, Action action) {
    return Guarded([&] {
        const ScopedDeviceMapping pixels(dc);
        return action();
    });
}

bool Paint(HDC dc, const QorRect* rect, HBRUSH brush, bool (*paint)(HDC, const RECT&, HBRUSH)) {
    if (!rect) return false;
    // Here the rectangle goes through as it is, without the extra pixel at the far edges.
    if (TakesPixels(dc)) return Guarded([&] { return paint(dc, Widen(*rect), brush); });
    const RECT area = PixelsCovering(dc, Widen(*rect));
    return InPixels(dc, [&] { return paint(dc, area, brush); });
}

template <class Action> bool WithWindowPixels(HWND window, const QorRect* rect, Action action) {
    return Guarded([&] {
        const ScopedDC dc(window);
        // A null rectangle stays null, which the platform takes as the whole client area.
        const RECT area = rect ? PixelsCovering(dc, Widen(*rect)) : RECT{};
        action(rect ? &area : nullptr);
        return IsValidDC(dc);
    });
}

} // namespace

QorBool FILLRECT(QorDC dc, const QorRect* rect, QorBrush brush) {
    return Paint(dc, rect, brush, FillRect);
}
QOR_ALIAS(FILLRECT_, FILLRECT);

QorBool FRAMERECT(QorDC dc, const QorRect* rect, QorBrush brush) {
    return Paint(dc, rect, brush, FrameRect);
}
QOR_ALIAS(FRAMERECT_, FRAMERECT);

QorBool INVERTRECT(QorDC dc, const QorRect* rect) {
    if (!rect) return false;
    const RECT area = PixelsCovering(dc, Widen(*rect));
    return InPixels(dc, [&] { return InvertRect(dc, area); });
}
QOR_ALIAS(INVERTRECT_, INVERTRECT);

QorBool PATBLT(QorDC dc, int x, int y, int width, int height, uint32_t rop) {
    if (TakesPixels(dc)) return Guarded([&] { return PatBlt(dc, x, y, width, height, rop); });
    // The far corner is added up in 64 bits and clamped, as x + width may pass the range of an
    // int.
    RECT area{x, y, Clamp32(std::int64_t(x) + width), Clamp32(std::int64_t(y) + height)};
    LPtoDP(dc, area);
    // An extent that was asked for but scales to nothing becomes one pixel: a width of 3 at ten
    // units to the pixel still shows. A width of 0 stays 0, and negative extents keep their sign.
    const auto visible = [](int pixels, int asked) { return pixels == 0 && asked != 0 ? 1 : pixels; };
    return InPixels(dc, [&] {
        return PatBlt(dc, area.left, area.top, visible(area.Width(), width), visible(area.Height(), height), rop);
    });
}
QOR_ALIAS(PATBLT_, PATBLT);

int EXCLUDECLIPRECT(QorDC dc, int left, int top, int right, int bottom) {
    const RECT area = PixelsCovering(dc, {left, top, right, bottom});
    return InPixels(dc, [&] { return ExcludeClipRect(dc, area); });
}
QOR_ALIAS(EXCLUDECLIPRECT_, EXCLUDECLIPRECT);

int INTERSECTCLIPRECT(QorDC dc, int left, int top, int right, int bottom) {
    // No pixel is added here, unlike in EXCLUDECLIPRECT: from 10 to 20, pixel 19 is the last that
    // stays visible.
    const RECT area = PixelsBetween(dc, {left, top, right, bottom});
    return InPixels(dc, [&] { return IntersectClipRect(dc, area); });
}
QOR_ALIAS(INTERSECTCLIPRECT_, INTERSECTCLIPRECT);

int GETCLIPBOX(QorDC dc, QorRect* box) {
    if (!box) return RGN_ERROR;
    RECT area;
    const int kind = InPixels(dc, [&] { return GetClipBox(dc, area); });
    // InPixels has put the caller's mapping back by now, so this converts to the caller's units.
    // On RGN_ERROR the caller's box is left untouched.
    DPtoLP(dc, area);
    if (kind != RGN_ERROR) *box = Narrow(area);
    return kind;
}
QOR_ALIAS(GETCLIPBOX_, GETCLIPBOX);

QorBool INVALIDATERECT(QorWindow window, const QorRect* rect, QorBool erase) {
    return WithWindowPixels(window, rect, [&](const RECT* area) { InvalidateRect(window, area, erase); });
}
QOR_ALIAS(INVALIDATERECT_, INVALIDATERECT);

QorBool VALIDATERECT(QorWindow window, const QorRect* rect) {
    return WithWindowPixels(window, rect, [&](const RECT* area) { ValidateRect(window, area); });
}
QOR_ALIAS(VALIDATERECT_, VALIDATERECT);
