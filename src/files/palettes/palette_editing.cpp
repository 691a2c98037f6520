// Inserting, removing and moving the shapes of a palette.
#include "files/palettes/palette_editing.h"

#include "files/clipboard/pictures.h"
#include "files/palettes/palette_commands.h"
#include "files/palettes/palette_windows.h"
#include "render/metafile/metafile_bounds.h"
#include "shell/controls/icon_grid.h"
#include "shell/previews/item_preview.h"

using namespace platform;

namespace luma {
namespace {

// Keeps a palette's shape table and its icon grid in step: entry i of the table belongs to cell i
// of the grid, so an insertion, removal or move is made on both, with the same indexes.
// MakePastedShape changes no palette; it only builds a shape from a picture, ready for
// InsertPaletteShape. Indexes are used as given, without a range check, so they must be valid on
// entry.
constexpr int kLargestDefaultSize = 10 * kUnitsPerInch;

// Takes items out from back to front, so that each erasure leaves the lower indexes valid. `first`
// counts in the list as it is after the removals: with A B C D E, indexes 1 and 3 and first 2, A C
// E remains and the result is A C B D E.
template <class T> void MoveBefore(std::vector<T>& items, std::span<const int> indexes, int first) {
    std::vector<T> moved;
    for (auto index = indexes.rbegin(); index != indexes.rend(); ++index) {
        moved.insert(moved.begin(), std::move(items[*index]));
        items.erase(items.begin() + *index);
    }
    items.insert(items.begin() + first, moved.begin(), moved.end());
}

SIZE ShrunkToFit(SIZE size, int limit) {
    // In 64 bits, so that side times limit cannot overflow an int. With a limit of 1000, 4000 x
    // 2000 becomes 1000 x 500.
    const std::int64_t longer = std::max(size.cx, size.cy);
    if (longer <= limit) return size;
    return {int(std::int64_t(size.cx) * limit / longer), int(std::int64_t(size.cy) * limit / longer)};
}

} // namespace

HWND ClonePaletteWindow(HWND palette) {
    const PaletteWindowState* state = WindowState<PaletteWindowState>(palette);
    const HWND copy = state ? CloneIconGridWindow(palette, MakePaletteMenu(state->table.chartKind)) : HWND{};
    // The flags are copied too, so saving the copy asks the same question as saving the original.
    if (copy) MakeWindowState<PaletteWindowState>(copy, *state);
    return copy;
}

bool IsPaletteFull(HWND palette) {
    return GetPaletteShapeDefTable(palette)->entries.size() >= kMaxPaletteShapes;
}

void InsertPaletteShape(HWND palette, int index, ShapeDef def) {
    ShapeDefTable& table = *GetPaletteShapeDefTable(palette);
    // The grid hands out the id, so its item comes before the table entry. A place at the end is
    // passed as kNoIconItem.
    def.key.id = WORD(InsertIconGridItem(palette, index == GetIconGridCount(palette) ? kNoIconItem : index));
    def.key.keyName = table.name;
    table.entries.insert(table.entries.begin() + index, std::move(def));
    RenderIconGridItem(palette, IconKey::Index(index), PaletteItemQuery);
}

void RemovePaletteShape(HWND palette, int index) {
    std::vector<ShapeDef>& entries = GetPaletteShapeDefTable(palette)->entries;
    entries.erase(entries.begin() + index);
    RemoveIconGridItem(palette, IconKey::Index(index));
}

int MovePaletteShapes(HWND palette, std::span<const int> indexes, int target) {
    // Shapes taken from before the target shift it down: for indexes 1 and 3 and target 4, two go,
    // so they start at 2. The binary search needs ascending indexes.
    const int first = target - int(std::ranges::lower_bound(indexes, target) - indexes.begin());
    MoveBefore(GetPaletteShapeDefTable(palette)->entries, indexes, first);
    MoveBefore(GetIconGrid(palette)->items, indexes, first);
    return first;
}

ShapeDef MakePastedShape(HWND palette, PastedPicture picture) {
    ShapeDef def = InitShapeDef();
    def.metafile = std::move(picture.metafile);
    // The size goes in by address and may change here, so def.size is taken only afterwards.
    if (!picture.fromBitmap) FitMetafileToDrawing(def.metafile, kNoBounds, &picture.size.cx, &picture.size.cy);
    def.size = {Clamp16(std::abs(picture.size.cx)), Clamp16(std::abs(picture.size.cy))};
    def.defaultSize = ShrunkToFit(def.size, kLargestDefaultSize);
    AddPlaceableHeader(def.metafile, {def.size.cx, def.size.cy});
    AddDefaultConnectPoints(def);

    const TemplateKind kind = BaseKind(GetPaletteShapeDefTable(palette)->chartKind);
    def.snapType = DefaultSnapTypeForChartKind(kind);
    def.flags.Set(DefaultShapeFlagsForChartKind(kind));
    if (kind == TemplateKind::Venn) def.flags.Set(ShapeFlag::Venn);
    def.name = GetShapeTypeName(palette, 0, def);
    def.flags.Set(picture.fromBitmap ? ShapeFlag::No3D : ShapeFlag::ExtrudeBitmap);
    if (MetafileHasBitmaps(def.metafile).hasBitmaps) def.flags.Clear(ShapeFlag::AllowStyling);

    def.style.fill1 = def.style.fill2 = kWhite;
    def.paletteSlot = kNoPaletteSlot;
    // When the test gives no answer, the fill order is not swapped.
    def.fillOrder.Set(FillOrderFlag::Swap, TestFillOrder(def.metafile, FillOrderTest::NewShape).value_or(false));
    return def;
}

} // namespace luma
