// The Print command: one job for each chart.
#include "render/print/print_command.h"

#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/model/page_metrics.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "chart/view/window_list.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/dialog.h"
#include "render/print/page_output.h"
#include "render/print/page_setup.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/message_box.h"
#include "shell/util/paths.h"
#include "shell/util/resource_strings.h"
#include "strings/render_print.h"

using namespace platform;

namespace luma {
namespace {

/// The choices of the last Print dialog; its scaling mode and its Print to File also hold for the toolbar's button.
PrintJobState gLastJob;

// Done lets PrintAll go on to the next chart, and also stands for a chart that the user chose to
// skip. Stopped and Failed both end the whole run, but only Failed makes PrintCharts show a
// message.
enum class Outcome { Done, Stopped, Failed };

std::optional<DEVMODE> PrintDevModeForChart(const Chart& chart) {
    std::optional<DEVMODE> mode = gCurrentPrinter.devMode;
    const bool portrait = chart.settings.pageSetup.orientation == PageOrientation::Portrait;
    // Changes a copy, so gCurrentPrinter keeps its own orientation. A page of unknown orientation
    // is printed as landscape.
    if (mode) mode->dmOrientation = portrait ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
    return mode;
}

/// 0 when the chart's page fits on the paper; otherwise the user's answer to whether to print it anyway.
int CheckPrintPageSize(const Chart& chart, const DEVMODE& mode, const PrintJobState& job) {
    constexpr int kTolerance = 20;
    const PageSetup& page = chart.settings.pageSetup;
    {
        // The block gives this context up before the question is shown and before the job opens
        // its own.
        const OwnedDC dc(CreatePrinterDC(PrinterContext::Information, &mode));
        const SIZE paper = GetPhysicalPageSize(dc), inch{GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY)};
        // Without a size or resolution there is nothing to compare, and zero would be a divisor
        // below, so the chart is printed unasked.
        if (paper.cx == 0 || inch.cx == 0 || inch.cy == 0) return 0;
        // Device pixels become chart units: 5100 pixels at 600 to the inch are 2720 units, so a
        // page up to 2740 wide still passes.
        if (page.cx <= paper.cx * kUnitsPerInch / inch.cx + kTolerance &&
            page.cy <= paper.cy * kUnitsPerInch / inch.cy + kTolerance)
            return 0;
    }
    // Cancel is offered only where there may be further charts to give up.
    const UINT buttons = job.range == PrintRange::AllCharts ? MB_YESNOCANCEL : MB_YESNO;
    return AppMessageBox(gFrame.window, FormatResString(Str::PaperMismatch, GetPathTail(chart.szPath)),
                         buttons | MB_ICONQUESTION, false, Str::PaperMismatch);
}

/// The printer's context with the document begun, or null with `failure` telling why it is not.
OwnedDC StartPrintJob(const Chart& chart, const DEVMODE& mode, const PrintJobState& job, PrintStatus& status,
                      Outcome& failure) {
    OwnedDC dc(CreatePrinterDC(job.toFile ? PrinterContext::File : PrinterContext::Output, &mode));
    failure = Outcome::Failed;
    if (!dc) return dc;
    // The callback holds a reference to the status, which must therefore outlive the context.
    // PrintAll owns it for the whole run.
    SetAbortProc(dc, [&status] { return status.Proceed(); });
    const int started = StartDoc(dc, LoadResString(Str::PrintJobTitle), chart.szPath);
    if (started > 0) return dc;
    if (started == SP_USERABORT) failure = Outcome::Stopped;
    return {};
}

/// A job that is not ended is discarded with its context.
bool EndPrintJob(HDC dc, const PrintStatus& status) {
    // Cancelled is asked first, so that a cancelled job never reaches EndDoc.
    return !status.Cancelled() && EndDoc(dc);
}

Outcome RunJob(Chart& chart, const ChartSettings& settings, const DEVMODE& mode, const PrintJobState& job,
               PrintStatus& status) {
    Outcome failure{};
    const OwnedDC dc = StartPrintJob(chart, mode, job, status, failure);
    if (!dc) return failure;

    // When SetCopyCount returns 0 the pages are gone through once for each copy: three copies then
    // take three passes, otherwise one.
    const int passes = job.copies > 1 && SetCopyCount(dc, job.copies) == 0 ? job.copies : 1;
    if (PrintChartPages(dc, chart, settings, job, passes, status) && EndPrintJob(dc, status)) return Outcome::Done;
    return status.Cancelled() ? Outcome::Stopped : Outcome::Failed;
}

Outcome PrintChart(Chart& chart, const PrintJobState& job, PrintStatus& status) {
    status.ShowChart(GetPathTail(chart.szPath));
    const auto mode = PrintDevModeForChart(chart);
    if (!mode) return Outcome::Failed;
    // A copy, so that fitting the page to the paper below affects this job and not the chart
    // itself.
    ChartSettings settings = chart.settings;
    if (const int answer = CheckPrintPageSize(chart, *mode, job); answer != 0) {
        // No skips this chart and lets the run go on; Cancel stops the run.
        if (answer != IDYES) return answer == IDNO ? Outcome::Done : Outcome::Stopped;
        // The mode already has the chart's orientation, so the paper's sides are swapped to suit
        // it.
        PageSetupFromPrinter(settings.pageSetup, &*mode);
        UpdatePageMetrics(settings);
    }
    return RunJob(chart, settings, *mode, job, status);
}

Outcome PrintAll(const PrintJobState& job) {
    const std::vector<Chart*> charts = job.range == PrintRange::AllCharts ? OpenCharts() : std::vector{alpchartActive};
    for (const Chart* chart : OpenCharts()) UpdateChartPanes(GetChartWindow(*chart));
    // One status dialog serves all the charts, so a cancellation during one of them also holds for
    // the rest.
    PrintStatus status(FormatPrinterName(GetPrinterTarget(job.toFile)));
    for (Chart* chart : charts)
        if (const Outcome outcome = PrintChart(*chart, job, status); outcome != Outcome::Done) return outcome;
    return Outcome::Done;
}

} // namespace

void PrintCharts(bool skipDialog) {
    // The new value is built from the old one before it replaces it. What is not named returns to
    // its default: one copy, the current chart, 100 percent and one page by one.
    gLastJob = {.toFile = gLastJob.toFile, .scaling = gLastJob.scaling, .colorMode = gDisplayColorMode};
    if (!skipDialog && !RunPrintDialog(gFrame.window, gLastJob)) return;
    if (alpchartActive && PrintAll(gLastJob) == Outcome::Failed) ShowMessageById(gFrame.window, Str::CannotPrint);
}

} // namespace luma
