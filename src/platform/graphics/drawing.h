// Lines and figures, in logical coordinates, with the context's pen, brush and mix.
//
// Pixel rules: a line omits its last pixel; a box (Rectangle, Ellipse, FillRect...) excludes its right and bottom
// edges, and one more pixel there with a null pen; a polygon without a pen omits its right and bottom edges. A figure
// touches each pixel once, so an inverting mix undoes it exactly.
#pragma once

#include <functional>
#include <span>

#include "platform/base/types.h"

namespace platform {

/// What GetPixel gives outside the bitmap or the clipping region.
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

/// Returns the previous position.
POINT MoveTo(HDC dc, int x, int y);
POINT MoveTo(HDC dc, POINT point);
POINT GetCurrentPosition(HDC dc);
bool LineTo(HDC dc, int x, int y);
bool LineTo(HDC dc, POINT point);
bool Polyline(HDC dc, std::span<const POINT> points);
bool Polygon(HDC dc, std::span<const POINT> points);
/// `counts` gives the number of points of each polygon.
bool PolyPolygon(HDC dc, std::span<const POINT> points, std::span<const int> counts);

bool Rectangle(HDC dc, int left, int top, int right, int bottom);
bool Rectangle(HDC dc, const RECT& box);
bool RoundRect(HDC dc, const RECT& box, SIZE corner);
bool Ellipse(HDC dc, int left, int top, int right, int bottom);
bool Ellipse(HDC dc, const RECT& box);
/// Anticlockwise from the ray through `start` to the ray through `end`; the whole ellipse when they coincide.
bool Arc(HDC dc, const RECT& box, POINT start, POINT end);
bool Chord(HDC dc, const RECT& box, POINT start, POINT end);
bool Pie(HDC dc, const RECT& box, POINT start, POINT end);

/// These ignore the pen and the mix.
bool FillRect(HDC dc, const RECT& rect, HBRUSH brush);
bool FillSolidRect(HDC dc, const RECT& rect, COLORREF color);
bool FrameRect(HDC dc, const RECT& rect, HBRUSH brush);
bool InvertRect(HDC dc, const RECT& rect);
/// A dotted frame by inversion: a second call removes it.
void DrawFocusRect(HDC dc, const RECT& rect);

COLORREF GetPixel(HDC dc, int x, int y);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
/// Fills with the brush outwards from the point, up to pixels of the colour `border`.
bool FloodFill(HDC dc, int x, int y, COLORREF border);

/// Visits the pixels that a line would set: all but the last.
void LineDDA(int x1, int y1, int x2, int y2, const std::function<void(int x, int y)>& visit);

} // namespace platform
