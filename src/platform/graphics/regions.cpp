// Regions, and the clipping of device contexts.
#include "platform/graphics/device_context.h"
#include "platform/graphics/scan.h"
#include "platform/graphics/surface.h"

namespace platform {
namespace {

constexpr RECT kEverything{-kDeviceLimit, -kDeviceLimit, kDeviceLimit, kDeviceLimit};

template <class Change> int ChangeClip(HDC handle, Change change) {
    DeviceContext* dc = FindDC(handle);
    if (!dc) return RGN_ERROR;
    dc->state.clip = change(*dc, dc->state.clip.value_or(ToQRect(kEverything)));
    return RegionKind(dc->Visible());
}

QRegion RecordedRect(const DeviceContext& dc, WORD function, const RECT& rect) {
    dc.Record(function, {rect.bottom, rect.right, rect.top, rect.left});
    return ToQRect(dc.state.mapping.ToDevice(rect));
}

} // namespace

int RegionKind(const QRegion& region) {
    return region.isEmpty() ? NULLREGION : region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    return AddObject<HRGN>({ToQRect(IntersectRect(RectBetween({left, top}, {right, bottom}), kEverything))});
}

HRGN CreateRectRgnIndirect(const RECT& rect) {
    return CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom);
}

HRGN CreatePolygonRgn(std::span<const POINT> points, int fillMode) {
    return AddObject<HRGN>({RegionOf({Figure::Kind::Polygon, {{points.begin(), points.end()}}}, fillMode == WINDING)});
}

QRegion ToQRegion(HRGN region) {
    const auto data = FindObject(region);
    return data ? data->region : QRegion();
}

bool AssignRegion(HRGN region, const QRegion& value) {
    const auto data = FindObject(region);
    if (data) data->region = value;
    return data != nullptr;
}

int CombineRgn(HRGN result, HRGN first, HRGN second, int operation) {
    if (!FindObject(first) || (operation != RGN_COPY && !FindObject(second))) return RGN_ERROR;
    QRegion combined = ToQRegion(first);
    switch (operation) {
    case RGN_AND: combined &= ToQRegion(second); break;
    case RGN_OR: combined |= ToQRegion(second); break;
    case RGN_XOR: combined ^= ToQRegion(second); break;
    case RGN_DIFF: combined -= ToQRegion(second); break;
    case RGN_COPY: break;
    default: return RGN_ERROR;
    }
    return AssignRegion(result, combined) ? RegionKind(combined) : RGN_ERROR;
}

int OffsetRgn(HRGN region, int dx, int dy) {
    const QRegion moved = ToQRegion(region).translated(dx, dy);
    return AssignRegion(region, moved) ? RegionKind(moved) : RGN_ERROR;
}

int GetRgnBox(HRGN region, RECT& box) {
    const auto data = FindObject(region);
    box = data ? FromQRect(data->region.boundingRect()) : RECT{};
    return data ? RegionKind(data->region) : RGN_ERROR;
}

bool PtInRegion(HRGN region, int x, int y) {
    return ToQRegion(region).contains(QPoint(x, y));
}

bool RectInRegion(HRGN region, const RECT& rect) {
    return ToQRegion(region).intersects(ToQRect(rect));
}

QRegion DeviceContext::Visible() const {
    const QRegion device = canvas      ? canvas->Visible()
                           : boundless ? QRegion(ToQRect(kEverything))
                                       : QRegion(0, 0, driver->Capability(HORZRES), driver->Capability(VERTRES));
    // What a metafile's clipping comes to depends on the mapping that it is played under.
    return state.clip && !boundless ? device & *state.clip : device;
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
    return IntersectClipRect(dc, {left, top, right, bottom});
}

int IntersectClipRect(HDC handle, const RECT& rect) {
    return ChangeClip(handle, [&](const DeviceContext& dc, const QRegion& clip) {
        return clip & RecordedRect(dc, META_INTERSECTCLIPRECT, rect);
    });
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
    return ExcludeClipRect(dc, {left, top, right, bottom});
}

int ExcludeClipRect(HDC handle, const RECT& rect) {
    return ChangeClip(handle, [&](const DeviceContext& dc, const QRegion& clip) {
        return clip - RecordedRect(dc, META_EXCLUDECLIPRECT, rect);
    });
}

int ExcludeClipRegion(HDC handle, const QRegion& region) {
    return ChangeClip(handle, [&](const DeviceContext&, const QRegion& clip) { return clip - region; });
}

int SelectClipRgn(HDC handle, HRGN region) {
    if (region && !FindObject(region)) return RGN_ERROR;
    return ChangeClip(handle,
                      [&](const DeviceContext&, const QRegion&) { return region ? Clip(ToQRegion(region)) : Clip(); });
}

int OffsetClipRgn(HDC handle, int dx, int dy) {
    return ChangeClip(handle, [&](const DeviceContext& dc, const QRegion& clip) {
        dc.Record(META_OFFSETCLIPRGN, {dy, dx});
        const SIZE by = dc.state.mapping.ToDevice(SIZE{dx, dy});
        return dc.state.clip ? Clip(clip.translated(by.cx, by.cy) & ToQRect(kEverything)) : Clip();
    });
}

int GetClipBox(HDC handle, RECT& box) {
    box = {};
    const DeviceContext* dc = FindDC(handle);
    if (!dc) return RGN_ERROR;
    const QRegion visible = dc->Visible();
    if (dc->boundless) {
        box = {INT16_MIN, INT16_MIN, INT16_MAX, INT16_MAX};
    } else if (!visible.isEmpty()) {
        box = FromQRect(visible.boundingRect());
        DPtoLP(handle, box);
    }
    return RegionKind(visible);
}

RECT GetClipBox(HDC dc) {
    RECT box;
    GetClipBox(dc, box);
    return box;
}

bool PtVisible(HDC handle, int x, int y) {
    const DeviceContext* dc = FindDC(handle);
    if (!dc) return false;
    const POINT at = dc->state.mapping.ToDevice(POINT{x, y});
    return dc->Visible().contains(QPoint(at.x, at.y));
}

bool RectVisible(HDC handle, const RECT& rect) {
    const DeviceContext* dc = FindDC(handle);
    if (!dc) return false;
    // A rectangle thinner than a pixel may still hold a line.
    QRect area = ToQRect(dc->state.mapping.ToDevice(rect));
    area.setSize(area.size().expandedTo({1, 1}));
    return dc->Visible().intersects(area);
}

} // namespace platform
