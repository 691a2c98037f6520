// Tells the dialogs, messages and controls of the ground floor about the charts above them.
#include "shell/app/app_host.h"

#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/tools/palette_drag.h"
#include "chart/view/chart_view.h"
#include "chart/view/window_list.h"
#include "files/colors/colors_window.h"
#include "files/ole/ole_server.h"
#include "shell/bars/status_line.h"
#include "strings/shell_prompts.h"

using namespace platform;

namespace luma {
namespace {

// Answers the lower layer's questions about the active chart, its windows and its palettes through
// the ShellHost interface, and passes shape drags on to the charts. InstallAppHost registers one
// static instance, which lives until the program ends. Its one piece of state counts the prompt
// suspensions, so each SuspendPrompts needs its ResumePrompts.
class AppHost final : public ShellHost {
    HWND ActiveChartView() const override { return luma::ActiveChartView(); }
    HWND InPlaceContainer() const override { return GetInPlaceFrameWindow(); }
    HWND ColorsWindow() const override { return gColorsDlg; }

    HWND ShapePaletteWindow(bool orAnyVisible) const override {
        if (!alpchartActive) return {};
        // The active chart's own palette is returned even while hidden; the search through the
        // other charts accepts visible ones alone.
        if (const HWND palette = GetChartPalette(*alpchartActive); palette || !orAnyVisible) return palette;
        for (const Chart* chart : OpenCharts())
            if (const HWND palette = GetChartPalette(*chart); IsWindowVisible(palette)) return palette;
        return {};
    }

    void SuspendPrompts() override {
        ++m_suspensions;
        ShowStatusPrompt(Str::PromptPressF1);
        EnableStatusPrompts(false);
    }

    void ResumePrompts() override {
        // Suspensions nest: after two of them the first resume leaves the count at 1 and changes
        // nothing.
        if (--m_suspensions > 0) return;
        EnableStatusPrompts(true);
        UpdateHoverPrompt();
    }

    void BeginShapeDrag(HWND palette, int value) override {
        if (alpchartActive) StartPaletteDrag(*alpchartActive, palette, value);
    }

    void EndShapeDrag() override { EndPaletteDrag(false); }

    int m_suspensions = 0;
};

} // namespace

void InstallAppHost() {
    static AppHost host;
    SetHost(&host);
}

} // namespace luma
