// The pens, brushes, fonts and palettes of a shape metafile while it plays, and what stands in for them.
#pragma once

#include "platform/graphics/graphics.h"
#include "platform/graphics/metafile.h"
#include "render/metafile/lightness.h"
#include "render/metafile/shape_metafile.h"

#include <optional>
#include <vector>

namespace luma {

using platform::COLORREF, platform::HBRUSH, platform::HDC, platform::HFONT, platform::HPALETTE, platform::HPEN,
    platform::Handle, platform::LOGBRUSH, platform::LOGFONT, platform::LOGPEN, platform::METARECORD,
    platform::MetaObject, platform::POINT, platform::UINT;

/// What a metafile may change in a device context.
struct DrawingState {
    COLORREF background;
    COLORREF textColor;
    int backgroundMode;
    int fillMode;
    int mix;
    int stretchMode;
    int characterExtra;
    UINT textAlign;
    POINT position;
    HPEN pen;
    HBRUSH brush;
    HFONT font;
    HPALETTE palette;
};

DrawingState SaveDrawingState(HDC dc);
void RestoreDrawingState(HDC dc, const DrawingState& state);

/// The object table of one play. Its calls answer false for a slot that does not exist or a table that is full.
/// When it ends, the context is as it was found and everything made is deleted.
class PlayerObjects {
public:
    PlayerObjects(HDC dc, int slotCount, ShapeDrawFlags flags, const ShapeAttributeBlock* attributes);
    PlayerObjects(const PlayerObjects&) = delete;
    PlayerObjects& operator=(const PlayerObjects&) = delete;
    ~PlayerObjects();

    bool AddPen(LOGPEN pen);
    bool AddBrush(LOGBRUSH brush, bool keepsSaturation);
    /// Counts as a brush whether or not it is made: a pattern that may not be decoded takes an unmade slot.
    bool AddPatternBrush(const METARECORD& record, bool made = true);
    bool AddFont(const LOGFONT& font);
    bool AddPalette(const METARECORD& record);
    /// Takes a slot for an object that is not made.
    bool AddPlaceholder();

    bool Select(size_t index);
    bool Delete(size_t index);

    /// One level deep; restoring what was never saved does nothing.
    void Save();
    void Restore();

    /// The metafile has come to its second fill, and only the first is wanted.
    bool FirstFillIsOver() const { return m_firstFillIsOver; }

private:
    enum class Role { Other, Pen, Brush };

    struct Slot {
        MetaObject object; ///< Empty while the slot is free.
        Role role = Role::Other;
        int brushNumber = 0; ///< Counts the metafile's brushes from 1.
        bool borrowed = false;
    };

    bool Add(const Slot& slot);
    MetaObject CreateFromRecord(const METARECORD& record) const;
    COLORREF SheenColor(COLORREF recorded, bool keepsSaturation) const;
    void SelectSubstitute(const Slot& slot);
    template <class Handle> void Deselect(Handle object, Handle DrawingState::*kind);
    bool Substituting() const { return m_flags.Has(ShapeDrawFlag::Substitute); }

    HDC m_dc;
    ShapeDrawFlags m_flags;
    const ShapeAttributeBlock* m_attributes;
    std::vector<Slot> m_slots;
    DrawingState m_entry;
    std::optional<DrawingState> m_saved;
    std::optional<LightnessColor> m_sheenBase; ///< The colour of the context's own brush, when there is a sheen.
    int m_firstLightness = 0;
    int m_brushCount = 0;
    bool m_firstFillIsOver = false;
};

} // namespace luma
