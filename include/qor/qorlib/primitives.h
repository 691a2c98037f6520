/* Figures, line ends and paths, on registered contexts.
 *
 * A figure takes the context's pen and brush, rotation, wide-line attributes, gradient and clip path. Its box includes
 * all four edges, and a line its last point. A list of at most two points is always an open line. */
#ifndef QOR_QORLIB_PRIMITIVES_H
#define QOR_QORLIB_PRIMITIVES_H

#include "qor/types.h"

QOR_BEGIN_C

/* ---- Figures */

/* Anticlockwise from the ray through (x1, y1) to that through (x2, y2); REVERSEARC goes clockwise. */
QorBool ARC(QorDC dc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
QorBool REVERSEARC(QorDC dc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
QorBool CHORDARC(QorDC dc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
QorBool PIE(QorDC dc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);

QorBool ELLIPSE(QorDC dc, int left, int top, int right, int bottom);
QorBool RECTANGLE(QorDC dc, int left, int top, int right, int bottom);
QorBool ROUNDRECT(QorDC dc, int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);

QorBool POLYLINE(QorDC dc, const QorPoint* points, int count);
QorBool POLYGON(QorDC dc, const QorPoint* points, int count);
/* A first point and three more for each piece. */
QorBool POLYBEZIER(QorDC dc, const QorPoint* points, int count);
QorBool CLOSEDPOLYBEZIER(QorDC dc, const QorPoint* points, int count);
/* A smooth curve through the points. It is smooth all round when the last is the first. */
QorBool CURVE(QorDC dc, const QorPoint* points, int count);
QorBool CLOSEDCURVE(QorDC dc, const QorPoint* points, int count);

/* Regular figures about (cx, cy) with a corner at (x0, y0), and 2 to 360 corners. */
QorBool NPOLYGON(QorDC dc, int cx, int cy, int x0, int y0, int corners);
QorBool STAR(QorDC dc, int cx, int cy, int x0, int y0, int corners, int innerRadius);

/* Leaves the current position alone. */
QorBool LINE(QorDC dc, int x1, int y1, int x2, int y2);
/* These draw from the current position, and move it. */
QorBool LINETO(QorDC dc, int x, int y);
QorBool BEZIERTO(QorDC dc, int x1, int y1, int x2, int y2, int x3, int y3);
QorBool MOVETOEX(QorDC dc, int x, int y, QorPoint* previous);
/* Returns the previous position, x in the low word. */
uint32_t MOVETO(QorDC dc, int x, int y);

/* ---- The ends of open figures */

enum QorLineEnd {
    QOR_END_NONE,
    QOR_END_SWEPT_ARROW,
    QOR_END_SOLID_ARROW,
    QOR_END_OPEN_ARROW,
    QOR_END_SWEPT_ARROW_BAR,
    QOR_END_SOLID_ARROW_BAR,
    QOR_END_OPEN_ARROW_BAR,
    QOR_END_BAR,
    QOR_END_SQUARE,
    QOR_END_SOLID_SQUARE,
    QOR_END_CIRCLE,
    QOR_END_SOLID_CIRCLE,
    QOR_END_TRIANGLE,
    QOR_END_SOLID_TRIANGLE,
    QOR_END_SLASH
};

/* `styles` is 16 times that of the start plus that of the end. A size that is not positive stays as it was. */
QorBool SETENDSTYLES(QorDC dc, unsigned styles, int width, int height);
/* `size` may be null. */
unsigned GETENDSTYLES(QorDC dc, QorSize* size);

/* ---- Paths
 *
 * While a path is open, figures are collected. When its outermost level ends it is filled and outlined as one, with
 * the brush and pen that it began with. */

enum {
    QOR_PATH_FIGURE = 0x01
}; /* The level is a closed figure of its own; otherwise it carries on the one around it. */

/* Both return the depth. OPENPATH begins a figure. */
int BEGINPATH(QorDC dc, unsigned flags);
int OPENPATH(QorDC dc);
QorBool ENDPATH(QorDC dc);
/* Ends the level, and decides only now whether it is a closed figure. */
QorBool CLOSEPATH(QorDC dc, QorBool closed);
/* The depth. */
int PATHOPEN(QorDC dc);
int COUNTPATHPOINTS(QorDC dc);
/* All the figures' points, in pixels. */
QorBool GETPATHPOINTS(QorDC dc, QorPoint* points);

/* ---- Second names */

QorBool ARC_(QorDC dc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
QorBool PIE_(QorDC dc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
QorBool ELLIPSE_(QorDC dc, int left, int top, int right, int bottom);
QorBool RECTANGLE_(QorDC dc, int left, int top, int right, int bottom);
QorBool ROUNDRECT_(QorDC dc, int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
QorBool POLYLINE_(QorDC dc, const QorPoint* points, int count);
QorBool POLYGON_(QorDC dc, const QorPoint* points, int count);
QorBool LINETO_(QorDC dc, int x, int y);
QorBool MOVETOEX_(QorDC dc, int x, int y, QorPoint* previous);
uint32_t MOVETO_(QorDC dc, int x, int y);

QOR_END_C

#endif
