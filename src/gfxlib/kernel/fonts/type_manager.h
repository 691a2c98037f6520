// The type manager: a module "ATM" that draws Type 1 fonts, and that must be loaded before the library starts.
#pragma once

#include "gfxlib/kernel/fonts/font_records.h"

namespace gfx {

using platform::BYTE, platform::HDC, platform::LOGFONT;

/// Takes a character one em high, y upwards, to (a x + c y + tx, b x + d y + ty). All have 16 bits of fraction.
struct AtmMatrix {
    std::int32_t a = 0, b = 0, c = 0, d = 0, tx = 0, ty = 0;
};

// The two entry points that are called. Both answer 0 for no.
using AtmFontAvailable = int(const char* face, int weight, BYTE italic, BYTE underline, BYTE strikeOut,
                             int* fromOutline);
using AtmGetOutline = int(HDC dc, BYTE character, const AtmMatrix* matrix, decltype(ATMMOVETO)* moveTo,
                          decltype(ATMLINETO)* lineTo, decltype(ATMCURVETO)* curveTo, decltype(ATMCLOSEPATH)* closePath,
                          void* data);

inline constexpr const char* kAtmEntryNames[] = {
    "ATMGetVersion", "ATMFontAvailable", "ATMXYShowText",  "ATMGetOutline",    "ATMFillStart",
    "ATMFillMoveTo", "ATMFillLineTo",    "ATMFillCurveTo", "ATMFillClosePath", "ATMFillEnd"};

/// Binds the entry points when the module is there with all ten; otherwise fonts go without it.
void BindTypeManager();
bool IsTypeManagerFont(const LOGFONT& font);

} // namespace gfx
