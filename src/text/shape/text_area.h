// Where an object's text sits inside it, in chart units.
#pragma once

#include "text/model/text_layout.h"

namespace luma {

using platform::HWND, platform::RECT;

struct Chart;
struct ChartObject;

RECT GetObjectTextRect(const Chart& chart, const ChartObject& object);
/// What it would be if the object had these bounds.
RECT GetObjectTextRect(const Chart& chart, const ChartObject& object, const RECT& bounds);
/// Stores the rectangle and wraps the object's text in it.
void SetObjectTextRect(ChartObject& object, const RECT& textRect);
/// The bounds of a free text object around its text rectangle.
RECT BoundsAroundText(const RECT& textRect);
/// Wraps the text of every shape again and invalidates it.
void RelayoutChartTexts(HWND view);

} // namespace luma
