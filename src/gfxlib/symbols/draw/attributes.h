// Giving a context a symbol's pen, brush and background.
#pragma once

#include "gfxlib/kernel/dc/dc_record.h"
#include "gfxlib/symbols/store/slot.h"
#include "platform/graphics/guards.h"

namespace gfx {

using platform::BYTE, platform::COLORREF, platform::HBRUSH, platform::HPEN, platform::OwnedBrush, platform::OwnedPen,
    platform::PS_NULL, platform::SIZE, platform::ScopedMode, platform::ScopedUse;

inline constexpr int kPatternSize = 8;
/// Pattern numbers from here on are the pattern hook's.
inline constexpr unsigned kBuiltInPatterns = 32;

/// What of a symbol is to show. The other tool is the null one.
enum class Tools { Pen, Brush, Both };

/// Sets them for a scope.
class ScopedAttributes {
public:
    ScopedAttributes(DCRecord& record, const SymbolSlot& slot, Tools tools);
    ScopedAttributes(const ScopedAttributes&) = delete;
    ScopedAttributes& operator=(const ScopedAttributes&) = delete;
    ~ScopedAttributes();

private:
    /// What the record knows of a pen beyond its style, width and colour.
    struct PenShape {
        BYTE endStyles;
        SIZE endSize;
        int height, angle, cap, join;
    };

    void SetPenShape(const PenShape& shape);
    void SelectPen(const SymbolSlot& slot);
    void SelectBrush(const SymbolSlot& slot);

    DCRecord& m_record;
    PenShape m_previousShape;
    ScopedMode<int> m_backMode;
    ScopedMode<COLORREF> m_backColor;
    std::optional<ScopedMode<COLORREF>> m_textColor;
    OwnedPen m_ownPen;
    OwnedBrush m_ownBrush;
    std::optional<ScopedUse<HPEN>> m_pen;
    std::optional<ScopedUse<HBRUSH>> m_brush;
};

/// The pen colour after the rule for hairlines and the colour hook.
COLORREF PenColorOf(const DCRecord& record, const SymbolSlot& slot);

inline bool HasPen(const SymbolSlot& slot) {
    return BORDEREDTYPE(slot.type) && (slot.flags & SYM_PEN_STYLE) != PS_NULL;
}
inline bool HasFill(const SymbolSlot& slot) {
    return FILLABLETYPE(slot.type) && slot.fill.index >= SYM_FILL_SOLID;
}

} // namespace gfx
