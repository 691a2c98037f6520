// Shapes on their way between a chart and its palette.
#include "files/palettes/palette_shapes.h"

#include "chart/model/chart.h"
#include "chart/placement/internal_palette.h"
#include "chart/view/chart_view.h"
#include "files/palettes/palette_files.h"
#include "files/records/palette_format.h"
#include "shell/controls/icon_grid.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/message_box.h"
#include "strings/files_palettes.h"

using namespace platform;

namespace luma {
namespace {

constexpr int kLargestRememberedSize = 2 * kUnitsPerInch;

/// Revision and variant do not count here: the palette has one entry for all of them.
ShapeDef* FindPaletteEntry(const Chart& chart, const ShapeKey& key) {
    // A chart whose palette gives no table ends up with null here, so callers need no palette test
    // of their own.
    ShapeDefTable* table = GetPaletteShapeDefTable(GetChartPalette(chart));
    ShapeDef* def = table ? FindShapeDefById(*table, key.id) : nullptr;
    // The search goes by id alone. An entry with the same id that fails the comparison of id and
    // name counts as not found.
    return def && ShapeKeyIdAndNameEqual(def->key, key) ? def : nullptr;
}

// The chart's entry comes first, then the palette's. Either can be null, so callers test each
// before use.
std::array<ShapeDef*, 2> BothEntries(Chart& chart, const ShapeKey& key) {
    return {FindShapeDef(GetChartShapeDefTable(chart), key), FindPaletteEntry(chart, key)};
}

/// Without a definition, the plain rectangle.
std::optional<ShapeKey> AddToChart(Chart& chart, ShapeDef* def) {
    ShapeDefTable& table = GetChartShapeDefTable(chart);
    const auto key = def ? AddShapeDefToTable(table, *def) : EnsureStdRectDef(table);
    // The message appears only when the table is at its limit. A failure at a lower count returns
    // an empty key in silence.
    if (!key && table.entries.size() >= kMaxShapeDefs) ShowMessageById(gFrame.window, Str::TooManyShapeDefs);
    return key;
}

// A part without a value keeps what the definition has, so one change can be applied to both
// entries even where their styles differ.
void Restyle(ShapeDef& def, const ShapeDefStyleChange& change) {
    ShapeStyle& style = def.style;
    style.fill1 = change.fill1Color.value_or(style.fill1);
    style.fill2 = change.fill2Color.value_or(style.fill2);
    // On a shape with sheen, a pattern from FirstPattern upwards is ignored while the rest of the
    // change still applies. The test for a value must come first, because an empty optional
    // compares less than any pattern.
    if (change.fillPattern && (!def.flags.Has(ShapeFlag::Sheen) || change.fillPattern < FillPattern::FirstPattern))
        style.pattern = *change.fillPattern;
    style.border.color = change.lineColor.value_or(style.border.color);
    style.border.style = change.lineStyle.value_or(style.border.style);
    style.border.width = change.lineWidth.value_or(style.border.width);
    style.fourthColor = change.fourthColor.value_or(style.fourthColor);
    style.bEffect = change.effect.value_or(style.bEffect);
    style.nEffectDepth = change.effectDepth.value_or(style.nEffectDepth);
}

} // namespace

std::optional<ShapeKey> AddCurrentShapeToChart(Chart& chart, int internalIndex) {
    // Index 0 skips the internal palette, and an index without an entry falls through to the
    // chart's palette.
    if (const ShapeDef* internal = internalIndex > 0 ? GetInternalPaletteShape(internalIndex) : nullptr) {
        // AddToChart takes a pointer to a mutable definition, so it gets a copy and the internal
        // palette's entry stays const.
        ShapeDef def = *internal;
        return AddToChart(chart, &def);
    }
    const HWND palette = GetChartPalette(chart);
    // With no palette, index 0 gives no key and adds nothing, while any other index still goes on
    // to AddToChart.
    if (!palette && internalIndex == 0) return std::nullopt;
    return AddToChart(chart, GetCurrentPaletteShape(palette));
}

void FindPaletteShapeByFlags(Chart& chart, ChartObject& shape, ShapeFlags mask, ShapeFlags value, int internalIndex) {
    // The loop runs through the whole table, but only the first hit is kept. With a mask of two
    // flags and a value of just the first, a shape matches when it has the first and lacks the
    // second.
    ShapeDef* match = nullptr;
    if (ShapeDefTable* table = GetPaletteShapeDefTable(GetChartPalette(chart)))
        for (ShapeDef& def : table->entries)
            if (!match && (def.flags & mask) == value) match = &def;
    const auto key = match ? AddToChart(chart, match) : AddCurrentShapeToChart(chart, internalIndex);
    // When nothing could be added, the object keeps both its old key and its old style.
    if (!key) return;
    shape.shape.key = *key;
    // Passing false prefers the chart's own entry, the one the new key came from. If no style is
    // found the object keeps its present one.
    shape.shape.style = GetShapeDefStyle(chart, *key, false).value_or(shape.shape.style);
}

// The palette comes first here, whereas GetShapeDefStyle lets its caller choose.
std::optional<SIZE> GetPaletteShapeSize(const Chart& chart, const ShapeKey& key) {
    const ShapeDef* def = FindPaletteEntry(chart, key);
    if (!def) def = FindShapeDef(chart, key);
    return def ? std::optional(def->size) : std::nullopt;
}

void StoreShapeDefSize(Chart& chart, const ShapeKey& key, SIZE size) {
    // Exactly two inches is still stored, but one side above that drops both. A shape missing from
    // the chart's table is not stored either, even when the palette lists it.
    if (size.cx > kLargestRememberedSize || size.cy > kLargestRememberedSize || !FindShapeDef(chart, key)) return;
    for (ShapeDef* def : BothEntries(chart, key))
        if (def) def->size = size;
}

std::optional<ShapeStyle> GetShapeDefStyle(const Chart& chart, const ShapeKey& key, bool preferPalette) {
    const ShapeDef* own = FindShapeDef(chart, key);
    const ShapeDef* listed = FindPaletteEntry(chart, key);
    // The palette's entry wins when it exists and is either preferred or the only one. In all
    // other cases the chart's entry is used, which can be null and then gives no style.
    const ShapeDef* def = listed && (preferPalette || !own) ? listed : own;
    return def ? std::optional(def->style) : std::nullopt;
}

void SetShapeDefStyle(Chart& chart, const ShapeKey& key, const ShapeDefStyleChange& change) {
    const HWND palette = GetChartPalette(chart);
    if (!palette) return;
    for (ShapeDef* def : BothEntries(chart, key))
        if (def) Restyle(*def, change);
    // BothEntries may have found only the chart's entry, so the palette is asked again before its
    // cell is redrawn.
    if (FindPaletteEntry(chart, key)) RefreshIconGridItem(palette, IconKey::Value(key.id));
}

void SetShapeDefStyle(Chart& chart, const ShapeKey& key, const ShapeStyle& style) {
    // The values are matched to the fields of ShapeDefStyleChange by position. Both fills are
    // COLORREF, so swapping them would still compile. Every field gets a value, so nothing of the
    // old style is kept except a pattern that Restyle refuses.
    SetShapeDefStyle(chart, key,
                     ShapeDefStyleChange{style.fill1, style.fill2, style.pattern, style.border.color,
                                         style.border.style, style.border.width, style.fourthColor, style.bEffect,
                                         style.nEffectDepth});
}

PaletteSnapshot SnapshotPaletteShapeDefs(const Chart& chart) {
    PaletteSnapshot snapshot;
    if (const ShapeDefTable* table = GetPaletteShapeDefTable(GetChartPalette(chart)))
        for (const ShapeDef& def : table->entries) snapshot.push_back({def.key, def.size, def.style});
    return snapshot;
}

void RestorePaletteShapeDefs(Chart& chart, const PaletteSnapshot& snapshot) {
    for (const PaletteShapeState& state : snapshot) {
        ShapeDef* def = FindPaletteEntry(chart, state.key);
        // FindPaletteEntry ignores the revision, so it is compared here. A different revision
        // means that the entry is no longer the one in the snapshot.
        if (!def || def->key.revision != state.key.revision) continue;
        def->size = state.size;
        // The exchange stores the saved style and yields the previous one, so a cell is redrawn
        // only if its style really changed. A change of size alone redraws nothing.
        if (std::exchange(def->style, state.style) != state.style)
            RefreshIconGridItem(GetChartPalette(chart), IconKey::Value(def->key.id));
    }
}

} // namespace luma
