// Edits of one placed shape: swapping it for the next palette shape, and giving it a text beside it.
#pragma once

#include "shell/util/base.h"

namespace luma {

struct ChartObject;

/// Replaces the shape by the next selected item of the chart's palette, as one undo step.
void CycleShape(HWND view, ChartObject& shape);

/// Adds a text object to the right of a bullet and starts editing it. False when the chart is full.
bool AddTextBesideShape(HWND view, ChartObject& shape);

} // namespace luma
