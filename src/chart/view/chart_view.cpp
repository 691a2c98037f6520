// Finding the window, and the window state, of a chart.
#include "chart/view/chart_view.h"

#include "chart/model/active_chart.h"
#include "chart/tools/mouse_state.h"

#include <algorithm>

using namespace platform;

namespace luma {
namespace {

/// Every chart window's state that lives. Never destroyed, since a window's state may outlive this file's globals.
std::vector<ChartView*>& LiveViews() {
    static auto* views = new std::vector<ChartView*>;
    return *views;
}

} // namespace

ChartView::ChartView() : mouse(std::make_unique<MouseGesture>()) {
    LiveViews().push_back(this);
}

ChartView::~ChartView() {
    std::erase(LiveViews(), this);
}

ChartView* FindChartView(const Chart& chart) {
    const auto found = std::ranges::find(LiveViews(), &chart, [](const ChartView* view) { return view->chart.get(); });
    return found == LiveViews().end() ? nullptr : *found;
}

HWND GetChartWindow(const Chart& chart) {
    const ChartView* view = FindChartView(chart);
    return view ? view->hwndChartView : HWND{};
}

HWND ActiveChartView() {
    return alpchartActive ? GetChartWindow(*alpchartActive) : HWND{};
}

HWND GetChartPalette(const Chart& chart) {
    const ChartView* view = FindChartView(chart);
    return view ? view->hwndChartPalette : HWND{};
}

} // namespace luma
