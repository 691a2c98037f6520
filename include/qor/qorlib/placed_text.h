/* Plain text of one or more lines, aligned as a whole and placed character by character.
 *
 * Text is Windows-1252 and ends at its length or at a zero byte. Lines end at CR LF or CR CR LF. The context's text
 * alignment places the whole text; its baseline alignment stands for the middle. */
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
/* What is added behind every character in the low word, and behind every space in the high word. */
uint32_t GETFONTSPACING(QorDC dc);
uint32_t SETFONTSPACING(QorDC dc, int wordExtra, int characterExtra);
unsigned GETTEXTALIGN(QorDC dc);
unsigned GETTEXTALIGN_(QorDC dc);

/* The bytes of the first line in the low word, and with its break in the high word. */
uint32_t GETLINESIZE(const char* text, int length);
/* At least 1. */
int COUNTTEXTLINES(const char* text, int length);

/* The width in the low word and the height in the high word. `widestLine` and `size` may be null. */
uint32_t GETTEXTBOUNDS(QorDC dc, const char* text, int length, int* widestLine, QorSize* size);
uint32_t __GETTEXTBOUNDS(QorDC dc, const char* text, int length, int* widestLine);
/* Draws `count` characters from `first` where they would stand on the format context. */
QorBool PLACETEXT(QorDC dc, QorDC format, int x, int y, const char* text, int first, int count, int length);
/* A size or line step of 0 is the text's own. False for a font with an orientation. */
QorBool FITTEXT(QorDC dc, int x, int y, const char* text, int length, int width, int height, int lineStep);
/* The boundary nearest to a point in a text placed at (x, y): its index in the low word, its line in the high word. */
uint32_t SELECTCHAR(QorDC dc, int x, int y, const char* text, int length, int pointX, int pointY);

QOR_END_C

#endif
