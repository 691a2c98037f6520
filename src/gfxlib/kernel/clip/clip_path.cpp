// Clip paths: on the device where it can, otherwise as regions of a software clip.
#include "gfxlib/kernel/clip/clip_path.h"

#include "gfxlib/kernel/clip/clip_instance.h"
#include "gfxlib/kernel/dc/mapping.h"
#include "gfxlib/kernel/draw/escapes.h"
#include "gfxlib/kernel/draw/path.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/printer.h"
#include "qor/qorlib/fills.h"
#include "qor/qorlib/primitives.h"

using namespace platform;

using namespace qor;

using namespace gfx;

namespace {

static_assert(sizeof(QorClipSave) == 8);

bool IsDeviceClip(const QorClipSave& save) {
    return (save.imageMode & QOR_IMAGE_DEVICE_CLIP) != 0;
}

DCRecord* ClippingRecord(HDC dc) {
    DCRecord* record = LookupDCRecord(dc);
    return record && record->Has(ImageMode::SoftwareClip) && ClipInstanceOf(*record) ? record : nullptr;
}

void StartSoftwareClip(DCRecord& record, QorClipSave& save) {
    if (!ENABLECLIPPING(record.dc)) return;
    ClipInstance& clip = *ClipInstanceOf(record);
    const Flags<ClipFlag> flags = clip.GetClipEngineFlags();
    clip.SetClipEngineFlags((flags & ClipFlag::Vectors) | Flags{ClipFlag::Raster, ClipFlag::PaintsOver});
    save.previousFlags = flags.ToBits();
    save.instanceCreated = true;
    save.imageMode |= QOR_IMAGE_SOFTWARE_CLIP;
}

void SelectPathAsRegion(DCRecord& record, ClipInstance& clip, QorClipSave& save) {
    int region = clip.AddRegionPolygons(PathToPolygonSet(record), GetPolyFillMode(record.dc) != ALTERNATE);
    const int previous = clip.SelectRegion(ClipInstance::kNoRegion);
    if (previous != ClipInstance::kNoRegion) region = clip.CombineRegions(region, previous, SetOperation::And);
    save.previousRegion = Narrow(previous);
    save.regionSelected = region != ClipInstance::kNoRegion;
    if (!save.regionSelected) region = previous;
    clip.SelectRegion(region);
    record.clipPathBounds = clip.PathBounds(region);
}

} // namespace

bool gfx::IsReverseClipping(const DCRecord& record) {
    const ClipInstance* clip = ClipInstanceOf(record);
    return clip && !clip->GetClipEngineFlags().Has(ClipFlag::PaintsOver);
}

int BEGINCLIPPATH(QorDC dc, QorClipSave* save) {
    DCRecord* record = LookupDCRecord(dc);
    if (!record || !save) return 0;
    *save = {record->imageMode.ToBits()};
    return Guarded([&] {
        if (IsDeviceClip(*save)) {
            SendEscape(dc, CLIP_TO_PATH, {CLIP_SAVE});
            record->imageMode.Clear(ImageMode::Render);
        }
        const ScopedUse pen(dc, GetStockObject(NULL_PEN));
        return BEGINPATH(dc, QOR_PATH_FIGURE);
    });
}

QorBool ENDCLIPPATH(QorDC dc, QorClipSave* save) {
    const auto record = HoldDCRecord(dc);
    if (!record || !save) return false;
    return Guarded([&] {
        if (!IsDeviceClip(*save)) {
            if (!(save->imageMode & QOR_IMAGE_SOFTWARE_CLIP)) StartSoftwareClip(*record, *save);
            if (ClipInstance* clip = ClipInstanceOf(*record)) SelectPathAsRegion(*record, *clip, *save);
            record->imageMode.Clear(ImageMode::Render);
        }
        const bool ended = ENDPATH(dc);
        record->imageMode = Flags<ImageMode>::FromBits(save->imageMode);
        if (IsDeviceClip(*save)) SendEscape(dc, CLIP_TO_PATH, {CLIP_INCLUSIVE, GetPolyFillMode(dc)});
        return ended && (IsDeviceClip(*save) || ClipInstanceOf(*record));
    });
}

QorBool DELETECLIPPATH(QorDC dc, const QorClipSave* save) {
    DCRecord* record = LookupDCRecord(dc);
    if (!record || !save) return false;
    if (IsDeviceClip(*save)) Guarded([&] { SendEscape(dc, CLIP_TO_PATH, {CLIP_RESTORE}); });
    if (ClipInstance* clip = ClipInstanceOf(*record); clip && save->regionSelected) {
        clip->SelectRegion(save->previousRegion);
        record->clipPathBounds = clip->PathBounds(save->previousRegion);
    }
    if (save->instanceCreated) DISABLECLIPPING(dc);
    return true;
}

QorBool GETCLIPPATHBOUNDS(QorDC dc, QorRect* bounds) {
    const DCRecord* record = ClippingRecord(dc);
    if (bounds) *bounds = Narrow(record ? record->clipPathBounds : kUnclippedBounds);
    return record != nullptr;
}

unsigned ENABLECLIPPING(QorDC dc) {
    DCRecord* record = LookupDCRecord(dc);
    if (!record) return 0;
    DISABLECLIPPING(dc);
    record->clipInstance = Guarded([&] { return CreateClipInstance(*record); });
    record->imageMode.Set(ImageMode::SoftwareClip, bool(record->clipInstance));
    record->clipPathBounds = kUnclippedBounds;
    return record->clipInstance.value;
}

void DISABLECLIPPING(QorDC dc) {
    if (DCRecord* record = LookupDCRecord(dc)) {
        DeleteClipInstance(std::exchange(record->clipInstance, {}));
        record->imageMode.Clear(ImageMode::SoftwareClip);
    }
}

unsigned GETCLIPINSTANCE(QorDC dc) {
    const DCRecord* record = LookupDCRecord(dc);
    return record ? record->clipInstance.value : 0;
}

QorBool CHECKREVERSECLIPPING(QorDC dc) {
    const DCRecord* record = ClippingRecord(dc);
    return record && IsReverseClipping(*record);
}

QorBool CLIPPED_BITBLT(QorDC dc, int x, int y, int width, int height, QorDC source, int sourceX, int sourceY,
                       uint32_t rop) {
    return Guarded([&] {
        DCRecord* record = ClippingRecord(dc);
        if (!record) return BitBlt(dc, x, y, width, height, source, sourceX, sourceY, rop);
        // The clip is in pixels, as the figures are when they meet it.
        const SIZE size{std::abs(Clamp16(width)), std::abs(Clamp16(height))};
        const RECT corners = ToDevice(*record, RectAt({Clamp16(x), Clamp16(y)}, size));
        const ScopedDeviceMapping pixels(*record);
        return ClippedBitBlt(*record, RectBetween(corners.TopLeft(), corners.BottomRight()), source,
                             RectAt({sourceX, sourceY}, size), rop);
    });
}
