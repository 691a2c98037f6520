// The chart that commands act on.
#pragma once

namespace luma {

struct Chart;

/// The chart of the active chart window; null when there is none.
inline Chart* alpchartActive = nullptr;
/// The chart whose pane's WM_PAINT is running; set by the chart window, read by what a paint asks for its objects.
/// Program-wide, because the drawing code below the chart window is handed objects and a device, not their chart.
inline Chart* gPaintingChart = nullptr;

/// Makes a chart the active one until the end of the scope.
class ScopedActiveChart {
public:
    explicit ScopedActiveChart(Chart& chart) : m_previous(alpchartActive) { alpchartActive = &chart; }
    ~ScopedActiveChart() { alpchartActive = m_previous; }
    ScopedActiveChart(const ScopedActiveChart&) = delete;
    ScopedActiveChart& operator=(const ScopedActiveChart&) = delete;

private:
    Chart* m_previous;
};

} // namespace luma
