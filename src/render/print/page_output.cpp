// Prints the pages of a chart, one to a sheet, column by column.
#include "render/print/page_output.h"

#include "chart/model/chart.h"
#include "chart/select/selection.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "chart/view/used_pages.h"
#include "platform/base/rect.h"
#include "platform/base/scope_exit.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/printer.h"
#include "render/paint/chart_painter.h"
#include "text/model/font_table.h"

#include <algorithm>

using namespace platform;

namespace luma {
namespace {

/// The chart units that one inch of paper shows.
int ScaleExtent(const Chart& chart, const ChartSettings& settings, const PrintJobState& job) {
    if (job.scaling == PrintScaling::None) return kUnitsPerInch;
    // At 50 percent an inch of paper shows twice kUnitsPerInch. The percentage must not be 0.
    if (job.scaling == PrintScaling::Percent) return 100 * kUnitsPerInch / job.percent;
    // Pages count from the chart's origin, used or not. Rounding up keeps the last sliver off a further sheet.
    const RECT pages = GetUsedPagesBySettings(chart, settings).pages;
    // Three used pages on two sheets give one and a half times kUnitsPerInch. The larger of the
    // two directions wins, so that neither exceeds its number of sheets.
    const auto fit = [](int used, int wanted) { return (used * kUnitsPerInch + wanted - 1) / wanted; };
    return std::max({fit(pages.right + 1, job.fitPages.cx), fit(pages.bottom + 1, job.fitPages.cy), 1});
}

// Works on a copy in which page and margins grow with the extent: at twice the units per inch, a
// sheet covers twice the width and height of the chart.
ChartSettings Scaled(ChartSettings settings, int extent) {
    PageSetup& page = settings.pageSetup;
    for (int* length : {&page.left, &page.top, &page.right, &page.bottom, &settings.nPrintCx, &settings.nPrintCy})
        *length = *length * extent / kUnitsPerInch;
    // A strong enlargement can truncate the page size to 0, and then all pages would start at the
    // same point.
    settings.nPrintCx = std::max(settings.nPrintCx, 1);
    settings.nPrintCy = std::max(settings.nPrintCy, 1);
    return settings;
}

bool PageHoldsSelection(const Chart& chart, const RECT& page) {
    return std::ranges::any_of(GetViewSelection(chart), [&](const ChartObject* object) {
        // The margin of one unit keeps an object with flat bounds, such as a horizontal line, from
        // being missed.
        return RectsIntersect(Inflated(object->rcBounds, 1, 1), page);
    });
}

// Both ends of the used range are included. Two columns of two rows come out as the first column
// from top to bottom, then the second.
std::vector<RECT> PagesToPrint(const Chart& chart, const ChartSettings& settings, bool selectedOnly) {
    std::vector<RECT> pages;
    const RECT used = GetUsedPagesBySettings(chart, settings).pages;
    for (int column = used.left; column <= used.right; ++column) {
        for (int row = used.top; row <= used.bottom; ++row) {
            const RECT page =
                RectAt({column * settings.nPrintCx, row * settings.nPrintCy}, {settings.nPrintCx, settings.nPrintCy});
            if (!selectedOnly || PageHoldsSelection(chart, page)) pages.push_back(page);
        }
    }
    return pages;
}

// Runs once for each band, so it sets up the whole mapping anew and leaves the context as it found
// it.
void DrawSheet(HDC dc, Chart& chart, const ChartSettings& settings, RECT page, int extent, const PrintJobState& job) {
    const ScopedSaveDC saved(dc);
    SetChartMapping(dc, extent, extent);
    // With the origin at 0, DPtoLP turns the offset into a plain distance.
    SetWindowOrg(dc, 0, 0);
    // The device's origin is where it can first print, but the margins are measured from the paper's corner.
    POINT unprintable = GetPrintingOffset(dc);
    DPtoLP(dc, unprintable);
    // With page.left 0, a margin of 100 and an unprintable strip of 25, the origin is -75: chart
    // position 0 lies 75 from the device's origin and 100 from the paper's edge.
    SetWindowOrg(dc, page.left - settings.pageSetup.left + unprintable.x,
                 page.top - settings.pageSetup.top + unprintable.y);
    ExtendRectOnePixel(dc, page);
    IntersectClipRect(dc, page);

    const ScopedValue printing(gPrintDC, dc);
    const ScopedValue drawMode(gDrawColorMode, job.colorMode), textMode(gRichTextColorMode, job.colorMode);
    RenderFlags flags = RenderFlag::Ordinary;
    flags.Set(RenderFlag::SelectedOnly, job.range == PrintRange::SelectedObjects);
    // The drawn area is larger than the page so that effects of objects just outside it still
    // reach in; the clip region cuts off the rest.
    DrawChartPage(chart, settings, dc, Inflated(page, kReachOfEffects, kReachOfEffects), flags);
    ReleaseSelectedFont(dc);
}

/// The device asks for the page once for each band, and ends the sheet with an empty one.
template <class Draw> bool PrintBands(HDC dc, Draw draw) {
    // No band at all means failure, while an empty one ends the sheet normally.
    std::optional<RECT> band;
    while ((band = NextBand(dc)) && !IsRectEmpty(*band)) draw();
    return band.has_value();
}

} // namespace

bool PrintChartPages(HDC dc, Chart& chart, const ChartSettings& settings, const PrintJobState& job, int passes,
                     const PrintStatus& status) {
    const int extent = ScaleExtent(chart, settings, job);
    const ChartSettings scaled = Scaled(settings, extent);
    // The pages must come from the scaled settings, since the scale decides how much of the chart
    // each one holds.
    const std::vector<RECT> pages = PagesToPrint(chart, scaled, job.range == PrintRange::SelectedObjects);
    for (size_t i = 0; i < pages.size(); ++i) {
        status.ShowPrintPageCount(int(i + 1), int(pages.size()));
        // Cancelling is noticed after a full pass, not between bands. With no pages to print the
        // result is true.
        for (int pass = 0; pass < passes; ++pass)
            if (!PrintBands(dc, [&] { DrawSheet(dc, chart, scaled, pages[i], extent, job); }) || status.Cancelled())
                return false;
    }
    return true;
}

} // namespace luma
