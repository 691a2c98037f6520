/* Fonts by index. The host's fonts come first; the indexes behind them are a client's own, which its hook supplies. */
#ifndef QOR_QORLIB_FONTS_H
#define QOR_QORLIB_FONTS_H

#include "qor/types.h"

QOR_BEGIN_C

typedef struct QorLogFont {
    int16_t lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight;
    uint8_t lfItalic, lfUnderline, lfStrikeOut, lfCharSet;
    uint8_t lfOutPrecision, lfClipPrecision, lfQuality, lfPitchAndFamily;
    char lfFaceName[32];
} QorLogFont;

#pragma pack(push, 1)
typedef struct QorTextMetric {
    int16_t tmHeight, tmAscent, tmDescent, tmInternalLeading, tmExternalLeading;
    int16_t tmAveCharWidth, tmMaxCharWidth, tmWeight;
    uint8_t tmItalic, tmUnderlined, tmStruckOut;
    uint8_t tmFirstChar, tmLastChar, tmDefaultChar, tmBreakChar;
    uint8_t tmPitchAndFamily, tmCharSet;
    int16_t tmOverhang, tmDigitizedAspectX, tmDigitizedAspectY;
} QorTextMetric;
#pragma pack(pop)

enum QorFontStyle { QOR_BOLD = 0x01, QOR_ITALIC = 0x02, QOR_STRIKE_OUT = 0x04, QOR_UNDERLINE = 0x08 };

/* False when it has no such font. */
typedef QorBool (*QorFontHook)(QorDC dc, unsigned index, QorLogFont* font);

QorFontHook SETFONTHOOK(QorDC dc, QorFontHook hook);
int COUNTHOSTFONTS(void);
int COUNTHOSTVECTORFONTS(void);
/* Returns the index that was used: 0 for one that nobody knows. */
int GETLOGFONT(QorDC dc, unsigned index, QorLogFont* font);
/* -1 for a face that nobody knows. */
int GETFONTINDEX(QorDC dc, const char* face);
/* A negative height is that of the em. A raster font that is far from `expectedWidth` is replaced. */
QorFont CREATEINDEXFONT(QorDC dc, unsigned index, int height, int width, int expectedWidth, unsigned style,
                        int escapement, int orientation);
/* Returns the previous font. */
QorFont SELECTFONT(QorDC dc, QorFont font);
QorBool GETTEXTMETRICS(QorDC dc, QorTextMetric* metrics);
QorBool GETTEXTEXTENTPOINT(QorDC dc, const char* text, int length, QorSize* size);
QorBool DELETEFONT(QorFont font);
QorBool TEXTOUT(QorDC dc, int x, int y, const char* text, int length);

QOR_END_C

#endif
