// The small pictures of shapes in palettes and dialogs.
#pragma once

#include "files/shapes/shape_def.h"
#include "shell/controls/icon_grid.h"

#include <functional>

namespace luma {

using platform::HDC, platform::HWND, platform::RECT;

/// The IconGridQueryProc of shape palettes: draws the palette's shape `index`.
IconPictures PaletteItemQuery(HWND grid, int index);
/// The IconGridPaintProc of shape palettes: the same picture, drawn at the screen's own pixels.
void PaintPaletteItem(HWND grid, int index, HDC dc, const RECT& picture);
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
