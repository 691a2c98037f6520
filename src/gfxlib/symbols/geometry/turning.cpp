// Moving, flipping, rotating and reversing symbols.
#include "gfxlib/symbols/geometry/bounds.h"
#include "gfxlib/symbols/geometry/placement.h"
#include "gfxlib/symbols/geometry/transforms.h"
#include "platform/graphics/bitmap.h"

#include <bit>

using namespace platform;

using namespace qor;

namespace gfx {
namespace {

// Mirrors, turns, moves and reverses symbols slot by slot, while the exports below find the slots
// and walk the lists. Rotate changes the origin and the angle and has the bounds measured again,
// after any stretch has gone into the coordinates. Flip works on the stored data and mirrors
// border and bounds itself, so it takes no context; for a symbol with members it first hands the
// angle down through Rotate. REVERSESYM changes the direction in which points and arcs run, not
// where they lie.
bool HoldsStretch(const SymbolSlot& slot) {
    return IsStretched(slot) ||
           std::ranges::any_of(MembersOf(slot), [](SymbolHandle member) { return HoldsStretch(*FindSlot(member)); });
}

void Rotate(HDC dc, SymbolSlot& slot, const Rotation& rotation) {
    // Pixels are not turned: the symbol is only carried round the centre and keeps its angle.
    if (slot.flags & SYM_RASTER) return MoveSlot(slot, RotatePoint(Widen(slot.origin), rotation) - Widen(slot.origin));
    if (HoldsStretch(slot)) Unstretch(dc, slot);
    // The offset is not subject to the slot's angle, so it is joined to the origin before the turn
    // and cleared.
    slot.origin = ForSlot(RotatePoint(Widen(slot.origin) + Widen(std::exchange(slot.dataOffset, {})), rotation));
    slot.angle = Narrow(ADDANGLES(slot.angle, rotation.angle));
    SetBounds(dc, slot);
}

/// Takes one coordinate v to sum - v.
struct Mirror {
    // Twice the position of the mirror line: a sum of 100 takes 30 to 70 and leaves 50 where it
    // is.
    int sum;
    bool horizontal;

    int Along(POINT point) const { return horizontal ? point.x : point.y; }
    POINT operator()(POINT p) const { return horizontal ? POINT{sum - p.x, p.y} : POINT{p.x, sum - p.y}; }
    RECT operator()(const RECT& box) const { return RectBetween((*this)(box.TopLeft()), (*this)(box.BottomRight())); }
    Mirror About(int otherSum) const { return {otherSum, horizontal}; }
};

void Flip(SymbolSlot& slot, const Mirror& mirror);

void FlipPixels(SymbolSlot& slot, const Mirror& mirror) {
    const int width = slot.bitmap.width, height = slot.bitmap.height;
    // The source rectangle includes its last pixel, hence the - 1: in a width of 100, the columns
    // 0 to 29 become 70 to 99.
    slot.bitmap.source = ForSlot(mirror.About(mirror.Along({width, height}) - 1)(Widen(slot.bitmap.source)));
    if (slot.type == SYM_VIRTUAL_BITMAP) {
        VBMFLIP(slot.bitmap.handle, mirror.horizontal);
    } else if (const HBITMAP bitmap(slot.bitmap.handle); bitmap) {
        const MemoryDC dc(bitmap);
        const Mirror across = mirror.About(mirror.Along({width, height}));
        // For a width of 100 mirrored horizontally, `from` is (100, 0) and `size` has a width of
        // -100. StretchBlt mirrors when the signs of the two extents differ.
        const POINT from = across(POINT()), size = across(POINT{width, height}) - from;
        StretchBlt(dc, from.x, from.y, size.x, size.y, dc, 0, 0, width, height, SRCCOPY);
    }
}

/// Mirrors them within the symbol's own box. Its angle is first handed down to them.
void FlipMembers(SymbolSlot& slot, const Mirror& mirror) {
    // Size and origin are read before the loop, which changes the children they depend on.
    const SIZE size = NaturalSize(slot);
    const POINT origin = NaturalReference(slot) - Widen(slot.dataOffset);
    // The members count from the reference point. If it lies 30 into a box 100 wide, the box runs
    // from -30 to 70, and the sum 100 - 60 = 40 exchanges these two.
    const Mirror within = mirror.About(mirror.Along({size.cx, size.cy}) - 2 * mirror.Along(origin));
    for (const SymbolHandle child : ChildrenOf(slot)) {
        if (slot.angle != 0) Rotate({}, *FindSlot(child), {slot.angle});
        Flip(*FindSlot(child), within);
    }
    slot.angle = 0;
    slot.dataOffset = ForSlot(mirror.About(0)(Widen(slot.dataOffset)));
}

void FlipFigure(SymbolSlot& slot, const Mirror& mirror) {
    const Mirror negate = mirror.About(0);
    MapCoordinates(slot, negate);
    slot.origin = ForSlot(mirror(Widen(slot.origin)));
    slot.dataOffset = ForSlot(negate(Widen(slot.dataOffset)));
    // Mirroring after a turn equals the opposite turn after mirroring, so the negated coordinates
    // need the negated angle.
    slot.angle = Narrow(ADDANGLES(0, -slot.angle));
    // A mirrored arc runs the other way round.
    if (slot.type == SYM_ARC || slot.type == SYM_REVERSE_ARC)
        slot.type = slot.type == SYM_ARC ? SYM_REVERSE_ARC : SYM_ARC;
    else if (DataOf(slot) == SlotData::Arc)
        std::swap(slot.arc.start, slot.arc.end);
}

void Flip(SymbolSlot& slot, const Mirror& mirror) {
    const RECT box = GeometryBox(slot);
    if (IsVoid(box)) return;
    const SlotData data = DataOf(slot);
    if (MemberList(slot)) FlipMembers(slot, mirror);
    if (data == SlotData::Bitmap) FlipPixels(slot, mirror);
    // Here the origin moves as far as the corner of the box: 10 to 30 under a sum of 100 becomes
    // 70 to 90, a shift of 60. Labels and text are thus moved but stay readable.
    if (MemberList(slot) || IsPicture(slot) || data == SlotData::Label || data == SlotData::Text)
        slot.origin = ForSlot(Widen(slot.origin) + mirror(box).TopLeft() - box.TopLeft());
    else
        FlipFigure(slot, mirror);
    const auto [left, top, right, bottom] = Widen(slot.border);
    slot.border = ForSlot(mirror.horizontal ? RECT{right, top, left, bottom} : RECT{left, bottom, right, top});
    slot.bounds = ForSlot(mirror(Widen(slot.bounds)));
}

} // namespace
} // namespace gfx

using namespace gfx;

QorBool OFFSETLIST(SymbolList* list, int dx, int dy) {
    // This is the whole span of 16-bit coordinates; the limit keeps sums with the distance from
    // overflowing.
    const POINT by{std::clamp(dx, -UINT16_MAX, UINT16_MAX), std::clamp(dy, -UINT16_MAX, UINT16_MAX)};
    return TransformMembers(list, nullptr, nullptr, [&](SymbolHandle member) { MoveSlot(*FindSlot(member), by); });
}

QorBool FLIPSYM(SymbolHandle symbol, int a, int b, QorBool horizontal) {
    return WithSlot(symbol, [&](SymbolSlot& slot) {
        // The mirror line lies midway between a and b, so the two change places.
        Flip(slot, {Clamp16(a) + Clamp16(b), horizontal != 0});
        return true;
    });
}

QorBool FLIPLIST(SymbolList* list, int a, int b, QorBool horizontal) {
    // An empty list gives false, although the walk over it succeeds.
    return TransformMembers(list, nullptr, nullptr, [&](SymbolHandle member) { FLIPSYM(member, a, b, horizontal); }) &&
           list->first != 0;
}

QorBool ROTATESYM(SymbolHandle symbol, QorDC dc) {
    // The rotation is kept in the record, so a context without one cannot turn anything.
    const DCRecord* record = LookupDCRecord(dc);
    return record && WithSlot(symbol, [&](SymbolSlot& slot) {
               Rotate(dc, slot, Rotation(record->rotation));
               return true;
           });
}

QorBool ROTATELIST(QorDC dc, SymbolList* list, QorRect* inner, QorRect* outer) {
    return dc && TransformMembers(list, inner, outer, [&](SymbolHandle member) { ROTATESYM(member, dc); });
}

QorBool REVERSESYM(SymbolHandle symbol, unsigned) {
    return WithSlot(symbol, [&](SymbolSlot& slot) {
        slot.endStyles = std::rotl(slot.endStyles, 4);
        switch (slot.type) {
        case SYM_COMPOSITE:
        case SYM_OPEN_GROUP: REVERSELIST(MemberList(slot)); break;
        case SYM_ARC:
        case SYM_REVERSE_ARC:
            // Ends and direction change together, so the same piece of the curve remains.
            // Exchanging the ends alone would leave the opposite piece.
            std::swap(slot.arc.start, slot.arc.end);
            slot.type = slot.type == SYM_ARC ? SYM_REVERSE_ARC : SYM_ARC;
            break;
        case SYM_LINE: std::swap(slot.line.start, slot.line.end); break;
        case SYM_POLYLINE:
        case SYM_CURVE:
        case SYM_POLYBEZIER: std::ranges::reverse(StoredPoints(slot)); break;
        case SYM_PARABOLA: std::ranges::reverse(slot.parabola.points); break;
        }
        return true;
    });
}

QorBool REVERSELIST(SymbolList* list) {
    SymbolList reversed{};
    TransformMembers(list, nullptr, nullptr, [&](SymbolHandle member) { REVERSESYM(INSERTSYM(&reversed, member), 0); });
    // The caller's list is replaced only when a member has gone into the new one.
    if (reversed.first) *list = reversed;
    return reversed.first != 0;
}
