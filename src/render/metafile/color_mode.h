// The colour mode in which charts are drawn.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::COLORREF;

enum class ColorMode { Color = 0, GrayScale = 1, BlackWhite = 2 };

inline ColorMode gDisplayColorMode = ColorMode::Color;  ///< chosen in the View menu
inline ColorMode gDrawColorMode = ColorMode::Color;     ///< in effect for the device being drawn on
inline ColorMode gRichTextColorMode = ColorMode::Color; ///< the text painter's copy of gDrawColorMode

/// The grey of the same luminance.
COLORREF GrayOf(COLORREF color);

/// A fill colour in gDrawColorMode: itself, its grey or white.
COLORREF FillColorForMode(COLORREF color);

/// The colour marked as palette-relative when palette colours are in use.
COLORREF PaletteRelative(COLORREF color);

} // namespace luma
