/* Making, keeping, copying, measuring and transforming symbols.
 *
 * `dc` is a registered context that text and pens are measured on; nothing is drawn on it. A call that takes a slot
 * works on one that the caller has locked. */
#ifndef QOR_QORLIB_SYMBOLS_H
#define QOR_QORLIB_SYMBOLS_H

#include "qor/qorlib/symbol_slot.h"
#include "qor/qorvbm.h"

QOR_BEGIN_C

/* ---- List contexts */

/* `flags` are those of every memory block made for the context's symbols. */
ListContext CREATELC(unsigned flags, int expectedCount);
/* Free the symbols first. */
QorBool DELETELC(ListContext context);
unsigned GETLCGLOBALFLAGS(ListContext context);
unsigned SETLCGLOBALFLAGS(ListContext context, unsigned flags);
/* The symbol versions, 1 to 5, of what is copied into the context and of the copies. */
QorBool SETCONVERSION(ListContext context, int sourceVersion, int targetVersion);

/* A slot of zeros. */
SymbolHandle ALLOCSYM(ListContext context);
/* Frees all that the symbol owns, but does not take it out of its list. */
QorBool FREESYM(SymbolHandle symbol, ListContext context);
QorBool FREELIST(ListContext context, SymbolList* list);

/* ---- Lists. These return their symbol, or `target`. */

SymbolHandle APPENDSYM(SymbolList* list, SymbolHandle symbol);
SymbolHandle INSERTSYM(SymbolList* list, SymbolHandle symbol);
/* Both leave `source` empty. */
SymbolList* APPENDLIST(SymbolList* target, SymbolList* source);
SymbolList* INSERTLIST(SymbolList* target, SymbolList* source);
SymbolHandle REMOVE(SymbolHandle symbol, SymbolList* list);
/* Puts a removed symbol back between its neighbours. The list's own record is the caller's to mend. */
QorBool REINSERT(SymbolHandle symbol);
SymbolHandle SUCCSYM(SymbolHandle symbol);
SymbolHandle PREDSYM(SymbolHandle symbol);

/* May free or remove its symbol. False stops the walk. */
typedef QorBool (*SymbolVisitor)(SymbolHandle symbol, intptr_t argument);

/* Both return the symbol at which the walk was stopped, or 0. */
SymbolHandle EACHINORDER(SymbolVisitor visit, SymbolHandle first, intptr_t argument);
SymbolHandle EACHINREVERSE(SymbolVisitor visit, SymbolHandle first, intptr_t argument);

int GETSYMBOLTYPE(SymbolHandle symbol);
/* Whether the type has a pen, and whether it has a fill. */
QorBool BORDEREDTYPE(unsigned type);
QorBool FILLABLETYPE(unsigned type);
/* Members count at every depth. */
int COUNTSYMBOLCOMPONENTS(SymbolHandle symbol);
int COUNTLISTCOMPONENTS(const SymbolList* list);

/* ---- Making symbols. A new one is in no list and has a black hairline, no fill, and a black, transparent background.
 */

SymbolHandle CREATELINESYM(QorDC dc, ListContext context, int x1, int y1, int x2, int y2);
SymbolHandle CREATERECTSYM(QorDC dc, ListContext context, uint8_t type, const QorRect* rect, int corner);
SymbolHandle CREATEARCSYM(QorDC dc, ListContext context, uint8_t type, const QorRect* box, int xs, int ys, int xe,
                          int ye);
SymbolHandle CREATEPARABOLASYM(QorDC dc, ListContext context, uint8_t type, int x1, int y1, int x2, int y2, int x3,
                               int y3);
/* Two points make a line, whatever the type. */
SymbolHandle CREATEPOLYGONSYM(QorDC dc, ListContext context, uint8_t type, const QorPoint* points, int count);
/* A width of 0 is the face's own. */
SymbolHandle CREATELABELSYM(QorDC dc, ListContext context, int x, int y, const char* text, unsigned length,
                            uint8_t font, int height, int width, uint8_t style, uint8_t alignment);
/* Takes the members over, and makes their places relative to the new symbol's origin. */
SymbolHandle CREATECOMPOSITESYM(QorDC dc, ListContext context, uint8_t type, uint8_t attribute,
                                const SymbolList* members);
/* Without `copy` the symbol takes the bitmap over. A copy without `keepColors` is monochrome. */
SymbolHandle CREATEBITMAPSYM(QorDC dc, ListContext context, int x, int y, QorBitmap bitmap, QorBool keepColors,
                             QorBool copy);
/* Takes the bitmap over. */
SymbolHandle CREATEVBMSYMFROMVBM(QorDC dc, ListContext context, int x, int y, HVBM bitmap);
/* These two copy. */
SymbolHandle CREATEVBMSYM(QorDC dc, ListContext context, int x, int y, QorBitmap bitmap, unsigned reserved);
SymbolHandle CREATEMETAFILESYM(QorDC dc, ListContext context, const QorRect* rect, QorMetafile metafile);
/* Always 0. */
SymbolHandle CREATETEXTSYM(int, int, int, int, int, int, int, int, int, int, int, int);

/* ---- Attributes. False for a type that has no such thing. With a null context the border stays as it is. */

/* `style` has the pen style in its low bits, the cap times 0x100 and the join times 0x1000. */
QorBool SETSYMBOLPEN(QorDC dc, SymbolSlot* slot, unsigned style, int width, int height, int angle);
QorBool SETSYMBOLFILL(SymbolSlot* slot, uint8_t fillIndex, QorColor color);
QorBool SETSYMBOLBACKGROUND(SymbolSlot* slot, QorBool opaque, QorColor color);
QorBool SETSYMBOLENDSTYLES(QorDC dc, SymbolSlot* slot, uint8_t styles, uint8_t size);
QorBool SETSYMBOLDIMENSIONS(QorDC dc, SymbolSlot* slot, uint8_t unit, int scale);
QorBool SETSYMBOLFONT(QorDC dc, SymbolHandle symbol, uint8_t font, int height, int width, uint8_t style);
/* The top-left corner stays. False also for a label that is so aligned already. */
QorBool SETSYMBOLALIGNMENT(QorDC dc, SymbolHandle symbol, uint8_t alignment);

/* ---- Copying */

SymbolHandle COPYSYM(ListContext context, SymbolHandle symbol);
/* Appends the copies; in reverse order when either of the context's versions is 1. */
QorBool COPYLIST(ListContext context, SymbolList* target, const SymbolList* source);

#pragma pack(push, 2)
typedef struct QorBitmapInfo {
    int16_t bmType, bmWidth, bmHeight, bmWidthBytes;
    uint8_t bmPlanes, bmBitsPixel;
    uint32_t bmBits;
} QorBitmapInfo;
#pragma pack(pop)

/* `description`, of the copy, may be null. */
QorBitmap COPYBITMAP(QorBitmap bitmap, QorBitmapInfo* description, QorBool keepColors);

/* ---- Bounds */

void GETSYMBOLBOUNDS(SymbolHandle symbol, QorRect* bounds);
/* Measures the symbol anew. A stretched one returns to its natural size. */
QorBool SETSYMBOLBOUNDS(SymbolHandle symbol, QorDC dc);
/* Stores the border and returns it. Call it between the next two, which take the border off the bounds and add it. */
QorRect CALCULATEBORDER(QorDC dc, SymbolSlot* slot);
void CONTRACTBORDER(SymbolSlot* slot);
void EXPANDBORDER(SymbolSlot* slot);
/* Add the bounds without pens to `inner`, and those with them to `outer`. Here and below either may be null. */
void UNIONSYM(SymbolHandle symbol, QorRect* inner, QorRect* outer);
/* Returns the flags that any member has. */
unsigned UNIONLIST(const SymbolList* list, QorRect* inner, QorRect* outer);

/* ---- Transforms. The calls for lists also add the new bounds to their rectangles. */

QorBool OFFSETLIST(SymbolList* list, int dx, int dy);
/* Takes x, or y, to a + b - x. Text and metafiles only move. */
QorBool FLIPSYM(SymbolHandle symbol, int a, int b, QorBool horizontal);
QorBool FLIPLIST(SymbolList* list, int a, int b, QorBool horizontal);
/* By the context's rotation. What has SYM_RASTER only moves. */
QorBool ROTATESYM(SymbolHandle symbol, QorDC dc);
QorBool ROTATELIST(QorDC dc, SymbolList* list, QorRect* inner, QorRect* outer);
/* By n / d about the origin, pens included. True when a label was among them. */
QorBool SCALESYM(QorDC dc, SymbolHandle symbol, int d, int n);
QorBool SCALELIST(QorDC dc, SymbolList* list, int d, int n, QorRect* inner, QorRect* outer);
void SCALEVALUES(int d, int n, int16_t* values, int count);
/* Take the bounds through the context's mapping; the geometry keeps its natural size and is stretched when drawn. */
QorBool STRETCHSYM(SymbolHandle symbol, QorDC dc);
QorBool STRETCHLIST(QorDC dc, SymbolList* list, QorRect* inner, QorRect* outer);
QorBool STRETCHSYMBOLTOFIT(QorDC dc, SymbolHandle symbol, const QorRect* target);
/* Take the geometry itself through the context's mapping. */
QorBool TRANSFORMSYM(SymbolHandle symbol, QorDC dc);
QorBool TRANSFORMLIST(QorDC dc, SymbolList* list, QorRect* inner, QorRect* outer);
/* Makes the size that is shown the natural one. */
QorBool UNSTRETCHSYM(SymbolHandle symbol, QorDC dc);
/* Give a context the mapping from one rectangle to the other, or none when either is null. */
QorDC SETTRANSFORMDC(QorDC dc, const QorRect* from, const QorRect* to);
QorDC CREATETRANSFORMDC(const QorRect* from, const QorRect* to);
/* Makes an open figure run the other way; it looks the same. */
QorBool REVERSESYM(SymbolHandle symbol, unsigned reserved);
QorBool REVERSELIST(SymbolList* list);

QOR_END_C

#endif
