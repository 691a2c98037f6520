/* Coordinate mappings, and the calls on rectangles that count both far edges in. All work on any context. */
#ifndef QOR_QORLIB_MAPPING_H
#define QOR_QORLIB_MAPPING_H

#include "qor/types.h"

QOR_BEGIN_C

/* ---- The platform's calls, with the result stored. A setter's `previous` may be null. */

QorBool GETBITMAPDIMENSIONEX(QorBitmap bitmap, QorSize* size);
QorBool SETBITMAPDIMENSIONEX(QorBitmap bitmap, int width, int height, QorSize* previous);
QorBool GETBRUSHORGEX(QorDC dc, QorPoint* origin);
QorBool GETCURRENTPOSITIONEX(QorDC dc, QorPoint* position);
QorBool GETVIEWPORTEXTEX(QorDC dc, QorSize* extent);
QorBool SETVIEWPORTEXTEX(QorDC dc, int width, int height, QorSize* previous);
QorBool SCALEVIEWPORTEXTEX(QorDC dc, int xNum, int xDenom, int yNum, int yDenom, QorSize* previous);
QorBool GETVIEWPORTORGEX(QorDC dc, QorPoint* origin);
QorBool SETVIEWPORTORGEX(QorDC dc, int x, int y, QorPoint* previous);
QorBool OFFSETVIEWPORTORGEX(QorDC dc, int dx, int dy, QorPoint* previous);
QorBool GETWINDOWEXTEX(QorDC dc, QorSize* extent);
QorBool SETWINDOWEXTEX(QorDC dc, int width, int height, QorSize* previous);
QorBool SCALEWINDOWEXTEX(QorDC dc, int xNum, int xDenom, int yNum, int yDenom, QorSize* previous);
QorBool GETWINDOWORGEX(QorDC dc, QorPoint* origin);
QorBool SETWINDOWORGEX(QorDC dc, int x, int y, QorPoint* previous);
QorBool OFFSETWINDOWORGEX(QorDC dc, int dx, int dy, QorPoint* previous);
/* The width in the low word and the height in the high word. */
uint32_t GETTEXTEXTENT(QorDC dc, const char* text, int length);

/* ---- Whole mappings */

typedef struct QorMapping {
    int16_t mode;
    QorPoint windowOrg;
    QorSize windowExt;
    QorPoint viewportOrg;
    QorSize viewportExt;
} QorMapping;

QorBool GETMAPPING(QorDC dc, QorMapping* mapping);
QorBool SETMAPPING(QorDC dc, const QorMapping* mapping);
/* Makes logical units pixels. Returns the previous mode; `previous` may be null. */
int SETDEVICEMAPPING(QorDC dc, QorMapping* previous);

/* ---- Placing a symbol */

enum { QOR_DRAW_ROTATED = 0x01, QOR_DRAW_RESTORE_MAPPING = 0x02 };

/* What RESETDRAWMAPPING puts back. */
typedef struct QorDrawMappingSave {
    uint8_t flags;
    uint8_t stretch; /* Bit 0: the symbol is stretched. Above it, the previous font mapping, without its bit 7. */
    int16_t angle;
    int16_t relAbs;
    QorPoint position;
    QorPoint rotationPoint;
    QorMapping mapping;
    uint8_t fontMapping; /* The previous font mapping whole, which is what is put back. */
} QorDrawMappingSave;

/* Moves, turns and stretches the context so that the symbol's own coordinates draw it in its place. All give the point
 * that those count from, x in the low word; `origin` may be null. `slot` is a locked symbol. */
uint32_t SETDRAWMAPPINGDIRECT(QorDC dc, const void* slot, QorDrawMappingSave* save, QorPoint* origin);
uint32_t __SETDRAWMAPPINGDIRECT(QorDC dc, const void* slot, QorDrawMappingSave* save);
uint32_t SETDRAWMAPPING(QorDC dc, uint32_t symbol, QorDrawMappingSave* save, QorPoint* origin);
uint32_t __SETDRAWMAPPING(QorDC dc, uint32_t symbol, QorDrawMappingSave* save);
int RESETDRAWMAPPING(QorDC dc, const QorDrawMappingSave* save);
/* Only the stretching. Gives the symbol's reference point under the new mapping. */
QorBool SETSTRETCHMAPPING(QorDC dc, uint32_t symbol, QorMapping* previous, QorPoint* reference);
uint32_t __SETSTRETCHMAPPING(QorDC dc, uint32_t symbol, QorMapping* previous);
/* The context that text is measured on. */
QorDC GETMETAFILETRANSFORMDC(QorDC dc);

/* ---- Rectangles */

QorBool FILLRECT(QorDC dc, const QorRect* rect, QorBrush brush);
QorBool FRAMERECT(QorDC dc, const QorRect* rect, QorBrush brush);
QorBool INVERTRECT(QorDC dc, const QorRect* rect);
/* What is not empty covers at least one pixel. */
QorBool PATBLT(QorDC dc, int x, int y, int width, int height, uint32_t rop);
/* The three return the kind of the clipping region. */
int EXCLUDECLIPRECT(QorDC dc, int left, int top, int right, int bottom);
/* This one leaves the far edges out. */
int INTERSECTCLIPRECT(QorDC dc, int left, int top, int right, int bottom);
int GETCLIPBOX(QorDC dc, QorRect* box);
/* A null rectangle is the whole window. */
QorBool INVALIDATERECT(QorWindow window, const QorRect* rect, QorBool erase);
QorBool VALIDATERECT(QorWindow window, const QorRect* rect);

/* ---- Second names */

uint32_t GETTEXTEXTENT_(QorDC dc, const char* text, int length);
QorBool FILLRECT_(QorDC dc, const QorRect* rect, QorBrush brush);
QorBool FRAMERECT_(QorDC dc, const QorRect* rect, QorBrush brush);
QorBool INVERTRECT_(QorDC dc, const QorRect* rect);
QorBool PATBLT_(QorDC dc, int x, int y, int width, int height, uint32_t rop);
int EXCLUDECLIPRECT_(QorDC dc, int left, int top, int right, int bottom);
int INTERSECTCLIPRECT_(QorDC dc, int left, int top, int right, int bottom);
int GETCLIPBOX_(QorDC dc, QorRect* box);
QorBool INVALIDATERECT_(QorWindow window, const QorRect* rect, QorBool erase);
QorBool VALIDATERECT_(QorWindow window, const QorRect* rect);

QOR_END_C

#endif
