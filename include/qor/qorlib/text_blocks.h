/* Text blocks: paragraphs of rich text, with symbols among them. A block is a memory block.
 *
 * `dc` is the registered context that a block is shown on, and `format` the one whose measures decide its layout; they
 * may be the same, and have the same logical units. `mode` is made of TextModes. */
#ifndef QOR_QORLIB_TEXT_BLOCKS_H
#define QOR_QORLIB_TEXT_BLOCKS_H

#include "qor/qorlib/drawings.h"

QOR_BEGIN_C

#pragma pack(push, 1)
typedef struct FontSpec {
    uint8_t face; /* As CREATEINDEXFONT takes these two. */
    uint8_t style;
    int16_t width, height; /* Of an average character (0 is the face's own), and of the em. */
} FontSpec;

typedef struct TextBlockStyle {
    int16_t leftIndent, rightEdge, firstIndent;
    int16_t spaceBefore, spaceAfter;
    FontSpec font;
    int16_t angle;
    int16_t leading;
    uint8_t alignment; /* A SymbolAlignment. */
    uint32_t spacing;  /* Per cent: of the widest character, after each (low word); of a space, after spaces (high). */
} TextBlockStyle;
#pragma pack(pop)

enum TextStyleField {
    TXT_FIRST_INDENT = 0x0001,
    TXT_LEFT_INDENT = 0x0002,
    TXT_RIGHT_EDGE = 0x0004,
    TXT_FONT_FACE = 0x0008,
    TXT_FONT_SIZE = 0x0010,
    TXT_FONT_STYLE = 0x0020,
    TXT_LEADING = 0x0040,
    TXT_ALIGNMENT = 0x0080,
    TXT_ANCHOR = 0x0100,
    TXT_ANGLE = 0x0200,
    TXT_SPACE_BEFORE = 0x0400,
    TXT_SPACE_AFTER = 0x0800,
    TXT_SPACING = 0x1000,
    TXT_RESET_FONT_WIDTHS = 0x8000
};

enum TextMode {
    TXT_WINDOW_WIDTH = 0x01, /* A draft in the system font, as wide as the editor's window. */
    TXT_MEASURE_ONLY = 0x02,
    TXT_SHOW_FRAMES = 0x04,
    TXT_OUTLINE_SYMBOLS = 0x08,
    TXT_NO_WRAP = 0x10, /* Lines are aligned about the origin. */
    TXT_VERTICAL = 0x20
};

/* `flags` are those of the new memory blocks. */
QorMemory TXTREADBLOCK(QorDrawing drawing, unsigned flags, ListContext context);
QorBool TXTWRITEBLOCK(QorDrawing drawing, QorMemory block);
QorMemory TXTCOPYBLOCK(QorMemory block, unsigned flags, ListContext context);
QorBool TXTFREEBLOCK(QorMemory block, ListContext context);

QorBool TXTGETDEFAULTS(QorMemory block, TextBlockStyle* style);
/* Fills all but the spacing from the first paragraph. Returns the fields that are not the same everywhere. */
unsigned TXTGETSTYLE(QorMemory block, TextBlockStyle* style);

enum TextColorFlag { TXT_DROP_TEXT_COLORS = 0x2000, TXT_DROP_BACKGROUNDS = 0x4000 };

/* True when anything changed; the block must then be laid out again. */
QorBool TXTSETDEFAULTS(QorMemory block, unsigned fields, unsigned colorFlags, const TextBlockStyle* style);
QorBool TXTGETBOUNDS(QorMemory block, unsigned mode, QorRect* bounds);
/* With `flag` 0: whether the block holds a line break or a symbol. */
QorBool TXTBLOCKSTATS(QorMemory block, unsigned flag);
/* Sets the bytes, of 256, of the faces in use. Returns how many were not set before. */
int TXTGETFONTUSAGE(QorMemory block, uint8_t* used);
/* Face n becomes map[n], or 0 beyond the map. True when the block must be laid out again. */
QorBool TXTREMAPFONTS(QorMemory block, const uint8_t* map, int count);

/* Returns the handle to use from now on. `bounds` may be null. */
QorMemory TXTFORMATBLOCK(QorDC dc, QorDC format, QorMemory block, unsigned mode, QorRect* bounds);
/* Lays the block out along a list of Beziers, each paragraph from the first point. */
QorMemory TXTBLOCKALONGBEZIER(QorDC dc, QorDC format, QorMemory block, unsigned mode, const QorPoint* points, int count,
                              QorRect* bounds);
/* Lays the block out for a frame of another size: the lines take up the width, and the leading the height. */
QorMemory TXTSTRETCHBOUNDS(QorDC dc, QorDC format, QorMemory block, unsigned mode, const QorRect* oldFrame,
                           const QorRect* newFrame);
/* Takes every measure of the block through the context's mapping. */
QorBool TXTUNSTRETCHBLOCK(QorDC dc, QorDC format, QorMemory block, unsigned mode);

/* Lay text, labels and composites out anew for the context, with their faces renumbered unless `map` is null. True
 * when any was. The rectangles are those of UNIONSYM. */
QorBool FORMATSYM(QorDC dc, SymbolHandle symbol, const uint8_t* map, int count);
QorBool FORMATLIST(QorDC dc, const SymbolList* list, const uint8_t* map, int count, QorRect* inner, QorRect* outer);

/* Takes the place of drawing. For an embedded symbol `text` is null and `font` is the symbol's handle. False stops. */
typedef QorBool (*TextOutputProc)(QorDC dc, int x, int y, const char* text, int length, QorBool opaque,
                                  const FontSpec* font, int angle);
QorBool TXTDRAWBLOCK(QorDC dc, QorDC format, int x, int y, QorMemory block, unsigned mode, TextOutputProc output);
/* The library's own business: the procedure through which SAVESYM turns a block into labels. */
QorBool SAVE_SINGLE_STRING(QorDC dc, int x, int y, const char* text, int length, QorBool opaque, const FontSpec* font,
                           int angle);

QOR_END_C

#endif
