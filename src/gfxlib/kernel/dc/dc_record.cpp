// The registry of device contexts, and finding out what a device can do.
#include "gfxlib/kernel/dc/dc_record.h"

#include "gfxlib/kernel/clip/clip_path.h"
#include "gfxlib/kernel/draw/escapes.h"
#include "gfxlib/kernel/settings.h"
#include "platform/graphics/guards.h"
#include "platform/graphics/printer.h"

#include <array>
#include <map>

using namespace platform;

namespace gfx {
namespace {

// Probe fills the record from this table and GETDEVICECAPS answers from it, so an index added here
// is both cached and served. Other indices go to the device at each call.
constexpr std::pair<int, int DeviceCaps::*> kCachedCaps[] = {
    {TECHNOLOGY, &DeviceCaps::technology},
    {HORZSIZE, &DeviceCaps::horzSize},
    {VERTSIZE, &DeviceCaps::vertSize},
    {HORZRES, &DeviceCaps::horzRes},
    {VERTRES, &DeviceCaps::vertRes},
    {BITSPIXEL, &DeviceCaps::bitsPixel},
    {PLANES, &DeviceCaps::planes},
    {NUMCOLORS, &DeviceCaps::numColors},
    {CURVECAPS, &DeviceCaps::curveCaps},
    {LINECAPS, &DeviceCaps::lineCaps},
    {POLYGONALCAPS, &DeviceCaps::polygonalCaps},
    {TEXTCAPS, &DeviceCaps::textCaps},
    {CLIPCAPS, &DeviceCaps::clipCaps},
    {RASTERCAPS, &DeviceCaps::rasterCaps},
    {ASPECTX, &DeviceCaps::aspectX},
    {ASPECTY, &DeviceCaps::aspectY},
    {ASPECTXY, &DeviceCaps::aspectXY},
    {LOGPIXELSX, &DeviceCaps::logPixelsX},
    {LOGPIXELSY, &DeviceCaps::logPixelsY},
    {SIZEPALETTE, &DeviceCaps::sizePalette},
    {NUMRESERVED, &DeviceCaps::numReserved},
    {COLORRES, &DeviceCaps::colorRes},
};

/// Never destroyed, so that clients may give their contexts back at exit.
auto& Registry() {
    // Shared ownership lets HoldDCRecord keep a record alive after its entry is erased.
    static auto& records = *new std::map<HDC, std::shared_ptr<DCRecord>>;
    return records;
}

// A cache of one entry that owns nothing. It must be cleared before its record leaves the
// registry, or LookupDCRecord would read freed memory.
DCRecord* gLastHit = nullptr;

bool HasUsablePaths(HDC dc) {
    std::array<BYTE, sizeof(DWORD)> answer{};
    constexpr DWORD kNeeded = PATH_ALTERNATE | PATH_INCLUSIVE;
    // The support query comes first, so that the escape is sent only to drivers that know it. Both
    // needed bits must be set; a driver reporting just one of them counts as having no usable
    // paths.
    return QueryEscapeSupport(dc, EXT_DEVICE_CAPS) && SendEscape(dc, EXT_DEVICE_CAPS, {PATH_CAPS}, answer) > 0 &&
           (answer[0] & kNeeded) == kNeeded;
}

DCRecord Probe(HDC dc) {
    DCRecord record;
    for (const auto& [index, field] : kCachedCaps) record.caps.*field = GetDeviceCaps(dc, index);
    // The fold stops at the first unsupported escape, so a mode made of several escapes is set
    // only when the device has all of them.
    const auto supports = [dc](auto... escapes) { return (QueryEscapeSupport(dc, escapes) && ...); };
    record.imageMode.Set(ImageMode::LineCaps, supports(SETLINECAP, SETLINEJOIN, SETMITERLIMIT));
    record.imageMode.Set(ImageMode::PolyMode, supports(SET_POLY_MODE));
    record.imageMode.Set(ImageMode::Transform, supports(TRANSFORM_CTM));
    record.imageMode.Set(ImageMode::Banding, supports(GETSCALINGFACTOR, BANDINFO));
    // Clipping to device paths depends on the paths themselves, so turning pathing off in the
    // settings leaves both bits unset.
    if (!gSettings.disablePathing && HasUsablePaths(dc)) {
        record.imageMode.Set(ImageMode::DevicePaths);
        record.imageMode.Set(ImageMode::DeviceClip, supports(CLIP_TO_PATH));
    }
    return record;
}

const DCRecord& DefaultRecord() {
    // The display is probed once, on first use, through an information context that is needed only
    // for this line. RegisterDCRecord copies the result for display contexts.
    static const DCRecord record = Probe(OwnedDC(CreateIC("DISPLAY")));
    return record;
}

} // namespace

DCRecord* LookupDCRecord(HDC dc) {
    if (gLastHit && gLastHit->dc == dc) return gLastHit;
    const auto found = Registry().find(dc);
    // Only a hit replaces the cached record; a miss leaves the earlier one in place.
    return found == Registry().end() ? nullptr : gLastHit = found->second.get();
}

std::shared_ptr<DCRecord> HoldDCRecord(HDC dc) {
    // Goes to the map and not to gLastHit, because a raw pointer cannot give shared ownership.
    const auto found = Registry().find(dc);
    return found == Registry().end() ? nullptr : found->second;
}

DCRecord* RegisterDCRecord(HDC dc, bool useDefaults) {
    if (!IsValidDC(dc)) return nullptr;
    DCRecord* record = LookupDCRecord(dc);
    if (!record) {
        // With useDefaults the device is not even asked for its technology. For a context that is
        // already registered the flag has no effect.
        const bool isDisplay = useDefaults || GetDeviceCaps(dc, TECHNOLOGY) == DT_RASDISPLAY;
        auto added = std::make_shared<DCRecord>(isDisplay ? DefaultRecord() : Probe(dc));
        added->dc = dc;
        record = Registry().emplace(dc, std::move(added)).first->second.get();
    }
    // Counts for new and known records alike. A new one is copied with a count of 0 and so becomes
    // 1.
    ++record->useCount;
    return record;
}

bool ReleaseDCRecord(HDC dc) {
    DCRecord* record = LookupDCRecord(dc);
    if (record && --record->useCount <= 0) RemoveDCRecord(dc);
    // The record may be gone by now, so the pointer is only compared with null and not followed.
    return record != nullptr;
}

void RemoveDCRecord(HDC dc) {
    // This reference keeps the record alive past the erase, as its clip instance is still needed
    // below.
    const std::shared_ptr<DCRecord> record = HoldDCRecord(dc);
    if (!record) return;
    gLastHit = nullptr;
    Registry().erase(dc);
    record->imageMode.Clear(ImageMode::SoftwareClip);
    // By now neither the registry nor the cache leads to the record, and the handle is emptied
    // before the instance is deleted.
    if (record->clipInstance) DeleteClipInstance(std::exchange(record->clipInstance, {}));
}

bool RaiseDCEvent(const DCRecord& record, QorDcEvent event, int users) {
    // A context without a hook counts as consenting.
    return !record.dcHook || record.dcHook(record.dc, event, users);
}

std::optional<CurveSettings> GetCurveSettings(HDC dc) {
    const DCRecord* record = LookupDCRecord(dc);
    if (!record) return std::nullopt;
    return CurveSettings{record->rotation, record->arcIndex, record->curveIndex};
}

} // namespace gfx

using namespace gfx;

int GETDEVICECAPS(QorDC dc, int index) {
    if (const DCRecord* record = LookupDCRecord(dc))
        for (const auto& [cached, field] : kCachedCaps)
            if (cached == index) return record->caps.*field;
    // Serves unregistered contexts and indices outside the table.
    return Guarded([&] { return GetDeviceCaps(dc, index); });
}
QOR_ALIAS(GETDEVICECAPS_, GETDEVICECAPS);
