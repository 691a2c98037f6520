// The program's colours.
#pragma once

#include "shell/util/draw_utils.h"

#include <vector>

namespace luma {

using platform::COLORREF, platform::HPALETTE, platform::HWND;

inline HPALETTE gPalette;

/// Makes gPalette from LUMA.PAL, or else from the built-in colours, and returns its colours; none when that fails.
std::vector<COLORREF> LoadProgramPalette();
/// For the window with the focus unless one is given. Returns the number of entries mapped.
int RealizeAppPalette(HWND window = {});

/// `color`, or black or white when the screen would show it like the background although it differs.
COLORREF PickContrastingColor(COLORREF background, COLORREF color);

} // namespace luma
