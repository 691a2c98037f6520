// A snapped shape's rectangle follows from its cell span, fine positions and snap word; and the other way round.
#pragma once

#include "layout/template/template.h"

namespace luma {

using platform::HWND, platform::RECT, platform::SIZE;

struct ChartObject;

/// Rebuilds the shape's bounds and lays its text out again. False without a template.
bool PlaceShapeInCell(HWND view, ChartObject& shape);

/// Ties the shape to the grid where it now lies, with its sides at fine positions.
void ComputeShapeCellSpan(HWND view, ChartObject& shape);

/// Shrinks one side of `size` to the proportions of `aspect`, but no side below the minimum shape size.
[[nodiscard]] SIZE FitSizeToAspect(SIZE size, SIZE aspect);

/// Resizes a shape after its text changed. A shape between grid lines pushes the boundaries after it.
void ResizeSnappedShape(HWND view, ChartObject& shape, SIZE size);

/// After the shape's bounds have changed: recomputes its text rectangle and lays its text out in that.
void RefitShapeText(HWND view, ChartObject& shape);

/// The bounds of a shape that fills a cell span, on any kind of template.
[[nodiscard]] RECT GetCellSpanBounds(HWND view, const RECT& span);

} // namespace luma
