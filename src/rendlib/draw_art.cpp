// Sets a context up as the render info says and has the graphics library draw each symbol.
#include "rendlib/draw_art.h"

#include "qor/qorlib.h"
#include "rendlib/hooks.h"
#include "rendlib/mapping.h"

using namespace platform;

using namespace qor;

namespace rend {
namespace {

// Draws a vector drawing on a caller's context, with guards that put the saved state back.
// DRAW_KVR_ART lays the texts out at actual size, sets the drawing options and the background, and
// then applies the mapping the picture is shown at. DrawSymbols comes last, because it turns the
// target from pixels into the units of that mapping.
void PaintBackground(HDC dc, COLORREF color, const RECT& target) {
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, color);
    QorMapping previous;
    SETDEVICEMAPPING(dc, &previous);
    const QorRect area = Narrow(RectBetween(target.TopLeft(), target.BottomRight()));
    FILLRECT(dc, &area, OwnedBrush(CreateSolidBrush(color)));
    SETMAPPING(dc, &previous);
}

void ApplyMapping(const DrawInfo& info, HDC dc) {
    // Alignment moves the viewport's origin, so it is applied to a copy; on the info's own mapping
    // it would add up with each rendering.
    QorMapping mapping = info.mapping;
    if (info.alignment != 0) MODIFY_KVR_MAPPING(mapping, info.referenceDC, KVR_ALIGN, info.alignment);
    SETMAPPING(dc, &mapping);
}

void DrawSymbols(const ArtImage& image, const DrawInfo& info, HDC dc, RECT target) {
    DPtoLP(dc, target);
    const QorRect area = Narrow(RectBetween(target.TopLeft(), target.BottomRight()));
    SETDRAWAREA(dc, &area);
    SETDCABORTPROC(dc, DEFABORTPROC);
    const ScopedMode yield(dc, SETYIELDMODE, info.options.yield ? QOR_YIELD_MESSAGES : QOR_YIELD_NEVER);

    // A brush that is kept from another drawing may have that one's pattern.
    RESETSYMCOLORS(dc);
    // If clipping cannot be enabled, the symbols are drawn in the normal order, even though the
    // info asks for the reverse.
    if (info.reverseOrder && ENABLECLIPPING(dc)) {
        EACHINREVERSE(DRAWREVERSE, image.symbols.first, dc.value);
        DISABLECLIPPING(dc);
    } else {
        EACHINORDER(info.options.drawProc, image.symbols.first, dc.value);
    }
    RESETSYMCOLORS(dc);
}

} // namespace

void DRAW_KVR_ART(ArtImage& image, const DrawInfo& info, PaletteInfo* palette, HDC dc, const RECT& target) {
    const DrawOptions options = info.options;
    if (!options.usePalette) palette = nullptr;
    const ScopedTarget saved(dc, target);
    QorRect previousArea{};
    GETDRAWAREA(dc, &previousArea);
    // Runs before `saved` restores the context. The area was read while the context counted in
    // pixels, so it is put back in pixels too.
    const ScopeExit restoreArea([&] {
        SETDEVICEMAPPING(dc, nullptr);
        SETDRAWAREA(dc, &previousArea);
    });

    // Text is laid out, and pens are scaled, at actual size, whatever the picture is shown at.
    QorMapping actualSize{};
    SET_KVR_MAPPING(actualSize, image, target, dc, KVR_MAP_ACTUAL_SIZE, 1, 1);
    SETMAPPING(info.referenceDC, &actualSize);
    SETMAPPING(dc, &actualSize);
    SETBORDERMAPPING(dc, true);
    SETFONTMAPPING(dc, options.fontMapping);
    const ScopedMode<HDC> format(dc, SETFORMATDC, info.referenceDC);
    const ScopedMode text(dc, SETTEXTDISPLAYMODE, options.showText ? QOR_TEXT_SHOWN : QOR_TEXT_AS_BOXES);
    // The layout needs the drawing's own fonts, so the hooks go in before FORMATLIST.
    const ScopedFontHook referenceFonts(info.referenceDC, image);
    const ScopedHooks hooks(dc, image, palette);
    FORMATLIST(dc, &image.symbols, nullptr, 0, nullptr, nullptr);

    if (palette) UsePalette(*palette, dc);
    SETARCINDEX(dc, options.arcIndex);
    SETCURVEINDEX(dc, options.curveIndex);
    SETGRADIENTSTEP(dc, options.gradientStep);
    if (options.background)
        PaintBackground(dc, COLOR_HOOK(dc, image.background), target);
    else
        SetBkMode(dc, TRANSPARENT);
    // Without a mapping in the info, the actual size that was set above stays.
    if (info.HasMapping()) ApplyMapping(info, dc);
    DrawSymbols(image, info, dc, target);
}

} // namespace rend
