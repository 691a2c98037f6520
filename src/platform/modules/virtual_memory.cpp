// The graphics libraries' memory calls, over the layer's one table of blocks.
#include "qor/qorvm.h"

#include "platform/base/guarded.h"
#include "platform/system/memory.h"

using namespace platform;

QorBool VmInit(unsigned major, unsigned minor) {
    return major == 3 && minor == 0;
}

void VmTerm() {
    // Blocks belong to their owners, not to a session, so there is nothing to release.
}

QorMemory VmAlloc(unsigned flags, uint32_t size) {
    return Guarded([&] { return GlobalAlloc(flags, size); });
}

QorMemory VmReAlloc(QorMemory block, uint32_t size, unsigned flags) {
    return Guarded([&] { return GlobalReAlloc(block, size, flags); });
}

void VmFree(QorMemory block) {
    GlobalFree(block);
}

void* VmLock(QorMemory block) {
    return GlobalLock(block);
}

const void* VmLockRead(QorMemory block) {
    return GlobalLock(block);
}

void VmUnlock(QorMemory block) {
    GlobalUnlock(block);
}

unsigned VmFlags(QorMemory block) {
    return GlobalFlags(block);
}

uint32_t VmSize(QorMemory block) {
    return uint32_t(GlobalSize(block));
}
