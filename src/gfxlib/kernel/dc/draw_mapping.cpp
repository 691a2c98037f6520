// Moving, turning and stretching a context to where a symbol is placed, and back.
#include "gfxlib/kernel/dc/mapping.h"
#include "gfxlib/symbols/store/slot.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/drawing.h"
#include "qor/qorlib/placed_text.h"
#include "qor/qorlib/symbol_drawing.h"

using namespace platform;

using namespace qor;

using namespace gfx;

namespace {

// Lowest bit of the saved stretch byte; the earlier font mapping is stored in the bits above it.
constexpr int kStretched = 0x01;
/// With this bit of the font mapping, stretched text may use any font that scales.
constexpr unsigned kScalableWhenStretched = 0x08;

/// One axis of a stretch mapping.
struct StretchedAxis {
    /// Keeps the window and the reference point within 16 bits, so that the symbol's coordinates can be added.
    StretchedAxis(int start, int length, int stretch, int origin, int offset)
        : windowOrg(start), windowExt(std::max(length + stretch, 1)),
          reference(Clamp32(std::int64_t(origin - start) * windowExt / std::max(length, 1) + start)) {
        // The reference point was scaled from the box's length to the window's. With start 100,
        // length 200, stretch 100 and origin 150, the window is 300 long and the reference is 50 *
        // 300 / 200 + 100 = 175. The 64-bit product cannot overflow, and a length of 0 divides by
        // 1.
        const int most = INT16_MAX - windowExt;
        // Moves window and reference by the same amount, so their distance, and with it the place
        // on the device, stays the same.
        if (reference > most) windowOrg -= std::exchange(reference, 0);
        // ApplyDrawMapping later adds the offset to the reference. Either the window moves along
        // now, or the offset is taken off the reference in advance. With offset 10 the example
        // gives window 110 and reference 185 after the addition, still 75 apart.
        if (windowOrg + offset <= most)
            windowOrg += offset;
        else
            reference -= offset;
    }

    // The order of these fields matters: the constructor computes reference from windowExt, which
    // must be initialised before it.
    int windowOrg;
    int windowExt;
    int reference;
};

POINT ApplyStretchMapping(HDC dc, const SymbolSlot& slot, QorMapping& previous) {
    const POINT offset = RelativeOffset(dc);
    const RECT box = GeometryBox(slot);
    const StretchedAxis x(box.left, box.Width(), slot.stretch.x, slot.origin.x, offset.x);
    const StretchedAxis y(box.top, box.Height(), slot.stretch.y, slot.origin.y, offset.y);
    RECT pixels = Moved(box, offset);
    // Converted while the old mapping is still in force. The viewport gets the unstretched box's
    // pixels while the window is longer by the stretch, so going from 200 to 300 shrinks each unit
    // to two thirds.
    LPtoDP(dc, pixels);
    // An extent of 0 cannot be used for a mapping, so it becomes 1. Negative extents are kept and
    // preserve a flipped axis.
    const SIZE viewport{pixels.Width() != 0 ? pixels.Width() : 1, pixels.Height() != 0 ? pixels.Height() : 1};
    GETMAPPING(dc, &previous);
    SetMapping(dc,
               {MM_ANISOTROPIC, {x.windowOrg, y.windowOrg}, {x.windowExt, y.windowExt}, pixels.TopLeft(), viewport});
    return {x.reference, y.reference};
}

/// Makes text follow a stretch. Returns the previous font mapping.
BYTE AdaptFontMapping(HDC dc) {
    DCRecord* record = LookupDCRecord(dc);
    if (!record) return 0;
    const int scalable = record->fontMapping & kScalableWhenStretched ? QOR_FONT_SCALABLE : 0;
    // Returns the old value for RESETDRAWMAPPING to put back, while the record takes the scalable
    // bit, if allowed, and loses the unfitted one.
    return std::exchange(record->fontMapping, BYTE((record->fontMapping | scalable) & ~QOR_FONT_UNFITTED));
}

POINT ApplyDrawMapping(HDC dc, const SymbolSlot& slot, QorDrawMappingSave& save) {
    save = {};
    // Must be read before SetRelAbs below, because the offset is zero unless the context was
    // already relative.
    save.position = Narrow(RelativeOffset(dc));
    POINT origin = IsStretched(slot) ? ApplyStretchMapping(dc, slot, save.mapping) : Widen(slot.origin);
    origin += Widen(save.position) + Widen(slot.dataOffset);
    save.relAbs = Narrow(SetRelAbs(dc, RELATIVE));
    save.angle = Narrow(GETROTATIONANGLE(dc));
    GETROTATIONPOINT(dc, &save.rotationPoint);
    if (slot.angle != 0) {
        save.flags |= QOR_DRAW_ROTATED;
        // Under an outer rotation the symbol's origin is itself turned about the outer point
        // first; only then can it serve as the centre for the symbol's own angle, which is added
        // to the outer one.
        if (save.angle != 0) origin = RotatePoint(origin, {save.angle, Widen(save.rotationPoint)});
        SETROTATIONPOINT(dc, origin.x, origin.y, nullptr);
        SETROTATIONANGLE(dc, ADDANGLES(save.angle, slot.angle));
    }
    if (IsStretched(slot)) {
        save.fontMapping = AdaptFontMapping(dc);
        // A font mapping of 0x08 is packed as 0x11: shifted up by one, with the stretched bit
        // below.
        save.stretch = BYTE(save.fontMapping << 1 | kStretched);
    }
    // In relative mode the current position is what the symbol's coordinates are added to.
    MoveTo(dc, origin);
    return origin;
}

} // namespace

uint32_t SETDRAWMAPPINGDIRECT(QorDC dc, const void* slot, QorDrawMappingSave* save, QorPoint* origin) {
    // Without a slot or a save area nothing is changed and the result is the point 0, 0. This also
    // covers a symbol that FindSlot does not know.
    const QorPoint placed = Narrow(Guarded(
        [&] { return slot && save ? ApplyDrawMapping(dc, *static_cast<const SymbolSlot*>(slot), *save) : POINT{}; }));
    if (origin) *origin = placed;
    return PackPoint(Widen(placed));
}

uint32_t __SETDRAWMAPPINGDIRECT(QorDC dc, const void* slot, QorDrawMappingSave* save) {
    return SETDRAWMAPPINGDIRECT(dc, slot, save, nullptr);
}

uint32_t SETDRAWMAPPING(QorDC dc, uint32_t symbol, QorDrawMappingSave* save, QorPoint* origin) {
    return SETDRAWMAPPINGDIRECT(dc, FindSlot(symbol), save, origin);
}

uint32_t __SETDRAWMAPPING(QorDC dc, uint32_t symbol, QorDrawMappingSave* save) {
    return SETDRAWMAPPING(dc, symbol, save, nullptr);
}

int RESETDRAWMAPPING(QorDC dc, const QorDrawMappingSave* save) {
    if (!save) return 0;
    Guarded([&] {
        const bool stretched = save->stretch & kStretched;
        MoveTo(dc, Widen(save->position));
        // ApplyDrawMapping fills the saved mapping only for a stretched slot. A caller that sets
        // the flag itself must have filled it too.
        if (stretched || (save->flags & QOR_DRAW_RESTORE_MAPPING)) SETMAPPING(dc, &save->mapping);
        if (DCRecord* record = LookupDCRecord(dc); record && stretched) record->fontMapping = save->fontMapping;
        SetRelAbs(dc, save->relAbs);
        // Point and angle were saved for unrotated slots as well, so they can be put back without
        // looking at the flags.
        SETROTATIONPOINT(dc, save->rotationPoint.x, save->rotationPoint.y, nullptr);
        SETROTATIONANGLE(dc, save->angle);
    });
    return 0;
}

QorBool SETSTRETCHMAPPING(QorDC dc, uint32_t symbol, QorMapping* previous, QorPoint* reference) {
    const SymbolSlot* slot = FindSlot(symbol);
    const bool usable = slot && previous;
    // Applies the mapping without asking whether the slot is stretched. The caller undoes it by
    // passing the previous mapping to SETMAPPING.
    const POINT mapped = Guarded([&] { return usable ? ApplyStretchMapping(dc, *slot, *previous) : POINT{}; });
    if (reference) *reference = Narrow(mapped);
    return usable;
}

uint32_t __SETSTRETCHMAPPING(QorDC dc, uint32_t symbol, QorMapping* previous) {
    QorPoint reference{};
    SETSTRETCHMAPPING(dc, symbol, previous, &reference);
    return PackPoint(Widen(reference));
}

QorDC GETMETAFILETRANSFORMDC(QorDC dc) {
    return GETFORMATDC(dc);
}
