// Where an object's text sits inside it, in chart units.
#pragma once

#include "text/model/text_layout.h"

namespace luma {

struct ChartObject;

/// Empty without a view.
RECT GetObjectTextRect(HWND view, const ChartObject& object);
/// The bounds of a free text object around its text rectangle.
RECT BoundsAroundText(const RECT& textRect);
/// Wraps the text of every shape again and invalidates it.
void RelayoutChartTexts(HWND view);

} // namespace luma
