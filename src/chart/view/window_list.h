// The open chart windows, in the order in which Next Chart, printing and the slide show visit them.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

namespace luma {

using platform::HWND;

struct Chart;

inline constexpr int kMaxOpenCharts = 30;

struct ChartWindowCycle {
    std::vector<HWND> windows;
    int current = -1;
};

inline ChartWindowCycle ChartWindowList;

void ResetChartWindowCycle();
/// Makes the window the current entry, inserting it after the current one when it is new. False when the list is full.
bool NoteChartWindowActive(HWND view);
void RemoveChartWindow(HWND view);
/// -1 when the window is not listed.
int FindChartWindowIndex(HWND view);
bool ActivatePrevChartWindow();
bool ActivateNextChartWindow();
bool ActivateChartWindowByIndex(int index);

/// Every chart that has a window, in the list's order.
std::vector<Chart*> OpenCharts();
/// The open chart whose path names the same file, or null.
Chart* FindOpenChart(const std::string& path);
/// Restores the chart's window and makes it the active one.
void ShowChartWindow(const Chart& chart);

} // namespace luma
