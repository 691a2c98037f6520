// The printable size of a chart's pages.
#include "chart/model/page_metrics.h"

#include "chart/model/chart_settings.h"

using namespace platform;

namespace luma {

// Takes the margins off the page and derives from the rest the printable size and the whole pages
// that fit the chart space.
POINT GetUsableArea(const PageSetup& page) {
    return {page.cx - page.left - page.right, page.cy - page.top - page.bottom};
}

void UpdatePageMetrics(ChartSettings& settings) {
    constexpr POINT kLetterPage{2720, 3520};
    POINT printable = GetUsableArea(settings.pageSetup);
    // One bad side replaces both, so neither division below meets a zero.
    if (printable.x <= 0 || printable.y <= 0) printable = kLetterPage;
    settings.nPrintCx = std::min(printable.x, kChartExtent);
    settings.nPrintCy = std::min(printable.y, kChartExtent);
    settings.nPagesAcross = kChartExtent / settings.nPrintCx;
    settings.nPagesDown = kChartExtent / settings.nPrintCy;
}

} // namespace luma
