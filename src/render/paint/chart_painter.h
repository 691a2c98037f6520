// Paints a chart: its page, and its objects in drawing order. Rectangles are in chart units unless said otherwise.
#pragma once

#include "render/paint/render_flags.h"

namespace luma {

using platform::COLORREF, platform::HDC, platform::HWND, platform::RECT;

struct Chart;
struct ChartSettings;

/// How far beyond its bounds an object may draw its effect, its line ends or its handles.
inline constexpr int kReachOfEffects = 80;

/// Everything that a chart view or one of its heading panes shows; the rectangle is in device units.
void PaintChartView(HWND window, HDC dc, const RECT& paintRect);

/// Draws the objects that meet the clip rectangle on a context that has the chart mapping. gRecordYieldProc, when
/// set, is asked after each object whether to go on.
bool DrawChartPage(Chart& chart, const ChartSettings& settings, HDC dc, const RECT& clip, RenderFlags flags);

/// Each answers whether the object was drawn.
bool DrawChartObject(HWND view, ChartObject& object, const ChartSettings& settings, HDC dc, const RECT& clip,
                     RenderFlags flags);
bool DrawShapeObject(HWND view, const ChartSettings& settings, HDC dc, ChartObject& shape, const RECT& clip,
                     RenderFlags flags);
bool DrawLineObject(HWND view, HDC dc, const ChartObject& line, const RECT& clip, RenderFlags flags);
bool DrawPictureObject(HDC dc, const ChartObject& picture, const RECT& clip, RenderFlags flags);

/// The colour that the page has on the screen.
COLORREF GetShownPageColor(const ChartSettings& settings);

void DrawPageBreakLines(const ChartSettings& settings, HDC dc, const RECT& area);

} // namespace luma
