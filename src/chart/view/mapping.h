// Device contexts that draw in chart units, and invalidation by chart rectangles.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::HDC, platform::HWND, platform::POINT, platform::RECT, platform::SIZE;

struct Chart;

/// Chart units per inch, and so the window extent of a view at 100 %.
inline constexpr int kActualSizeExtent = 320;

/// The chart units that 100 pixels span in the active view. Program-wide, because only the active view is edited:
/// hit tolerances, handle sizes and connection-point markers are derived from it.
inline int gUnitsPer100Pixels = 333;
void UpdateUnitsPer100Pixels(HWND view);

void SetChartMapping(HDC dc, int xExtent, int yExtent);
/// Gives `dc` the pane's zoom and origin.
void PrepareChartDC(HWND pane, HDC dc);
/// The caller releases these with ReleaseDC(pane, dc), or uses ChartDC.
HDC GetChartDC(HWND pane);
HDC GetUnzoomedChartDC(HWND pane);
/// For drag feedback: draws in the view's coordinates across the view and its heading panes.
HDC GetChartScreenDC(HWND pane);
void ReleaseChartScreenDC(HDC dc);

/// A pane's chart DC for the length of a scope.
class ChartDC {
public:
    explicit ChartDC(HWND pane) : m_pane(pane), m_dc(GetChartDC(pane)) {}
    ~ChartDC();
    ChartDC(const ChartDC&) = delete;
    ChartDC& operator=(const ChartDC&) = delete;
    operator HDC() const { return m_dc; }

private:
    HWND m_pane;
    HDC m_dc;
};

/// A pane's mapping as plain arithmetic, for when nothing is drawn.
struct PaneMapping {
    explicit PaneMapping(HWND pane);
    /// At the chart's zoom, from the chart's own origin.
    explicit PaneMapping(const Chart* chart);
    POINT ToDevice(POINT point) const;
    POINT ToLogical(POINT pixel) const;
    RECT ToDevice(const RECT& rect) const;
    RECT ToLogical(const RECT& pixels) const;

    POINT origin{};
    SIZE extent{kActualSizeExtent, kActualSizeExtent};
};

void ConvertRectCoords(HDC dc, RECT& rect, bool toDevice);
/// Moves the larger x and the larger y edge out by one pixel of `dc`.
void ExtendRectOnePixel(HDC dc, RECT& rect);

/// Has the rectangle, with room for effects and handles, repainted in every pane of the view.
void InvalidateChartRect(HWND pane, const RECT& rect);
/// Has every pane of the view repainted whole.
void InvalidateChartRect(HWND pane);
void InvalidateAllChartViews();
/// Paints what is pending in the view and its heading panes.
void UpdateChartPanes(HWND view);

} // namespace luma
