// The pens, brushes, fonts and palettes of a shape metafile while it plays, and what stands in for them.
#include "render/metafile/player_objects.h"

#include "render/metafile/color_mode.h"

#include <algorithm>

using namespace platform;

namespace luma {
namespace {

// GDI selects palettes through a call of their own; `true` keeps the palette in the background.
template <class Handle> void SelectInto(HDC dc, Handle object) {
    if constexpr (std::is_same_v<Handle, HPALETTE>)
        SelectPalette(dc, object, true);
    else
        SelectObject(dc, object);
}

/// Calls `use` with the object's handle, if it is one that was made.
template <class Use> void WithHandle(const MetaObject& object, Use use) {
    std::visit(
        [&](auto value) {
            // Alternatives without data mark a free slot or an object that was not made, and have
            // no handle to pass on.
            if constexpr (!std::is_empty_v<decltype(value)>) use(value);
        },
        object);
}

void Destroy(const MetaObject& object) {
    WithHandle(object, [](auto handle) { DeleteObject(handle); });
}

} // namespace

// Copies handles, not the objects behind them. A saved state therefore must not outlive an object
// it names, which is why Deselect also mends m_saved.
DrawingState SaveDrawingState(HDC dc) {
    return {GetBkColor(dc),
            GetTextColor(dc),
            GetBkMode(dc),
            GetPolyFillMode(dc),
            GetROP2(dc),
            GetStretchBltMode(dc),
            GetTextCharacterExtra(dc),
            GetTextAlign(dc),
            GetCurrentPosition(dc),
            GetCurrentPen(dc),
            GetCurrentBrush(dc),
            GetCurrentFont(dc),
            GetCurrentPalette(dc)};
}

// Only what differs is set, so that a metafile being recorded gains no idle records.
void RestoreDrawingState(HDC dc, const DrawingState& state) {
    const DrawingState now = SaveDrawingState(dc);
    if (now.background != state.background) SetBkColor(dc, state.background);
    if (now.textColor != state.textColor) SetTextColor(dc, state.textColor);
    if (now.backgroundMode != state.backgroundMode) SetBkMode(dc, state.backgroundMode);
    if (now.fillMode != state.fillMode) SetPolyFillMode(dc, state.fillMode);
    if (now.mix != state.mix) SetROP2(dc, state.mix);
    if (now.stretchMode != state.stretchMode) SetStretchBltMode(dc, state.stretchMode);
    if (now.characterExtra != state.characterExtra) SetTextCharacterExtra(dc, state.characterExtra);
    if (now.textAlign != state.textAlign) SetTextAlign(dc, state.textAlign);
    if (now.position != state.position) MoveTo(dc, state.position);
    if (now.brush != state.brush) SelectInto(dc, state.brush);
    if (now.font != state.font) SelectInto(dc, state.font);
    if (now.palette != state.palette) SelectInto(dc, state.palette);
    if (now.pen != state.pen) SelectInto(dc, state.pen);
}

// There is always at least one slot. Without a solid or hatched brush in the context, m_sheenBase
// stays empty and the play falls back to plain substitution.
PlayerObjects::PlayerObjects(HDC dc, int slotCount, ShapeDrawFlags flags, const ShapeAttributeBlock* attributes)
    : m_dc(dc), m_flags(flags), m_attributes(attributes), m_slots(std::max(slotCount, 1)),
      m_entry(SaveDrawingState(dc)) {
    if (!flags.HasAll({ShapeDrawFlag::Substitute, ShapeDrawFlag::Sheen})) return;
    const auto brush = GetObject(m_entry.brush);
    if (brush && (brush->lbStyle == BS_SOLID || brush->lbStyle == BS_HATCHED))
        m_sheenBase = SplitColorLightness(brush->lbColor);
}

// Restoring comes first, since GDI does not delete a pen, brush or font that is still selected.
// Borrowed brushes belong to the caller.
PlayerObjects::~PlayerObjects() {
    RestoreDrawingState(m_dc, m_entry);
    for (const Slot& slot : m_slots)
        if (!slot.borrowed) Destroy(slot.object);
}

// Takes the lowest free slot, because later records name objects by that index: once slot 1 of
// four is deleted, the next object becomes slot 1. Owns the object from here on and destroys it if
// the table is full, so a caller must not use the handle after false.
bool PlayerObjects::Add(const Slot& slot) {
    const auto free = std::ranges::find_if(
        m_slots, [](const Slot& other) { return std::holds_alternative<std::monostate>(other.object); });
    if (free != m_slots.end())
        *free = slot;
    else if (!slot.borrowed)
        Destroy(slot.object);
    return free != m_slots.end();
}

// Never returns the empty alternative, which would leave the slot looking free and shift the
// number of every later object.
MetaObject PlayerObjects::CreateFromRecord(const METARECORD& record) const {
    HANDLETABLE table(1);
    if (Substituting() || !PlayMetaFileRecord(m_dc, table, record)) return UnmadeObject{};
    return std::holds_alternative<std::monostate>(table[0]) ? UnmadeObject{} : table[0];
}

bool PlayerObjects::AddPlaceholder() {
    return Add({UnmadeObject{}});
}

bool PlayerObjects::AddPen(LOGPEN pen) {
    if (Substituting()) return Add({UnmadeObject{}, Role::Pen});
    if (gDrawColorMode != ColorMode::Color) pen.lopnColor = kBlack;
    return Add({CreatePenIndirect(pen), Role::Pen});
}

/// A later fill lies as far between the context's colour and white as it lies between the first fill and white.
COLORREF PlayerObjects::SheenColor(COLORREF recorded, bool keepsSaturation) const {
    if (gDrawColorMode == ColorMode::BlackWhite) return kWhite;
    const LightnessColor fill = SplitColorLightness(recorded);
    LightnessColor sheen = *m_sheenBase;
    // Indirect brushes bring their own saturation; META_CREATEBRUSH ones keep that of the
    // context's brush.
    if (keepsSaturation) sheen.saturation = fill.saturation;
    // With a first fill of 40, a context colour of 24 and a later fill of 52, the result is 12 *
    // 40 / 24 + 24 = 44: halfway to white, as 52 is between 40 and 64. A white first fill leaves
    // no headroom and would divide by zero.
    const int headroom = kMaxLightness - m_firstLightness;
    const int lightness =
        headroom == 0
            ? fill.lightness
            : (fill.lightness - m_firstLightness) * (kMaxLightness - sheen.lightness) / headroom + sheen.lightness;
    // A later fill much darker than the first lands below 0: in the same setting, a fill of 0
    // gives -42.
    sheen.lightness = std::clamp(lightness, 0, kMaxLightness);
    return MakeColorFromLightness(sheen);
}

// Counts the brush even if none is made, since both the sheen and the attribute block go by its
// number.
bool PlayerObjects::AddBrush(LOGBRUSH brush, bool keepsSaturation) {
    Slot slot{UnmadeObject{}, Role::Brush, ++m_brushCount};
    // In a record, the hatch of a pattern brush would be a handle, which means nothing here.
    if (brush.lbStyle != BS_NULL && brush.lbStyle != BS_HATCHED) brush.lbStyle = BS_SOLID;
    brush.lbColor = FillColorForMode(brush.lbColor);

    // The brush belongs to the attribute block, so the slot is marked as borrowed and neither
    // Delete nor the destructor destroys it.
    if (keepsSaturation && m_flags.Has(ShapeDrawFlag::OneBrush) && m_attributes) {
        slot.object = m_attributes->front();
        slot.borrowed = true;
    } else if (!Substituting()) {
        slot.object = CreateBrushIndirect(brush);
    } else if (!m_sheenBase) {
        // DrawShapeMetafile asks for this after each record and ends the play at the second brush,
        // before anything is drawn with it.
        m_firstFillIsOver = m_brushCount > 1 && m_flags.Has(ShapeDrawFlag::FirstFillOnly);
    } else if (m_brushCount == 1) {
        // The first fill makes no brush, as the context's own stands for it; only its lightness is
        // kept, as the reference for SheenColor.
        m_firstLightness = SplitColorLightness(brush.lbColor).lightness;
    } else {
        brush.lbColor = SheenColor(brush.lbColor, keepsSaturation);
        slot.object = CreateBrushIndirect(brush);
    }
    return Add(slot);
}

// The slot keeps brush number 0, so SelectSubstitute finds no attribute brush for it, yet the
// brushes after it are numbered as if it were an ordinary one.
bool PlayerObjects::AddPatternBrush(const METARECORD& record, bool made) {
    ++m_brushCount;
    return Add({made ? CreateFromRecord(record) : UnmadeObject{}, Role::Brush});
}

// The font takes effect at once, without waiting for a select record. If there is no slot, Add has
// already destroyed it.
bool PlayerObjects::AddFont(const LOGFONT& font) {
    const HFONT made = CreateFontIndirect(font);
    if (!Add({made})) return false;
    SelectObject(m_dc, made);
    return true;
}

bool PlayerObjects::AddPalette(const METARECORD& record) {
    return Add({CreateFromRecord(record)});
}

// A free or unmade slot within the table answers true and, outside substitution, changes nothing.
// Only an index beyond the table counts as damage.
bool PlayerObjects::Select(size_t index) {
    if (index >= m_slots.size()) return false;
    if (Substituting())
        SelectSubstitute(m_slots[index]);
    else
        WithHandle(m_slots[index].object, [&](auto handle) { SelectInto(m_dc, handle); });
    return true;
}

void PlayerObjects::SelectSubstitute(const Slot& slot) {
    constexpr int kFirstAttributeBrush = 2;
    // A sheen is filled without an outline, hence the null pen.
    if (const HBRUSH* sheen = std::get_if<HBRUSH>(&slot.object); sheen && m_sheenBase) {
        SelectObject(m_dc, *sheen);
        SelectObject(m_dc, GetStockObject(NULL_PEN));
    } else if (m_attributes) {
        // Brush 2 takes entry 0. Brush 1 and slots without a number wrap round to a huge index and
        // fail the size test below.
        const size_t attribute = slot.brushNumber - kFirstAttributeBrush;
        if (attribute < m_attributes->size() && (*m_attributes)[attribute])
            SelectObject(m_dc, (*m_attributes)[attribute]);
    } else if (slot.role == Role::Brush && GetCurrentBrush(m_dc) != m_entry.brush) {
        SelectObject(m_dc, m_entry.brush);
    } else if (slot.role == Role::Pen && GetCurrentPen(m_dc) != m_entry.pen) {
        SelectObject(m_dc, m_entry.pen);
    }
}

// GDI does not delete a selected object, so the one the context came with takes its place. The
// saved state gets the same swap, or Restore would select a deleted handle.
template <class Handle> void PlayerObjects::Deselect(Handle object, Handle DrawingState::*kind) {
    if (SaveDrawingState(m_dc).*kind == object) SelectInto(m_dc, m_entry.*kind);
    if (m_saved && (*m_saved).*kind == object) (*m_saved).*kind = m_entry.*kind;
}

bool PlayerObjects::Delete(size_t index) {
    if (index >= m_slots.size()) return false;
    // Frees the slot for the next Add. The local copy keeps the handle until it is deselected and
    // destroyed.
    const Slot slot = std::exchange(m_slots[index], {});
    if (const auto* pen = std::get_if<HPEN>(&slot.object)) Deselect(*pen, &DrawingState::pen);
    if (const auto* brush = std::get_if<HBRUSH>(&slot.object)) Deselect(*brush, &DrawingState::brush);
    if (const auto* font = std::get_if<HFONT>(&slot.object)) Deselect(*font, &DrawingState::font);
    if (const auto* palette = std::get_if<HPALETTE>(&slot.object)) Deselect(*palette, &DrawingState::palette);
    if (!slot.borrowed) Destroy(slot.object);
    return true;
}

void PlayerObjects::Save() {
    m_saved = SaveDrawingState(m_dc);
}

// The saved state is kept, so several restores may follow one save.
void PlayerObjects::Restore() {
    if (m_saved) RestoreDrawingState(m_dc, *m_saved);
}

} // namespace luma
