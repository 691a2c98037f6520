// Deep copies of symbols and lists.
#include "gfxlib/symbols/store/constructors.h"
#include "gfxlib/symbols/store/list_context.h"
#include "gfxlib/symbols/store/versions.h"
#include "platform/base/bytes.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/guards.h"
#include "platform/graphics/metafile.h"
#include "platform/system/memory.h"
#include "qor/qorlib/text_blocks.h"

using namespace platform;

using namespace qor;

namespace gfx {
namespace {

// Makes copies that own their data: a new slot takes over the fields of the source, drops its
// handles, and then gets duplicates of the blocks, bitmaps and child symbols behind them. COPYSYM
// and COPYLIST call each other to go down through composites and groups. The versions set on the
// list context steer the path: a copy down to version 1 is first converted to a plain description,
// which StoreOldSymbol builds up again as symbols. A step that fails returns 0 or false, and the
// half-built symbol frees what it has gathered so far. COPYBITMAP stands apart and copies pixels,
// on request to one bit per pixel.
WORD NewName(ByteView name, unsigned flags) {
    Bytes terminated(name.begin(), name.end());
    // NameOf looks for this zero to find the end. It also means that an empty name still takes one
    // byte, so a 0 from here can only be a failed allocation.
    terminated.push_back(0);
    return NewBlock(terminated, flags);
}

/// The two are true when there was nothing to copy.
bool CopyTextBlock(ListContext context, HGLOBAL block, SymbolSlot& copy) {
    return !block || (copy.text.block = TXTCOPYBLOCK(block, GETLCGLOBALFLAGS(context), context).value);
}

bool CopyPoints(ListContext context, PointSpan points, SymbolSlot& copy) {
    if (points.empty()) return true;
    const WORD block = NewPointBlock(points, GETLCGLOBALFLAGS(context));
    // The type of the copy must be set by now, as it decides which field takes the block. The
    // count is not written, since it came along with the slot's fields.
    if (copy.type == SYM_PATH_TEXT)
        copy.text.path = block;
    else
        copy.poly.points = block;
    return block != 0;
}

bool CopyLabelText(ListContext context, AnsiView text, SymbolSlot& copy) {
    return text.empty() || (copy.label.text = NewBlock(BytesOf(text), GETLCGLOBALFLAGS(context)));
}

// The source comes by value because MemberList takes a slot that is not const. On false the copy
// may be partly filled, and its NewSymbol frees that part.
bool CopyOwnedData(ListContext context, SymbolSlot source, SymbolSlot& copy) {
    switch (DataOf(source)) {
    case SlotData::Poly: return CopyPoints(context, CoordinatesOf(source), copy);
    case SlotData::Label: return CopyLabelText(context, LabelText(source), copy);
    case SlotData::Text:
        // Only path text has points here; for a plain text block CoordinatesOf is empty and
        // CopyPoints succeeds at once.
        return CopyPoints(context, CoordinatesOf(source), copy) &&
               CopyTextBlock(context, HGLOBAL(source.text.block), copy);
    case SlotData::Bitmap:
        copy.bitmap.handle = source.type == SYM_BITMAP ? CopyBitmap(HBITMAP(source.bitmap.handle)).value
                                                       : VBMCOPY(source.bitmap.handle, GETLCGLOBALFLAGS(context));
        // A copy without a handle is a failure only if the source had one.
        return copy.bitmap.handle || !source.bitmap.handle;
    case SlotData::Metafile:
        return !source.metafile.handle ||
               (copy.metafile.handle = CopyMetaFile(HMETAFILE(source.metafile.handle)).value);
    case SlotData::Composite:
    case SlotData::Group:
        *MemberList(copy) = {};
        // Goes through COPYLIST, which calls COPYSYM for the members, so nesting of any depth is
        // copied.
        if (!COPYLIST(context, MemberList(copy), MemberList(source))) return false;
        return !HasContent(source) || !source.group.content ||
               (copy.group.content = COPYSYM(context, source.group.content));
    default: return true;
    }
}

SymbolHandle StoreOldSymbol(ListContext context, const OldSymbol& old) {
    NewSymbol symbol(context);
    if (!symbol) return 0;
    SymbolSlot& slot = symbol.Slot() = old.slot;
    // The list copied along with the slot is emptied first, so that the new members form a ring of
    // their own and a failure frees only those.
    if (slot.type == SYM_COMPOSITE) slot.composite.members = {};
    if (!old.name.empty() && !(slot.name = NewName(old.name, GETLCGLOBALFLAGS(context)))) return 0;
    if (!CopyPoints(context, old.points, slot) || !CopyLabelText(context, old.text, slot) ||
        !CopyTextBlock(context, old.textBlock, slot))
        return 0;
    // Each member is put in front of the last, so members a, b, c end up as the ring c, b, a.
    // INSERTSYM returns the handle it was given, so a member that could not be stored arrives as 0
    // and ends the work.
    for (const OldSymbol& member : old.members)
        if (!INSERTSYM(&slot.composite.members, StoreOldSymbol(context, member))) return 0;
    return symbol.Release();
}

} // namespace

SymbolHandle CopySlot(ListContext context, const SymbolSlot& source) {
    const auto versions = ConversionOf(context);
    if (!versions) return 0;
    // A source of version 1 with a target of version 1 needs no conversion and takes the plain
    // path below.
    if (versions->target == 1 && versions->source > 1) {
        const auto old = ConvertToVersion1(source, OldForm::Copy);
        return old ? StoreOldSymbol(context, old->front()) : 0;
    }
    NewSymbol symbol(context);
    if (!symbol) return 0;
    SymbolSlot& copy = symbol.Slot() = source;
    // Must directly follow the copying of the fields. Until then the new slot holds the source's
    // handles, and a failure would free the source's data.
    ClearHandles(copy);
    if (!CopyOwnedData(context, source, copy)) return 0;
    // Works on the copy, so the source keeps its old form.
    if (versions->source != versions->target) UpgradeSymbol(copy, versions->source);
    if (source.name) {
        // A shared name is passed on as the same handle, which FREESYM leaves alone for such
        // symbols. The flag is not heeded in a source of version 1, whose names are duplicated.
        const bool shared = versions->source > 1 && (source.flags & SYM_SHARED_NAME);
        copy.name = shared ? source.name : NewName(NameOf(source), GETLCGLOBALFLAGS(context));
        if (!copy.name) return 0;
    }
    return symbol.Release();
}

} // namespace gfx

using namespace gfx;

SymbolHandle COPYSYM(ListContext context, SymbolHandle symbol) {
    const SymbolSlot* slot = FindSlot(symbol);
    return slot ? Guarded([&] { return CopySlot(context, *slot); }) : 0;
}

// The copies gather in a list of their own and join the target only when the whole source has been
// copied, so a failure leaves the target as it was.
QorBool COPYLIST(ListContext context, SymbolList* target, const SymbolList* source) {
    const auto versions = ConversionOf(context);
    if (!target || !versions) return false;
    // With version 1 on either side the order is reversed: a, b, c is copied as c, b, a.
    const auto add = versions->source == 1 || versions->target == 1 ? INSERTSYM : APPENDSYM;
    SymbolList copies{};
    const auto copy = [&](SymbolHandle member) {
        // Bitmaps of both kinds are left out for version 1, and leaving one out counts as success.
        const bool dropped = versions->target == 1 && DataOf(*FindSlot(member)) == SlotData::Bitmap;
        // Both functions return the handle they were given, so a failed COPYSYM shows up here as 0
        // and stops the loop.
        return dropped || add(&copies, COPYSYM(context, member));
    };
    const bool copied = Guarded([&] { return std::ranges::all_of(RingOf(source), copy); });
    if (copied)
        APPENDLIST(target, &copies);
    else
        FREELIST(context, &copies);
    return copied;
}

QorBitmap COPYBITMAP(QorBitmap bitmap, QorBitmapInfo* description, QorBool keepColors) {
    return Guarded([&]() -> HBITMAP {
        const auto shape = GetObject(bitmap);
        if (!shape) return {};
        const int width = shape->bmWidth, height = shape->bmHeight, bits = keepColors ? shape->bmBitsPixel : 1;
        OwnedBitmap copy(CreateBitmap(width, height, 1, bits));
        if (!copy || !BitBlt(MemoryDC(copy), 0, 0, width, height, MemoryDC(bitmap), 0, 0, SRCCOPY)) return {};
        // Filled in only after the pixels have been copied. Lines are padded to whole words: 17
        // pixels of one bit take (17 + 15) / 16 * 2 = 4 bytes.
        if (description)
            *description = {0, Narrow(width), Narrow(height), Narrow(BitmapLineBytes(width, bits)), 1, BYTE(bits), 0};
        return copy.Release();
    });
}
