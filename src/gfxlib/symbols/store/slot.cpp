// The questions that a symbol's type answers, and what it owns.
#include "gfxlib/symbols/store/slot.h"

#include "platform/base/bytes.h"
#include "platform/system/memory.h"

#include <bit>

using namespace platform;

using namespace qor;

namespace gfx {
namespace {

// Tells from a symbol's type which kind of data its slot holds, and reads, maps and clears that
// data accordingly. DataOfType is the one table from types to kinds, and most functions here
// switch on its result, so a new type has to be entered there first. Texts, names and point arrays
// lie in global blocks of their own, which NewBlock makes and the slot refers to by handle.
// Members and content are other symbols, reached through their handles. The asserted sizes matter
// because slots are laid out in memory blocks and found again by their byte offset.
static_assert(sizeof(SymbolSlot) == 83 && kOldSlotSize == 55 && sizeof(SymbolList) == 6);
static_assert(std::endian::native == std::endian::little, "slots and points are stored as they lie in memory");

// The stored count is trusted only as far as the block reaches: a count of 10 with room for 8
// points gives 8, and a negative count gives none.
std::span<QorPoint> PointsIn(WORD block, int count) {
    const std::span<BYTE> bytes = GlobalBytes(HGLOBAL(block));
    return {reinterpret_cast<QorPoint*>(bytes.data()),
            std::min<std::size_t>(std::max(count, 0), bytes.size() / sizeof(QorPoint))};
}

SlotData DataOfType(BYTE type) {
    switch (type) {
    case SYM_ARC:
    case SYM_REVERSE_ARC:
    case SYM_PIE:
    case SYM_CHORD: return SlotData::Arc;
    case SYM_ELLIPSE:
    case SYM_RECTANGLE:
    case SYM_ROUND_RECT: return SlotData::Box;
    case SYM_POLYGON:
    case SYM_POLYLINE:
    case SYM_CURVE:
    case SYM_CLOSED_CURVE:
    case SYM_POLYBEZIER:
    case SYM_CLOSED_POLYBEZIER: return SlotData::Poly;
    case SYM_PARABOLA:
    case SYM_CLOSED_PARABOLA: return SlotData::Parabola;
    case SYM_OPEN_GROUP:
    case SYM_CLOSED_GROUP:
    case SYM_CLIPPED_GROUP:
    case SYM_TILED_GROUP: return SlotData::Group;
    case SYM_COMPOSITE: return SlotData::Composite;
    case SYM_LINE: return SlotData::Line;
    case SYM_LABEL:
    case SYM_OLD_LABEL: return SlotData::Label;
    case SYM_BITMAP:
    case SYM_VIRTUAL_BITMAP: return SlotData::Bitmap;
    case SYM_TEXT_BLOCK:
    case SYM_PATH_TEXT: return SlotData::Text;
    case SYM_METAFILE: return SlotData::Metafile;
    // A type not named above has no coordinates and owns no data.
    default: return SlotData::None;
    }
}

} // namespace

SlotData DataOf(const SymbolSlot& slot) {
    return DataOfType(slot.type);
}

// Null for a symbol that cannot have members, which callers use as the test for that. Composites
// and groups keep their lists in different fields.
SymbolList* MemberList(SymbolSlot& slot) {
    if (slot.type == SYM_COMPOSITE) return &slot.composite.members;
    return DataOf(slot) == SlotData::Group ? &slot.group.members : nullptr;
}

std::vector<SymbolHandle> MembersOf(const SymbolSlot& slot) {
    if (slot.type == SYM_COMPOSITE) return RingFrom(slot.composite.members.first);
    return RingFrom(DataOf(slot) == SlotData::Group ? slot.group.members.first : 0);
}

// The members and, for a group that has it, the living content symbol, which comes last. FREESYM
// frees exactly these along with their parent.
std::vector<SymbolHandle> ChildrenOf(const SymbolSlot& slot) {
    std::vector<SymbolHandle> children = MembersOf(slot);
    if (HasContent(slot) && FindSlot(slot.group.content)) children.push_back(SymbolHandle(slot.group.content));
    return children;
}

// The span lies in the symbol's own block, so writing to it changes the symbol, and it must not be
// used after the block is freed.
std::span<QorPoint> StoredPoints(const SymbolSlot& slot) {
    if (slot.type == SYM_PATH_TEXT) return PointsIn(slot.text.path, slot.text.pathCount);
    return DataOf(slot) == SlotData::Poly ? PointsIn(slot.poly.points, slot.poly.count) : std::span<QorPoint>();
}

WORD NewPointBlock(PointSpan points, unsigned flags) {
    Bytes bytes;
    for (const POINT point : points) ByteWriter(bytes).Point(point);
    return NewBlock(bytes, flags);
}

WORD NewBlock(ByteView bytes, unsigned flags) {
    // No bytes need no block, so callers that may pass none have to tell this 0 from that of a
    // failed allocation.
    if (bytes.empty()) return 0;
    const HGLOBAL block = GlobalAlloc(flags, bytes.size());
    if (block) std::ranges::copy(bytes, GlobalBytes(block).begin());
    return block.value;
}

// The text has no terminating zero; its length comes from the slot, cut to the size of the block.
AnsiView LabelText(const SymbolSlot& slot) {
    const ByteView bytes = GlobalBytes(HGLOBAL(slot.label.text));
    return {reinterpret_cast<const char*>(bytes.data()),
            std::min<std::size_t>(std::max<int>(slot.label.length, 0), bytes.size())};
}

// Ends at the first zero, or at the end of the block if there is none.
ByteView NameOf(const SymbolSlot& slot) {
    const ByteView bytes = GlobalBytes(HGLOBAL(slot.name));
    return {bytes.begin(), std::ranges::find(bytes, BYTE(0))};
}

// Forgets the handles without freeing anything, for a slot whose fields were copied from another
// that still owns them. Counts and lengths stay.
void ClearHandles(SymbolSlot& slot) {
    slot.name = 0;
    slot.next = slot.previous = 0;
    switch (DataOf(slot)) {
    case SlotData::Poly: slot.poly.points = 0; break;
    case SlotData::Group: slot.group.members.first = slot.group.content = 0; break;
    case SlotData::Composite: slot.composite.members.first = 0; break;
    case SlotData::Label: slot.label.text = 0; break;
    case SlotData::Bitmap: slot.bitmap.handle = 0; break;
    case SlotData::Text: slot.text.block = slot.text.path = 0; break;
    case SlotData::Metafile: slot.metafile.handle = 0; break;
    default: break;
    }
}

// Copies of the coordinates in a fixed order: for an arc the two corners of its box, then start
// and end. Labels give none, and text gives the points of its path but not its position.
Points CoordinatesOf(const SymbolSlot& slot) {
    const auto corners = [](SlotRect box) { return Points{{box.left, box.top}, {box.right, box.bottom}}; };
    switch (DataOf(slot)) {
    case SlotData::Arc: {
        Points points = corners(slot.arc.box);
        points.insert(points.end(), {Widen(slot.arc.start), Widen(slot.arc.end)});
        return points;
    }
    case SlotData::Box: return corners(slot.shape.box);
    case SlotData::Metafile: return corners(slot.metafile.frame);
    case SlotData::Line: return {Widen(slot.line.start), Widen(slot.line.end)};
    case SlotData::Parabola:
        return {Widen(slot.parabola.points[0]), Widen(slot.parabola.points[1]), Widen(slot.parabola.points[2])};
    default: {
        const std::span<QorPoint> points = StoredPoints(slot);
        return WidenPoints(points.data(), int(points.size()));
    }
    }
}

void MapCoordinates(SymbolSlot& slot, const std::function<POINT(POINT)>& map) {
    const auto mapPoint = [&](SlotPoint& point) { point = ForSlot(map(Widen(point))); };
    const auto mapBox = [&](SlotRect& box) {
        // Only two opposite corners are mapped, and the new box is the one between them. It
        // therefore does not enclose a box turned by an odd angle.
        box = ForSlot(RectBetween(map({box.left, box.top}), map({box.right, box.bottom})));
    };
    // Points in a block are changed in place. Path text has both these and a position, which is
    // mapped below.
    for (QorPoint& point : StoredPoints(slot)) point = Narrow(map(Widen(point)));
    switch (DataOf(slot)) {
    case SlotData::Arc:
        mapBox(slot.arc.box);
        mapPoint(slot.arc.start);
        mapPoint(slot.arc.end);
        break;
    case SlotData::Box: mapBox(slot.shape.box); break;
    case SlotData::Line:
        mapPoint(slot.line.start);
        mapPoint(slot.line.end);
        break;
    case SlotData::Parabola: std::ranges::for_each(slot.parabola.points, mapPoint); break;
    case SlotData::Label: mapPoint(slot.label.position); break;
    case SlotData::Text: mapPoint(slot.text.position); break;
    // Groups and composites come here, and their members are not mapped.
    default: break;
    }
}

} // namespace gfx

using namespace gfx;

int GETSYMBOLTYPE(SymbolHandle symbol) {
    const SymbolSlot* slot = FindSlot(symbol);
    return slot ? slot->type : 0;
}

// Lists what has no border, so types unknown to DataOfType count as bordered, and so does
// SYM_OLD_LABEL. Only the low byte of `type` is looked at.
QorBool BORDEREDTYPE(unsigned type) {
    const SlotData data = DataOfType(BYTE(type));
    return BYTE(type) != SYM_LABEL && data != SlotData::Composite && data != SlotData::Bitmap &&
           data != SlotData::Text && data != SlotData::Metafile;
}

// Lists what can be filled, so here an unknown type counts as not fillable.
QorBool FILLABLETYPE(unsigned type) {
    static constexpr BYTE kFillable[] = {SYM_POLYGON,           SYM_ELLIPSE,       SYM_PIE,
                                         SYM_RECTANGLE,         SYM_ROUND_RECT,    SYM_CHORD,
                                         SYM_CLOSED_PARABOLA,   SYM_CLOSED_CURVE,  SYM_CLOSED_GROUP,
                                         SYM_CLOSED_POLYBEZIER, SYM_CLIPPED_GROUP, SYM_TILED_GROUP};
    return std::ranges::count(kFillable, BYTE(type)) != 0;
}

// Counts the symbol itself and everything below it: a composite of one line and a group of two
// lines gives 1 + 1 + 3 = 5. A group's content is not counted, and a dead handle gives 1.
int COUNTSYMBOLCOMPONENTS(SymbolHandle symbol) {
    SymbolSlot* slot = FindSlot(symbol);
    return 1 + (slot ? COUNTLISTCOMPONENTS(MemberList(*slot)) : 0);
}

int COUNTLISTCOMPONENTS(const SymbolList* list) {
    return Guarded([&] {
        int count = 0;
        for (const SymbolHandle member : RingOf(list)) count += COUNTSYMBOLCOMPONENTS(member);
        return count;
    });
}
