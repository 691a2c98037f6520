// The icon grid's list of items, their selection and their pictures.
#include "platform/windows/paint.h"
#include "shell/controls/icon_grid_internal.h"

using namespace platform;

namespace luma {
namespace {

int IndexOf(const IconGrid& grid, IconKey key) {
    if (key.kind == IconKey::Kind::Index) return HasItem(grid, key.key) ? key.key : kNoIconItem;
    const auto item = std::ranges::find_if(grid.items, [key](const IconGridItem& candidate) {
        return key.kind == IconKey::Kind::Value ? candidate.value == key.key
                                                : candidate.selected && candidate.order == key.key;
    });
    return item == grid.items.end() ? kNoIconItem : int(item - grid.items.begin());
}

/// Changes an item and repaints its cell; false when there is no such item.
bool ChangeItem(HWND window, IconKey key, const std::function<void(IconGrid&, int index)>& change) {
    const std::optional<int> index = FindIconGridItem(window, key);
    if (!index) return false;
    IconGrid& grid = *GetIconGrid(window);
    change(grid, *index);
    RedrawIconGridCell(grid, *index);
    return true;
}

/// The pictures are drawn only when wanted: a palette paints its cells itself, and needs them only to be saved.
void Render(IconGrid& grid, int index) {
    IconGridItem& item = grid.items[index];
    const SIZE size = IconPictureSize(grid);
    item.pictures = {};
    item.picturesDue = item.query && size.cx > 0 && size.cy > 0;
}

int AssignValue(IconGrid& grid, IconGridItem& item, int value) {
    if (value != kNoIconItem) item.value = value;
    if (item.value == kNoIconItem) item.value = NextIconGridValue(grid);
    return item.value;
}

} // namespace

int GetIconGridCount(HWND window) {
    const IconGrid* grid = GetIconGrid(window);
    return grid ? grid->Count() : 0;
}

std::optional<int> FindIconGridItem(HWND window, IconKey key) {
    const IconGrid* grid = GetIconGrid(window);
    const int index = grid ? IndexOf(*grid, key) : kNoIconItem;
    return index == kNoIconItem ? std::nullopt : std::optional(index);
}

IconGridItem* GetIconGridItem(HWND window, IconKey key) {
    const std::optional<int> index = FindIconGridItem(window, key);
    return index ? &GetIconGrid(window)->items[*index] : nullptr;
}

int FindIconGridValue(HWND window, int value) {
    return FindIconGridItem(window, IconKey::Value(value)).value_or(kNoIconItem);
}

void SetIconGridItemValue(HWND window, int index, int value) {
    if (IconGridItem* item = GetIconGridItem(window, IconKey::Index(index))) item->value = value;
}

int NextIconGridValue(IconGrid& grid) {
    for (const IconGridItem& item : grid.items) grid.valueCounter = std::max(grid.valueCounter, item.value);
    return ++grid.valueCounter;
}

int InsertIconGridItem(HWND window, int index) {
    IconGrid* grid = GetIconGrid(window);
    if (!grid) return 0;
    if (!HasItem(*grid, index)) index = grid->Count();
    if (grid->current >= index) ++grid->current;
    IconGridItem& item = *grid->items.emplace(grid->items.begin() + index);
    if (grid->columns * grid->rows < grid->Count()) ++grid->rows;
    InvalidateRect(window, nullptr, false);
    return AssignValue(*grid, item, kNoIconItem);
}

bool RemoveIconGridItem(HWND window, IconKey key) {
    return ChangeItem(window, key, [](IconGrid& grid, int index) {
        grid.items.erase(grid.items.begin() + index);
        if (grid.rows > 1 && (grid.rows - 1) * grid.columns >= grid.Count()) --grid.rows;
        InvalidateRect(grid.window, nullptr, true);
    });
}

void SelectRange(IconGrid& grid, int first, int last) {
    for (int index = 0; index < grid.Count(); ++index) {
        IconGridItem& item = grid.items[index];
        item.selected = index >= first && index <= last;
        item.order = item.selected ? index - first : 0;
    }
}

int FirstSelected(const IconGrid& grid) {
    const auto item = std::ranges::find(grid.items, true, &IconGridItem::selected);
    return item == grid.items.end() ? kNoIconItem : int(item - grid.items.begin());
}

int GetIconGridSelection(HWND window) {
    const IconGrid* grid = GetIconGrid(window);
    return grid ? grid->current : kNoIconItem;
}

void SetIconGridSelectionIndex(HWND window, int index) {
    IconGrid* grid = GetIconGrid(window);
    if (!grid) return;
    const CellRepainter repainter(*grid);
    grid->current = index;
}

bool SelectIconGridItem(HWND window, IconKey key) {
    IconGrid* grid = GetIconGrid(window);
    if (!grid || grid->flags.Has(IconGridFlag::Command)) return false;
    const int index = IndexOf(*grid, key);
    if (index == kNoIconItem && key.kind == IconKey::Kind::Index && key.key != kNoIconItem) return false;
    const CellRepainter repainter(*grid);
    grid->current = index;
    SelectRange(*grid, index, index);
    return true;
}

int GetIconGridSelCount(HWND window) {
    const IconGrid* grid = GetIconGrid(window);
    if (!grid) return 0;
    if (!grid->flags.Has(IconGridFlag::MultiSelect)) return 1;
    return int(std::ranges::count(grid->items, true, &IconGridItem::selected));
}

std::optional<int> GetNextSelectedIconValue(HWND window, int value) {
    const IconGridItem* item = GetIconGridItem(window, IconKey::Value(value));
    if (!item || !item->selected) return std::nullopt;
    const IconGridItem* next = GetIconGridItem(window, IconKey::Order(item->order + 1));
    if (!next) next = GetIconGridItem(window, IconKey::Order(0));
    return next ? std::optional(next->value) : std::nullopt;
}

void MakeFirstSelectedCurrent(HWND window) {
    const IconGrid* grid = GetIconGrid(window);
    if (grid && FirstSelected(*grid) != kNoIconItem) SetIconGridSelectionIndex(window, FirstSelected(*grid));
}

int RenderIconGridItem(HWND window, IconKey key, IconGridQueryProc query, int value, bool keepPictures) {
    int assigned = kNoIconItem;
    ChangeItem(window, key, [&](IconGrid& grid, int index) {
        IconGridItem& item = grid.items[index];
        item.query = std::move(query);
        item.disabled = false;
        assigned = AssignValue(grid, item, value);
        if (!keepPictures || (!item.pictures.image && !item.picturesDue)) Render(grid, index);
    });
    return assigned;
}

bool RefreshIconGridItem(HWND window, IconKey key) {
    return ChangeItem(window, key, Render) && GetIconGridItem(window, key)->query;
}

void RebuildIconGridBitmaps(HWND window) {
    IconGrid* grid = GetIconGrid(window);
    if (!grid) return;
    for (int index = 0; index < grid->Count(); ++index) Render(*grid, index);
    FitIconGridWindow(*grid, {-1, -1});
}

void SetIconGridItemPictures(HWND window, IconKey key, IconPictures pictures) {
    ChangeItem(window, key, [&](IconGrid& grid, int index) {
        grid.items[index].pictures = std::move(pictures);
        grid.items[index].picturesDue = false;
    });
}

const IconPictures& IconItemPictures(IconGrid& grid, int index) {
    IconGridItem& item = grid.items[index];
    if (std::exchange(item.picturesDue, false)) item.pictures = item.query(grid.window, index);
    return item.pictures;
}

} // namespace luma
