// Gives a device context the pen and brushes of a chart object, in the current colour mode.
#include "render/paint/drawing_dc.h"

#include "chart/edit/attribute_drawing.h"
#include "chart/model/chart_object.h"
#include "platform/graphics/graphics.h"
#include "shell/util/artwork.h"

using namespace platform;

namespace luma {
namespace {

// The pen and brushes of the object being drawn live in globals that own them, so just one
// object's tools exist at a time. PrepareShapeDC or PrepareLineDC makes and selects them with
// colours mapped for the current mode, and RestoreDrawingDC puts stock tools back and frees them
// afterwards.
HBRUSH gObjectFillBrush{};
HPEN gObjectPen{};

// Takes ownership of the new handle and deletes the one kept before; an empty new handle just
// frees the old one.
template <class Handle> void Replace(Handle& kept, Handle made) {
    if (const Handle old = std::exchange(kept, made)) DeleteObject(old);
}

/// Null for a pattern that does not exist.
HBRUSH MakePatternBrush(HDC dc, FillPattern pattern, COLORREF color) {
    if (const HBRUSH hatch = CreateFillBrush(dc, pattern, color)) return hatch;
    const HBITMAP bitmap = int(pattern) <= kFillPatternCount ? FillPatternBitmap(int(pattern)) : HBITMAP{};
    if (!bitmap) return {};

    // A pattern is drawn in the text colour on white, where white would not show.
    const COLORREF ink = FillColorForMode(color);
    // White ink, and any ink in black and white mode, becomes black.
    SetTextColor(dc, color == kWhite || gDrawColorMode == ColorMode::BlackWhite ? kBlack : ink);
    if (GetDeviceCaps(dc, TECHNOLOGY) != DT_RASDISPLAY) SetBkMode(dc, TRANSPARENT);
    SetBkColor(dc, kWhite);
    return CreatePatternBrush(bitmap);
}

void SelectObjectPen(HDC dc, const Stroke& stroke, COLORREF color) {
    // Plain GDI pens can be dashed or dotted only at minimal width; a dashed stroke 30 wide
    // therefore gets width 0, which is one pixel.
    const int width = stroke.style == LineStyle::Solid ? stroke.width : 0;
    const HPEN pen = CreatePen(int(stroke.style), width, PaletteRelative(MapColorForMode(dc, color)));
    // The new pen is selected first, because GDI can't delete a pen that is still selected in a
    // context.
    SelectObject(dc, pen);
    Replace(gObjectPen, pen);
}

void SetCommonModes(HDC dc, int backgroundMode) {
    SetROP2(dc, R2_COPYPEN);
    SetTextColor(dc, kBlack);
    SetBkMode(dc, backgroundMode);
}

} // namespace

HBRUSH MakeObjectFillBrush(HDC dc, const ChartObject& object) {
    const FillPattern pattern = object.IsLine() ? object.line.bandPattern : object.shape.style.pattern;
    const COLORREF color = object.IsLine() ? GetLineFillColor(object) : object.shape.style.fill1;
    // The stock brush bypasses the global, so Replace never tries to delete it.
    if (pattern == FillPattern::Hollow) return GetStockObject(NULL_BRUSH);

    HBRUSH brush = pattern == FillPattern::Solid ? HBRUSH{} : MakePatternBrush(dc, pattern, color);
    if (brush) {
        // The pattern starts at the object, so that it matches wherever the view is scrolled to.
        POINT corner = object.rcBounds.TopLeft();
        // Brush origins are in device units, so the corner is converted from chart units.
        LPtoDP(dc, corner);
        if (dc != gMetafileDC) SetBrushOrg(dc, corner.x, corner.y);
    } else {
        // Serves solid fills and also patterns for which no brush could be made.
        brush = CreateSolidBrush(PaletteRelative(FillColorForMode(color)));
    }
    // The global keeps ownership: the returned brush lasts until the next replacement or
    // RestoreDrawingDC, and callers must not delete it.
    Replace(gObjectFillBrush, brush);
    return brush;
}

void PrepareShapeDC(HDC dc, const ChartObject& shape) {
    const ShapeStyle& style = shape.shape.style;
    // Must come before the fill brush is made, since it resets the text colour that a pattern
    // brush uses as ink.
    SetCommonModes(dc, OPAQUE);
    SelectObject(dc, MakeObjectFillBrush(dc, shape));
    const COLORREF secondFill = gDrawColorMode == ColorMode::BlackWhite ? kBlack : FillColorForMode(style.fill2);
    Replace(gSecondaryFillBrushes.front(), CreateSolidBrush(PaletteRelative(secondFill)));
    SelectObjectPen(dc, style.border, style.border.color);
}

void PrepareLineDC(HDC dc, const ChartObject& line) {
    SetPolyFillMode(dc, WINDING);
    // A transparent background leaves the gaps of a dashed line open to what lies beneath.
    SetCommonModes(dc, TRANSPARENT);
    SelectObjectPen(dc, line.line.stroke, GetLineDrawColor(line));
}

void RestoreDrawingDC(HDC dc) {
    // Stock tools are selected first so that the object's own pen and brush are free to be
    // deleted.
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    Replace(gObjectPen, {});
    Replace(gObjectFillBrush, {});
    for (HBRUSH& brush : gSecondaryFillBrushes) Replace(brush, {});
}

} // namespace luma
