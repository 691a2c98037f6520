/* libqorrend: shows drawings, and TIFF and PCX images, on any device context.
 *
 * Load an image, make a render info for the device, give that a mapping, and render. Images, render infos and palettes
 * are independent of one another. Every call takes the image's type, and does nothing for a type that is not listed
 * here or for a handle of another kind. Rectangles are pixels, without their right and bottom edges. */
#ifndef QOR_QORREND_H
#define QOR_QORREND_H

#include "qor/qorlib/drawings.h"
#include "qor/qorlib/fills.h"
#include "qor/qorlib/fonts.h"

QOR_BEGIN_C

typedef uint16_t QorImage;
typedef uint16_t QorRenderInfo;
typedef uint16_t QorPaletteInfo;

/* ---- The library */

/* Accepts 1 and 0. Signs on to libqorlib too. */
QorBool INITRENDERINGLIB(unsigned major, unsigned reserved);
void FREERENDERINGLIB(void);

/* Each of the three libraries exports GETVERSIONSTRING and WEP; linked clients call them by these prefixed names.
 * The version has the major number in its high word. */
uint32_t QORREND_GETVERSIONSTRING(char* buffer, int size);
int QORREND_WEP(int exitType);

/* ---- Images */

/* The first three are drawings, and are read alike. */
enum QorImageType { KVR_LINEWORK = 0, KVR_STAGECRAFT = 1, KVR_FORMWRIGHT = 2, KVR_TIFF = 16, KVR_PCX = 17 };

typedef struct FormatEntry {
    uint16_t type;
    char name[40];
    char extension[4];
} FormatEntry;

/* Stores a new block of FormatEntry rows, which the caller frees with VmFree, and returns their number. */
int LISTFORMATS(QorMemory* formats);

/* 0 for a file that is missing, or holds no symbol or image that can be read. */
QorImage LOADIMAGE(const char* path, unsigned type);
/* The three calls that free also zero the handle. */
void FREEIMAGE(QorImage* image, unsigned type);

/* The records in which a drawing keeps its settings. Numbers are 16 bits unless it says otherwise. */
enum QorSettingRecord {
    KVR_RECORD_BACKGROUND = 1,  /* A QorColor; black without it. */
    KVR_RECORD_FACE = 2,        /* The name of the next font, counting from 0. */
    KVR_RECORD_PAGE_LAYOUT = 3, /* 4 bytes; a last one of 1 halves the area that pages cover. */
    KVR_RECORD_PAGE_SETUP = 15, /* Metric flag (a byte) at 2, page width at 8, units at 14, page height at 18. */
    KVR_RECORD_FONT = 21,       /* A byte of the font's number, and a QorLogFont. */
    KVR_RECORD_UNITS = 25,      /* Per inch; 480 without it. */
    KVR_RECORD_METRIC = 26,     /* Other than 0, the units are per centimetre. */
    KVR_RECORD_PAGE_SIZE = 27,  /* Width and height. */
    KVR_RECORD_PATTERN = 28,    /* A byte of its number, 0 to 63, and 8 rows of 2 bytes. */
    KVR_RECORD_GRADIENT = 30    /* A byte of its number, 1 to 63, and the first 5 bytes of its GradientParams. */
};

/* ---- Render infos: the device that text is laid out for, a mapping, and the user's choices */

/* The device "Display" has the driver "Display". With `dialog` the user is asked at once. */
QorRenderInfo INITRENDERINFO(const char* device, const char* driver, const char* output, QorBool dialog, unsigned type);
/* True when the user chose Ok. */
QorBool RENDERINFODIALOG(QorRenderInfo info, unsigned type);
void FREERENDERINFO(QorRenderInfo* info, unsigned type);

/* All keep the picture's shape. For a raster image the last three are the same as the first. */
enum QorMapType {
    KVR_MAP_WHOLE = 1,
    KVR_MAP_ACTUAL_SIZE, /* On `dc`, magnified by p2 / p1. */
    KVR_MAP_DRAWING_AREA,
    KVR_MAP_WHOLE_PAGES,
    KVR_MAP_PAGE /* Page p2. They count from 1, down the columns. */
};

/* Without a mapping a drawing has its actual size and a raster image fills the target. A mapping that cannot be
 * worked out, such as a page of a drawing without pages, changes nothing. */
void SETRENDERMAPPING(QorRenderInfo info, QorImage image, const QorRect* device, QorDC dc, unsigned mapType,
                      unsigned p1, unsigned p2, unsigned type);

enum QorMapChange {
    KVR_SCROLL = 1,      /* Moves the picture by x in the low word and y in the high word, in its own units... */
    KVR_SCROLL_PIXELS,   /* ...or in pixels. */
    KVR_DIVIDE_WINDOW,   /* Shows less of the picture, `value` times as large. */
    KVR_MULTIPLY_WINDOW, /* Shows more of it. */
    KVR_ZOOM_TO_RECT,    /* `value` points to a QorRect. */
    KVR_ALIGN            /* `value` has QorPlacement flags. Each call moves the picture anew. */
};

enum QorPlacement {
    KVR_LEFT = 0x0001,
    KVR_CENTRE = 0x0002,
    KVR_RIGHT = 0x0004,
    KVR_TOP = 0x0100,
    KVR_MIDDLE = 0x0200,
    KVR_BOTTOM = 0x0400
};

void MODIFYRENDERMAPPING(QorRenderInfo info, unsigned what, uintptr_t value, unsigned type);

/* ---- Palettes, which rendering fills with the picture's colours */

/* 0 for a device without a palette. */
QorPaletteInfo INITPALETTEINFO(QorDC dc, unsigned type);
/* Returns how many of the device's colours changed. */
int SELECTPALETTEINFO(QorPaletteInfo palette, QorDC dc, QorBool update, unsigned type);
void FREEPALETTEINFO(QorPaletteInfo* palette, unsigned type);

/* ---- Rendering. The context need not be registered, and is left as it was. */

/* `palette` may be 0. When the user has chosen yielding, messages are dispatched meanwhile, and
 * SETYIELDMODE(dc, QOR_YIELD_CANCEL) stops the render. */
void RENDERIMAGE(QorImage image, QorRenderInfo info, QorPaletteInfo palette, QorDC dc, const QorRect* target,
                 unsigned type);

/* Native data is a row of entries: a byte of a tag, 32 bits of the data's length, 16 bits each of the lengths of two
 * blocks of options, those blocks, and the data. The first entry's data is a drawing file; its tag is not 0. */

/* Draws without a background. `rect` is logical, and is converted to pixels in place. Returns 0 without a rectangle or
 * when the drawing cannot be read or rendered, else 1; on a context without a physical size it draws nothing. */
int KVROLERENDER(QorDC dc, unsigned reserved1, QorMemory native, QorRect* rect, unsigned reserved2, unsigned reserved3);
/* Stores (0, 0, width, -height) in hundredths of a millimetre, scaled down when that does not fit. Returns 0, and
 * stores nothing, when the drawing cannot be read. */
QorBool KVROLEQUERYBOUNDS(QorMemory native, QorRect* bounds);

/* ---- The library's own business: what it hands to the other two. They only answer during a load, render or dialog. */

int LOAD_RECORDS(QorDrawing drawing, unsigned header);

QorBool FONT_HOOK(QorDC dc, unsigned index, QorLogFont* font);
QorBool GRADIENT_HOOK(QorDC dc, unsigned number, GradientParams* gradient);
QorBitmap PATTERN_HOOK(QorDC dc, unsigned number);
int DIMENSION_HOOK(QorDC dc, int x1, int y1, int x2, int y2, char* buffer, uint8_t unit, int scale);
QorColor COLOR_HOOK(QorDC dc, QorColor color);
QorBool PALETTE_HOOK(QorDC dc, int phase, QorColor* colors, int count);

QorColor VBM_COLOR_HOOK(QorDC dc, QorColor color);
QorBool VBM_PALETTE_HOOK(QorDC dc, int phase, QorColor* colors, int count);
QorBool VBM_ABORT_PROC(QorDC dc);

QorBool KVR_DI_DLG_PROC(QorWindow dialog, unsigned message, intptr_t wParam, intptr_t lParam);
QorBool VBM_DI_DLG_PROC(QorWindow dialog, unsigned message, intptr_t wParam, intptr_t lParam);

/* Fills `procs` with the MEM_FILE_ procedures, which from then on read the drawing of the first entry of `native` as a
 * file, for OPENDRAWINGINDIRECT; they read one block of native data at a time. */
void INIT_MEMORY_IO(DrawingIoProcs* procs, QorMemory native);
int MEM_FILE_OPEN(const char* name, QorOpenedFile* opened, unsigned flags);
int MEM_FILE_CLOSE(int file);
int MEM_FILE_READ(int file, void* buffer, unsigned count);
int MEM_FILE_WRITE(int file, const void* buffer, unsigned count);
/* From the end, origin 2, the offset counts backwards. */
int32_t MEM_FILE_SEEK(int file, int32_t offset, int origin);
int32_t MEM_FILE_TELL(int file);

QOR_END_C

#endif
