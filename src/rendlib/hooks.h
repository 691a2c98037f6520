// The hooks through which the graphics library gets a drawing's own fonts, fills, dimension texts and colours.
#pragma once

#include "qor/qorlib/symbol_drawing.h"
#include "rendlib/art_image.h"
#include "rendlib/palette.h"

namespace rend {

using platform::HDC, platform::ScopedMode;

/// Lends a context the drawing's fonts until the end of the scope.
class ScopedFontHook {
public:
    ScopedFontHook(HDC dc, const ArtImage& image, PaletteInfo* palette = nullptr);
    ScopedFontHook(const ScopedFontHook&) = delete;
    ScopedFontHook& operator=(const ScopedFontHook&) = delete;
    ~ScopedFontHook();

private:
    HDC m_dc;
    QorFontHook m_previous;
};

/// Lends it everything else too. With a palette, that collects the colours that are drawn.
class ScopedHooks {
public:
    ScopedHooks(HDC dc, const ArtImage& image, PaletteInfo* palette);

private:
    ScopedFontHook m_fonts;
    ScopedMode<QorGradientHook> m_gradients;
    ScopedMode<QorPatternHook> m_patterns;
    ScopedMode<QorDimensionHook> m_dimensions;
    std::optional<ScopedMode<QorColorHook>> m_colors;
    std::optional<ScopedMode<QorPaletteHook>> m_colorTables;
};

} // namespace rend
