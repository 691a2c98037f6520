// What a device context keeps for drawing symbols: the client's hooks, and the objects last used.
#pragma once

#include "gfxlib/kernel/dc/dc_record.h"
#include "platform/graphics/guards.h"
#include "qor/qorlib/fonts.h"
#include "qor/qorlib/symbol_drawing.h"

#include <array>

namespace gfx {

using platform::BYTE, platform::COLORREF, platform::HDC, platform::HFONT, platform::OwnedBrush, platform::OwnedPen,
    platform::RECT, platform::SIZE;

enum class DeviceClass { Other, Raster, ClipsToPaths, Plotter };

/// The arguments of CREATEINDEXFONT.
struct IndexFont {
    unsigned index = 0;
    int height = 0;
    int width = 0;
    int expectedWidth = 0;
    unsigned style = 0;
    int escapement = 0;
    int orientation = 0;

    bool operator==(const IndexFont&) const = default;
};

/// The three fonts that a context made last.
class FontCache {
public:
    FontCache() = default;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache() { Clear(); }

    HFONT Get(HDC dc, const IndexFont& font);
    void Clear();

private:
    struct Entry {
        IndexFont key;
        SIZE windowExt;
        SIZE viewportExt;
        HFONT font;
    };

    std::array<Entry, 3> m_entries;
    std::size_t m_next = 0;
    HFONT m_pushedOut; ///< It may still be selected, so it lives one turn longer.
};

struct SymbolDrawContext {
    struct BrushKey {
        BYTE fillIndex = 0;
        COLORREF color = 0;
        COLORREF background = 0;
        bool operator==(const BrushKey&) const = default;
    };
    struct PenKey {
        int style = 0;
        int width = 0;
        COLORREF color = 0;
        bool operator==(const PenKey&) const = default;
    };

    HDC formatDC;
    DeviceClass deviceClass = DeviceClass::Other;
    unsigned textDisplayMode = QOR_TEXT_SHOWN;
    bool outlining = false;
    std::optional<RECT> drawArea; ///< In pixels.

    QorColorHook colorHook = nullptr;
    QorPlainColorHook plainColorHook = nullptr;    ///< Never both.
    QorPlainColorHook replacedPlainHook = nullptr; ///< Remembered, so that SETCOLORHOOK can put it back as what it is.
    QorDimensionHook dimensionHook = nullptr;
    QorDrawHook drawHook = OUTSIDEDRAWAREA;
    QorFontHook fontHook = nullptr;
    QorGradientHook gradientHook = nullptr;
    QorPatternHook patternHook = nullptr;

    OwnedBrush brush;
    BrushKey brushKey;
    OwnedPen pen;
    PenKey penKey;
    FontCache fonts;
};

/// Made on first use; null for a context that is not registered. Holding it is safe across a client's hook.
std::shared_ptr<SymbolDrawContext> GetSymbolDrawContext(HDC dc);

/// The font stays the context's. Null when it cannot be made or the context is not registered.
HFONT GetCachedIndexFont(HDC dc, const IndexFont& font);
/// The format context, or `dc` when it has none.
HDC MeasuringDC(HDC dc);

} // namespace gfx
