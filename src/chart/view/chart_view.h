// What a chart window keeps beside its chart: the state that belongs to the window, not to the document.
#pragma once

#include "chart/model/chart.h"
#include "platform/base/types.h"

#include <memory>
#include <optional>
#include <vector>

namespace luma {

using platform::HWND, platform::POINT;

class MouseOp;
struct MouseGesture;
class OleDocument;

/// The state of a chart window, which owns its chart. Its heading panes have none and go to their parent's.
struct ChartView {
    ChartView();
    ChartView(const ChartView&) = delete;
    ChartView& operator=(const ChartView&) = delete;
    ~ChartView();

    std::unique_ptr<Chart> chart;
    HWND hwndChartView;    ///< The window itself.
    HWND hwndChartPalette; ///< The shape palette that the window shows, which charts of one palette share.
    OleDocument* lpOleDocument = nullptr; ///< What serves the chart to a container; none while being embedded.
    std::shared_ptr<MouseOp> lpMouseOp;   ///< Shared, because an operation may end itself from one of its own methods.
    std::unique_ptr<MouseGesture> mouse;  ///< What the mouse does in the window and its panes.
    /// The Venn shapes whose overlaps the screen last showed, rearmost first; none before the first paint.
    std::optional<std::vector<ObjectId>> blendedOnScreen;
    /// The objects that the screen last showed over those overlaps, by id.
    std::vector<ObjectId> drawnOverBlendsOnScreen;
    POINT pageSteps; ///< How many scroll steps are visible.
    POINT maxScroll;
};

/// The state of the view that a pane shows; null for a window that is neither a view nor a heading pane.
ChartView* GetChartView(HWND pane);
/// The state of the window that shows the chart; null for a chart that has no window.
ChartView* FindChartView(const Chart& chart);
/// The window that shows the chart; null for a chart that has no window.
HWND GetChartWindow(const Chart& chart);
/// The active chart's window, or none.
HWND ActiveChartView();
/// The shape palette that the chart's window shows; null for a chart that has no window or no palette.
HWND GetChartPalette(const Chart& chart);

} // namespace luma
