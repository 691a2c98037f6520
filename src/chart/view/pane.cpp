// The panes of a chart window: the view itself and its three frozen heading panes.
#include "chart/view/pane.h"

#include "chart/model/active_chart.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "chart/view/ruler_window.h"
#include "chart/view/view_state.h"
#include "layout/template/template.h"
#include "platform/base/rect.h"
#include "platform/graphics/dc.h"
#include "platform/windows/metrics.h"
#include "platform/windows/window.h"
#include "shell/util/screen_metrics.h"

using namespace platform;

namespace luma {
namespace {

// Finds the view and the chart behind any pane, and converts points between the view and its
// frozen headings. Each pane has an origin of its own, stored in the chart, and the difference
// between two origins is what separates their coordinates. `IsHeadingPane` underlies most of the
// lookups: a heading leads to its parent, while any other window stands for itself. The order of
// this array is also the order in which headings are tested for a point.
constexpr ViewChild kHeadingPanes[] = {kCornerPane, kRowHeadingPane, kColumnHeadingPane};

/// Scroll bars and rulers are placed so that their borders overlap the view's edge by this much.
constexpr int kScrollBarOverlap = 1;
constexpr int kRulerOverlap = 2;

// The control id alone proves little, since other windows may carry the same number. The parent
// must be a chart view, and the window must not be one itself.
bool IsHeadingPane(HWND window) {
    return !WindowState<ChartView>(window) && std::ranges::count(kHeadingPanes, GetDlgCtrlID(window)) > 0 &&
           WindowState<ChartView>(GetParent(window));
}

// Returns a reference, so reading and writing an origin share one choice of field. The default
// case can only be the row heading, because `IsHeadingPane` has let through no other id.
POINT& OriginOf(Chart& chart, HWND pane) {
    if (!IsHeadingPane(pane)) return chart.ptViewOrigin;
    switch (GetDlgCtrlID(pane)) {
    case kCornerPane: return chart.ptCornerOrigin;
    case kColumnHeadingPane: return chart.ptColHeadOrigin;
    default: return chart.ptRowHeadOrigin;
    }
}

/// How much further the view is scrolled than the pane.
POINT ScrollLag(HWND pane) {
    return GetPaneOrigin(GetPaneView(pane)) - GetPaneOrigin(pane);
}

SIZE RulerStrips() {
    return {GetSystemMetrics(SM_CXVSCROLL) - kRulerOverlap, RulerThickness() - kRulerOverlap};
}

POINT GetPaneOffset(HWND view) {
    PaneMapping mapping(view);
    // Without a scroll origin the conversion yields a distance, not a position in the chart.
    mapping.origin = {};
    const SIZE strips = RulerStrips();
    return mapping.ToLogical(POINT{strips.cx, strips.cy});
}

/// The panes count as reaching without end towards the edges of the view that they lie along.
bool LiesInHeading(ViewChild pane, const RECT& area, POINT point) {
    // The column heading is open to the right and upwards. With its left edge at 200 and its
    // bottom at 100, the point (5000, 50) lies in it and (150, 50) does not. The corner is open to
    // the left and upwards.
    const bool inColumns = pane == kColumnHeadingPane ? point.x >= area.left : point.x <= area.right;
    const bool inRows = pane == kRowHeadingPane ? point.y >= area.top : point.y <= area.bottom;
    return inColumns && inRows;
}

} // namespace

int RulerThickness() {
    return gScreenMetrics.rulerThickness;
}

HWND GetPaneView(HWND pane) {
    return IsHeadingPane(pane) ? GetParent(pane) : pane;
}

ChartView* GetChartView(HWND pane) {
    return WindowState<ChartView>(GetPaneView(pane));
}

Chart* GetWindowChart(HWND pane) {
    const ChartView* view = GetChartView(pane);
    return view ? view->chart.get() : nullptr;
}

std::vector<HWND> GetViewPanes(HWND view) {
    // The view comes first in the result, and the headings are looked up as its children, so any
    // pane will do as the argument.
    std::vector<HWND> panes{GetPaneView(view)};
    for (const ViewChild id : kHeadingPanes) {
        if (const HWND pane = GetDlgItem(panes.front(), id)) panes.push_back(pane);
    }
    return panes;
}

bool HasHeadingPanes(HWND view) {
    return bool(GetDlgItem(GetPaneView(view), kColumnHeadingPane));
}

POINT GetPaneOrigin(HWND pane) {
    Chart* chart = GetWindowChart(pane);
    return chart ? OriginOf(*chart, pane) : POINT{};
}

void SetPaneOrigin(HWND pane, POINT origin) {
    // Coordinates go through `Clamp16` before they are stored, so a far origin may read back
    // different from what was set.
    if (Chart* chart = GetWindowChart(pane)) OriginOf(*chart, pane) = {Clamp16(origin.x), Clamp16(origin.y)};
}

int GetPaneOffsetX(HWND view) {
    return GetPaneOffset(view).x;
}

int GetPaneOffsetY(HWND view) {
    return GetPaneOffset(view).y;
}

RECT GetPaneVisibleRect(HWND pane, bool toLogical, bool withBorder) {
    RECT area = GetClientRect(pane);
    const int id = IsHeadingPane(pane) ? GetDlgCtrlID(pane) : 0;
    // Id 0 stands for the view, which gives up room on both sides. The column heading meets just
    // the vertical scroll bar, the row heading just the horizontal one, and the corner neither.
    if (id == 0 || id == kColumnHeadingPane) area.right -= GetSystemMetrics(SM_CXVSCROLL) - kScrollBarOverlap;
    if (id == 0 || id == kRowHeadingPane) area.bottom -= GetSystemMetrics(SM_CYHSCROLL) - kScrollBarOverlap;
    if (gRulersShown || !withBorder) {
        area.left += RulerStrips().cx;
        area.top += RulerStrips().cy;
    }
    return toLogical ? PaneMapping(pane).ToLogical(area) : area;
}

RECT GetChartClientArea(HWND view) {
    // Measures the child windows as they are now, not the system metrics.
    const auto sizeOf = [view](ViewChild child) { return GetWindowRect(GetDlgItem(view, child)).Size(); };
    RECT area = GetClientRect(view);
    area.left += sizeOf(kVertRuler).cx;
    area.top += sizeOf(kHorzRuler).cy;
    area.right -= sizeOf(kVertScrollHost).cx;
    area.bottom -= sizeOf(kHorzScrollHost).cy;
    return area;
}

PanePoint TranslatePanePoints(HWND pane, POINT point) {
    const HWND view = GetPaneView(pane);

    for (const ViewChild id : kHeadingPanes) {
        const HWND heading = GetDlgItem(view, id);
        // A missing or hidden heading covers nothing, so the point is left to the view.
        if (!heading || !IsWindowVisible(heading)) continue;
        // The heading's area is brought into the view's pixels and then into the view's chart
        // units, the units that `point` is in. Edges count as inside, so on a shared edge the
        // earlier pane in `kHeadingPanes` wins.
        const RECT pixels = ScreenToClient(view, ClientToScreen(heading, GetClientRect(heading)));
        if (LiesInHeading(id, PaneMapping(view).ToLogical(pixels), point)) {
            return {ParentPointToPane(heading, point), heading};
        }
    }
    return {point, view};
}

// With the view's origin at x 1000 and the pane's at 200, the view's 1300 becomes 500;
// `PanePointsToParent` turns it back.
POINT ParentPointToPane(HWND pane, POINT point) {
    return point - ScrollLag(pane);
}

POINT PanePointsToParent(HWND pane, POINT point) {
    return point + ScrollLag(pane);
}

void SetHeadingPaneOrigin(HWND view, HDC dc, const ChartObject& object) {
    if (!HasHeadingPanes(view) || !object.IsShape()) return;
    const Template& grid = *GetWindowChart(view)->descTemplate;
    // A negative origin puts chart coordinate 0 just inside the rulers.
    const POINT unscrolled = -GetPaneOffset(view);
    const POINT origin = GetWindowOrg(dc);
    // The axes are decided separately: a shape in a heading row but outside the heading columns
    // still scrolls sideways.
    SetWindowOrg(dc, object.shape.rcCells.left < grid.nHeadCols ? unscrolled.x : origin.x,
                 object.shape.rcCells.top < grid.nHeadRows ? unscrolled.y : origin.y);
}

} // namespace luma
