/* Colour models, the built-in palettes and the dot grid. */
#ifndef QOR_QORLIB_COLORS_H
#define QOR_QORLIB_COLORS_H

#include "qor/types.h"

QOR_BEGIN_C

QorColor RGBTOGRAY(QorColor color);
/* Cyan, magenta, yellow and black as per cent, from the low byte up. */
uint32_t RGBTOCMYK(QorColor color);
QorColor CMYKTORGB(uint32_t inks);
/* The hue in degrees in the low word, then lightness and saturation as per cent. */
uint32_t RGBTOHLS(QorColor color);
QorColor HLSTORGB(uint32_t hls);

enum QorDefaultPalette {
    QOR_BLUES,
    QOR_GRAYS,
    QOR_GREENS,
    QOR_PASTELS,
    QOR_PRIMARIES,
    QOR_REDS,
    QOR_VIOLETS,
    QOR_YELLOWS,
    QOR_PRESENTATION
};

enum QorPaletteRequest {
    QOR_PALETTE_COLORS = 10, /* The count, and a new block of QorColor. */
    QOR_PALETTE_NAMES = 11,  /* The size, and a new block of swatch labels; 0 when the colours have no names. */
    QOR_PALETTE_TITLE = 12   /* The length, and an atom. */
};

/* The number is in the result's low word and the handle in its high word. */
uint32_t GETDEFAULTPALETTE(int palette, int request, unsigned memoryFlags);
/* Fills a swatch grid control with any palette but QOR_PRESENTATION. */
QorBool SETDEFAULTPALETTE(QorWindow control, int palette);

/* Dots over `area`: `spacing` between the grid's lines, divided as given, and starting anew at each multiple of the
 * periods. Draws nothing when the dots would be under 6 pixels apart. */
QorBool DRAWGRID(QorDC dc, const QorRect* area, int xDivisions, int yDivisions, int xPeriod, int yPeriod, int spacing,
                 QorColor background);

QOR_END_C

#endif
