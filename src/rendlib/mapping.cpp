// Works mappings out, and scrolls, zooms and aligns them.
#include "rendlib/mapping.h"

using namespace platform;

using namespace qor;

namespace rend {
namespace {

// Works out which window of logical units fills a viewport, and changes such mappings afterwards.
// The two SET calls choose a window by map type and pass it to Store; without a window the old
// mapping stays as it is. MODIFY_KVR_MAPPING then moves or resizes the window, or moves the
// viewport for an alignment.
constexpr int kFullArea = 0x7FFF, kHalfArea = 0x3FFF;
constexpr int kPerCent = 100, kCentimetresPerHundredInches = 254;

using Window = std::optional<RECT>;

// A window of no width or height could not be scaled, so zero and negative results become 1.
int Extent(std::int64_t value) {
    return std::max(Clamp16(value), 1);
}

void SetWindow(QorMapping& mapping, const RECT& window) {
    mapping.windowOrg = Narrow(window.TopLeft());
    mapping.windowExt = {Narrow(Extent(window.Width())), Narrow(Extent(window.Height()))};
}

void Store(QorMapping& mapping, const Window& window, const RECT& viewport) {
    if (!window) return;
    mapping.mode = MM_ISOTROPIC;
    SetWindow(mapping, *window);
    mapping.viewportOrg = Narrow(viewport.TopLeft());
    mapping.viewportExt = {Narrow(viewport.Width()), Narrow(viewport.Height())};
}

/// The window of `units` for each `pixels`, both ways, zoomed by p1 / p2.
Window ZoomedWindow(std::int64_t unitsX, std::int64_t unitsY, SIZE pixels, std::int64_t p1, std::int64_t p2) {
    if (p2 == 0 || pixels.cx == 0 || pixels.cy == 0) return std::nullopt;
    // A larger p1 / p2 widens the window, so the picture shrinks. At 1000 units and 96 pixels an
    // inch, 1 / 1 gives 100000 / 96 = 1041 units for a viewport of 100 pixels; 1 / 2 gives 520,
    // and the picture is twice the size.
    return RECT{0, 0, Extent(unitsX * p1 / (pixels.cx * p2)), Extent(unitsY * p1 / (pixels.cy * p2))};
}

Window GET_PAGE_RECT(const ArtImage& image, WORD page) {
    const int perColumn = kFullArea / image.page.cy / (image.halfArea ? 2 : 1);
    if (perColumn == 0 || page == 0) return std::nullopt;
    // Pages are numbered from 1, down a column and then on to the next. With pages 10000 units
    // high, three fit in a column of the full area, and page 5 is in column 1, row 1, both counted
    // from 0.
    const int column = (page - 1) / perColumn, row = (page - 1) % perColumn;
    return RectAt({Clamp16(column * image.page.cx), row * image.page.cy}, image.page);
}

Window WindowOfPages(const ArtImage& image, unsigned mapType, WORD page) {
    const auto [width, height] = image.page;
    if (width <= 0 || height <= 0) return std::nullopt;
    const int area = image.halfArea ? kHalfArea : kFullArea;
    const RECT& bounds = image.bounds;
    switch (mapType) {
    case KVR_MAP_DRAWING_AREA: return RECT{0, 0, area - area % width, area - area % height};
    case KVR_MAP_WHOLE_PAGES:
        // Widens the bounds to page edges: with pages 1000 units wide, a left edge of 1500 becomes
        // 1000 and a right edge of 1500 becomes 2000.
        return RECT{bounds.left / width * width, bounds.top / height * height,
                    (bounds.right + width - 1) / width * width, (bounds.bottom + height - 1) / height * height};
    case KVR_MAP_PAGE: return GET_PAGE_RECT(image, page);
    default: return std::nullopt;
    }
}

/// What `ask` answers while the context has the mapping.
template <class Ask> auto UnderMapping(HDC dc, const QorMapping& mapping, Ask ask) {
    QorMapping previous{};
    GETMAPPING(dc, &previous);
    const ScopeExit restore([&] { SETMAPPING(dc, &previous); });
    SETMAPPING(dc, &mapping);
    return ask();
}

void Scroll(QorMapping& mapping, POINT by, std::int64_t perCent) {
    mapping.windowOrg = {Narrow(mapping.windowOrg.x - perCent * by.x / kPerCent),
                         Narrow(mapping.windowOrg.y - perCent * by.y / kPerCent)};
}

void ScrollPixels(QorMapping& mapping, POINT by) {
    const QorSize window = mapping.windowExt, viewport = mapping.viewportExt;
    if (viewport.cx == 0 || viewport.cy == 0) return;
    // Pixels become units by the larger of the two ratios, in per cent: a window of 2000 over a
    // viewport of 500 makes 400, so ten pixels move the origin by 40 units.
    Scroll(mapping, by, std::max(window.cx * kPerCent / viewport.cx, window.cy * kPerCent / viewport.cy));
}

void ScaleWindow(QorMapping& mapping, std::int64_t times, std::int64_t over) {
    if (times == 0 || over == 0) return;
    QorSize& extent = mapping.windowExt;
    extent = {Narrow(Extent(extent.cx * times / over)), Narrow(Extent(extent.cy * times / over))};
}

void ZoomToRect(QorMapping& mapping, HDC reference, const QorRect* pixels) {
    if (!pixels) return;
    RECT window = Widen(*pixels);
    if (UnderMapping(reference, mapping, [&] { return DPtoLP(reference, window); }))
        SetWindow(mapping, RectBetween(window.TopLeft(), window.BottomRight()));
}

void Align(QorMapping& mapping, HDC reference, WORD flags) {
    if ((flags & KVR_LEFT) && (flags & KVR_TOP)) return;
    // An isotropic mapping shrinks the viewport on one axis to keep the proportions. The context
    // knows the size that is really shown, and the rest is the room for aligning.
    const SIZE shown = UnderMapping(reference, mapping, [&] { return GetViewportExt(reference); });
    const auto offset = [flags](int spare, int centre, int end) {
        // With 100 pixels to spare, centring moves the origin by 50 and the far edge by 100.
        return spare / 2 * (flags & centre ? 1 : flags & end ? 2 : 0);
    };
    const POINT by{offset(mapping.viewportExt.cx - shown.cx, KVR_CENTRE, KVR_RIGHT),
                   offset(mapping.viewportExt.cy - shown.cy, KVR_MIDDLE, KVR_BOTTOM)};
    mapping.viewportOrg = Narrow(Widen(mapping.viewportOrg) + by);
}

} // namespace

void SET_KVR_MAPPING(QorMapping& mapping, const ArtImage& image, const RECT& device, HDC dc, unsigned mapType, WORD p1,
                     WORD p2) {
    if (mapType != KVR_MAP_ACTUAL_SIZE)
        return Store(mapping, mapType == KVR_MAP_WHOLE ? image.bounds : WindowOfPages(image, mapType, p2), device);
    // The units in a hundred inches. For a metric drawing unitsPerInch counts to the centimetre,
    // and a hundred inches are 254 of those. The viewport of 100 pixels below matches the hundred.
    const int units = (image.metric ? kCentimetresPerHundredInches : kPerCent) * image.unitsPerInch;
    const SIZE resolution{GETDEVICECAPS(dc, LOGPIXELSX), GETDEVICECAPS(dc, LOGPIXELSY)};
    Store(mapping, ZoomedWindow(units, units, resolution, p1, p2), RectAt(device.TopLeft(), {kPerCent, kPerCent}));
}

void SET_VBM_MAPPING(QorMapping& mapping, const RasterImage& image, const RECT& device, HDC dc, unsigned mapType,
                     WORD p1, WORD p2) {
    if (mapType < KVR_MAP_WHOLE || mapType > KVR_MAP_PAGE) return;
    if (mapType != KVR_MAP_ACTUAL_SIZE) return Store(mapping, RectAt({}, image.millimetres), device);
    const std::int64_t width = device.Width(), height = device.Height();
    const SIZE resolution{GETDEVICECAPS(dc, HORZRES), GETDEVICECAPS(dc, VERTRES)};
    // The window is as many millimetres as the rectangle measures on the device: 960 of 1920
    // pixels, on a device 320 millimetres wide, give 160.
    Store(mapping,
          ZoomedWindow(width * GETDEVICECAPS(dc, HORZSIZE), height * GETDEVICECAPS(dc, VERTSIZE), resolution, p1, p2),
          device);
}

void MODIFY_KVR_MAPPING(QorMapping& mapping, HDC reference, unsigned what, std::uintptr_t value) {
    switch (what) {
    case KVR_SCROLL: return Scroll(mapping, UnpackPoint(LPARAM(value)), kPerCent);
    case KVR_SCROLL_PIXELS: return ScrollPixels(mapping, UnpackPoint(LPARAM(value)));
    // Half the window in the same viewport shows the picture at twice the size. A value of zero
    // changes nothing.
    case KVR_DIVIDE_WINDOW: return ScaleWindow(mapping, 1, std::int32_t(value));
    case KVR_MULTIPLY_WINDOW: return ScaleWindow(mapping, std::int32_t(value), 1);
    case KVR_ZOOM_TO_RECT: return ZoomToRect(mapping, reference, UnpackPointer<const QorRect>(LPARAM(value)));
    case KVR_ALIGN: return Align(mapping, reference, WORD(value));
    }
}

} // namespace rend
