// Sharing the system's colour palette with other programs, on a display that has one.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::HWND, platform::MSG;

/// Takes the palette back, and repaints what was painted without it, whenever the focus returns to the program.
void InstallPaletteFocusHook();
/// For WM_PALETTECHANGED.
void NotePaletteChange(HWND changer);
/// For each message fetched.
void NotePainting(const MSG& message);

} // namespace luma
