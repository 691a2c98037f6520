// Small drawing routines, and the colours of the program's 3-D controls.
#include "shell/util/draw_utils.h"

#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "platform/system/memory.h"
#include "platform/windows/metrics.h"

using namespace platform;

namespace luma {

COLORREF DeviceColorRef(HDC dc, COLORREF color) {
    // Palette-relative colours need three things: the switch is on, the device has a palette, and
    // it is not a metafile, whose records must hold plain colours.
    const bool hasPalette = gPaletteState.usePaletteColors && (GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) &&
                            GetDeviceCaps(dc, TECHNOLOGY) != DT_METAFILE;
    return (hasPalette ? PALETTERGB : RGB)(GetRValue(color), GetGValue(color), GetBValue(color));
}

SIZE GetLogicalInch(HDC dc) {
    RECT inch{0, 0, GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY)};
    // Both corners are converted, so a shifted origin cancels out in the size.
    DPtoLP(dc, inch);
    return inch.Size();
}

void DrawPolyline(HDC dc, std::span<const POINT> points, bool close) {
    if (points.empty()) return;
    MoveTo(dc, points.front());
    // LineTo leaves out its end point, so the last point of an open line is not painted.
    for (const POINT point : points.subspan(1)) LineTo(dc, point);
    if (close) LineTo(dc, points.front());
}

void FillRectOpaque(HDC dc, const RECT& rect, COLORREF color) {
    FillSolidRect(dc, rect, color);
}

void DrawBevel(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight) {
    // The top and left strips stop one pixel short, which leaves the top right and bottom left
    // corners to the bottomRight colour.
    FillSolidRect(dc, {rect.left, rect.top, rect.right - 1, rect.top + 1}, topLeft);
    FillSolidRect(dc, {rect.left, rect.top, rect.left + 1, rect.bottom - 1}, topLeft);
    FillSolidRect(dc, {rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
    FillSolidRect(dc, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
}

void DrawSunkenFrame(HDC dc, const RECT& rect) {
    DrawBevel(dc, rect, kDarkGrey, kWhite);
    DrawBevel(dc, Inflated(rect, -1, -1), kBlack, kLightGrey);
}

} // namespace luma
