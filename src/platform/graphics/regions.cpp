// The clipping of device contexts.
#include "platform/graphics/device_context.h"
#include "platform/graphics/surface.h"

namespace platform {
namespace {

// Keeps each context's clip as an optional region in device pixels and answers what remains
// visible. Changes go through ChangeClip, which starts from this square when no clip is set,
// stores the result and returns the kind of the visible region. Rectangles arrive in logical
// coordinates, are recorded as such and are then mapped.
constexpr RECT kEverything{-kDeviceLimit, -kDeviceLimit, kDeviceLimit, kDeviceLimit};

template <class Change> int ChangeClip(HDC handle, Change change) {
    DeviceContext* dc = FindDC(handle);
    if (!dc) return RGN_ERROR;
    // `change` runs before the assignment, so it can still see in the context whether a clip was
    // set.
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

QRegion DeviceContext::Visible() const {
    // The canvas tells what can be seen of it. Without one, a boundless context gets the whole
    // square, and another gets its driver's full resolution.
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

int ExcludeClipRect(HDC handle, const RECT& rect) {
    return ChangeClip(handle, [&](const DeviceContext& dc, const QRegion& clip) {
        return clip - RecordedRect(dc, META_EXCLUDECLIPRECT, rect);
    });
}

int ExcludeClipRegion(HDC handle, const QRegion& region) {
    // The region is taken in device pixels as it stands, neither mapped nor recorded.
    return ChangeClip(handle, [&](const DeviceContext&, const QRegion& clip) { return clip - region; });
}

int OffsetClipRgn(HDC handle, int dx, int dy) {
    return ChangeClip(handle, [&](const DeviceContext& dc, const QRegion& clip) {
        dc.Record(META_OFFSETCLIPRGN, {dy, dx});
        const SIZE by = dc.state.mapping.ToDevice(SIZE{dx, dy});
        // Without a clip there is nothing to move, and none is set. Moving the square by 10 to the
        // right would instead cut a strip off its left edge.
        return dc.state.clip ? Clip(clip.translated(by.cx, by.cy) & ToQRect(kEverything)) : Clip();
    });
}

int GetClipBox(HDC handle, RECT& box) {
    // An unknown handle or an empty visible region leaves the box empty.
    box = {};
    const DeviceContext* dc = FindDC(handle);
    if (!dc) return RGN_ERROR;
    const QRegion visible = dc->Visible();
    if (dc->boundless) {
        // This box is given as it is, without the conversion to logical coordinates that the other
        // case needs.
        box = {INT16_MIN, INT16_MIN, INT16_MAX, INT16_MAX};
    } else if (!visible.isEmpty()) {
        box = FromQRect(visible.boundingRect());
        DPtoLP(handle, box);
    }
    return RegionKind(visible);
}

RECT GetClipBox(HDC dc) {
    RECT box;
    // The kind is dropped here, so an error and an empty region look the same to the caller.
    GetClipBox(dc, box);
    return box;
}

bool RectVisible(HDC handle, const RECT& rect) {
    const DeviceContext* dc = FindDC(handle);
    if (!dc) return false;
    // A rectangle thinner than a pixel may still hold a line.
    QRect area = ToQRect(dc->state.mapping.ToDevice(rect));
    // A rectangle mapped to a size of 0 by 5 is tested as 1 by 5, since an empty QRect intersects
    // nothing.
    area.setSize(area.size().expandedTo({1, 1}));
    return dc->Visible().intersects(area);
}

} // namespace platform
