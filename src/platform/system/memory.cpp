// Memory blocks behind handles.
#include "platform/system/memory.h"

#include "platform/base/handle_table.h"

namespace platform {
namespace {

// Keeps byte blocks in one process-wide handle table and gives callers handles instead of
// pointers. Each call looks its handle up afresh, so a stale one ends in null, zero or an empty
// span. Pointers and spans into a block hold only until it is resized or freed.
constexpr std::size_t kLargestBlock = std::size_t(1) << 30;

struct Block {
    Bytes bytes;
    UINT locks = 0;
    bool discardable = false;
};

HandleTable<HGLOBAL, Block>& Blocks() {
    // Never destroyed: clients free their blocks from destructors of their own statics.
    static auto& blocks = *new HandleTable<HGLOBAL, Block>;
    return blocks;
}

} // namespace

HGLOBAL GlobalAlloc(UINT flags, std::size_t size) {
    if (size > kLargestBlock) return {};
    return Blocks().Add(std::make_unique<Block>(Block{Bytes(size), 0, (flags & GMEM_DISCARDABLE) != 0}));
}

HGLOBAL GlobalAlloc(ByteView bytes) {
    return Blocks().Add(std::make_unique<Block>(Block{Bytes(bytes.begin(), bytes.end())}));
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, std::size_t size, UINT flags) {
    Block* block = Blocks().Find(handle);
    if (!block) return {};
    if (flags & GMEM_MODIFY) {
        block->discardable = (flags & GMEM_DISCARDABLE) != 0;
        return handle;
    }
    // Locked blocks refuse size 0, since somebody still holds a pointer to their bytes. Sizes are
    // not looked at when GMEM_MODIFY is set.
    if (size > kLargestBlock || (size == 0 && block->locks > 0)) return {};
    block->bytes.resize(size);
    return handle;
}

bool GlobalFree(HGLOBAL handle) {
    return Blocks().Remove(handle) != nullptr;
}

void* GlobalLock(HGLOBAL handle) {
    Block* block = Blocks().Find(handle);
    if (!block || block->bytes.empty()) return nullptr;
    ++block->locks;
    return block->bytes.data();
}

bool GlobalUnlock(HGLOBAL handle) {
    Block* block = Blocks().Find(handle);
    // The count stops at 0 instead of wrapping. From 2 locks the first call answers true, the
    // second false.
    return block && block->locks > 0 && --block->locks > 0;
}

std::size_t GlobalSize(HGLOBAL handle) {
    return GlobalBytes(handle).size();
}

UINT GlobalFlags(HGLOBAL handle) {
    const Block* block = Blocks().Find(handle);
    if (!block) return 0;
    // Capped so that a large count cannot spill into the flag bits: 300 locks report 255, not
    // 0x12C, which would include GMEM_DISCARDABLE.
    return std::min(block->locks, GMEM_LOCKCOUNT) | (block->discardable ? GMEM_DISCARDABLE : 0) |
           (block->bytes.empty() ? GMEM_DISCARDED : 0);
}

std::span<BYTE> GlobalBytes(HGLOBAL handle) {
    Block* block = Blocks().Find(handle);
    return block ? std::span<BYTE>(block->bytes) : std::span<BYTE>();
}

std::size_t GlobalBlockCount() {
    return Blocks().Count();
}

} // namespace platform
