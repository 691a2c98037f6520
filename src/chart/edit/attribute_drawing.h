// From an object's attributes to what a device context needs.
#pragma once

#include "files/shapes/attributes.h"

namespace luma {

using platform::COLORREF, platform::HBRUSH, platform::HDC, platform::HWND, platform::RECT;

struct ChartObject;
struct ShapeKey;

/// A brush for the pattern on a plotter, which the caller deletes; none on any other device.
HBRUSH CreateFillBrush(HDC dc, FillPattern pattern, COLORREF color);
/// The colour as the colour mode of the current drawing shows it.
COLORREF MapColorForMode(HDC dc, COLORREF color);

/// The colour of a line's pen: for a band line, of its outline.
COLORREF GetLineDrawColor(const ChartObject& line);
void SetLineDrawColor(ChartObject& line, COLORREF color);
/// A band line's fill; black for other lines.
COLORREF GetLineFillColor(const ChartObject& line);

/// Draws a shape's body with the selected pen and brush: for painting and hit testing.
void DrawShapeOutline(HWND view, HDC dc, const ChartObject& shape);
/// The lines of a shape alone, for drag feedback.
void DrawMoveFeedback(HWND view, HDC dc, const ShapeKey& key, const RECT& bounds);

} // namespace luma
