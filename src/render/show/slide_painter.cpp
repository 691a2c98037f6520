// Paints a chart as a slide: as it looks in its window, scaled from the screen on which it was made to this one.
#include "chart/model/chart.h"
#include "chart/view/mapping.h"
#include "chart/view/window_list.h"
#include "files/streams/tagged_record.h"
#include "layout/template/template.h"
#include "platform/base/scope_exit.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/paint.h"
#include "render/paint/chart_painter.h"
#include "render/show/presentation.h"

#include <cmath>

using namespace platform;

namespace luma {
namespace {

// Paints the chart of a given page into the window, enlarged or reduced with its proportions kept,
// so that the screen recorded in the chart fits this one. The background is filled in pixels
// first; then a chart without a recorded screen gets this one, the mapping is set, and the clip is
// converted with that mapping. While the chart is drawn, the caller's poll function is in
// gRecordYieldProc.
struct Screen {
    SIZE pixels;
    SIZE perInch;

    bool IsSound() const { return pixels.cx > 0 && pixels.cy > 0 && perInch.cx > 0 && perInch.cy > 0; }
    double InchesWide() const { return double(pixels.cx) / perInch.cx; }
    double InchesHigh() const { return double(pixels.cy) / perInch.cy; }
};

/// A chart that knows no screen yet belongs to this one from now on.
void RecordScreenOnce(Chart& chart, const Screen& screen) {
    // The Started flag lets the screen be recorded only once; later shows on other screens leave
    // the numbers alone.
    if (!chart.descTemplate || (chart.descTemplate->abHeaderFlags & DWORD(ChartState::Started))) return;
    chart.descTemplate->abHeaderFlags |= DWORD(ChartState::Started);
    chart.header.stateFlags.Set(ChartState::Started);
    chart.settings.nScreenCx = screen.pixels.cx;
    chart.settings.nScreenCy = screen.pixels.cy;
    chart.settings.nDpiX = screen.perInch.cx;
    chart.settings.nDpiY = screen.perInch.cy;
    // A read-only chart gets the numbers too, but does not count as changed.
    if (!chart.header.readOnly) chart.fModified = true;
}

void MapOntoScreen(HDC dc, const Chart& chart, const Screen& screen) {
    Screen recorded{{chart.settings.nScreenCx, chart.settings.nScreenCy}, {chart.settings.nDpiX, chart.settings.nDpiY}};
    // Sizes of zero or less would spoil the divisions below. With this screen in their place the
    // scale is 1.
    if (!recorded.IsSound()) recorded = screen;
    // A chart from 1024 by 768 shown on 1920 by 1080, both at 96 per inch, has the ratios 1.875
    // and 1.406. The smaller one wins: the slide is 1440 by 1080, with 240 pixels free on either
    // side.
    const double scale =
        std::min(screen.InchesWide() / recorded.InchesWide(), screen.InchesHigh() / recorded.InchesHigh());
    // A smaller extent makes a larger picture, hence the division: 1000 becomes 711 at a scale of
    // 1.406. It never falls below 1, since an extent of 0 cannot be mapped.
    const auto extent = [&](int zoomed) { return std::max(Clamp16(std::llround(zoomed / scale)), 1); };
    SetChartMapping(dc, extent(chart.nZoomExtX), extent(chart.nZoomExtY));
    SetViewportOrg(dc, int(screen.pixels.cx - recorded.InchesWide() * screen.perInch.cx * scale) / 2,
                   int(screen.pixels.cy - recorded.InchesHigh() * screen.perInch.cy * scale) / 2);
}

} // namespace

bool SlideShowPaintPage(int page, HWND window, const RECT& area, PresentationPollProc poll) {
    const std::vector<Chart*> charts = OpenCharts();
    if (page < 1 || page > int(charts.size())) return false;
    gLastSlide = page;
    Chart& chart = *charts[page - 1];

    const ScopedDC dc(window);
    {
        const ScopedSelect background(dc, CreateSolidBrush(GetShownPageColor(chart.settings)));
        Rectangle(dc, area);
    }
    const Screen screen{area.Size(), {GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY)}};
    RecordScreenOnce(chart, screen);
    MapOntoScreen(dc, chart, screen);
    RECT clip = area;
    // Must follow MapOntoScreen, whose mapping it uses.
    DPtoLP(dc, clip);
    const ScopedValue yield(gRecordYieldProc, poll);
    DrawChartPage(chart, chart.settings, dc, clip, RenderFlag::DeviceText);
    // The page exists, whether or not its drawing ran to the end.
    return true;
}

} // namespace luma
