// Making symbols of each kind.
#include "gfxlib/symbols/store/constructors.h"

#include "gfxlib/symbols/geometry/bounds.h"
#include "gfxlib/symbols/store/list_context.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/guards.h"
#include "platform/graphics/metafile.h"
#include "qor/qorlib/fonts.h"

using namespace platform;

using namespace qor;

using namespace gfx;

namespace {

/// `fill` is given the slot with its type set, and says whether it succeeded. The symbol is then measured.
template <class Fill> SymbolHandle Create(HDC dc, ListContext context, BYTE type, SlotData data, Fill fill) {
    // Each early return below leaves the handle in the NewSymbol, whose destructor frees the slot
    // together with whatever `fill` had already stored in it.
    return Guarded([&]() -> SymbolHandle {
        NewSymbol symbol(context);
        if (!symbol) return 0;
        SymbolSlot& slot = symbol.Slot();
        slot.type = type;
        // The type is set before this test because DataOf reads it, and freeing also goes by it. A
        // type of another kind is refused before `fill` writes fields that do not belong to it:
        // SYM_PIE given to CREATERECTSYM is Arc, not Box, and yields 0.
        if (DataOf(slot) != data || !fill(slot)) return 0;
        SetBounds(dc, slot);
        return symbol.Release();
    });
}

/// Makes the origin itself the point that a measured figure's coordinates count from.
SymbolHandle CountFromOrigin(SymbolHandle symbol) {
    // A creation that failed passes 0, for which FindSlot finds nothing, so the failure goes
    // through unchanged.
    if (SymbolSlot* slot = FindSlot(symbol)) {
        // With a dataOffset of (3, 4), a stored point (10, 10) becomes (13, 14) and the offset
        // becomes zero, so their sum stays the same. `by` is a copy taken before the mapping
        // starts.
        MapCoordinates(*slot, [by = Widen(slot->dataOffset)](POINT point) { return point + by; });
        slot->dataOffset = {};
    }
    return symbol;
}

// Keeps only the size, since the callers store the corner as the origin. A side that is empty or
// reversed becomes 1: {10, 20, 60, 20} gives {0, 0, 50, 1}.
SlotRect FrameOf(const QorRect& rect) {
    return ForSlot(RECT{0, 0, std::max(rect.right - rect.left, 1), std::max(rect.bottom - rect.top, 1)});
}

// On success the symbol owns `handle`; on failure it stays with the caller.
SymbolHandle CreatePixelSymbol(HDC dc, ListContext context, BYTE type, POINT at, WORD handle, const BITMAP& shape) {
    // The sizes are cast to WORD below, where a width of 70000 would turn into 4464.
    if (shape.bmWidth > INT16_MAX || shape.bmHeight > INT16_MAX) return 0;
    const SymbolHandle symbol = Create(dc, context, type, SlotData::Bitmap, [&](SymbolSlot& slot) {
        slot.flags = SYM_RASTER;
        slot.origin = ForSlot(at);
        // The source rectangle names its last column and row, so a bitmap of 16 by 8 gives {0, 0,
        // 15, 7}.
        slot.bitmap = {.source = ForSlot(RECT{0, 0, shape.bmWidth - 1, shape.bmHeight - 1}),
                       .bitsPixel = WORD(shape.bmBitsPixel),
                       .lineBytes = WORD(BitmapLineBytes(shape.bmWidth, 1)),
                       .planes = WORD(shape.bmPlanes),
                       .height = WORD(shape.bmHeight),
                       .width = WORD(shape.bmWidth)};
        return true;
    });
    // The handle goes in only after Create has succeeded. Stored inside `fill`, it would be
    // deleted with the slot if a later step failed, while the caller still holds it.
    if (symbol) FindSlot(symbol)->bitmap.handle = handle;
    return symbol;
}

} // namespace

SymbolHandle CREATELINESYM(QorDC dc, ListContext context, int x1, int y1, int x2, int y2) {
    return Create(dc, context, SYM_LINE, SlotData::Line, [&](SymbolSlot& slot) {
        // The line's start is left at the zero of a new slot, so the line runs from the origin
        // itself.
        slot.origin = ForSlot(POINT{x1, y1});
        // The end counts from the origin as it was stored, not from x1 and y1, so the two still
        // add up to the end point if storing changed the origin. A line from (10, 20) to (50, 25)
        // has the end (40, 5).
        slot.line.end = ForSlot(POINT{Clamp16(x2), Clamp16(y2)} - Widen(slot.origin));
        return true;
    });
}

// Takes the types whose data is Box: ellipse, rectangle and round rectangle. The box itself starts
// at (0, 0), and the rectangle's corner becomes the origin.
SymbolHandle CREATERECTSYM(QorDC dc, ListContext context, uint8_t type, const QorRect* rect, int corner) {
    if (!rect) return 0;
    return Create(dc, context, type, SlotData::Box, [&](SymbolSlot& slot) {
        slot.origin = {rect->left, rect->top};
        slot.shape.box = FrameOf(*rect);
        slot.shape.corner = Narrow(corner);
        return true;
    });
}

SymbolHandle CREATEARCSYM(QorDC dc, ListContext context, uint8_t type, const QorRect* box, int xs, int ys, int xe,
                          int ye) {
    if (!box) return 0;
    // The coordinates go in as given, with the origin still zero. Create then measures the figure,
    // and CountFromOrigin works the offset left by that into the box and both points.
    return CountFromOrigin(Create(dc, context, type, SlotData::Arc, [&](SymbolSlot& slot) {
        slot.arc = {.start = ForSlot(POINT{xs, ys}), .end = ForSlot(POINT{xe, ye}), .box = ForSlot(Widen(*box))};
        return true;
    }));
}

SymbolHandle CREATEPARABOLASYM(QorDC dc, ListContext context, uint8_t type, int x1, int y1, int x2, int y2, int x3,
                               int y3) {
    // Follows the same path as an arc: store as given, measure, then fold the offset into the
    // three points.
    return CountFromOrigin(Create(dc, context, type, SlotData::Parabola, [&](SymbolSlot& slot) {
        slot.parabola = {.points = {ForSlot(POINT{x1, y1}), ForSlot(POINT{x2, y2}), ForSlot(POINT{x3, y3})}};
        return true;
    }));
}

SymbolHandle CREATEPOLYGONSYM(QorDC dc, ListContext context, uint8_t type, const QorPoint* points, int count) {
    // The upper limit is there because the count is narrowed for the slot.
    if (!points || count < 2 || count > INT16_MAX) return 0;
    // Two points give a SYM_LINE whatever `type` says, so the result owns no point block and its
    // type may differ from the one asked for.
    if (count == 2) return CREATELINESYM(dc, context, points[0].x, points[0].y, points[1].x, points[1].y);
    return CountFromOrigin(Create(dc, context, type, SlotData::Poly, [&](SymbolSlot& slot) {
        // The block belongs to the slot as soon as it is stored, so Create frees it if a later
        // step fails. There are at least three points here, so a 0 can only mean that the
        // allocation failed.
        slot.poly.points = NewPointBlock(WidenPoints(points, count), GETLCGLOBALFLAGS(context));
        slot.poly.count = Narrow(count);
        return slot.poly.points != 0;
    }));
}

SymbolHandle CREATELABELSYM(QorDC dc, ListContext context, int x, int y, const char* text, unsigned length,
                            uint8_t font, int height, int width, uint8_t style, uint8_t alignment) {
    if (!text || length > INT16_MAX) return 0;
    return Create(dc, context, SYM_LABEL, SlotData::Label, [&](SymbolSlot& slot) {
        // Bits of `style` outside the font style mask are dropped, so they cannot set other flags
        // of the symbol.
        slot.flags = style & SYM_FONT_STYLE;
        slot.origin = ForSlot(POINT{x, y});
        slot.label = {.text = NewBlock({reinterpret_cast<const BYTE*>(text), length}, GETLCGLOBALFLAGS(context)),
                      .font = font,
                      .length = Narrow(length),
                      .alignment = alignment};
        // Has to come before Create measures the bounds, since SetLabelFont does not update them
        // itself.
        SetLabelFont(dc, slot, height, width);
        // NewBlock returns 0 both for no bytes and for a failed allocation, and the length tells
        // the two apart. An empty label is valid and owns no text block.
        return slot.label.text != 0 || length == 0;
    });
}

// Does not go through Create, because the bounds come from the members rather than from measuring
// the slot. On success the symbol owns the ring, although the caller's list still names it.
SymbolHandle CREATECOMPOSITESYM(QorDC, ListContext context, uint8_t type, uint8_t attribute,
                                const SymbolList* members) {
    if (!members) return 0;
    return Guarded([&]() -> SymbolHandle {
        // Measured before the members are moved, so both rectangles are in the members' original
        // coordinates.
        const Extent extent = ExtentOf(RingOf(members));
        NewSymbol symbol(context);
        if (!symbol) return 0;
        SymbolSlot& slot = symbol.Slot();
        slot.type = type;
        // Refuses a type that is neither a composite nor a group. The slot's own list is still
        // empty here, so freeing the slot does not touch the caller's members.
        if (!MemberList(slot)) return 0;
        const POINT origin = IsVoid(extent.inner) ? POINT() : extent.inner.TopLeft();
        *MemberList(slot) = *members;
        // Members count from the composite's origin. If the inner extent starts at (30, 40), they
        // move by (-30, -40) and the origin becomes (30, 40); a void extent moves nothing.
        OFFSETLIST(MemberList(slot), -origin.x, -origin.y);
        slot.flags = extent.flags & kInheritedFlags;
        slot.origin = ForSlot(origin);
        slot.bounds = ForSlot(extent.outer);
        if (type == SYM_COMPOSITE) {
            slot.composite.attribute = attribute;
            // The frame counts from the origin like the members, so it starts at (0, 0), whereas
            // the bounds above keep the unmoved coordinates.
            slot.composite.frame = ForSlot(Moved(extent.inner, -origin));
        }
        return symbol.Release();
    });
}

// Without `copy` the symbol takes over the caller's bitmap, and FREESYM will delete it. With
// `copy` the caller keeps its own.
SymbolHandle CREATEBITMAPSYM(QorDC dc, ListContext context, int x, int y, QorBitmap bitmap, QorBool keepColors,
                             QorBool copy) {
    OwnedBitmap copied(copy ? COPYBITMAP(bitmap, nullptr, keepColors) : HBITMAP());
    const HBITMAP owned = copy ? copied.Get() : bitmap;
    const auto shape = GetObject(owned);
    const SymbolHandle symbol = shape ? CreatePixelSymbol(dc, context, SYM_BITMAP, {x, y}, owned.value, *shape) : 0;
    // The copy is let go only once a symbol owns it; until then `copied` deletes it on failure.
    if (symbol) std::ignore = copied.Release();
    return symbol;
}

// The bitmap is not duplicated: the symbol owns it on success and the caller keeps it on failure,
// which CREATEVBMSYM relies on.
SymbolHandle CREATEVBMSYMFROMVBM(QorDC dc, ListContext context, int x, int y, HVBM bitmap) {
    VbmDefinition shape;
    if (!VBMGETDEFINITION(bitmap, &shape)) return 0;
    // The 0 fills a field that CreatePixelSymbol does not read.
    return CreatePixelSymbol(dc, context, SYM_VIRTUAL_BITMAP, {x, y}, bitmap,
                             {shape.vbmWidth, shape.vbmHeight, 0, shape.vbmPlanes, shape.vbmBitsPixel});
}

SymbolHandle CREATEVBMSYM(QorDC dc, ListContext context, int x, int y, QorBitmap bitmap, unsigned) {
    const HVBM converted = VBMGDITOVBM(bitmap, WORD(GETLCGLOBALFLAGS(context)), nullptr);
    const SymbolHandle symbol = CREATEVBMSYMFROMVBM(dc, context, x, y, converted);
    // No symbol took the converted bitmap over, so it is deleted here. The source bitmap stays the
    // caller's in either case.
    if (!symbol) VBMDELETE(converted);
    return symbol;
}

SymbolHandle CREATEMETAFILESYM(QorDC dc, ListContext context, const QorRect* rect, QorMetafile metafile) {
    if (!rect) return 0;
    return Create(dc, context, SYM_METAFILE, SlotData::Metafile, [&](SymbolSlot& slot) {
        const HMETAFILE copy = CopyMetaFile(metafile);
        slot.flags = SYM_RASTER;
        slot.origin = {rect->left, rect->top};
        // The size is kept in words, so a metafile of 200 bytes gives 100. The handle is that of
        // the copy, and the caller's metafile is left alone.
        slot.metafile = {copy.value, DWORD(MetaFileBytes(copy).size() / sizeof(WORD)), FrameOf(*rect)};
        return bool(copy);
    });
}

SymbolHandle CREATETEXTSYM(int, int, int, int, int, int, int, int, int, int, int, int) {
    return 0;
}
