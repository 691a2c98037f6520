// Device contexts that draw in chart units, and invalidation by chart rectangles.
#include "chart/view/mapping.h"

#include "chart/model/chart.h"
#include "chart/select/handles.h"
#include "chart/view/chart_view.h"
#include "chart/view/pane.h"
#include "chart/view/window_list.h"
#include "platform/base/rect.h"
#include "platform/graphics/dc.h"
#include "platform/windows/paint.h"
#include "platform/windows/window.h"
#include "shell/util/screen_metrics.h"

using namespace platform;

namespace luma {
namespace {

/// What shadows, line ends and thick borders may add to an object's bounds.
constexpr int kRepaintMargin = 80;

} // namespace

// Converts between chart units and the pixels of a pane, and sets up device contexts so that GDI
// makes the same conversion while drawing. A PaneMapping combines the pane's origin with the
// chart's zoom, where the extent is the number of chart units shown per inch. Invalidation uses it
// to turn chart rectangles into pixels, separately for each pane of a view, because the panes can
// have different origins.
PaneMapping::PaneMapping(HWND pane) : PaneMapping(GetWindowChart(pane)) {
    origin = GetPaneOrigin(pane);
}

PaneMapping::PaneMapping(const Chart* chart) {
    // A missing chart or a zoom that is not positive keeps the default extent, so ToDevice does
    // not divide by such a zoom.
    if (chart && chart->nZoomExtX > 0 && chart->nZoomExtY > 0) extent = {chart->nZoomExtX, chart->nZoomExtY};
}

POINT PaneMapping::ToDevice(POINT point) const {
    const SIZE inch = gScreenMetrics.pixelsPerInch;
    // With 96 pixels per inch, an extent of 480 and an origin of 100, the point 200 gives 100 * 96
    // / 480 = 20. MulDiv rounds to the nearest pixel and does not overflow in between.
    return {MulDiv(point.x - origin.x, inch.cx, extent.cx), MulDiv(point.y - origin.y, inch.cy, extent.cy)};
}

POINT PaneMapping::ToLogical(POINT pixel) const {
    const SIZE inch = gScreenMetrics.pixelsPerInch;
    // The inverse of ToDevice: pixel 20 in the same example gives 20 * 480 / 96 = 100, plus the
    // origin 100, which is 200. Rounding can lose a few units on the way there and back.
    return origin + POINT{MulDiv(pixel.x, extent.cx, inch.cx), MulDiv(pixel.y, extent.cy, inch.cy)};
}

RECT PaneMapping::ToDevice(const RECT& rect) const {
    // The corners are converted one by one, so a rectangle with swapped edges keeps them swapped.
    const POINT first = ToDevice(rect.TopLeft());
    const POINT second = ToDevice(rect.BottomRight());
    return {first.x, first.y, second.x, second.y};
}

RECT PaneMapping::ToLogical(const RECT& pixels) const {
    const POINT first = ToLogical(pixels.TopLeft());
    const POINT second = ToLogical(pixels.BottomRight());
    return {first.x, first.y, second.x, second.y};
}

void UpdateUnitsPer100Pixels(HWND view) {
    // Measuring 100 pixels instead of one keeps fractions: 480 units at 96 pixels per inch give
    // 500, or 5 a pixel. The origin cancels out in the width.
    gUnitsPer100Pixels = PaneMapping(view).ToLogical(RECT{0, 0, 100, 100}).Width();
}

void SetChartMapping(HDC dc, int xExtent, int yExtent) {
    // Must come first, since GDI ignores the extents in the fixed mapping modes.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExt(dc, xExtent, yExtent);
    SetViewportExt(dc, GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY));
}

void PrepareChartDC(HWND pane, HDC dc) {
    const PaneMapping mapping(pane);
    SetChartMapping(dc, mapping.extent.cx, mapping.extent.cy);
    SetWindowOrg(dc, mapping.origin.x, mapping.origin.y);
}

HDC GetChartDC(HWND pane) {
    const HDC dc = GetDC(pane);
    PrepareChartDC(pane, dc);
    return dc;
}

HDC GetUnzoomedChartDC(HWND pane) {
    const HDC dc = GetChartDC(pane);
    // Replaces only the extents; the origin set by GetChartDC stays.
    SetChartMapping(dc, kActualSizeExtent, kActualSizeExtent);
    return dc;
}

HDC GetChartScreenDC(HWND pane) {
    const HWND view = GetPaneView(pane);
    const HDC dc = GetDCWithChildren(view);
    // Clipping takes logical coordinates, so it comes before the chart mapping, while a unit is
    // still a pixel.
    IntersectClipRect(dc, GetPaneVisibleRect(view, false, true));
    PrepareChartDC(view, dc);
    return dc;
}

void ReleaseChartScreenDC(HDC dc) {
    ReleaseDC({}, dc);
}

ChartDC::~ChartDC() {
    ReleaseDC(m_pane, m_dc);
}

void ConvertRectCoords(HDC dc, RECT& rect, bool toDevice) {
    if (toDevice) {
        LPtoDP(dc, rect);
    } else {
        DPtoLP(dc, rect);
    }
}

void ExtendRectOnePixel(HDC dc, RECT& rect) {
    // References to the greater edge on each axis, so a rectangle with swapped edges also grows
    // outwards.
    int& farX = rect.right >= rect.left ? rect.right : rect.left;
    int& farY = rect.bottom >= rect.top ? rect.bottom : rect.top;
    POINT corner{farX, farY};
    LPtoDP(dc, corner);
    // The step is made in device units: at 5 units a pixel and origin 0, an edge at 500 becomes
    // pixel 100, then 101, and returns as 505.
    corner += {1, 1};
    DPtoLP(dc, corner);
    farX = corner.x;
    farY = corner.y;
}

void InvalidateChartRect(HWND pane, const RECT& rect) {
    const RECT area = Inflated(RectBetween(rect.TopLeft(), rect.BottomRight()), kRepaintMargin, kRepaintMargin);
    const SIZE handle = GetHandleSize();
    for (const HWND window : GetViewPanes(pane)) {
        const RECT pixels = PaneMapping(window).ToDevice(area);
        // The first margin is in chart units and grows with the zoom; this one is in pixels, as
        // handles are. A handle 6 pixels wide adds 14 on each side.
        InvalidateRect(window, Inflated(pixels, 2 * (handle.cx + 1), 2 * (handle.cy + 1)), true);
    }
}

void InvalidateChartRect(HWND pane) {
    for (const HWND window : GetViewPanes(pane)) InvalidateRect(window, nullptr, true);
}

void InvalidateAllChartViews() {
    for (const Chart* chart : OpenCharts()) {
        // A chart without a window yields a null handle, which does not count as visible and is
        // skipped.
        if (const HWND view = GetChartWindow(*chart); IsWindowVisible(view)) InvalidateChartRect(view);
    }
}

void UpdateChartPanes(HWND view) {
    UpdateWindow(GetPaneView(view));
}

} // namespace luma
