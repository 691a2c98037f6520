// The panes of a chart window: the view itself and its three frozen heading panes.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/base/types.h"

namespace luma {

using platform::HDC, platform::HWND, platform::POINT, platform::RECT, platform::UINT;

struct Chart;
struct ChartObject;

/// Control ids of a chart view's children.
enum ViewChild : int {
    kColumnHeadingPane = 11,
    kRowHeadingPane = 12,
    kCornerPane = 13,
    kHorzRuler = 269,
    kVertRuler = 270,
    kHorzScrollHost = 271,
    kVertScrollHost = 272,
    kRulerButton = 277, ///< a child of the horizontal ruler
    kCornerBox = 32771,
};

enum ViewTimer : UINT { kAutoScrollTimer = 1, kHoldTimer = 2, kTextToolbarTimer = 3, kToolStateTimer = 4 };

/// The chart shown by a view or heading pane; null for any other window.
Chart* GetWindowChart(HWND pane);
/// The view that a heading pane belongs to; any other window is returned as it is.
HWND GetPaneView(HWND pane);
/// The view and those heading panes that exist.
std::vector<HWND> GetViewPanes(HWND view);
bool HasHeadingPanes(HWND view);

/// The chart point at a pane's top-left pixel. It lives in the chart record, so that it is saved with it.
POINT GetPaneOrigin(HWND pane);
void SetPaneOrigin(HWND pane, POINT origin);

/// How far, in chart units, the rulers reach over the left and the top edge of the view.
int GetPaneOffsetX(HWND view);
int GetPaneOffsetY(HWND view);

/// The client area that scroll bars and rulers leave free. Without `withBorder` the rulers count even when hidden.
RECT GetPaneVisibleRect(HWND pane, bool toLogical, bool withBorder);
/// The view's client area inside its scroll bars and rulers, in pixels.
RECT GetChartClientArea(HWND view);

struct PanePoint {
    POINT point;
    HWND pane;
};

/// From the view's coordinates to the chart point under them, which differs over a frozen heading.
/// Also names the pane in which the point lies.
PanePoint TranslatePanePoints(HWND pane, POINT point);
/// From the view's coordinates to those of the given heading pane; nothing changes for the view.
POINT ParentPointToPane(HWND pane, POINT point);
/// From a heading pane's coordinates to the view's; nothing changes for the view.
POINT PanePointsToParent(HWND pane, POINT point);
/// Sets the window origin of `dc` so that an object in a frozen heading is drawn unscrolled.
void SetHeadingPaneOrigin(HWND view, HDC dc, const ChartObject& object);

} // namespace luma
