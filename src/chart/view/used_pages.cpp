// The part of the chart space that a chart's objects cover.
#include "chart/view/used_pages.h"

#include "chart/model/chart.h"
#include "chart/model/object_list.h"
#include "chart/model/rects.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"

using namespace platform;

namespace luma {

RECT GetObjectsBounds(const Chart& chart, bool markedOnly) {
    RECT bounds = UniteObjectBounds(chart, markedOnly);
    // An empty result stays all zero, so callers can recognise it; without a window there is no
    // pixel size to add.
    if (const HWND view = GetChartWindow(chart); view && !IsRectZero(bounds)) ExtendRectOnePixel(ChartDC(view), bounds);
    return bounds;
}

UsedPages GetChartUsedPages(const Chart& chart) {
    return GetUsedPagesBySettings(chart, chart.settings);
}

UsedPages GetUsedPagesBySettings(const Chart& chart, const ChartSettings& settings) {
    const SIZE page{settings.nPrintCx, settings.nPrintCy};
    // Guards the divisions below.
    if (page.cx <= 0 || page.cy <= 0) return {};
    const RECT bounds = GetObjectsBounds(chart, false);
    // With pages 2000 wide, bounds from 500 to 4100 give pages 0 to 2, three across. A chart
    // without objects yields one page each way.
    const RECT pages{bounds.left / page.cx, bounds.top / page.cy, bounds.right / page.cx, bounds.bottom / page.cy};
    return {pages, pages.Width() + 1, pages.Height() + 1};
}

} // namespace luma
