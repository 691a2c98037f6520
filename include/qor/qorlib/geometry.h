/* Angles, rectangles, curves and their bounds.
 *
 * Angles are tenths of a degree, anticlockwise on a device whose y grows downward. Curve parameters run from 0 to 1024.
 * Rectangles here include all four edges. A list of Beziers is a first point and three more for each piece. A call that
 * returns such a list gives a new memory block, which the caller frees, and stores the number of points; its twin with
 * two underscores returns the handle in the low word and the number in the high word. */
#ifndef QOR_QORLIB_GEOMETRY_H
#define QOR_QORLIB_GEOMETRY_H

#include "qor/types.h"

QOR_BEGIN_C

/* ---- Arithmetic */

/* In 16384ths. SINE is the y of the unit vector, so SINE(900) is -16384. */
int SINE(int angle);
int COSINE(int angle);
/* The angle, 0 to 3599, at which an ellipse of these radii meets the vector. */
int ARCTAN(int dx, int dy, int rx, int ry);
int ADDANGLES(int a, int b);
/* In 65536ths. */
uint32_t SQUAREROOT(uint32_t value);
unsigned GETDISTANCE(int x1, int y1, int x2, int y2);
/* The roots times 1024; -1 for both when there are none. Returns the second, or both packed. */
int SOLVEQUADRATIC(int16_t* root1, int16_t* root2, int32_t a, int32_t b, int32_t c);
uint32_t __SOLVEQUADRATIC(int32_t a, int32_t b, int32_t c);

/* ---- Rectangles and points */

/* Stores the empty rectangle, (32767, 32767, -32767, -32767), from which unions start. */
int VOIDRECT(QorRect* rect);
/* Both return whether the result is not empty. */
QorBool UNIONRECT(QorRect* result, const QorRect* a, const QorRect* b);
QorBool UNIONRECT_(QorRect* result, const QorRect* a, const QorRect* b);
QorBool INTERSECTRECT(QorRect* result, const QorRect* a, const QorRect* b);
QorBool INTERSECTRECT_(QorRect* result, const QorRect* a, const QorRect* b);
void EXTENDRECT(QorRect* rect, int x, int y);
/* Sides that would cross meet in the middle. */
void SHRINKRECT(QorRect* rect, int amount);

void OFFSETPOINTS(int dx, int dy, QorPoint* points, int count);
/* Convert distances, not positions. */
QorBool LPATODPA(QorDC dc, QorPoint* vectors, int count);
QorBool DPATOLPA(QorDC dc, QorPoint* vectors, int count);
/* Adds a point unless it repeats the last; along a level, upright or diagonal run it replaces it. The new count. */
int APPENDPOINT(QorPoint* points, int x, int y, int count);
/* Where the line through lines[0] and lines[1] meets that through lines[2] and lines[3]. False when parallel. */
QorBool GETINTERSECTION(QorPoint* result, const QorPoint* lines);

/* A regular figure about (cx, cy) with a corner at (x0, y0). Both return the number of points. */
int GETNPOLYGONPOINTS(QorPoint* points, int cx, int cy, int x0, int y0, int corners);
int GETSTARPOINTS(QorPoint* points, int cx, int cy, int x0, int y0, int corners, int innerRadius);

/* A size of 0 is that of a window border. */
void CREATECARET(QorWindow window, QorBitmap bitmap, int width, int height);
void CREATECARET_(QorWindow window, QorBitmap bitmap, int width, int height);

/* ---- Bounds. Those with a context are of the figure as that context rotates it. */

void GETPOLYGONBOUNDS(QorRect* bounds, const QorPoint* points, int count);
void GETBEZIERBOUNDS(QorRect* bounds, const QorPoint* points, int count);
void GETCURVEBOUNDS(QorRect* bounds, const QorPoint* points, int count);
void GETRECTBOUNDS(QorDC dc, const QorRect* rect, QorRect* bounds);
/* Returns the angle of the leftmost point in the low word and of the topmost in the high word. */
uint32_t GETELLIPSEBOUNDS(QorDC dc, QorRect* bounds, const QorRect* box);
/* Also moves `start` and `end` onto the ellipse. */
void GETARCBOUNDS(QorDC dc, QorPoint* start, QorPoint* end, const QorRect* box, QorRect* bounds, QorBool pie);
void GETROUNDRECTBOUNDS(QorDC dc, const QorRect* box, int cornerWidth, int cornerHeight, QorRect* bounds);

/* ---- Points on curves. The twins return x in the low word and y in the high word. */

void GETBEZIERPOINT(QorPoint* result, int t, const QorPoint* p0, const QorPoint* p1, const QorPoint* p2,
                    const QorPoint* p3);
uint32_t __GETBEZIERPOINT(int t, const QorPoint* p0, const QorPoint* p1, const QorPoint* p2, const QorPoint* p3);
/* The parabola passes through its three points at 0, 512 and 1024. */
void GETPARABOLAPOINT(QorPoint* result, int t, const QorPoint* p0, const QorPoint* p1, const QorPoint* p2);
uint32_t __GETPARABOLAPOINT(int t, const QorPoint* p0, const QorPoint* p1, const QorPoint* p2);
/* Moves `start` and `end` onto the ellipse and finds the middle of the arc, unless that is null. */
QorBool GETARCPOINTS(QorDC dc, const QorRect* box, QorPoint* start, QorPoint* middle, QorPoint* end);
/* How finely the context draws arcs and curves, from 1 to 10. */
int GETARCINDEX(QorDC dc);
int GETCURVEINDEX(QorDC dc);

/* Both are -1 past the end. */
typedef struct QorBezierPosition {
    int16_t t;
    int16_t index; /* Of the piece's first point. */
} QorBezierPosition;

/* Gives the point at `from`, the position `step` further on in a straight line, and the direction to it (`angle` may
 * be null). Returns the new index, or t and the index packed. */
int GETPOLYBEZIERSTEP(QorBezierPosition* next, const QorBezierPosition* from, const QorPoint* points, int count,
                      int step, QorPoint* point, int16_t* angle);
uint32_t __GETPOLYBEZIERSTEP(const QorBezierPosition* from, const QorPoint* points, int count, int step,
                             QorPoint* point, int16_t* angle);

/* ---- Figures as Beziers */

QorMemory ELLIPSETOBEZIER(int* count, const QorRect* box);
uint32_t __ELLIPSETOBEZIER(const QorRect* box);
QorMemory ROUNDRECTTOBEZIER(int* count, const QorRect* box, int cornerWidth, int cornerHeight);
uint32_t __ROUNDRECTTOBEZIER(const QorRect* box, int cornerWidth, int cornerHeight);
/* From the ray through (x1, y1) to that through (x2, y2), anticlockwise unless `reverse`. */
QorMemory ARCTOBEZIER(int* count, const QorRect* box, int x1, int y1, int x2, int y2, QorBool pie, QorBool chord,
                      QorBool reverse);
uint32_t __ARCTOBEZIER(const QorRect* box, int x1, int y1, int x2, int y2, QorBool pie, QorBool chord, QorBool reverse);
/* The smooth curve through the points; closed when the last is the first. Fewer than three give a line of two. */
QorMemory CURVETOBEZIER(int* count, const QorPoint* points, int pointCount);
uint32_t __CURVETOBEZIER(const QorPoint* points, int pointCount);

/* ---- Thinning and fitting */

/* Drops the points that lie within half of `tolerance` of what remains. A `mode` other than 0 also weighs the places
 * between neighbours. Returns the new count. */
int FILTERPOINTS(QorPoint* points, int count, int mode, int tolerance);
/* A thinned copy. `level` is not used. */
QorMemory EXTRACTPOLYGON(const QorPoint* points, int count, int tolerance, int level, int* resultCount);
uint32_t __EXTRACTPOLYGON(const QorPoint* points, int count, int tolerance, int level);
/* Beziers through up to 5460 points. Level 0 keeps every corner, level 20 none. */
QorMemory FITBEZIER(const QorPoint* points, int count, int level, int* resultCount);
uint32_t __FITBEZIER(const QorPoint* points, int count, int level);
/* Thins, then fits. */
QorMemory EXTRACTPOLYBEZIER(const QorPoint* points, int count, int tolerance, int level, int* resultCount);
uint32_t __EXTRACTPOLYBEZIER(const QorPoint* points, int count, int tolerance, int level);

QOR_END_C

#endif
