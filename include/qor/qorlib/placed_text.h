/* Plain text of one or more lines, aligned as a whole and placed character by character. */
#ifndef QOR_QORLIB_PLACED_TEXT_H
#define QOR_QORLIB_PLACED_TEXT_H

#include "qor/types.h"

QOR_BEGIN_C

enum QorFontMapping {
    QOR_FONT_UNFITTED = 0x01, /* Text is not fitted to its measures on the format context. */
    QOR_FONT_VECTOR = 0x04,   /* Characters are placed one by one, in a plain vector font... */
    QOR_FONT_SCALABLE = 0x10  /* ...or with this in any font that scales. */
};

/* A setter returns the previous value. */
unsigned GETFONTMAPPING(QorDC dc);
unsigned SETFONTMAPPING(QorDC dc, unsigned flags);
int GETEXTRALEADING(QorDC dc);
int SETEXTRALEADING(QorDC dc, int leading);

/* The width in the low word and the height in the high word. `widestLine` and `size` may be null. */
uint32_t GETTEXTBOUNDS(QorDC dc, const char* text, int length, int* widestLine, QorSize* size);
/* Draws `count` characters from `first` where they would stand on the format context. */
QorBool PLACETEXT(QorDC dc, QorDC format, int x, int y, const char* text, int first, int count, int length);
/* A size or line step of 0 is the text's own. */
QorBool FITTEXT(QorDC dc, int x, int y, const char* text, int length, int width, int height, int lineStep);

QOR_END_C

#endif
