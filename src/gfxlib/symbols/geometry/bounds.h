// Measuring symbols.
#pragma once

#include "gfxlib/symbols/store/slot.h"

namespace gfx {

using platform::BYTE, platform::HDC, platform::POINT, platform::RECT, platform::SIZE;

/// A composite or group has these when a member has.
inline constexpr BYTE kInheritedFlags = SYM_RASTER | SYM_KEEP_SHAPE;

/// What some symbols cover, without and with their pens, and the flags that any of them has.
struct Extent {
    RECT inner = kVoidRect;
    RECT outer = kVoidRect;
    BYTE flags = 0;

    void Add(const Extent& other) {
        *this = {UnionBounds(inner, other.inner), UnionBounds(outer, other.outer), BYTE(flags | other.flags)};
    }
};

/// By their stored bounds.
Extent ExtentOf(std::span<const SymbolHandle> symbols);

/// SETSYMBOLBOUNDS.
void SetBounds(HDC dc, SymbolSlot& slot);
/// Moves the box that GeometryBox gives; the border around it, or a composite's margins, stay.
void SetGeometryBox(SymbolSlot& slot, POINT origin, const RECT& box);
/// The size of the geometry without its stretch.
SIZE NaturalSize(const SymbolSlot& slot);
/// The reference point from the corner of the geometry box, at the natural size.
POINT NaturalReference(const SymbolSlot& slot);
/// A copy of the slot at its natural size, with its reference point at (0, 0).
SymbolSlot AtReferencePoint(const SymbolSlot& slot);
/// From the point at which a label is aligned to the corner of its text.
POINT AlignmentShift(BYTE alignment, SIZE text);

} // namespace gfx
