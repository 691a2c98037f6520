// Prepares the model of a new shape, ties it to the grid and creates the shape from it.
#pragma once

#include "chart/placement/grid_hit.h"

namespace luma {

using platform::POINT, platform::RECT;

struct Chart;

/// Makes `model` the current palette shape, or that entry of the internal palette, at its remembered size around the
/// origin. False when the chart cannot take another definition.
[[nodiscard]] bool LoadPaletteModel(Chart& chart, ChartObject& model, int internalIndex = 0);

void CentreModelOn(ChartObject& model, POINT centre);

/// Puts the model into the cells under `point`, on top of what is there, or at the fine position of its own bounds when
/// it snaps that way. Where the grid has no place for it, it floats.
void SnapModelToGrid(Chart& chart, ChartObject& model, POINT point);

struct CreationOptions {
    bool sized = false;       ///< The user dragged its size out, so the palette does not remember that.
    bool dropped = false;     ///< From a palette: no text editing starts.
    bool placeholder = false; ///< The template's own text shape, in which Enter ends the text.
};

/// Adds a copy of the model to the chart and selects it, as one undo step. Null when it is refused.
ChartObject* CreateShapeFromTemplate(Chart& chart, const ChartObject& model, CreationOptions options);

[[nodiscard]] bool IsRectLargeEnough(const RECT& rect);

} // namespace luma
