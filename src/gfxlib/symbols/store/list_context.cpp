// List contexts: handing out slots from memory blocks, and taking them back.
#include "gfxlib/symbols/store/list_context.h"

#include "platform/base/handle_table.h"
#include "platform/graphics/metafile.h"
#include "platform/graphics/objects.h"
#include "platform/system/memory.h"
#include "qor/qorlib/text_blocks.h"

#include <set>

using namespace platform;

namespace gfx {
namespace {

// Hands out symbol slots from global memory blocks and takes them back. A symbol's handle holds
// its block in the high word and the slot's byte offset in the low word, so FindSlot needs no
// context. Each list context is a SlotPool, found through gPools, which prefers freed slots to
// fresh ones and opens a new block when it has neither. FREESYM marks the slot free, returns it to
// the pool and then frees what the symbol owned, children included. A block goes back to the
// system once all its slots count as free; under version 1 it waits for the context to be deleted.
constexpr int kDefaultSlotsPerBlock = 24, kMostSlotsPerBlock = 48;

/// The slots follow it. Those that are not in use are of the type SYM_FREE.
struct BlockHeader {
    WORD slotCount;
    WORD freeCount; ///< Of those that have been handed out, or never will be.
    // FindBlock compares this with the present slot size to recognise a block.
    WORD slotSize;
    WORD reserved;

    std::span<SymbolSlot> Slots() { return {reinterpret_cast<SymbolSlot*>(this + 1), slotCount}; }
};

// The header takes 8 bytes and a slot 83, so slot 2 starts at 8 + 2 * 83 = 174.
constexpr std::size_t OffsetOfSlot(std::size_t index) {
    return sizeof(BlockHeader) + index * sizeof(SymbolSlot);
}

// Null unless the memory has the right slot size and exactly the length that its slot count calls
// for, which keeps other global blocks from being read as slots.
BlockHeader* FindBlock(HGLOBAL block) {
    const std::span<BYTE> bytes = GlobalBytes(block);
    if (bytes.size() < sizeof(BlockHeader)) return nullptr;
    auto* header = reinterpret_cast<BlockHeader*>(bytes.data());
    return header->slotSize == sizeof(SymbolSlot) && bytes.size() == OffsetOfSlot(header->slotCount) ? header : nullptr;
}

SymbolHandle HandOut(HGLOBAL block, std::size_t index) {
    // Zeroing also removes the SYM_FREE mark, without which FindSlot would not find the new
    // symbol. The caller must have checked that the block exists.
    FindBlock(block)->Slots()[index] = {};
    return MAKELONG(int(OffsetOfSlot(index)), block.value);
}

class SlotPool {
public:
    SlotPool(unsigned flags, int slotsPerBlock) : m_flags(flags), m_slotsPerBlock(slotsPerBlock) {}

    Conversion conversion;

    unsigned MemoryFlags() const { return m_flags; }
    void SetMemoryFlags(unsigned flags) {
        // A block keeps the flags it was allocated with, so a change closes it and the next fresh
        // block gets the new ones.
        if (std::exchange(m_flags, flags) != flags) CloseCurrentBlock();
    }

    SymbolHandle Allocate() {
        if (const SymbolHandle reused = Reuse()) return reused;
        // Reached only when no freed slot is to be had.
        if (!FindBlock(m_current) && !OpenBlock()) return 0;
        const SymbolHandle symbol = HandOut(m_current, m_handedOut);
        // The last slot is out, so the next call that needs a fresh slot opens a new block.
        if (++m_handedOut == m_slotsPerBlock) m_current = {};
        return symbol;
    }

    /// Version 1 reuses no slot, and frees its blocks only with the context.
    void TakeBack(HGLOBAL block) {
        if (conversion.target == 1)
            m_retired.insert(block);
        else
            CountFree(block, 1);
    }

    void Close() {
        // Returns the slots that were never handed out. A block that still holds symbols in use is
        // not freed by this.
        CloseCurrentBlock();
        for (const HGLOBAL block : m_retired)
            if (FindBlock(block)) GlobalFree(block);
    }

private:
    SymbolHandle Reuse() {
        while (!m_withFreeSlots.empty()) {
            const HGLOBAL block = *m_withFreeSlots.begin();
            BlockHeader* header = FindBlock(block);
            const bool hasRoom = header && header->freeCount > 0;
            // The slot about to be handed out is taken off the count first, and a block whose
            // count falls to 0 leaves the set. Entries for blocks that are gone or full are
            // dropped too, and the search goes on.
            if (!hasRoom || --header->freeCount == 0) m_withFreeSlots.erase(block);
            if (!hasRoom) continue;
            const auto slots = header->Slots();
            // Fresh slots go out in order of index, so in the current block a freed slot lies
            // before those not yet handed out and is found first.
            const auto free = std::ranges::find(slots, SYM_FREE, &SymbolSlot::type);
            if (free != slots.end()) return HandOut(block, free - slots.begin());
        }
        return 0;
    }

    bool OpenBlock() {
        m_current = GlobalAlloc(m_flags | GMEM_ZEROINIT, OffsetOfSlot(m_slotsPerBlock));
        m_handedOut = 0;
        if (!m_current) return false;
        auto* header = new (GlobalBytes(m_current).data()) BlockHeader{WORD(m_slotsPerBlock), 0, sizeof(SymbolSlot), 0};
        // Until it is handed out, a slot has to look free, or a made-up handle to it would be
        // accepted.
        for (SymbolSlot& slot : header->Slots()) slot.type = SYM_FREE;
        return true;
    }

    void CloseCurrentBlock() {
        const HGLOBAL block = std::exchange(m_current, {});
        // Slots never handed out count as free from now on. With 24 slots, 10 handed out and 3 of
        // those freed, the count becomes 3 + 14 = 17, and the block goes when the other 7 are
        // freed.
        CountFree(block, m_slotsPerBlock - m_handedOut);
        // CountFree may just have listed the block. Taking it out keeps Reuse away from its slots
        // until another one is freed.
        m_withFreeSlots.erase(block);
    }

    void CountFree(HGLOBAL block, int count) {
        BlockHeader* header = FindBlock(block);
        if (!header) return;
        header->freeCount += count;
        if (header->freeCount < header->slotCount) {
            m_withFreeSlots.insert(block);
        } else {
            m_withFreeSlots.erase(block);
            GlobalFree(block);
        }
    }

    unsigned m_flags;
    int m_slotsPerBlock;
    HGLOBAL m_current; ///< Null once all its slots have been handed out.
    // Also the index of the next fresh slot in the current block.
    int m_handedOut = 0;
    std::set<HGLOBAL> m_withFreeSlots;
    // Blocks in which a slot was freed under version 1.
    std::set<HGLOBAL> m_retired;
};

using HPOOL = Handle<SlotPool>;
HandleTable<HPOOL, SlotPool> gPools;

SlotPool* FindPool(ListContext context) {
    return gPools.Find(HPOOL(context));
}

// Spreads the expected symbols evenly, with at most 48 to a block: 100 gives 100 / 48 + 1 = 3
// blocks of 99 / 3 + 1 = 34 slots.
int SlotsPerBlock(int expectedCount) {
    if (expectedCount <= 0) return kDefaultSlotsPerBlock;
    const int blocks = expectedCount / kMostSlotsPerBlock + 1;
    return (expectedCount - 1) / blocks + 1;
}

void FreeOwnedData(const SymbolSlot& slot, ListContext context) {
    switch (DataOf(slot)) {
    case SlotData::Poly: GlobalFree(HGLOBAL(slot.poly.points)); break;
    case SlotData::Label: GlobalFree(HGLOBAL(slot.label.text)); break;
    case SlotData::Metafile: DeleteMetaFile(HMETAFILE(slot.metafile.handle)); break;
    case SlotData::Bitmap:
        slot.type == SYM_BITMAP ? DeleteObject(HBITMAP(slot.bitmap.handle)) : VBMDELETE(slot.bitmap.handle);
        break;
    case SlotData::Text:
        if (slot.type == SYM_PATH_TEXT) GlobalFree(HGLOBAL(slot.text.path));
        if (slot.text.block) TXTFREEBLOCK(HGLOBAL(slot.text.block), context);
        break;
    default:
        // Also reached by types that own nothing, for which there are no children.
        for (const SymbolHandle child : ChildrenOf(slot)) FREESYM(child, context);
    }
}

} // namespace

SymbolSlot* FindSlot(SymbolHandle symbol) {
    BlockHeader* header = FindBlock(HGLOBAL(HIWORD(symbol)));
    const std::size_t index = (LOWORD(symbol) - sizeof(BlockHeader)) / sizeof(SymbolSlot);
    // The division rounds down, so the offset is checked again: 174 and 175 both give index 2, but
    // only 174 is where slot 2 starts. An offset inside the header wraps round to a huge index and
    // is refused.
    if (!header || index >= header->slotCount || OffsetOfSlot(index) != LOWORD(symbol)) return nullptr;
    SymbolSlot& slot = header->Slots()[index];
    // Freed symbols are not found, so freeing one a second time returns false while its slot is
    // still free.
    return slot.type == SYM_FREE ? nullptr : &slot;
}

std::optional<Conversion> ConversionOf(ListContext context) {
    const SlotPool* pool = FindPool(context);
    return pool ? std::optional(pool->conversion) : std::nullopt;
}

} // namespace gfx

using namespace gfx;

ListContext CREATELC(unsigned flags, int expectedCount) {
    return Guarded([&] { return gPools.Add(std::make_unique<SlotPool>(flags, SlotsPerBlock(expectedCount))).value; });
}

QorBool DELETELC(ListContext context) {
    return Guarded([&] {
        const auto pool = gPools.Remove(HPOOL(context));
        if (pool) pool->Close();
        return pool != nullptr;
    });
}

unsigned GETLCGLOBALFLAGS(ListContext context) {
    const SlotPool* pool = FindPool(context);
    return pool ? pool->MemoryFlags() : 0;
}

unsigned SETLCGLOBALFLAGS(ListContext context, unsigned flags) {
    return Guarded([&] {
        const unsigned previous = GETLCGLOBALFLAGS(context);
        if (SlotPool* pool = FindPool(context)) pool->SetMemoryFlags(flags);
        return previous;
    });
}

QorBool SETCONVERSION(ListContext context, int sourceVersion, int targetVersion) {
    // A version outside the known range, such as 0, counts as the newest.
    const auto known = [](int version) { return version >= 1 && version <= kSymbolVersion ? version : kSymbolVersion; };
    SlotPool* pool = FindPool(context);
    if (pool) pool->conversion = {known(sourceVersion), known(targetVersion)};
    return pool != nullptr;
}

SymbolHandle ALLOCSYM(ListContext context) {
    SlotPool* pool = FindPool(context);
    return pool ? Guarded([&] { return pool->Allocate(); }) : 0;
}

// Does not unlink the symbol from its ring; REMOVE does that and has to come first if the
// neighbours live on.
QorBool FREESYM(SymbolHandle symbol, ListContext context) {
    SlotPool* pool = FindPool(context);
    SymbolSlot* slot = FindSlot(symbol);
    if (!pool || !slot) return false;
    return Guarded([&] {
        // Copied out because TakeBack may free the whole block, and the slot with it.
        const SymbolSlot freed = *slot;
        // Comes before TakeBack, since Reuse looks for slots by this mark.
        slot->type = SYM_FREE;
        pool->TakeBack(HGLOBAL(HIWORD(symbol)));
        // A shared name may still serve other symbols and is left alone, except under version 1,
        // where the flag is not heeded.
        if (!(freed.flags & SYM_SHARED_NAME) || pool->conversion.target == 1) GlobalFree(HGLOBAL(freed.name));
        FreeOwnedData(freed, context);
        return true;
    });
}

QorBool FREELIST(ListContext context, SymbolList* list) {
    return list && Guarded([&] {
               // Gathered before anything is freed, because the links lie in the slots themselves.
               const std::vector<SymbolHandle> members = RingOf(list);
               *list = {};
               return std::ranges::all_of(members, [&](SymbolHandle member) { return FREESYM(member, context); });
           });
}
