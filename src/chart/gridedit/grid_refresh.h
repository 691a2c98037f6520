// Brings a chart, its rulers and its heading panes up to date after its grid or its objects changed.
#pragma once

#include "layout/template/template.h"

namespace luma {

using platform::HWND;

struct Chart;
struct ChartObject;

enum class RulerRefresh { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

/// Places every shape and routes every line of the active chart again.
void RefreshChartAndRulers(RulerRefresh rulers);

/// Recomputes the chart's used extent or, with an object, only grows it to hold that object.
void UpdateUsedExtent(Chart& chart, const ChartObject* object = nullptr);

void LayoutHeadingPanes(HWND view);

/// Resizes the shapes whose size the grid does not set, after one axis was scaled by newSpan / oldSpan.
void ScaleGridShapes(Chart& chart, Axis axis, int newSpan, int oldSpan);

} // namespace luma
