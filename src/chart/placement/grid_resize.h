// Turns the new bounds of a resized shape into a cell span and fine positions.
#pragma once

#include <optional>

#include "layout/template/template.h"

namespace luma {

using platform::HWND, platform::RECT;

struct ChartObject;

void ResizeShapeToGrid(HWND view, ChartObject& shape, const RECT& newBounds);

/// The same on a template with a radial axis.
void ResizeShapeSnapPositions(HWND view, ChartObject& shape, const RECT& newBounds);

/// `cells` holds the first and last column and row, counted from 1; the result is a span of boundary indices, trimmed
/// to cells that take shapes and widened over merged ones.
[[nodiscard]] std::optional<RECT> FitSpanToCells(const Template& tmpl, RECT cells);

} // namespace luma
