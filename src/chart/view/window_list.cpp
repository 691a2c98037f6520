// The open chart windows, in the order in which Next Chart, printing and the slide show visit them.
#include "chart/view/window_list.h"

#include "chart/model/chart.h"
#include "chart/view/chart_view.h"
#include "chart/view/pane.h"
#include "platform/windows/window.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/paths.h"

using namespace platform;

namespace luma {
namespace {

// Keeps one shared list of chart windows with a current index, and steps through it in a ring.
// NoteChartWindowActive enters a window or makes it current, and RemoveChartWindow takes it out
// and looks up the active child again. Prev and Next go through ActivateNeighbour to
// ActivateChartWindowByIndex, which moves the index before it activates the window. OpenCharts
// derives the charts from the same list.
constexpr std::size_t kMaxListedWindows = 100;

bool ActivateNeighbour(int step) {
    const int count = int(ChartWindowList.windows.size());
    // With three windows, a step back from 0 gives (-1 + 3) % 3 = 2, and a step on from 2 gives 6
    // % 3 = 0. When no entry is current (-1), a step back would give -2; raising it to -1 picks
    // the last window.
    return count > 0 && ActivateChartWindowByIndex((std::max(ChartWindowList.current + step, -1) + count) % count);
}

} // namespace

void ResetChartWindowCycle() {
    ChartWindowList = {};
}

int FindChartWindowIndex(HWND view) {
    const auto& windows = ChartWindowList.windows;
    const auto found = std::ranges::find(windows, view);
    return found == windows.end() ? -1 : int(found - windows.begin());
}

bool NoteChartWindowActive(HWND view) {
    auto& [windows, current] = ChartWindowList;
    if (const int index = FindChartWindowIndex(view); index >= 0) {
        current = index;
        return true;
    }
    if (windows.size() >= kMaxListedWindows) return false;
    // From [A, B, C] with B current, a new D gives [A, B, D, C] with D current. At -1 it goes to
    // the front.
    windows.insert(windows.begin() + ++current, view);
    return true;
}

void RemoveChartWindow(HWND view) {
    std::erase(ChartWindowList.windows, view);
    // Erasing shifts the later entries, so the index is looked up afresh; it is -1 when the active
    // child is not listed.
    ChartWindowList.current = FindChartWindowIndex(GetActiveChild());
}

bool ActivatePrevChartWindow() {
    return ActivateNeighbour(-1);
}

bool ActivateNextChartWindow() {
    return ActivateNeighbour(1);
}

bool ActivateChartWindowByIndex(int index) {
    if (index < 0 || index >= int(ChartWindowList.windows.size())) return false;
    ChartWindowList.current = index;
    const HWND view = ChartWindowList.windows[index];
    if (IsIconic(view)) MdiSetChildMaximized(view, false);
    return MdiActivateChild(view);
}

std::vector<Chart*> OpenCharts() {
    std::vector<Chart*> charts;
    for (const HWND view : ChartWindowList.windows) {
        if (Chart* chart = GetWindowChart(view)) charts.push_back(chart);
    }
    return charts;
}

Chart* FindOpenChart(const std::string& path) {
    for (Chart* chart : OpenCharts()) {
        if (PathsEqual(chart->szPath, path)) return chart;
    }
    return nullptr;
}

void ShowChartWindow(const Chart& chart) {
    const HWND view = GetChartWindow(chart);
    MdiSetChildMaximized(view, false);
    if (GetActiveChild(ChildType::Any) != view) MdiActivateChild(view);
}

} // namespace luma
