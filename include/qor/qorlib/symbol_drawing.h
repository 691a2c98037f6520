/* Drawing symbols on registered contexts, and the hooks through which a client has its say.
 *
 * A setter returns the previous value. On a context that is not registered everything here does nothing. */
#ifndef QOR_QORLIB_SYMBOL_DRAWING_H
#define QOR_QORLIB_SYMBOL_DRAWING_H

#include "qor/qorlib/fills.h"
#include "qor/qorlib/symbol_slot.h"
#include "qor/qorvbm.h"

QOR_BEGIN_C

/* ---- Drawing. All three are false when the abort procedure says stop. Each has the type of a list's visitor, whose
 * argument is the value of the context's handle, so that EACHINORDER(DRAWSYM, list.first, dc.value) draws a list. */

QorBool DRAWSYM(SymbolHandle symbol, intptr_t dc);
/* For EACHINREVERSE under ENABLECLIPPING: what lies on top is drawn first. */
QorBool DRAWREVERSE(SymbolHandle symbol, intptr_t dc);
/* Only the geometry, with the context's own pen and brush. */
QorBool OUTLINESYM(SymbolHandle symbol, intptr_t dc);

/* ---- What a context keeps for symbols */

/* The context that text is measured on; null stands for `dc` itself. */
QorDC GETFORMATDC(QorDC dc);
QorDC SETFORMATDC(QorDC dc, QorDC format);

enum QorTextDisplay { QOR_TEXT_AS_BOXES = 0, QOR_TEXT_CLIENT_FONTS = 2, QOR_TEXT_SHOWN = 8 };

unsigned GETTEXTDISPLAYMODE(QorDC dc);
unsigned SETTEXTDISPLAYMODE(QorDC dc, unsigned mode);

/* Symbols outside this logical rectangle are skipped. Null, or (-32767, -32767, 32767, 32767), is no limit. */
QorBool SETDRAWAREA(QorDC dc, const QorRect* area);
QorBool GETDRAWAREA(QorDC dc, QorRect* area);
/* The draw hook that a context starts with. */
QorBool OUTSIDEDRAWAREA(SymbolHandle symbol, QorDC dc);

/* Forgets the pen and brush that are kept from one symbol to the next. Returns 0. */
int RESETSYMCOLORS(QorDC dc);
/* The context hook that the first call of this header installs. It frees all of the above with the last user. */
QorBool TRACK_DC(QorDC dc, int event, int users);

/* ---- Hooks */

/* Every colour of a symbol passes through one of these two. */
typedef QorColor (*QorColorHook)(QorDC dc, QorColor color);
typedef QorColor (*QorPlainColorHook)(QorColor color);
/* True skips the symbol. */
typedef QorBool (*QorDrawHook)(SymbolHandle symbol, QorDC dc);
/* False leaves the fill solid. */
typedef QorBool (*QorGradientHook)(QorDC dc, unsigned number, GradientParams* gradient);
/* An 8 x 8 monochrome bitmap, which stays the hook's. */
typedef QorBitmap (*QorPatternHook)(QorDC dc, unsigned number);
/* Writes at most QOR_DIMENSION_SIZE bytes and returns the length; 0 leaves the text to the library. */
typedef int (*QorDimensionHook)(QorDC dc, int x1, int y1, int x2, int y2, char* buffer, uint8_t unit, int scale);
enum { QOR_DIMENSION_SIZE = 128 };

/* The three return the hook of either kind. */
QorColorHook SETCOLORHOOK(QorDC dc, QorColorHook hook);
QorColorHook __SETCOLORHOOK(QorDC dc, QorPlainColorHook hook);
QorColorHook GETCOLORHOOK(QorDC dc);
QorDrawHook SETDRAWHOOK(QorDC dc, QorDrawHook hook);
QorGradientHook SETGRADIENTHOOK(QorDC dc, QorGradientHook hook);
QorPatternHook SETPATTERNHOOK(QorDC dc, QorPatternHook hook);
QorDimensionHook SETDIMENSIONHOOK(QorDC dc, QorDimensionHook hook);

QorColor FILTER_COLOR(QorDC dc, QorColor color);
/* The text of a dimension line: the hook's, or else the distance. Returns the length. */
int GETDIMENSION(QorDC dc, int x1, int y1, int x2, int y2, char* buffer, uint8_t unit, int scale);

/* ---- Brushes and bitmaps. The caller deletes what these make. */

/* Patterns lie on the context's background colour. An index below 0x40 gives the stock hollow brush. */
QorBrush CREATEINDEXBRUSH(QorDC dc, uint8_t fillIndex, QorColor color);
/* Monochrome, and filled with the pattern in black on white. */
QorBitmap CREATEPATTERNBITMAP(QorDC dc, unsigned number, int width, int height);
/* From a whole DIB with a header of 40 bytes or more. */
HVBM CREATEVBMFROMDIB(const void* packedDib, int width, int height);
/* In bands, between which the abort procedure may stop it. The rectangles are pixels, all four edges included. */
QorBool STRETCHBITMAP(QorDC dc, const QorRect* target, QorDC sourceDC, const QorRect* source, int bitsPixel,
                      uint32_t rop);

/* ---- What a list needs of its document */

/* Each entry is a word of its whole size, a byte of its kind, and the data. */
enum QorResourceKind {
    QOR_RESOURCE_END,
    QOR_RESOURCE_FONT,    /* Index, pitch and family, 32 bytes of the face's name. */
    QOR_RESOURCE_LIST,    /* The SymbolList. */
    QOR_RESOURCE_PATTERN, /* Number, 8 rows of 2 bytes. */
    QOR_RESOURCE_EXTRA1,
    QOR_RESOURCE_EXTRA2,
    QOR_RESOURCE_GRADIENT /* Number, the first 5 bytes of its GradientParams. */
};

/* A new block of the fonts, patterns and gradients that the symbols take from the context's hooks. */
QorMemory GETDFBLOCK(QorDC dc, const SymbolList* list, unsigned extra1, unsigned extra2);

QOR_END_C

#ifdef __cplusplus
/* In C++ the context can also be passed as it is. */
inline QorBool DRAWSYM(SymbolHandle symbol, QorDC dc) {
    return DRAWSYM(symbol, intptr_t(dc.value));
}
inline QorBool DRAWREVERSE(SymbolHandle symbol, QorDC dc) {
    return DRAWREVERSE(symbol, intptr_t(dc.value));
}
inline QorBool OUTLINESYM(SymbolHandle symbol, QorDC dc) {
    return OUTLINESYM(symbol, intptr_t(dc.value));
}
#endif

#endif
