/* Growable arrays in memory blocks, and moving bytes. */
#ifndef QOR_QORLIB_BUFFERS_H
#define QOR_QORLIB_BUFFERS_H

#include "qor/types.h"

QOR_BEGIN_C

/* An array of at most 0xFFFF bytes. The caller owns the record and keeps `used`. */
typedef struct GrowBuffer {
    QorMemory memory;
    uint16_t elementSize;
    uint16_t growCount; /* The least number of elements added at a time, and kept by a shrink. */
    uint16_t used;
    uint16_t capacity;
    uint16_t flags;
} GrowBuffer;

/* Returns the flags. */
unsigned INITBUFFER(GrowBuffer* buffer, unsigned elementSize, unsigned growCount, unsigned flags);
/* Makes room for `count` elements. */
QorBool FIT(GrowBuffer* buffer, unsigned count);
QorBool SHRINKBUFFER(GrowBuffer* buffer);
/* Returns the size of the block that was freed. */
uint32_t FREEBUFFER(GrowBuffer* buffer);
QorMemory GLOBALCOPY(QorMemory source, unsigned flags);
/* A large number when `flags` has 4 or 8, else 0. */
uint32_t GETFREEMEM(unsigned flags);

/* The ranges may overlap. These three return `target`. */
void* MOVEBYTES(void* target, const void* source, unsigned count);
void* MOVEHUGEBYTES(void* target, const void* source, uint32_t count);
void* SETHUGEBYTES(void* target, int value, uint32_t count);
/* Returns the end of the range. */
void* SETBYTES(void* target, int value, unsigned count);
/* -1, 0 or 1. */
int COMPAREBYTES(const void* a, const void* b, unsigned count);

QOR_END_C

#endif
