/*
 * Finds the active chart's view window, giving a null handle when no chart is active.
 */
#include "chart/model/active_chart.h"

#include "chart/model/chart.h"

namespace luma {

HWND ActiveChartView() {
    return alpchartActive ? alpchartActive->hwndChartView : HWND{};
}

} // namespace luma
