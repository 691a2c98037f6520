// Reaching a symbol's slot and what it owns, and the questions that its type answers.
#pragma once

#include "gfxlib/kernel/geometry/points.h"
#include "platform/base/ansi.h"
#include "qor/qorlib/symbols.h"

#include <cstddef>
#include <functional>

namespace gfx {

using platform::AnsiView, platform::BYTE, platform::ByteView, platform::Guarded, platform::Moved, qor::Narrow,
    platform::POINT, platform::RECT, platform::WORD;

inline constexpr int kSymbolVersion = 5;
/// What symbol version 1 has of a slot.
inline constexpr std::size_t kOldSlotSize = offsetof(SymbolSlot, reserved1);

/// Null for a handle that names no living symbol. The slot stays where it is until the symbol is freed.
SymbolSlot* FindSlot(SymbolHandle symbol);
/// The symbols of a ring, in order. Being a copy, it may be walked while they are freed or relinked.
std::vector<SymbolHandle> RingFrom(SymbolHandle first);
inline std::vector<SymbolHandle> RingOf(const SymbolList* list) {
    return RingFrom(list ? list->first : 0);
}

/// The body of an export: what `action` answers for the slot, or false when there is none or it throws.
template <class Action> bool WithSlot(SymbolHandle symbol, Action action) {
    SymbolSlot* slot = FindSlot(symbol);
    return slot && Guarded([&]() -> bool { return action(*slot); });
}

// ---- Coordinates

using qor::Widen;

constexpr POINT Widen(SlotPoint point) {
    return {point.x, point.y};
}
constexpr RECT Widen(SlotRect rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}
/// The two clamp.
constexpr SlotPoint ForSlot(POINT point) {
    return {Narrow(point.x), Narrow(point.y)};
}
constexpr SlotRect ForSlot(const RECT& rect) {
    return {Narrow(rect.left), Narrow(rect.top), Narrow(rect.right), Narrow(rect.bottom)};
}

// ---- Types

/// Which of the slot's alternatives a type uses.
enum class SlotData { None, Arc, Box, Poly, Parabola, Group, Composite, Line, Label, Bitmap, Text, Metafile };

SlotData DataOf(const SymbolSlot& slot);

inline bool HasContent(const SymbolSlot& slot) {
    return slot.type == SYM_CLIPPED_GROUP || slot.type == SYM_TILED_GROUP;
}
inline bool IsPicture(const SymbolSlot& slot) {
    return DataOf(slot) == SlotData::Bitmap || slot.type == SYM_METAFILE;
}
inline bool IsDimensionLine(const SymbolSlot& slot) {
    return slot.type == SYM_LINE && slot.line.dimensionUnit != 0;
}
inline bool IsStretched(const SymbolSlot& slot) {
    return slot.stretch.x != 0 || slot.stretch.y != 0;
}
inline void SetFlags(SymbolSlot& slot, int mask, int flags) {
    slot.flags = BYTE((slot.flags & ~mask) | (flags & mask));
}

// ---- What a symbol owns

/// Null unless the symbol is a composite or a group.
SymbolList* MemberList(SymbolSlot& slot);
std::vector<SymbolHandle> MembersOf(const SymbolSlot& slot);
/// The members, and then the content where there is one.
std::vector<SymbolHandle> ChildrenOf(const SymbolSlot& slot);

/// The points of a polygon, a curve or their like, or the path of a text; never more than their block holds.
std::span<QorPoint> StoredPoints(const SymbolSlot& slot);
/// A new memory block; 0 for no points, and when there is none to be had.
WORD NewPointBlock(PointSpan points, unsigned flags);
WORD NewBlock(ByteView bytes, unsigned flags);
AnsiView LabelText(const SymbolSlot& slot);
/// Without its terminator.
ByteView NameOf(const SymbolSlot& slot);
/// Forgets, without freeing them, the links and every handle. Counts stay.
void ClearHandles(SymbolSlot& slot);

// ---- Place

/// The points that the type's data are given by: a box as two corners, an arc as its box, start and end.
Points CoordinatesOf(const SymbolSlot& slot);
/// Changes each of them, and a text's position and path. A box is put in order again.
void MapCoordinates(SymbolSlot& slot, const std::function<POINT(POINT)>& map);

/// The bounds without the pens: what a stretch is measured by.
inline RECT GeometryBox(const SymbolSlot& slot) {
    if (slot.type == SYM_COMPOSITE) return Moved(Widen(slot.composite.frame), Widen(slot.origin));
    const RECT bounds = Widen(slot.bounds), border = BORDEREDTYPE(slot.type) ? Widen(slot.border) : RECT();
    return {bounds.left + border.left, bounds.top + border.top, bounds.right - border.right,
            bounds.bottom - border.bottom};
}

inline void MoveSlot(SymbolSlot& slot, POINT by) {
    slot.origin = ForSlot(Widen(slot.origin) + by);
    slot.bounds = ForSlot(Moved(Widen(slot.bounds), by));
}

} // namespace gfx
