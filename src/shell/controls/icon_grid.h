// The icon grid: equal cells with pictures, as a floating palette, a dialog control or a drop-down picker.
// It reports to its parent with the IGN_ messages. What a grid stands for is kept as window state by its owner.
#pragma once

#include "platform/base/flags.h"
#include "platform/windows/window.h"
#include "shell/controls/packed_bitmap.h"
#include "shell/util/messages.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace luma {

using platform::COLORREF, platform::DWORD, platform::Flags, platform::HBITMAP, platform::HDC, platform::HIWORD,
    platform::HMENU, platform::HWND, platform::LOWORD, platform::MSG, platform::POINT, platform::RECT, platform::SIZE,
    platform::SW_HIDE, platform::UINT, platform::WORD;

inline constexpr char kIconGridClass[] = "KVR:PLX:QK";

inline constexpr int kNoIconItem = -1; ///< No current item; no value yet; the end of the list.
inline constexpr int kNoIconCell = -2; ///< The pointer is over no cell; a latching grid is released.
inline constexpr int kFirstIconValue = 20000;

enum class IconGridFlag : WORD {
    Selectable = 0x0001,
    Command = 0x0002,
    HideOnClose = 0x0004,
    Keyboard = 0x0008,
    Popup = 0x0010,
    OwnerDrawn = 0x0020,
    OwnerDrawnFramed = 0x0040,
    MultiSelect = 0x0080,
    SnapMarks = 0x0100,
    DragSource = 0x0200,
};

struct IconGridCreate {
    SIZE cell{};
    int columns = 1;
    int rows = 1;
    int count = 0;
    int showCommand = SW_HIDE;
    DWORD style = 0;
    Flags<IconGridFlag> flags{};
    POINT position{};    ///< For a pop-up window, measured from the active chart's view.
    SIZE client{-1, -1}; ///< Negative: as large as columns x rows.
    int current = kNoIconItem;
    std::string title{};
    int valueCounter = kFirstIconValue;
    HMENU menu{}; ///< Becomes the grid's.
    int id = 0;
};

/// The mask is white where the cell shows through; the image is black there. Without a mask, white is transparent.
struct IconPictures {
    std::optional<PackedBitmap> image;
    std::optional<PackedBitmap> mask;
};

/// Draws the pictures of an item, IconPictureSize(grid) large.
using IconGridQueryProc = std::function<IconPictures(HWND grid, int index)>;
/// Draws an item's picture straight onto its cell, over a face of the colour `face`, at the pixels of the screen.
using IconCellPainter = std::function<void(int index, HDC dc, const RECT& picture, COLORREF face)>;
/// Gives the painter for one paint of the grid, which may hold what the cells of that paint share.
using IconGridPaintProc = std::function<IconCellPainter(HWND grid)>;

struct IconGridItem {
    IconPictures pictures;    ///< Read them through IconItemPictures, which draws them when they are due.
    bool picturesDue = false; ///< The query is yet to draw the pictures.
    int value = kNoIconItem;
    bool disabled = false;
    IconGridQueryProc query;
    bool selected = false;
    int order = 0; ///< The place in the order of selection.
};

struct IconGrid {
    HWND window;
    HWND owner;
    int id = 0;
    Flags<IconGridFlag> flags;
    SIZE cell;
    int columns = 1;
    int rows = 1;
    std::vector<IconGridItem> items;
    int current = kNoIconItem;
    int valueCounter = kFirstIconValue;
    bool dimmed = false;
    /// When set, it paints the pictures, which then only give their size: on a display with finer pixels than the
    /// logical ones, copied pictures would look coarse. Pictures still due from the query count as IconPictureSize.
    IconGridPaintProc painter;

    int tracking = kNoIconItem; ///< The pressed cell; kNoIconCell while the button is held over none.
    bool overTracked = false;
    UINT pressKeys = 0;
    bool fitting = false;

    int Count() const { return int(items.size()); }
};

/// Names an item: `IconKey::Index(3)`, `IconKey::Value(20001)`.
struct IconKey {
    enum class Kind { Index, Value, Order };
    Kind kind;
    int key;

    static constexpr IconKey Index(int index) { return {Kind::Index, index}; }
    static constexpr IconKey Value(int value) { return {Kind::Value, value}; }
    static constexpr IconKey Order(int order) { return {Kind::Order, order}; }
};

bool RegisterIconGridClass();
HWND CreateIconGridControl(HWND owner, const IconGridCreate& create);
/// A hidden copy with the same items and pictures. It gets `menu`, since two windows cannot share one.
HWND CloneIconGridWindow(HWND grid, HMENU menu = {});
/// Null unless the window is an icon grid.
IconGrid* GetIconGrid(HWND grid);
void SetIconGridOwner(HWND grid, HWND owner);
void SetIconGridPainter(HWND grid, IconGridPaintProc painter);

/// The grid and the item's value in an IGN_ message.
inline HWND NotifyingGrid(const MSG& message) {
    return HWND(LOWORD(message.lParam));
}
inline int NotifiedValue(const MSG& message) {
    return HIWORD(message.lParam) == WORD(kNoIconItem) ? kNoIconItem : HIWORD(message.lParam);
}

// ---- Items

int GetIconGridCount(HWND grid);
/// The item's index.
std::optional<int> FindIconGridItem(HWND grid, IconKey key);
/// Valid until the list changes; null when there is no such item.
IconGridItem* GetIconGridItem(HWND grid, IconKey key);
/// These two answer kNoIconItem when there is no such item.
int FindIconGridValue(HWND grid, int value);
void SetIconGridItemValue(HWND grid, int index, int value);
int NextIconGridValue(IconGrid& grid);
/// Returns the new item's value.
int InsertIconGridItem(HWND grid, int index = kNoIconItem);
bool RemoveIconGridItem(HWND grid, IconKey key);

// ---- Selection

/// The current index.
int GetIconGridSelection(HWND grid);
void SetIconGridSelectionIndex(HWND grid, int index);
/// Index kNoIconItem selects nothing.
bool SelectIconGridItem(HWND grid, IconKey key);
int GetIconGridSelCount(HWND grid);
/// The value of the item selected after this one, wrapping round.
std::optional<int> GetNextSelectedIconValue(HWND grid, int value);
/// Makes the first selected item current.
void MakeFirstSelectedCurrent(HWND grid);

// ---- Geometry, in client coordinates

RECT GetIconCellRect(const IconGrid& grid, int index);
/// kNoIconCell when no cell is there.
int HitTestIconGrid(const IconGrid& grid, POINT point, bool includeDisabled);
SIZE IconPictureSize(const IconGrid& grid);

/// How a cell looks: raised, or down while it is pressed or while its item is selected.
enum class CellState { Normal, Pressed, Selected };
/// Where the grid's painter paints the item's picture in a state of its cell; nothing when the grid has no painter or
/// the item no picture.
std::optional<RECT> GetPaintedPictureRect(const IconGrid& grid, int index, CellState state);
/// The colour of a cell's face in a state.
COLORREF IconCellFace(CellState state);

// ---- Pictures

/// Remembers `query` and, unless the item already has its pictures from a file, has it draw them when they are first
/// wanted. A `value` of kNoIconItem keeps the item's own or hands out a new one. Returns the item's value.
int RenderIconGridItem(HWND grid, IconKey key, IconGridQueryProc query, int value = kNoIconItem,
                       bool keepPictures = false);
bool RefreshIconGridItem(HWND grid, IconKey key);
/// After a change of the cell size or the snap marks: draws all pictures again and refits the window.
void RebuildIconGridBitmaps(HWND grid);
void DrawIconGridCells(HWND grid);
void SetIconGridItemPictures(HWND grid, IconKey key, IconPictures pictures);
/// The item's pictures, which its query draws now if they are due.
const IconPictures& IconItemPictures(IconGrid& grid, int index);

} // namespace luma
