/* libqorvbm: device-independent bitmaps in twelve formats, and stretching transfers between them and devices.
 *
 * Lines run from the top and are padded to 16 bits for each plane; the planes of a line follow one another. The lines
 * are grouped into bands of at most 32768 bytes (or one longer line). */
#ifndef QOR_QORVBM_H
#define QOR_QORVBM_H

#include "qor/types.h"

QOR_BEGIN_C

typedef uint16_t HVBM;

/* ---- The library */

/* Accepts versions 3.0 and 3.1. Bitmaps do not depend on it. */
QorBool VBMINIT(unsigned major, unsigned minor);
void VBMEXIT(unsigned client, unsigned flag);

/* Each of the three libraries exports GETVERSIONSTRING and WEP; linked clients call them by these prefixed names.
 * The version has the major number in its high word. */
uint32_t QORVBM_GETVERSIONSTRING(char* buffer, int size);
int QORVBM_WEP(int exitType);

/* ---- Bitmaps */

#pragma pack(push, 2)
typedef struct VbmDefinition {
    uint16_t vbmMemFlags;
    int16_t vbmWidth;
    int16_t vbmHeight;
    uint16_t vbmWidthBytes; /* Of one plane; filled in by creation. */
    uint8_t vbmPlanes;
    uint8_t vbmBitsPixel;
    uint32_t vbmTotalBytes; /* Of all bands; filled in by creation. */
} VbmDefinition;
#pragma pack(pop)

/* One plane of 1, 2, 4, 8, 16 (5-5-5), 24 or 32 bits; 2, 3, 4 or 8 planes of 1 bit; or 3 planes of 8 bits. A new
 * bitmap is all zeros; an indexed one has a grey ramp, and three 1-bit planes are the eight primaries. */
HVBM VBMCREATE(int width, int height, uint8_t planes, uint8_t bitsPixel, uint16_t memFlags);
HVBM VBMCREATEINDIRECT(const VbmDefinition* definition);
HVBM VBMCOPY(HVBM source, uint16_t memFlags);
QorBool VBMDELETE(HVBM bitmap);
QorBool VBMGETDEFINITION(HVBM bitmap, VbmDefinition* definition);

enum VbmCapability {
    VBM_MEMFLAGS = 1,
    VBM_WIDTH,
    VBM_HEIGHT,
    VBM_PLANES,
    VBM_BITSPIXEL,
    VBM_TOTALBYTES,
    VBM_FORMATFLAGS,
    VBM_FORMATKEY, /* planes * 256 + bits */
    VBM_COLORS,    /* 0xFFFF for direct colour */
    VBM_BANDS,
    VBM_BANDBYTES,
    VBM_LINESPERBAND,
    VBM_WIDTHBYTES,
    VBM_LINEBYTES
};
uint32_t VBMGETBITMAPCAPS(HVBM bitmap, unsigned capability);

/* No attributes exist: both return 0. */
uint32_t VBMGETBITMAPATTR(HVBM bitmap, unsigned attribute);
uint32_t VBMSETBITMAPATTR(HVBM bitmap, unsigned attribute, uint32_t value);
/* A value that is only kept for the creator. Setting returns the previous one. */
uint32_t VBMGETDIMENSION(HVBM bitmap);
uint32_t VBMSETDIMENSION(HVBM bitmap, uint32_t value);

/* ---- Colours and pixels */

#define VBM_NO_COLOR 0xFFFFFFFFu

/* Return `count`, or 0 when the table has no such entries. */
int VBMGETCOLORTABLE(HVBM bitmap, unsigned first, unsigned count, QorColor* colors);
int VBMSETCOLORTABLE(HVBM bitmap, unsigned first, unsigned count, const QorColor* colors);
/* Copies the table of `source`, or of the device when that is 0. True when the two tables are of one size, or when the
 * target's colours are fixed. */
QorBool VBMDUPCOLORTABLE(HVBM target, HVBM source, QorDC device);
QorColor VBMGETNEARESTCOLOR(HVBM bitmap, QorColor color);

/* VBM_NO_COLOR outside the bitmap. Setting returns the colour that was stored. */
QorColor VBMGETPIXEL(HVBM bitmap, int x, int y);
QorColor VBMSETPIXEL(HVBM bitmap, int x, int y, QorColor color);

/* ---- Bytes */

void* VBMLOCKSCANLINE(HVBM bitmap, int y);
/* Whether the line's band is still locked; -1 when there is no such line. */
int VBMUNLOCKSCANLINE(HVBM bitmap, int y);

/* All four return the number of bytes copied. A buffer too small for `lines` whole lines is refused. */
unsigned VBMGETBANDBYTES(HVBM bitmap, unsigned firstLine, unsigned lines, void* buffer, unsigned size);
unsigned VBMSETBANDBYTES(HVBM bitmap, unsigned firstLine, unsigned lines, const void* buffer, unsigned size);
unsigned VBMGETBYTES(HVBM bitmap, uint32_t offset, void* buffer, unsigned count);
unsigned VBMSETBYTES(HVBM bitmap, uint32_t offset, const void* buffer, unsigned count);
/* Fills the bitmap with one byte and returns 0. */
int VBMSTOSBBANDBYTES(HVBM bitmap, uint8_t value);

/* Left to right with `mirror`, else top to bottom. */
QorBool VBMFLIP(HVBM bitmap, QorBool mirror);

/* ---- Tracing: one bitmap at a time is read beside a shadow of one bit per pixel, all 1 at first, in which the caller
 * marks where it has been. */

#define VBM_NO_SHADOW 0xFFFF

/* A size of 0 makes no shadow. */
QorBool VBMBEGINTRACE(HVBM bitmap, unsigned shadowWidth, unsigned shadowHeight);
void VBMENDTRACE(HVBM bitmap);
QorColor VBMGETTRACEPIXEL(int x, int y);
/* The bit, or VBM_NO_SHADOW outside the shadow. */
int VBMGETTRACESHADOWPIXEL(int x, int y);
int VBMSETTRACESHADOWPIXEL(int x, int y, unsigned bit);
/* The bit, or -1 without a shadow. */
int VBMSETTRACESHADOWRECT(const QorRect* rect, unsigned bit);

/* ---- Transfers */

enum VbmTransferFlag {
    VBM_HOOK_COLORS = 0x0002,  /* Only a device that takes lines by escape calls the hook. */
    VBM_BLT_PROC = 0x0004,     /* Lines go out through bltProc. */
    VBM_TRANSPARENT = 0x0008,  /* Skips the device's background colour; between bitmaps, the value 0. */
    VBM_MATCH_INDEX = 0x0010,  /* Takes the target's nearest table entry, without dithering. */
    VBM_REBUILD_INDEX = 0x0020 /* Between tables of one size: matches them anew. */
};

typedef QorColor (*VbmColorHook)(QorDC device, QorColor color);
/* A negative result fails the transfer. */
typedef int (*VbmBltProc)(QorDC target, int x, int y, int width, int height, QorDC source, int sourceX, int sourceY,
                          uint32_t rop);
/* May change the colours, and realises them on a palette device. False leaves the transfer to dither. */
typedef QorBool (*VbmPaletteHook)(QorDC device, int phase, QorColor* colors, int count);
/* Asked every 32 lines. False ends the transfer, which still succeeds. */
typedef QorBool (*VbmAbortProc)(QorDC device);

/* Takes one source and one target, at least one of them a bitmap. Device coordinates are pixels. Sides must be shorter
 * than 0x3FFF. What lies outside a bitmap is skipped. */
QorBool VBMSTRETCHBLT(HVBM hSrcVbm, HVBM hDstVbm, QorDC hSrcDC, QorDC hDstDC, QorRect rcSrc, QorRect rcDst,
                      uint32_t rop, unsigned flags, VbmColorHook colorHook, VbmBltProc bltProc,
                      VbmPaletteHook paletteHook, VbmAbortProc abortProc);
/* From hSrcDC into the bitmap when that is given, else from the bitmap to hDstDC. */
QorBool VBMBLT(HVBM bitmap, QorDC hDstDC, int x, int y, int cx, int cy, QorDC hSrcDC, int xs, int ys, int cxs, int cys,
               uint32_t rop, VbmAbortProc abortProc);
/* `definition` may be null. */
HVBM VBMGDITOVBM(QorBitmap bitmap, uint16_t memFlags, VbmDefinition* definition);
QorBitmap VBMVBMTOGDI(HVBM bitmap);

/* ---- For drivers: a device that supports VBM_ESCAPE_LINE is sent each line in one of these records. It answers
 * VBM_ESCAPE_CAPABILITIES, for the word VBM_QUERY_LINE_FORMATS, with the formats that it takes in the low word and
 * those that it also scales in the high word. */

enum { VBM_ESCAPE_CAPABILITIES = 4099, VBM_ESCAPE_LINE = 4115, VBM_QUERY_LINE_FORMATS = 11 };

enum VbmLineFormat {
    VBM_LINE_MONO = 0x0001,
    VBM_LINE_3_PLANES = 0x0002,
    VBM_LINE_16_BITS = 0x0004,
    VBM_LINE_3_BYTE_PLANES = 0x0008,
    VBM_LINE_24_BITS = 0x0010,
    VBM_LINE_32_BITS = 0x0020,
    VBM_LINE_4_BITS = 0x0040,
    VBM_LINE_4_PLANES = 0x0080,
    VBM_LINE_8_BITS = 0x0100,
    VBM_LINE_GREY = 0x0400
};

#pragma pack(push, 2)
typedef struct VbmLineRecord {
    uint16_t size; /* 64 */
    int16_t sourceX, sourceY, sourceWidth, sourceHeight;
    int16_t targetX, targetY, targetWidth, targetHeight;
    int16_t stretchMode, backgroundMode;
    QorColor textColor, backgroundColor;
    uint32_t rop;
    int16_t lineCount, firstLine, lastLine; /* The last two are equal. */
    int16_t width, height;                  /* The height is 1. */
    uint16_t widthBytes;
    uint8_t planes, bitsPixel;
    const uint8_t* bits;
    uint32_t byteCount;
    uint16_t reserved;
    uint16_t format;
} VbmLineRecord;
#pragma pack(pop)

QOR_END_C

#endif
