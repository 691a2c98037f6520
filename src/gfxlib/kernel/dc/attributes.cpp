// The getters and setters of a context's own attributes, and its abort procedure.
#include "gfxlib/kernel/dc/mapping.h"
#include "platform/graphics/dc.h"
#include "platform/windows/queue.h"

using namespace platform;

using namespace qor;

using namespace gfx;

static_assert(sizeof(QorImageStats) == 20);

namespace {

constexpr int kFinestIndex = 10;
constexpr int kCapOrJoinBits = 0x7, kYieldBits = 0x3;

template <class Value, class Owner> Value Get(HDC dc, Value Owner::*field) {
    const DCRecord* record = LookupDCRecord(dc);
    return record ? record->*field : Value{};
}

template <class Value, class Owner>
Value Set(HDC dc, Value Owner::*field, std::type_identity_t<Value> value, std::type_identity_t<Value> otherwise = {}) {
    DCRecord* record = LookupDCRecord(dc);
    return record ? std::exchange(record->*field, value) : otherwise;
}

} // namespace

// ---- Hooks

QorDcHook SETDCHOOK(QorDC dc, QorDcHook hook) {
    return Set(dc, &DCRecord::dcHook, hook);
}

QorFillHook SETFILLHOOK(QorDC dc, QorFillHook hook) {
    return Set(dc, &DCRecord::fillHook, hook);
}

QorPaletteHook GETPALETTEHOOK(QorDC dc) {
    return Get(dc, &DCRecord::paletteHook);
}

QorPaletteHook SETPALETTEHOOK(QorDC dc, QorPaletteHook hook) {
    return Set(dc, &DCRecord::paletteHook, hook);
}

QorAbortProc GETABORTPROC(QorDC dc) {
    return Get(dc, &DCRecord::abortProc);
}

QorAbortProc SETDCABORTPROC(QorDC dc, QorAbortProc proc) {
    return Set(dc, &DCRecord::abortProc, proc);
}

QorBool CALLABORTPROC(QorDC dc) {
    const DCRecord* record = LookupDCRecord(dc);
    return !record || !record->abortProc || record->Has(ImageMode::SoftwareClip) || record->abortProc(dc, 0);
}

QorBool DEFABORTPROC(QorDC dc, int) {
    Guarded([&] {
        for (MSG message; (GETYIELDMODE(dc) & QOR_YIELD_MESSAGES) && PeekMessage(message, {}, 0, 0, PM_REMOVE);) {
            // That one is for the client's own loop.
            if (message.message == WM_QUIT) return PostQuitMessage(int(message.wParam));
            TranslateMessage(message);
            DispatchMessage(message);
        }
    });
    return GETYIELDMODE(dc) != QOR_YIELD_CANCEL;
}

int GETYIELDMODE(QorDC dc) {
    return Get(dc, &DCRecord::yieldMode) & kYieldBits;
}

int SETYIELDMODE(QorDC dc, int mode) {
    return Set(dc, &DCRecord::yieldMode, mode & kYieldBits);
}

// ---- Rotation and curves

int GETROTATIONANGLE(QorDC dc) {
    return Get(dc, &DCRecord::rotation).angle;
}

int SETROTATIONANGLE(QorDC dc, int angle) {
    DCRecord* record = LookupDCRecord(dc);
    return record ? std::exchange(record->rotation.angle, std::int16_t(angle)) : 0;
}

QorBool GETROTATIONPOINT(QorDC dc, QorPoint* point) {
    if (point) *point = Narrow(Get(dc, &DCRecord::rotation).centre);
    return point && LookupDCRecord(dc);
}

uint32_t __GETROTATIONPOINT(QorDC dc) {
    return PackPoint(Get(dc, &DCRecord::rotation).centre);
}

QorBool SETROTATIONPOINT(QorDC dc, int x, int y, QorPoint* previous) {
    DCRecord* record = LookupDCRecord(dc);
    if (!record) return false;
    if (previous) *previous = Narrow(record->rotation.centre);
    record->rotation.centre = {Clamp16(x), Clamp16(y)};
    return true;
}

uint32_t __SETROTATIONPOINT(QorDC dc, int x, int y) {
    QorPoint previous{};
    SETROTATIONPOINT(dc, x, y, &previous);
    return PackPoint(Widen(previous));
}

QorBool ROTATEPOINTS(QorDC dc, QorPoint* points, int count) {
    const Rotation rotation = Get(dc, &DCRecord::rotation);
    for (int i = 0; points && rotation.angle != 0 && i < count; ++i)
        points[i] = Narrow(RotatePoint(Widen(points[i]), rotation));
    return true;
}

int SETARCINDEX(QorDC dc, int index) {
    return Set(dc, &DCRecord::arcIndex, std::clamp(index, 1, kFinestIndex), kDefaultArcIndex);
}

int SETCURVEINDEX(QorDC dc, int index) {
    return Set(dc, &DCRecord::curveIndex, std::clamp(index, 1, kFinestIndex), kDefaultCurveIndex);
}

// ---- Wide lines

int GETWIDELINEHEIGHT(QorDC dc) {
    return Get(dc, &DCRecord::wideLineHeight);
}

int SETWIDELINEHEIGHT(QorDC dc, int height) {
    return Set(dc, &DCRecord::wideLineHeight, Clamp16(height));
}

int GETWIDELINEANGLE(QorDC dc) {
    return Get(dc, &DCRecord::wideLineAngle);
}

int SETWIDELINEANGLE(QorDC dc, int angle) {
    return Set(dc, &DCRecord::wideLineAngle, angle % kHalfTurn);
}

int GETWIDELINECAP(QorDC dc) {
    return Get(dc, &DCRecord::wideLineCap);
}

int SETWIDELINECAP(QorDC dc, int cap) {
    return Set(dc, &DCRecord::wideLineCap, cap & kCapOrJoinBits);
}

int GETWIDELINEJOIN(QorDC dc) {
    return Get(dc, &DCRecord::wideLineJoin);
}

int SETWIDELINEJOIN(QorDC dc, int join) {
    return Set(dc, &DCRecord::wideLineJoin, join & kCapOrJoinBits);
}

int GETWIDEMITRELIMIT(QorDC dc) {
    return Get(dc, &DCRecord::wideMitreLimit);
}

int SETWIDEMITRELIMIT(QorDC dc, int limit) {
    return Set(dc, &DCRecord::wideMitreLimit, limit % kHalfTurn);
}

// ---- Image mode and statistics

unsigned GETIMAGEMODE(QorDC dc) {
    return Get(dc, &DCRecord::imageMode).ToBits();
}

unsigned SETIMAGEMODE(QorDC dc, unsigned mode) {
    return Set(dc, &DCRecord::imageMode, Flags<ImageMode>::FromBits(WORD(mode))).ToBits();
}

QorBool GETIMAGESTATS(QorDC dc, QorImageStats* stats) {
    const DCRecord* record = LookupDCRecord(dc);
    if (!record || !stats) return false;
    ImageStats kept = record->stats;
    if (!record->Has(ImageMode::DeviceUnits)) {
        if (kept.bounds != kVoidRect) DPtoLP(dc, kept.bounds);
        DPtoLP(dc, kept.start);
        DPtoLP(dc, kept.end);
    }
    *stats = {Narrow(kept.bounds), Narrow(kept.start), Narrow(kept.end), Narrow(kept.startAngle),
              Narrow(kept.endAngle)};
    return true;
}

QorBool SETIMAGESTATS(QorDC dc, const QorImageStats* stats) {
    DCRecord* record = LookupDCRecord(dc);
    if (!record || !stats) return false;
    const RECT bounds = Widen(stats->bounds);
    record->stats = {bounds == kVoidRect ? bounds : ToDevice(*record, bounds), ToDevice(*record, Widen(stats->start)),
                     ToDevice(*record, Widen(stats->end)), stats->startAngle, stats->endAngle};
    return true;
}

unsigned SETFILLFLAGS(QorDC dc, unsigned flags) {
    return Set(dc, &DCRecord::fillFlags, BYTE(flags));
}

// ---- Border mapping

int SETBORDERMAPPING(QorDC dc, QorBool on) {
    DCRecord* record = LookupDCRecord(dc);
    if (!record) return 0;
    const int previous = (record->imageMode & ImageMode::BorderMapping).ToBits();
    record->imageMode.Set(ImageMode::BorderMapping, on);
    if (on) {
        record->borderWindowExt = GetWindowExt(dc);
        record->borderViewportExt = GetViewportExt(dc);
    }
    return previous;
}

QorBool SETBORDERMAPPINGDIRECT(QorDC dc, const QorSize* windowExt, const QorSize* viewportExt) {
    DCRecord* record = LookupDCRecord(dc);
    if (!record) return false;
    record->imageMode.Set(ImageMode::BorderMapping);
    if (windowExt) record->borderWindowExt = WidenSize(*windowExt);
    if (viewportExt) record->borderViewportExt = WidenSize(*viewportExt);
    return true;
}

QorBool __SETBORDERMAPPINGDIRECT(QorDC dc, int windowWidth, int windowHeight, uint32_t viewportExt) {
    const POINT unpacked = UnpackPoint(viewportExt);
    const QorSize window = NarrowSize({windowWidth, windowHeight}), viewport = NarrowSize({unpacked.x, unpacked.y});
    return SETBORDERMAPPINGDIRECT(dc, &window, &viewport);
}

QorBool GETBORDERMAPPING(QorDC dc, QorSize* windowExt, QorSize* viewportExt) {
    const DCRecord* record = LookupDCRecord(dc);
    if (!record || !record->Has(ImageMode::BorderMapping)) return false;
    if (windowExt) *windowExt = NarrowSize(record->borderWindowExt);
    if (viewportExt) *viewportExt = NarrowSize(record->borderViewportExt);
    return true;
}
QOR_ALIAS(__GETBORDERMAPPING, GETBORDERMAPPING);

// ---- The platform's modes

QorColor GETTEXTCOLOR(QorDC dc) {
    return Get(dc, &DCRecord::textColor);
}
QOR_ALIAS(GETTEXTCOLOR_, GETTEXTCOLOR);

QorColor SETTEXTCOLOR(QorDC dc, QorColor color) {
    return Guarded([&] { return Set(dc, &DCRecord::textColor, color, SetTextColor(dc, color)); });
}
QOR_ALIAS(SETTEXTCOLOR_, SETTEXTCOLOR);

int GETRELABS(QorDC dc) {
    return GetRelAbs(dc);
}

int SETRELABS(QorDC dc, int mode) {
    return Guarded([&] { return SetRelAbs(dc, mode); });
}

QorBool SETBRUSHORGEX(QorDC dc, int x, int y, QorPoint* previous) {
    const POINT old = SetBrushOrg(dc, x, y);
    if (previous) *previous = Narrow(old);
    const auto record = HoldDCRecord(dc);
    if (!record) return false;
    RaiseDCEvent(*record, QOR_DC_BRUSH_ORIGIN, record->useCount);
    record->brushOrigin = {x, y};
    return true;
}
QOR_ALIAS(SETBRUSHORGEX_, SETBRUSHORGEX);

uint32_t SETBRUSHORG(QorDC dc, int x, int y) {
    QorPoint previous{};
    SETBRUSHORGEX(dc, x, y, &previous);
    return PackPoint(Widen(previous));
}
QOR_ALIAS(SETBRUSHORG_, SETBRUSHORG);
