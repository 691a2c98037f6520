// The hidden palette of shapes that the program itself puts into charts.
#pragma once

#include <optional>

#include "files/shapes/shape_def.h"

namespace luma {

struct Chart;

bool OpenInternalPalette();
void CloseInternalPalette();

/// Opens the palette when needed. Shapes are numbered from 1; a number outside the palette gives null.
[[nodiscard]] const ShapeDef* GetInternalPaletteShape(int number);

/// The current shape of the chart's own palette.
[[nodiscard]] std::optional<ShapeDef> CopyTemplateShapeDef(const Chart& chart);

} // namespace luma
