/* Fonts: by index, as outline fonts that a rasteriser draws, and as the contours of their characters.
 *
 * Text and face names are Windows-1252. Outline fonts are installed in the section [QOR Fonts 4.0] of WIN.INI, as
 * "name=folder,rasteriser,file,number". This installs the sample that comes with the built-in rasteriser:
 *
 *     Sample=/usr/share/lumadraft/resources/kvrfnt/data,kvrfnt,sample.qof,1 */
#ifndef QOR_QORLIB_FONTS_H
#define QOR_QORLIB_FONTS_H

#include "qor/qorlib/symbol_slot.h"

QOR_BEGIN_C

typedef struct QorLogFont {
    int16_t lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight;
    uint8_t lfItalic, lfUnderline, lfStrikeOut, lfCharSet;
    uint8_t lfOutPrecision, lfClipPrecision, lfQuality, lfPitchAndFamily;
    char lfFaceName[32];
} QorLogFont;

enum QorFontStyle { QOR_BOLD = 0x01, QOR_ITALIC = 0x02, QOR_STRIKE_OUT = 0x04, QOR_UNDERLINE = 0x08 };

typedef struct QorTextMetric {
    int16_t tmHeight, tmAscent, tmDescent, tmInternalLeading, tmExternalLeading;
    int16_t tmAveCharWidth, tmMaxCharWidth, tmWeight;
    uint8_t tmItalic, tmUnderlined, tmStruckOut;
    uint8_t tmFirstChar, tmLastChar, tmDefaultChar, tmBreakChar, tmPitchAndFamily, tmCharSet;
    int16_t tmOverhang, tmDigitizedAspectX, tmDigitizedAspectY;
} QorTextMetric;

/* ---- By index. The host's fonts come first; the indexes behind them are a client's own, which its hook supplies. */

/* False when it has no such font. */
typedef QorBool (*QorFontHook)(QorDC dc, unsigned index, QorLogFont* font);

QorFontHook SETFONTHOOK(QorDC dc, QorFontHook hook);
/* At most 192, the scalable ones first, so that a client's own fonts always have the indexes from 192 to 255. */
int COUNTHOSTFONTS(void);
int COUNTHOSTVECTORFONTS(void);
/* Returns the index that was used: 0 for one that nobody knows. */
int GETLOGFONT(QorDC dc, unsigned index, QorLogFont* font);
/* -1 for a face that nobody knows. */
int GETFONTINDEX(QorDC dc, const char* face);
/* A negative height is that of the em. A raster font that is far from `expectedWidth` is replaced. */
QorFont CREATEINDEXFONT(QorDC dc, unsigned index, int height, int width, int expectedWidth, unsigned style,
                        int escapement, int orientation);
/* Sets the bytes, of 256, of the indexes that the symbols use. Returns how many were not set before. */
int GETFONTUSAGE(const SymbolList* list, uint8_t* used);

/* ---- Listing and selecting */

/* 0 ends the enumeration. An outline font has type 0. */
typedef int (*QorFontEnumProc)(const QorLogFont* font, const QorTextMetric* metrics, int type, intptr_t data);

/* Every face, outline fonts first, or the styles of one. Returns the procedure's last answer. */
int ENUMFONTS(QorDC dc, const char* face, QorFontEnumProc proc, intptr_t data);
/* Returns the previous font. On a registered context, a font that names an outline face goes to its rasteriser. */
QorFont SELECTFONT(QorDC dc, QorFont font);
/* An outline font that is still selected lives until it no longer is. */
QorBool DELETEFONT(QorFont font);
/* False when no outline font is installed. */
QorBool GETDEFAULTFONT(QorLogFont* font);

/* ---- Text, in whichever kind of font is selected */

QorBool TEXTOUT(QorDC dc, int x, int y, const char* text, int length);
/* `rect` and `advances` may be null. */
QorBool EXTTEXTOUT(QorDC dc, int x, int y, unsigned options, const QorRect* rect, const char* text, int length,
                   const int16_t* advances);
QorBool GETTEXTEXTENTPOINT(QorDC dc, const char* text, int length, QorSize* size);
QorBool GETCHARWIDTH(QorDC dc, unsigned first, unsigned last, int16_t* widths);
QorBool GETTEXTMETRICS(QorDC dc, QorTextMetric* metrics);
void GETTEXTFACE(QorDC dc, int size, char* buffer);

/* ---- The outline of one character at a time, in logical units from the top-left corner of its cell
 *
 * A contour is closed: a first point and three more for each Bezier, straight pieces included. */

enum QorFontEscape {
    QOR_GLYPH_BEGIN = 1,        /* `value` is the character. The first contour is then the current one. */
    QOR_GLYPH_NEXT_CONTOUR = 2, /* False when there is no more. */
    QOR_GLYPH_NEXT_POINT = 3,   /* Stores one point and returns a QorGlyphPart; 0 at the contour's end. */
    QOR_GLYPH_END = 4,
    QOR_GLYPH_COPY_CONTOUR = 5 /* Stores as many points as QOR_GLYPH_NEXT_POINT would give; returns a QorGlyphPart. */
};

enum QorGlyphPart {
    QOR_GLYPH_MOVE = 1,
    QOR_GLYPH_LINE = 2,
    QOR_GLYPH_CONTROL = 3,
    QOR_GLYPH_CURVE_END = 4,
    QOR_GLYPH_BEZIERS = 5,
    QOR_GLYPH_POLYLINE = 6
};

/* 0 for a font that has no outlines. The two further values are for rasterisers. */
int32_t FONTESCAPE(QorDC dc, int code, int value, int second, int third, QorPoint* points);
int32_t TRUETYPEFONTESCAPE(QorDC dc, int code, int character, int second, int third, QorPoint* points);
int32_t ATMFONTESCAPE(QorDC dc, int reserved, int code, int character, int second, int third, QorPoint* points);

/* ---- The library's own business: the procedures that it hands to enumerations and to a type manager */

int GET_FONT(const QorLogFont* font, const QorTextMetric* metrics, int type, intptr_t pass);
int ENUM_FONTS_SCREEN(const QorLogFont* font, const QorTextMetric* metrics, int type, intptr_t enumeration);
int TRUETYPEENUMFONT(const QorLogFont* font, const QorTextMetric* metrics, int type, intptr_t data);

/* With 16 bits of fraction. */
typedef struct QorFixedPoint {
    int32_t x, y;
} QorFixedPoint;

int ATMMOVETO(const QorFixedPoint* point, void* contours);
int ATMLINETO(const QorFixedPoint* point, void* contours);
int ATMCURVETO(const QorFixedPoint* first, const QorFixedPoint* second, const QorFixedPoint* end, void* contours);
int ATMCLOSEPATH(void* contours);

/* ---- Second names */

QorBool TEXTOUT_(QorDC dc, int x, int y, const char* text, int length);
QorBool EXTTEXTOUT_(QorDC dc, int x, int y, unsigned options, const QorRect* rect, const char* text, int length,
                    const int16_t* advances);
QorBool GETTEXTEXTENTPOINT_(QorDC dc, const char* text, int length, QorSize* size);
QorBool GETCHARWIDTH_(QorDC dc, unsigned first, unsigned last, int16_t* widths);
QorBool GETTEXTMETRICS_(QorDC dc, QorTextMetric* metrics);
void GETTEXTFACE_(QorDC dc, int size, char* buffer);

QOR_END_C

#endif
