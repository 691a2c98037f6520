/* Text blocks: paragraphs of rich text, with symbols among them. A block is a memory block. */
#ifndef QOR_QORLIB_TEXT_BLOCKS_H
#define QOR_QORLIB_TEXT_BLOCKS_H

#include "qor/qorlib/drawings.h"

QOR_BEGIN_C

#pragma pack(push, 1)
typedef struct FontSpec {
    uint8_t face;
    uint8_t style;
    int16_t width, height;
} FontSpec;

typedef struct TextBlockStyle {
    int16_t leftIndent, rightEdge, firstIndent;
    int16_t spaceBefore, spaceAfter;
    FontSpec font;
    int16_t angle;
    int16_t leading;
    uint8_t alignment; /* A SymbolAlignment. */
    uint32_t spacing;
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
    TXT_WINDOW_WIDTH = 0x01,
    TXT_MEASURE_ONLY = 0x02,
    TXT_SHOW_FRAMES = 0x04,
    TXT_OUTLINE_SYMBOLS = 0x08,
    TXT_NO_WRAP = 0x10,
    TXT_VERTICAL = 0x20
};

/* `flags` are those of the new memory blocks. */
QorMemory TXTREADBLOCK(QorDrawing drawing, unsigned flags, ListContext context);
QorBool TXTWRITEBLOCK(QorDrawing drawing, QorMemory block);
QorMemory TXTCOPYBLOCK(QorMemory block, unsigned flags, ListContext context);
QorBool TXTFREEBLOCK(QorMemory block, ListContext context);

/* True when anything changed; the block must then be laid out again. */
QorBool TXTSETDEFAULTS(QorMemory block, unsigned fields, unsigned colorFlags, const TextBlockStyle* style);
QorBool TXTGETBOUNDS(QorMemory block, unsigned mode, QorRect* bounds);
/* With `flag` 0: whether the block holds a line break or a symbol. */
QorBool TXTBLOCKSTATS(QorMemory block, unsigned flag);
/* Sets the bytes, of 256, of the faces in use. Returns how many were not set before. */
int TXTGETFONTUSAGE(QorMemory block, uint8_t* used);

/* Returns the handle to use from now on. `bounds` may be null. */
QorMemory TXTFORMATBLOCK(QorDC dc, QorDC format, QorMemory block, unsigned mode, QorRect* bounds);
/* Takes every measure of the block through the context's mapping. */
QorBool TXTUNSTRETCHBLOCK(QorDC dc, QorDC format, QorMemory block, unsigned mode);

/* Takes the place of drawing. For an embedded symbol `text` is null and `font` is the symbol's handle. False stops. */
typedef QorBool (*TextOutputProc)(QorDC dc, int x, int y, const char* text, int length, QorBool opaque,
                                  const FontSpec* font, int angle);
QorBool TXTDRAWBLOCK(QorDC dc, QorDC format, int x, int y, QorMemory block, unsigned mode, TextOutputProc output);
/* The library's own business: the procedure through which SAVESYM turns a block into labels. */
QorBool SAVE_SINGLE_STRING(QorDC dc, int x, int y, const char* text, int length, QorBool opaque, const FontSpec* font,
                           int angle);

QOR_END_C

#endif
