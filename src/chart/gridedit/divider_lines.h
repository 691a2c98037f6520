// The commands that draw divider lines over the selected area of the grid.
#pragma once

#include "chart/model/line_route.h"
#include "platform/base/types.h"

namespace luma {

using platform::HWND, platform::POINT;

struct ChartObject;

void AddLineGrid(HWND view);
void AddVerticalDividers(HWND view);
void AddHorizontalDividers(HWND view);
void AddLineFrame(HWND view);
void AddLineComb(HWND view);

/// Adds one selected divider between two crossings of the grid (column and row, from 1). It joins the group of
/// `previous`, or starts one. Null when the chart is full.
ChartObject* AddDividerLine(HWND view, ChartObject* previous, POINT from, POINT to, bool floating, DividerGroup group);

} // namespace luma
