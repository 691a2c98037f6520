// Edits of one placed shape: swapping it for the next palette shape, and giving it a text beside it.
#pragma once

#include "text/model/text_layout.h"

namespace luma {

using platform::HWND;

struct Chart;
struct ChartObject;

/// The layout of a text object that grows with its text, but for its alignment.
inline constexpr TextLayoutWord kGrowingText{TextLayout::RewrapOnResize, TextLayout::AutoWidth, TextLayout::AutoHeight,
                                             TextLayout::Scrollable};
/// The layout of the text in a shape, but for its alignment.
inline constexpr TextLayoutWord kShapeText{TextLayout::RewrapOnResize, TextLayout::DottedFrame, TextLayout::Framed,
                                           TextLayout::Scrollable};

/// Gives a new shape its text rectangle and an empty text in the chart's default format, readable on its fill.
void CreateShapeText(Chart& chart, ChartObject& shape, TextLayoutWord layout);

/// Half the height of a line of the chart's default text.
[[nodiscard]] int HalfDefaultLineHeight(Chart& chart);

/// Replaces the shape by the next selected item of the chart's palette, as one undo step.
void CycleShape(HWND view, ChartObject& shape);

/// Adds a text object to the right of a bullet and starts editing it. False when the chart is full.
bool AddTextBesideShape(HWND view, ChartObject& shape);

} // namespace luma
