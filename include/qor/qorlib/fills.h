/* Scan conversion, clip paths and gradients. Points, spans and rectangles here are in pixels and include both ends. */
#ifndef QOR_QORLIB_FILLS_H
#define QOR_QORLIB_FILLS_H

#include "qor/types.h"

QOR_BEGIN_C

/* ---- Scans: spans are collected and drawn with the context's brush in as few calls as may be. */

typedef intptr_t QorScan;

/* With `transpose` the spans are columns. */
QorScan BEGINSCAN(QorDC dc, QorBool transpose);
/* Spans come from the top, and from the left in each row. False when drawing failed or was cancelled. */
QorBool SCANLINE(QorScan scan, int x1, int x2, int y);
QorBool SCANBLT(QorScan scan, int x, int y, int width, int height);
/* Draws what is waiting. */
QorBool DUMPSCANS(QorScan scan);
QorBool ENDSCAN(QorScan scan, QorBool draw);

/* ---- Polygon fills */

typedef struct QorPolygon {
    const QorPoint* points;
    int16_t count;
} QorPolygon;

/* Gets a scan, or the state of the context's fill hook. False stops the fill. */
typedef QorBool (*QorSpanProc)(QorScan scan, int x1, int x2, int y);

QorBool POLYFILL(QorDC dc, const QorPolygon* polygons, int count, QorBool winding, QorSpanProc spanProc);
/* With the context's brush and fill mode, or through its fill hook. */
QorBool POLYSET(QorDC dc, const QorPolygon* polygons, int count);

enum QorFillPhase {
    QOR_FILL_BEGIN, /* The argument is a QorFillArea. */
    QOR_FILL_PIECE, /* A QorRect to paint. */
    QOR_FILL_END    /* A QorBool: whether the fill was completed. */
};

typedef struct QorFillArea {
    const QorRect* bounds;
    const QorPolygon* polygons;
    int16_t count;
} QorFillArea;

/* ---- Clip paths. What is drawn between BEGINCLIPPATH and ENDCLIPPATH confines all drawing, within any clip path that
 * is in force already, until DELETECLIPPATH. The three share one record. */

typedef struct QorClipSave {
    uint16_t imageMode;
    int16_t previousRegion;
    uint16_t previousFlags;
    uint8_t instanceCreated;
    uint8_t regionSelected;
} QorClipSave;

int BEGINCLIPPATH(QorDC dc, QorClipSave* save);
QorBool ENDCLIPPATH(QorDC dc, QorClipSave* save);
QorBool DELETECLIPPATH(QorDC dc, const QorClipSave* save);
/* False, and the widest rectangle, unless the library itself is clipping. */
QorBool GETCLIPPATHBOUNDS(QorDC dc, QorRect* bounds);

/* Clipping without a path: on a device that cannot paint over, each filled figure then hides those that follow it.
 * CHECKREVERSECLIPPING says whether that is so, and the frontmost figures must be drawn first. */
unsigned ENABLECLIPPING(QorDC dc);
void DISABLECLIPPING(QorDC dc);
unsigned GETCLIPINSTANCE(QorDC dc);
QorBool CHECKREVERSECLIPPING(QorDC dc);

QorBool CLIPPED_BITBLT(QorDC dc, int x, int y, int width, int height, QorDC source, int sourceX, int sourceY,
                       uint32_t rop);

/* ---- Gradients */

enum QorGradientKind { QOR_GRADIENT_NONE, QOR_GRADIENT_LINEAR, QOR_GRADIENT_RADIAL, QOR_GRADIENT_SQUARE };

#pragma pack(push, 1)
/* The end colour lies at the centre, or along the line through it for a linear gradient. */
typedef struct QorGradient {
    uint16_t kind;
    int16_t angle;
    uint8_t centreX, centreY; /* Per cent of the filled area. */
    QorColor startColor, endColor;
} QorGradient;

/* A gradient as a symbol has it. */
typedef struct GradientParams {
    uint8_t kindBits; /* The low two bits are the QorGradientKind less one. */
    uint8_t centreX, centreY;
    int16_t angle;
    QorColor startColor, endColor; /* From here on the library fills it in. */
    uint8_t clipBoxMethod, reserved, contextMethod, xorMethod;
} GradientParams;
#pragma pack(pop)

/* While it has a gradient, a context fills every figure with it. Either pointer may be null. */
QorBool SETGRADIENTFILL(QorDC dc, const QorGradient* gradient, QorGradient* previous);
/* The rectangle is logical. */
QorBool GRADERECT(QorDC dc, const QorRect* rect, const GradientParams* gradient, QorColor startColor,
                  QorColor endColor);
/* The least thickness of a band, in pixels. */
int GETGRADIENTSTEP(QorDC dc);
int SETGRADIENTSTEP(QorDC dc, int step);
/* How many shades of a primary the device shows, up to 256; 0 leaves it to the library. */
int GETCOLORPRIMARYSTEPS(QorDC dc);
int SETCOLORPRIMARYSTEPS(QorDC dc, int steps);

/* The fill hooks that paint a context's gradient. */
intptr_t LINEAR_GRADIENT(intptr_t state, int phase, const void* argument);
intptr_t RADIAL_GRADIENT(intptr_t state, int phase, const void* argument);
intptr_t SQUARE_GRADIENT(intptr_t state, int phase, const void* argument);

QOR_END_C

#endif
