// Measuring symbols: their geometry, the border that a pen adds, and unions of both.
#include "gfxlib/symbols/geometry/bounds.h"

#include "gfxlib/symbols/draw/attributes.h"
#include "gfxlib/symbols/draw/draw_context.h"
#include "gfxlib/symbols/draw/figures.h"
#include "gfxlib/symbols/geometry/placement.h"
#include "qor/qorlib/text_blocks.h"

using namespace platform;

using namespace qor;

namespace gfx {
namespace {

// Works out how much room symbols take and stores it in their slots. Measure places a symbol on a
// workbench context and gives an inner box of bare geometry and an outer one that includes
// members' borders; BorderOf adds what the symbol's own pen needs, and SetBounds turns both into
// origin, data offset, border and bounds. Unturned groups are measured from the values stored in
// their members, so members must have their bounds set before the group that holds them.
RECT WithBorder(const RECT& box, const RECT& border) {
    return {box.left - border.left, box.top - border.top, box.right + border.right, box.bottom + border.bottom};
}

// The inverse of WithBorder: a box of 10, 10, 50, 50 within bounds of 7, 8, 53, 54 gives the
// border 3, 2, 3, 4.
RECT BorderAround(const RECT& box, const RECT& bounds) {
    return {box.left - bounds.left, box.top - bounds.top, bounds.right - box.right, bounds.bottom - box.bottom};
}

// A void rectangle is passed on unmoved, so that it stays the void marker.
RECT Shifted(const RECT& bounds, POINT by) {
    return IsVoid(bounds) ? bounds : Moved(bounds, by);
}

/// These follow a curve round, so the context turns them. The points are logical.
RECT RoundFigureBounds(HDC dc, const SymbolSlot& slot, PointSpan points) {
    // The first two points are opposite corners of the box; an arc needs two more, for its start
    // and end.
    const QorRect box = Narrow(RectBetween(points[0], points[1]));
    QorRect bounds{};
    if (DataOf(slot) == SlotData::Arc) {
        QorPoint start = Narrow(points[2]), end = Narrow(points[3]);
        // A reverse arc covers the same curve as an ordinary one with its ends exchanged.
        if (slot.type == SYM_REVERSE_ARC) std::swap(start, end);
        GETARCBOUNDS(dc, &start, &end, &box, &bounds, slot.type == SYM_PIE);
    } else if (slot.type == SYM_RECTANGLE || GETROTATIONANGLE(dc) == 0) {
        // Without rotation the box itself bounds an ellipse or a round rectangle, so the costlier
        // calls are kept for turned ones.
        GETRECTBOUNDS(dc, &box, &bounds);
    } else if (slot.type == SYM_ELLIPSE) {
        GETELLIPSEBOUNDS(dc, &bounds, &box);
    } else {
        GETROUNDRECTBOUNDS(dc, &box, slot.shape.corner, slot.shape.corner, &bounds);
    }
    return Widen(bounds);
}

RECT TextBlockBox(const SymbolSlot& slot) {
    QorRect box{};
    if (!slot.text.block || !TXTGETBOUNDS(HGLOBAL(slot.text.block), slot.text.drawFlags, &box)) return kVoidRect;
    return Shifted(Widen(box), Widen(slot.text.position));
}

/// Of a symbol without members, on a context that is placed at it.
RECT LeafBounds(const DCRecord& record, const SymbolSlot& slot) {
    const POINT at = RelativeOffset(record.dc);
    // Shifts first and turns second, so that the offset is turned along with the box.
    const auto placed = [&](const RECT& box) { return TurnedBounds(Shifted(box, at), record.rotation); };
    Points points = CoordinatesOf(slot);
    for (POINT& point : points) point += at;
    switch (DataOf(slot)) {
    case SlotData::Arc:
    case SlotData::Box: return RoundFigureBounds(record.dc, slot, points);
    case SlotData::Label: return placed(LabelBox(MeasuringDC(record.dc), slot));
    case SlotData::Text: return placed(TextBlockBox(slot));
    case SlotData::Bitmap: return placed(RectAt({}, NaturalSize(slot)));
    case SlotData::Metafile: return placed(Widen(slot.metafile.frame));
    default: break;
    }
    // Arcs and boxes have returned by now with unturned points, because their context turns them.
    // Turning the points any earlier would turn those figures twice.
    RotatePoints(points, record.rotation);
    switch (slot.type) {
    case SYM_PARABOLA:
    case SYM_CLOSED_PARABOLA:
    case SYM_CURVE:
    case SYM_CLOSED_CURVE: return CurveBounds(points);
    case SYM_POLYBEZIER:
    // Fewer than four points make no Bézier segment, so the points themselves are bounded.
    case SYM_CLOSED_POLYBEZIER: return points.size() >= 4 ? BezierBounds(points) : BoundsOf(points);
    default: return BoundsOf(points);
    }
}

Extent Measure(DCRecord& record, const SymbolSlot& slot);

Extent InPixels(HDC dc, const Extent& extent) {
    // Nothing to convert: only the flags are carried on.
    if (IsVoid(extent.inner)) return {.flags = extent.flags};
    return {PixelsOf(dc, extent.inner), PixelsOf(dc, extent.outer), extent.flags};
}

Extent MeasureMembers(DCRecord& record, const SymbolSlot& slot) {
    // Unturned members can be taken from their stored boxes. Under a rotation those boxes no
    // longer fit, so each member is measured anew.
    if (record.rotation.angle == 0) {
        const Extent stored = ExtentOf(MembersOf(slot));
        const POINT at = RelativeOffset(record.dc);
        return InPixels(record.dc, {Shifted(stored.inner, at), Shifted(stored.outer, at), stored.flags});
    }
    Extent all;
    for (const SymbolHandle symbol : MembersOf(slot)) {
        const SymbolSlot& member = *FindSlot(symbol);
        Extent one = Measure(record, member);
        const RECT border = BORDEREDTYPE(member.type) && !IsVoid(one.outer) ? Widen(member.border) : RECT();
        // A turned border no longer lies along the sides it was measured for, so its widest side
        // is used all round: 2, 2, 5, 3 becomes 5 on every side.
        const int widest = std::max({border.left, border.top, border.right, border.bottom});
        one.outer = Inflated(one.outer, widest, widest);
        all.Add(one);
    }
    return all;
}

/// In pixels, and without the symbol's own border.
Extent Measure(DCRecord& record, const SymbolSlot& slot) {
    const ScopedPlacement placed(record, slot);
    Extent extent;
    if (slot.type == SYM_COMPOSITE || DataOf(slot) == SlotData::Group) {
        extent = MeasureMembers(record, slot);
        // For a group the borders of its members count as geometry. A composite keeps the two
        // boxes apart.
        if (slot.type != SYM_COMPOSITE) extent.inner = extent.outer;
    } else {
        const RECT box = LeafBounds(record, slot);
        extent = InPixels(record.dc, {box, box});
    }
    const bool askew = slot.angle % kQuarterTurn != 0 && slot.type != SYM_LINE;
    if (askew || HasContent(slot) || (slot.type == SYM_PATH_TEXT && !IsVoid(extent.inner)))
        extent.flags |= SYM_KEEP_SHAPE;
    // Of the slot's own flags only SYM_RASTER is taken, so inherited flags left from an earlier
    // measurement do not keep themselves alive.
    extent.flags = (extent.flags & kInheritedFlags) | (slot.flags & SYM_RASTER);
    return extent;
}

/// A bitmap's size depends on the resolution of the context.
Extent MeasureBitmap(HDC dc, const SymbolSlot& slot) {
    const SIZE pixels = Widen(slot.bitmap.source).Size();
    // Without a valid context one pixel counts as one logical unit.
    const SIZE size = IsValidDC(dc) ? DeviceSizeToLogical(dc, pixels) : pixels;
    // A mapping mode may flip an axis and give a negative extent.
    const RECT box{0, 0, std::abs(size.cx), std::abs(size.cy)};
    return {box, box, BYTE(slot.flags & SYM_RASTER)};
}

RECT DrawnBorder(HDC dc, const SymbolSlot& slot) {
    const Workbench bench(dc);
    DCRecord& record = bench.Record();
    // Measured before the placement below, because Measure places the symbol itself and would
    // otherwise do so on top of it.
    const RECT geometry = Measure(record, slot).inner;
    const ScopedPlacement placed(record, slot);
    const ScopedAttributes pen(record, slot, Tools::Pen);
    // Cleared after measuring, so that only what DrawGeometry draws with the pen is collected. The
    // union with the geometry then keeps every side of the border from going negative.
    record.stats.bounds = kVoidRect;
    DrawGeometry(record, slot);
    return IsVoid(geometry) ? RECT() : BorderAround(geometry, UnionBounds(geometry, record.stats.bounds));
}

RECT BorderOf(HDC dc, const SymbolSlot& slot) {
    if (!BORDEREDTYPE(slot.type)) return {};
    if (slot.endStyles != 0 || slot.capAndJoin != 0 || slot.penHeight != slot.penWidth || IsDimensionLine(slot))
        return DrawnBorder(dc, AtReferencePoint(slot));
    // Half the pen, rounded up, and one more unit: a width of 5 gives 4, a width of 1 gives 2, and
    // no width gives no border.
    const int side = slot.penWidth != 0 ? (slot.penWidth + 1) / 2 + 1 : 0;
    return {side, side, side, side};
}

/// Where the reference point is shown.
POINT ReferencePoint(const SymbolSlot& slot) {
    if (!IsStretched(slot)) return Widen(slot.origin) + Widen(slot.dataOffset);
    const RECT box = GeometryBox(slot);
    const SIZE natural = NaturalSize(slot);
    const POINT reference = NaturalReference(slot);
    // Scales the natural reference to the size shown: 30 in a natural width of 100, shown at 200,
    // lies 60 from the left. The product is formed in 64 bits, and a natural size of 0 divides by
    // 1.
    return box.TopLeft() + POINT{Clamp16(std::int64_t(reference.x) * box.Width() / std::max(natural.cx, 1)),
                                 Clamp16(std::int64_t(reference.y) * box.Height() / std::max(natural.cy, 1))};
}

// Grows the caller's rectangle and does not replace it, so it must hold a valid or void rectangle
// beforehand. Null is passed over.
void AddToCaller(QorRect* rect, const RECT& bounds) {
    if (rect) *rect = Narrow(UnionBounds(Widen(*rect), bounds));
}

} // namespace

// Reads stored boxes and measures nothing. Handles without a slot are left out.
Extent ExtentOf(std::span<const SymbolHandle> symbols) {
    Extent extent;
    for (const SymbolHandle symbol : symbols)
        if (const SymbolSlot* slot = FindSlot(symbol))
            extent.Add({GeometryBox(*slot), Widen(slot->bounds), slot->flags});
    return extent;
}

void SetBounds(HDC dc, SymbolSlot& slot) {
    // Taken, like the extent and the border, before any field is changed, since all three are
    // worked out from the old slot.
    const POINT reference = ReferencePoint(slot);
    const Extent extent = DataOf(slot) == SlotData::Bitmap ? MeasureBitmap(dc, slot)
                                                           : Measure(Workbench(dc).Record(), AtReferencePoint(slot));
    const RECT border = BorderOf(dc, slot);
    const bool empty = IsVoid(extent.inner);
    const POINT corner = empty ? POINT() : extent.inner.TopLeft();
    SetFlags(slot, kInheritedFlags, extent.flags);
    slot.stretch = {};
    // Origin and data offset must add up to the reference point. With the reference at 100, 50 and
    // the corner at -4, -3 the origin is 96, 47 and the offset 4, 3.
    slot.origin = ForSlot(reference + corner);
    slot.dataOffset = ForSlot(-corner);
    slot.border = ForSlot(border);
    slot.bounds = ForSlot(empty ? kVoidRect : Moved(WithBorder(extent.outer, border), reference));
    if (slot.type == SYM_COMPOSITE) slot.composite.frame = ForSlot(Moved(extent.inner, -corner));
}

void SetGeometryBox(SymbolSlot& slot, POINT origin, const RECT& box) {
    // Keeps the old border round the new box, so it has to be read before origin and frame change.
    // A box 100 wide with bounds from -2 to 102, set to 300 wide, gets bounds from -2 to 302.
    slot.bounds = ForSlot(WithBorder(box, BorderAround(GeometryBox(slot), Widen(slot.bounds))));
    slot.origin = ForSlot(origin);
    if (slot.type == SYM_COMPOSITE) slot.composite.frame = ForSlot(Moved(box, -origin));
}

// The stretch holds natural size minus shown size: shown at 200 with a stretch of -100, a symbol
// is naturally 100 wide.
SIZE NaturalSize(const SymbolSlot& slot) {
    const RECT box = GeometryBox(slot);
    return {box.Width() + slot.stretch.x, box.Height() + slot.stretch.y};
}

POINT NaturalReference(const SymbolSlot& slot) {
    const RECT box = GeometryBox(slot);
    const SIZE natural = NaturalSize(slot);
    // The opposite of the scaling in ReferencePoint: 40 into a shown width of 200 is 20 in a
    // natural width of 100.
    const auto unstretch = [](std::int64_t offset, int shown, int size) {
        return Clamp16(offset * std::max(size, 1) / std::max(shown, 1));
    };
    return Widen(slot.dataOffset) + POINT{unstretch(slot.origin.x - box.left, box.Width(), natural.cx),
                                          unstretch(slot.origin.y - box.top, box.Height(), natural.cy)};
}

// Gives a copy whose reference point is at zero and which is not stretched; its angle stays, so
// measuring still turns it.
SymbolSlot AtReferencePoint(const SymbolSlot& slot) {
    SymbolSlot natural = slot;
    natural.origin = natural.dataOffset = natural.stretch = {};
    return natural;
}

POINT AlignmentShift(BYTE alignment, SIZE text) {
    const int across = alignment & SYM_ALIGN_HORIZONTAL, down = alignment & SYM_ALIGN_VERTICAL;
    // For a text 101 wide, centring gives -50, right alignment -101 and any other 0.
    const auto shift = [](bool half, bool whole, int size) { return half ? -(size / 2) : whole ? -size : 0; };
    return {shift(across == SYM_ALIGN_CENTRE, across == SYM_ALIGN_RIGHT, text.cx),
            shift(down == SYM_ALIGN_MIDDLE, down == SYM_ALIGN_BOTTOM, text.cy)};
}

} // namespace gfx

using namespace gfx;

void GETSYMBOLBOUNDS(SymbolHandle symbol, QorRect* bounds) {
    const SymbolSlot* slot = FindSlot(symbol);
    if (bounds) *bounds = Narrow(slot ? Widen(slot->bounds) : kVoidRect);
}

// A handle without a slot changes nothing and still gives true.
QorBool SETSYMBOLBOUNDS(SymbolHandle symbol, QorDC dc) {
    return Guarded([&] {
        if (SymbolSlot* slot = FindSlot(symbol)) SetBounds(dc, *slot);
        return true;
    });
}

// Updates the border alone. The bounds keep the old one until EXPANDBORDER or SetBounds works them
// out.
QorRect CALCULATEBORDER(QorDC dc, SymbolSlot* slot) {
    if (!slot) return {};
    slot->border = ForSlot(Guarded(Widen(slot->border), [&] { return BorderOf(dc, *slot); }));
    return Narrow(Widen(slot->border));
}

void CONTRACTBORDER(SymbolSlot* slot) {
    if (slot && BORDEREDTYPE(slot->type)) slot->bounds = ForSlot(GeometryBox(*slot));
}

// Adds the stored border on every call, so the bounds must be without it, as CONTRACTBORDER leaves
// them.
void EXPANDBORDER(SymbolSlot* slot) {
    if (slot && BORDEREDTYPE(slot->type)) slot->bounds = ForSlot(WithBorder(Widen(slot->bounds), Widen(slot->border)));
}

void UNIONSYM(SymbolHandle symbol, QorRect* inner, QorRect* outer) {
    const Extent extent = ExtentOf({&symbol, 1});
    AddToCaller(inner, extent.inner);
    AddToCaller(outer, extent.outer);
}

unsigned UNIONLIST(const SymbolList* list, QorRect* inner, QorRect* outer) {
    const Extent extent = Guarded([&] { return ExtentOf(RingOf(list)); });
    AddToCaller(inner, extent.inner);
    AddToCaller(outer, extent.outer);
    return extent.flags;
}
