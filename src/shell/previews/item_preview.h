// The small pictures of shapes in palettes and dialogs.
#pragma once

#include "files/shapes/shape_def.h"
#include "platform/graphics/guards.h"
#include "shell/controls/icon_grid.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace luma {

using platform::HDC, platform::HWND, platform::RECT;

/// The IconGridQueryProc of shape palettes: draws the palette's shape `index`.
IconPictures PaletteItemQuery(HWND grid, int index);
/// The same picture, drawn straight onto a cell at the screen's own pixels.
void PaintPaletteItem(HWND grid, int index, HDC dc, const RECT& picture);
/// The IconGridPaintProc of shape palettes: paints as PaintPaletteItem does, copying the pixels that the build drew
/// ahead where it drew the very same cell.
IconCellPainter PaletteItemPainter(HWND grid);
/// What the build files a cell's picture under: a digest of all that its drawing depends on, but the display's scale.
std::uint64_t PaletteCellKey(HWND grid, int index, const RECT& picture, platform::COLORREF face);

/// The picture of a palette's cell as PaintPaletteItem draws it, raised or selected, under its key.
struct DrawnCell {
    std::uint64_t key;
    platform::OwnedBitmap picture;
};
/// For the build: draws every cell of the palette, raised and selected, at the display's scale.
std::vector<DrawnCell> DrawPaletteCells(HWND grid);
/// The book of pictures drawn ahead that the palette's cells are looked up in.
std::string PaletteCellBook(HWND grid);
/// The same picture, with its snap marks, drawn straight into a rectangle of pixels.
void DrawShapePreview(HDC dc, const RECT& area, const ShapeDef& def);

/// Draws the shape's own picture into a logical rectangle.
using PreviewShapePainter = std::function<void(const RECT& target)>;

/// Draws a preview in the info's style (plain, letter mark, banded, grid or arrow), under any mapping.
void DrawItemPreview(HDC dc, const RECT& target, const ShapePreviewInfo& info, const PreviewShapePainter& paintShape);
/// Lays the marks of the shape's snap settings over a preview, keeping them inside `limits`. Both are in pixels.
void DrawItemPreviewOverlay(HDC dc, const RECT& picture, const RECT& limits, const ShapePreviewInfo& info,
                            bool maskPass = false);

} // namespace luma
