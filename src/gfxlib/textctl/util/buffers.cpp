// Growable arrays in memory blocks, and moving bytes.
#include "qor/qorlib/buffers.h"

#include "gfxlib/kernel/base.h"
#include "platform/base/scope_exit.h"
#include "qor/qorvm.h"

#include <cstring>

using namespace platform;

using namespace gfx;

namespace {

constexpr unsigned kLargestBuffer = 0xFFFF;
constexpr unsigned kAllocationOnlyFlags = 0x1000 | VM_SHARE;
constexpr unsigned kFreeMemoryQueries = 4 | 8;
constexpr DWORD kAmpleMemory = 1 << 30;
static_assert(sizeof(GrowBuffer) == 12);

bool Resize(GrowBuffer& buffer, unsigned capacity) {
    const DWORD size = capacity * buffer.elementSize;
    const HGLOBAL memory = buffer.memory ? VmReAlloc(buffer.memory, size, buffer.flags & ~kAllocationOnlyFlags)
                                         : VmAlloc(buffer.flags, size);
    if (!memory) return false;
    buffer.memory = memory;
    buffer.capacity = WORD(capacity);
    return true;
}

} // namespace

unsigned INITBUFFER(GrowBuffer* buffer, unsigned elementSize, unsigned growCount, unsigned flags) {
    if (!buffer) return 0;
    *buffer = {.elementSize = WORD(elementSize), .growCount = WORD(growCount), .flags = WORD(flags)};
    return flags;
}

QorBool FIT(GrowBuffer* buffer, unsigned count) {
    if (!buffer || buffer->elementSize == 0) return false;
    if (buffer->capacity < count)
        Resize(*buffer, std::min(std::max<unsigned>(buffer->capacity + buffer->growCount, count),
                                 kLargestBuffer / buffer->elementSize));
    return buffer->capacity >= count;
}

QorBool SHRINKBUFFER(GrowBuffer* buffer) {
    return buffer && buffer->elementSize != 0 &&
           Resize(*buffer,
                  std::min<unsigned>(std::max(buffer->growCount, buffer->used), kLargestBuffer / buffer->elementSize));
}

uint32_t FREEBUFFER(GrowBuffer* buffer) {
    if (!buffer) return 0;
    const DWORD size = VmSize(buffer->memory);
    VmFree(buffer->memory);
    INITBUFFER(buffer, buffer->elementSize, buffer->growCount, buffer->flags);
    return size;
}

QorMemory GLOBALCOPY(QorMemory source, unsigned flags) {
    const void* bytes = VmLockRead(source);
    if (!bytes) return {};
    const ScopeExit unlockSource([source] { VmUnlock(source); });
    HGLOBAL copy = VmAlloc(flags, VmSize(source));
    if (void* target = VmLock(copy)) {
        MOVEHUGEBYTES(target, bytes, VmSize(copy));
        VmUnlock(copy);
    } else if (copy) {
        VmFree(std::exchange(copy, {}));
    }
    return copy;
}

uint32_t GETFREEMEM(unsigned flags) {
    return flags & kFreeMemoryQueries ? kAmpleMemory : 0;
}

void* MOVEBYTES(void* target, const void* source, unsigned count) {
    return target && source ? std::memmove(target, source, count) : target;
}
QOR_ALIAS(MOVEHUGEBYTES, MOVEBYTES);

void* SETHUGEBYTES(void* target, int value, uint32_t count) {
    return target ? std::memset(target, value, count) : nullptr;
}

void* SETBYTES(void* target, int value, unsigned count) {
    return target ? static_cast<BYTE*>(SETHUGEBYTES(target, value, count)) + count : nullptr;
}

int COMPAREBYTES(const void* a, const void* b, unsigned count) {
    return a && b ? std::clamp(std::memcmp(a, b, count), -1, 1) : 0;
}
