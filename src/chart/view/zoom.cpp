// Zooming the active chart.
#include "chart/view/zoom.h"

#include "chart/gridedit/grid_refresh.h"
#include "chart/model/chart.h"
#include "chart/model/rects.h"
#include "chart/select/marks.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "chart/view/scroll.h"
#include "chart/view/used_pages.h"
#include "layout/template/template.h"
#include "platform/base/rect.h"
#include "shell/bars/toolbars.h"
#include "shell/util/geometry.h"
#include "shell/util/screen_metrics.h"
#include "text/shape/text_edit.h"

#include <optional>

using namespace platform;

namespace luma {
namespace {

/// 400 %.
constexpr int kSmallestAreaExtent = 80;
constexpr int kAreaMargin = 20;

// The outcome of a request, worked out in full before SetChartZoom changes the chart.
struct Zoom {
    ZoomMode mode;
    int extent;
    POINT topLeft; ///< The chart point to scroll to.
};

/// The extent at which so many chart units fill so many pixels.
int ExtentToFit(SIZE units, SIZE pixels) {
    // An extent is the number of chart units shown per inch of screen, so a larger one makes a
    // smaller picture. 1000 units in 500 pixels at 96 pixels per inch need 192. The larger of the
    // two axes wins, so that both fit. A pane without width or height counts as one pixel, which
    // keeps the divisor above zero.
    const SIZE inch = gScreenMetrics.pixelsPerInch;
    return std::max(MulDiv(units.cx, inch.cx, std::max(pixels.cx, 1)),
                    MulDiv(units.cy, inch.cy, std::max(pixels.cy, 1)));
}

SIZE VisiblePixels(const Chart& chart) {
    return GetPaneVisibleRect(GetChartWindow(chart), false, false).Size();
}

POINT ScrolledTo(const Chart& chart) {
    return {chart.nScrollX * kScrollStep, chart.nScrollY * kScrollStep};
}

Zoom ZoomToExtent(const Chart& chart, ZoomMode mode, int extent) {
    const auto selected = GetSelectionBounds(chart);
    // Without a selection the chart point at the top left stays where it is; with one, the
    // selection is centred in the pane.
    if (!selected) return {mode, extent, ScrolledTo(chart)};
    const SIZE pixels = VisiblePixels(chart);
    const SIZE inch = gScreenMetrics.pixelsPerInch;
    // Half the pane in chart units at the new extent: 800 pixels at 96 per inch and an extent of
    // 192 give 400 * 192 / 96 = 800 units.
    const POINT half{MulDiv(pixels.cx / 2, extent, inch.cx), MulDiv(pixels.cy / 2, extent, inch.cy)};
    return {mode, extent, RectCenter(*selected) - half};
}

Zoom ZoomToPage(const Chart& chart) {
    const SIZE page{chart.settings.nPrintCx, chart.settings.nPrintCy};
    const auto selected = GetSelectionBounds(chart);
    const POINT inPage = selected ? selected->TopLeft() : ScrolledTo(chart);
    // Integer division finds the page that holds the point: with pages 2400 wide, x = 5000 lies on
    // page 2, which starts at 4800. The page size must not be zero.
    return {ZoomMode::FitPage,
            ExtentToFit(page, VisiblePixels(chart)),
            {inPage.x / page.cx * page.cx, inPage.y / page.cy * page.cy}};
}

std::optional<Zoom> ZoomToUsedPages(const Chart& chart) {
    if (!chart.lpObjects) return {};
    const SIZE page{chart.settings.nPrintCx, chart.settings.nPrintCy};
    const RECT used = GetChartUsedPages(chart).pages;
    // The chart space ends inside its last page, which does not count.
    const auto length = [](int first, int last, int size) {
        // Pages 0 to 2 count as three, or as two when page 2 runs past the chart's extent. A
        // single page that does so still counts as one, so the length is never zero.
        return size * std::max(last - first + (size * (last + 1) > kChartExtent ? 0 : 1), 1);
    };
    const SIZE units{length(used.left, used.right, page.cx), length(used.top, used.bottom, page.cy)};
    return Zoom{
        ZoomMode::FitUsedPages, ExtentToFit(units, VisiblePixels(chart)), {used.left * page.cx, used.top * page.cy}};
}

/// Widens a range on one axis by the frozen headings, which take their room first.
void MakeRoomForHeadings(int& start, int& end, int headings) {
    // A range from 1000 to 1500 with headings of 300 becomes 700 to 1500: 300 units for the
    // headings and 500 for the range. A range that ends within the headings becomes the headings
    // themselves, from 0.
    start = end > headings ? std::max(start - headings, 0) : 0;
    end = std::max(end, headings);
}

std::optional<Zoom> ZoomToArea(const Chart& chart, const RECT& dragged) {
    // An empty rectangle must be caught before the margin is added, which would make it look like
    // a real area.
    if (IsRectEmpty(dragged)) return {};
    RECT area = Inflated(dragged, kAreaMargin, kAreaMargin);
    area.left = std::max(area.left, 0);
    area.top = std::max(area.top, 0);
    const bool headings = HasHeadingPanes(GetChartWindow(chart));
    if (headings) {
        const Template& grid = *chart.descTemplate;
        MakeRoomForHeadings(area.left, area.right, grid.X(grid.nHeadCols));
        MakeRoomForHeadings(area.top, area.bottom, grid.Y(grid.nHeadRows));
    }
    const RECT client = GetChartClientArea(GetChartWindow(chart));
    const int extent = ExtentToFit(area.Size(), {client.right, client.bottom});
    return Zoom{ZoomMode::Percentage, headings ? extent : std::max(extent, kSmallestAreaExtent), area.TopLeft()};
}

std::optional<Zoom> ChooseZoom(const Chart& chart, ZoomRequest request, int percent, const RECT& area) {
    switch (request) {
    case ZoomRequest::ActualSize:
        // An empty result leaves zoom and scroll position alone, so asking for actual size twice
        // does not move the view.
        if (chart.bZoomMode == ZoomMode::ActualSize) return {};
        return ZoomToExtent(chart, ZoomMode::ActualSize, kActualSizeExtent);
    case ZoomRequest::Percentage:
        if (percent <= 0) return {};
        // 50 percent doubles the extent and 200 percent halves it. The check above keeps zero out
        // of the divisor.
        return ZoomToExtent(chart, ZoomMode::Percentage, MulDiv(kActualSizeExtent, 100, percent));
    case ZoomRequest::FitPage: return ZoomToPage(chart);
    case ZoomRequest::FitUsedPages: return ZoomToUsedPages(chart);
    case ZoomRequest::Area: return ZoomToArea(chart, area);
    }
    return {};
}

} // namespace

void SetChartZoom(HWND view, ZoomRequest request, int percent, const RECT& area) {
    Chart* found = GetWindowChart(view);
    if (!found) return;
    Chart& chart = *found;
    const auto zoom = ChooseZoom(chart, request, percent, area);
    if (!zoom) return;

    SaveTextEditRect(view);
    // Taken before the chart's zoom and scroll fields change, to be compared with the mapping
    // after.
    const PaneMapping before(view);
    chart.bZoomMode = zoom->mode;
    // The extent ends up at 1 or more, since a mapping cannot work with zero.
    chart.nZoomExtX = chart.nZoomExtY = std::max(Clamp16(zoom->extent), 1);
    // The scroll position counts whole steps, so the point is cut to a step and the view may start
    // slightly before it.
    SetChartScrollPosition(view, {zoom->topLeft.x / kScrollStep, zoom->topLeft.y / kScrollStep});
    LayoutHeadingPanes(view);
    UpdateUnitsPer100Pixels(view);
    RepositionTextEditWindow(view);
    // A request that leads to the same extent and origin needs no repaint, though the mode may
    // have changed; the zoom field is therefore refreshed in either case.
    if (const PaneMapping after(view); after.extent != before.extent || after.origin != before.origin) {
        RepaintViewAndRulers(view);
    }
    RefreshZoomField();
}

} // namespace luma
