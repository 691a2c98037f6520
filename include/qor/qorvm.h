/* The memory blocks that the graphics libraries take and hand out. These calls are in libqorplatform, which a program
 * that makes them links besides the libraries (the CMake targets of find_package(Qor) do so by themselves). */
#ifndef QOR_QORVM_H
#define QOR_QORVM_H

#include "qor/types.h"

QOR_BEGIN_C

/* Every block is moveable and starts zeroed, whatever its flags. */
enum {
    VM_MOVEABLE = 0x0002,
    VM_ZEROINIT = 0x0040,
    VM_MODIFY = 0x0080, /* VmReAlloc changes the flags only. */
    VM_DISCARDABLE = 0x0100,
    VM_SHARE = 0x2000,
    VM_DISCARDED = 0x4000,
    VM_LOCKCOUNT = 0x00FF
};

/* Accepts version 3.0. Blocks also work before VmInit and after VmTerm. */
QorBool VmInit(unsigned major, unsigned minor);
void VmTerm(void);

QorMemory VmAlloc(unsigned flags, uint32_t size);
/* The handle to use from now on. Size 0 discards an unlocked block. */
QorMemory VmReAlloc(QorMemory block, uint32_t size, unsigned flags);
void VmFree(QorMemory block);

/* Null for a block that is stale or discarded. */
void* VmLock(QorMemory block);
const void* VmLockRead(QorMemory block);
void VmUnlock(QorMemory block);

/* The lock count, VM_DISCARDABLE and VM_DISCARDED. */
unsigned VmFlags(QorMemory block);
/* Exactly the size that was asked for. */
uint32_t VmSize(QorMemory block);

QOR_END_C

#endif
