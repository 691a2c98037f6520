/* Device contexts and what the library keeps for each.
 *
 * The library draws only on a context that is registered: one that came from a call below, or was handed to REGISTERDC.
 * On any other, a getter returns 0 and a setter does nothing. A setter returns the previous value. A name that ends in
 * an underscore is a second name of the same call; one that begins with two returns its pair of results packed, the
 * first in the low word. */
#ifndef QOR_QORLIB_CONTEXTS_H
#define QOR_QORLIB_CONTEXTS_H

#include "qor/types.h"

QOR_BEGIN_C

/* ---- Getting and giving back. The calls that give back do nothing to a context that is not registered. */

typedef struct QorPaint {
    QorDC dc;
    int16_t erase;
    QorRect area;
} QorPaint;

/* Also lines patterns up across windows. */
QorDC BEGINPAINT(QorWindow window, QorPaint* paint);
/* Ends the painting in any case; says whether the context was registered. */
QorBool ENDPAINT(QorWindow window, const QorPaint* paint);
QorDC GETDC(QorWindow window);
QorDC GETWINDOWDC(QorWindow window);
QorBool RELEASEDC(QorWindow window, QorDC dc);
/* `mode` is null or the platform's DEVMODE. */
QorDC CREATEDC(const char* driver, const char* device, const char* port, const void* mode);
QorDC CREATEIC(const char* driver, const char* device, const char* port, const void* mode);
QorDC CREATECOMPATIBLEDC(QorDC like);
QorBool DELETEDC(QorDC dc);
QorBool REGISTERDC(QorDC dc);
QorBool UNREGISTERDC(QorDC dc);

/* These also save and restore the attributes below, but for the yield mode, the context hook and the extra bytes. An
 * open path is put aside by SAVEDC. `saved` is what SAVEDC returned, or -1 for the latest. */
int SAVEDC(QorDC dc);
QorBool RESTOREDC(QorDC dc, int saved);
/* Takes and returns the value of a pen, brush, font or bitmap. */
uint16_t SELECTOBJECT(QorDC dc, uint16_t object);
int GETDEVICECAPS(QorDC dc, int index);

/* Bytes of the caller's own, zeroed at first. Size 0 frees them; resizing may move them. */
void* GETDCEXTRA(QorDC dc);
void* SETDCEXTRA(QorDC dc, unsigned size);

/* ---- Hooks */

enum QorDcEvent {
    QOR_DC_BEGIN_PAINT = 1,
    QOR_DC_CREATE = 3,
    QOR_DC_DELETE = 5,
    QOR_DC_END_PAINT = 6, /* Cannot be refused. */
    QOR_DC_GET = 7,
    QOR_DC_RELEASE = 8,
    QOR_DC_RESTORE = 9,
    QOR_DC_SAVE = 10,         /* Cannot be refused. */
    QOR_DC_BRUSH_ORIGIN = 11, /* Cannot be refused. */
    QOR_DC_REGISTER = 12,
    QOR_DC_UNREGISTER = 13
};

/* `users` is how many will hold the context after the event. False refuses. */
typedef QorBool (*QorDcHook)(QorDC dc, int event, int users);
/* Takes over the painting of POLYSET. In phase 0 `state` is the value of the context; it returns the state, 0 to stop.
 */
typedef intptr_t (*QorFillHook)(intptr_t state, int phase, const void* argument);
/* Sees the colours of a gradient before they are used. */
typedef QorBool (*QorPaletteHook)(QorDC dc, int reserved, QorColor* colors, int count);
/* Runs between the steps of a long drawing. False stops it. */
typedef QorBool (*QorAbortProc)(QorDC dc, int code);

QorDcHook SETDCHOOK(QorDC dc, QorDcHook hook);
QorFillHook SETFILLHOOK(QorDC dc, QorFillHook hook);
QorPaletteHook GETPALETTEHOOK(QorDC dc);
QorPaletteHook SETPALETTEHOOK(QorDC dc, QorPaletteHook hook);
QorAbortProc GETABORTPROC(QorDC dc);
QorAbortProc SETDCABORTPROC(QorDC dc, QorAbortProc proc);
/* Whether drawing may go on. The procedure is not asked while the library itself is clipping. */
QorBool CALLABORTPROC(QorDC dc);

enum QorYieldMode { QOR_YIELD_NEVER = 0, QOR_YIELD_MESSAGES = 1, QOR_YIELD_CANCEL = 2 };

/* The procedure that a context starts with: it dispatches waiting messages or cancels, as the yield mode says. */
QorBool DEFABORTPROC(QorDC dc, int code);
int GETYIELDMODE(QorDC dc);
int SETYIELDMODE(QorDC dc, int mode);

/* ---- Attributes. Angles are tenths of a degree. */

/* Figures are turned by this angle about this logical point. */
int GETROTATIONANGLE(QorDC dc);
int SETROTATIONANGLE(QorDC dc, int angle);
QorBool GETROTATIONPOINT(QorDC dc, QorPoint* point);
uint32_t __GETROTATIONPOINT(QorDC dc);
QorBool SETROTATIONPOINT(QorDC dc, int x, int y, QorPoint* previous);
uint32_t __SETROTATIONPOINT(QorDC dc, int x, int y);
QorBool ROTATEPOINTS(QorDC dc, QorPoint* points, int count);

/* How finely arcs and curves are drawn, from 1 to 10. */
int SETARCINDEX(QorDC dc, int index);
int SETCURVEINDEX(QorDC dc, int index);

enum QorLineCap { QOR_CAP_ROUND, QOR_CAP_FLAT, QOR_CAP_SQUARE };
enum QorLineJoin { QOR_JOIN_ROUND, QOR_JOIN_BEVEL, QOR_JOIN_MITRE };

/* A height other than 0 makes the pen's tip an ellipse, which the angle turns. */
int GETWIDELINEHEIGHT(QorDC dc);
int SETWIDELINEHEIGHT(QorDC dc, int height);
int GETWIDELINEANGLE(QorDC dc);
int SETWIDELINEANGLE(QorDC dc, int angle);
int GETWIDELINECAP(QorDC dc);
int SETWIDELINECAP(QorDC dc, int cap);
int GETWIDELINEJOIN(QorDC dc);
int SETWIDELINEJOIN(QorDC dc, int join);
/* Corners sharper than this angle are bevelled; 0 stands for 110. */
int GETWIDEMITRELIMIT(QorDC dc);
int SETWIDEMITRELIMIT(QorDC dc, int limit);

enum QorImageMode {
    QOR_IMAGE_RENDER = 0x0001,       /* Without it figures are only measured. */
    QOR_IMAGE_DEVICE_UNITS = 0x0002, /* The caller's coordinates are pixels. */
    QOR_IMAGE_BORDER_MAPPING = 0x0004,
    QOR_IMAGE_POLY_MODE = 0x0008,     /* The device draws Beziers. */
    QOR_IMAGE_SOFTWARE_CLIP = 0x0010, /* The library is clipping to a path. */
    QOR_IMAGE_IGNORE_ASPECT = 0x0020, /* Angles take pixels for square. */
    QOR_IMAGE_TRANSFORM = 0x0040,     /* The device rotates. */
    QOR_IMAGE_DEVICE_PATHS = 0x0080,
    QOR_IMAGE_PLAIN_FIGURES = 0x0100, /* The platform may draw the figures that it can. */
    QOR_IMAGE_LINE_CAPS = 0x0200,     /* The device has caps and joins. */
    QOR_IMAGE_CHECK_DEVICE = 0x1000,  /* Trust not even a display, and leave it no wide lines. */
    QOR_IMAGE_BANDING = 0x2000,
    QOR_IMAGE_DEVICE_CLIP = 0x4000 /* The device clips to paths. */
};

unsigned GETIMAGEMODE(QorDC dc);
unsigned SETIMAGEMODE(QorDC dc, unsigned mode);

enum { QOR_NO_ANGLE = -32768 };

/* About the latest figure or path. The angles, which a closed figure lacks, leave the context's rotation out. */
typedef struct QorImageStats {
    QorRect bounds;
    QorPoint start, end;
    int16_t startAngle, endAngle;
} QorImageStats;

QorBool GETIMAGESTATS(QorDC dc, QorImageStats* stats);
QorBool SETIMAGESTATS(QorDC dc, const QorImageStats* stats);

/* Fixes the scale of pens and line ends at the present (or the given) extents, whatever the mapping is later. */
int SETBORDERMAPPING(QorDC dc, QorBool on);
QorBool SETBORDERMAPPINGDIRECT(QorDC dc, const QorSize* windowExt, const QorSize* viewportExt);
QorBool __SETBORDERMAPPINGDIRECT(QorDC dc, int windowWidth, int windowHeight, uint32_t viewportExt);
QorBool GETBORDERMAPPING(QorDC dc, QorSize* windowExt, QorSize* viewportExt);
QorBool __GETBORDERMAPPING(QorDC dc, QorSize* windowExt, QorSize* viewportExt);

enum { QOR_FILL_WHOLE_OUTLINE = 0x01 }; /* Polygon fills keep their right and bottom edges. */

unsigned SETFILLFLAGS(QorDC dc, unsigned flags);

/* The colour last given to SETTEXTCOLOR. */
QorColor GETTEXTCOLOR(QorDC dc);
/* The rest work on any context. */
QorColor SETTEXTCOLOR(QorDC dc, QorColor color);
/* In mode 2 the coordinates of figures count from the current position; in mode 1 they do not. */
int GETRELABS(QorDC dc);
int SETRELABS(QorDC dc, int mode);
/* Says whether the context is registered. */
QorBool SETBRUSHORGEX(QorDC dc, int x, int y, QorPoint* previous);
uint32_t SETBRUSHORG(QorDC dc, int x, int y);

/* ---- Second names */

QorDC BEGINPAINT_(QorWindow window, QorPaint* paint);
QorBool ENDPAINT_(QorWindow window, const QorPaint* paint);
QorDC GETDC_(QorWindow window);
QorDC GETWINDOWDC_(QorWindow window);
QorBool RELEASEDC_(QorWindow window, QorDC dc);
QorDC CREATEDC_(const char* driver, const char* device, const char* port, const void* mode);
QorDC CREATEIC_(const char* driver, const char* device, const char* port, const void* mode);
QorDC CREATECOMPATIBLEDC_(QorDC like);
QorBool DELETEDC_(QorDC dc);
int SAVEDC_(QorDC dc);
QorBool RESTOREDC_(QorDC dc, int saved);
uint16_t SELECTOBJECT_(QorDC dc, uint16_t object);
int GETDEVICECAPS_(QorDC dc, int index);
QorColor GETTEXTCOLOR_(QorDC dc);
QorColor SETTEXTCOLOR_(QorDC dc, QorColor color);
QorBool SETBRUSHORGEX_(QorDC dc, int x, int y, QorPoint* previous);
uint32_t SETBRUSHORG_(QorDC dc, int x, int y);

QOR_END_C

#endif
