// The colour mode in which charts are drawn.
#include "render/metafile/color_mode.h"

#include "shell/util/draw_utils.h"

using namespace platform;

namespace luma {

// Maps colours to the mode and palette in force at the call: a fill stays, turns white or becomes
// a grey weighted 30:59:11, so that pure red gives 30 * 255 / 100 = 76.
COLORREF GrayOf(COLORREF color) {
    const int gray = (30 * GetRValue(color) + 59 * GetGValue(color) + 11 * GetBValue(color)) / 100;
    return RGB(gray, gray, gray);
}

COLORREF FillColorForMode(COLORREF color) {
    if (gDrawColorMode == ColorMode::Color) return color;
    return gDrawColorMode == ColorMode::GrayScale ? GrayOf(color) : kWhite;
}

COLORREF PaletteRelative(COLORREF color) {
    if (!gPaletteState.usePaletteColors || gPaletteState.changed) return color;
    return PALETTERGB(GetRValue(color), GetGValue(color), GetBValue(color));
}

} // namespace luma
