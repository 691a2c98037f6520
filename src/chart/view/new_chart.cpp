// Opening a new chart of a kind, in a window of its own.
#include "chart/view/new_chart.h"

#include <chrono>
#include <filesystem>

#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/model/chart_setup.h"
#include "chart/model/page_metrics.h"
#include "chart/model/template_init.h"
#include "chart/select/tool_states.h"
#include "chart/tools/tool_mode.h"
#include "chart/view/chart_view.h"
#include "chart/view/chart_window.h"
#include "chart/view/pane.h"
#include "chart/view/tool_choice.h"
#include "chart/view/window_list.h"
#include "files/colors/colors_window.h"
#include "files/commands/chart_file.h"
#include "files/commands/file_commands.h"
#include "files/ole/ole_server.h"
#include "files/palettes/palette_files.h"
#include "files/palettes/palette_windows.h"
#include "files/records/font_table_io.h"
#include "layout/template/template.h"
#include "platform/system/files.h"
#include "platform/system/profile.h"
#include "platform/windows/dialog.h"
#include "platform/windows/window.h"
#include "render/print/page_setup.h"
#include "shell/bars/toolbars.h"
#include "shell/help/help.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/message_box.h"
#include "shell/util/printer.h"
#include "shell/util/resource_strings.h"
#include "shell/util/run_dialog.h"
#include "shell/util/screen_metrics.h"
#include "shell/util/settings.h"
#include "shell/util/wait_cursor.h"
#include "strings/chart_view.h"
#include "strings/files_commands.h"
#include "strings/layout_template.h"
#include "strings/shell_util.h"
#include "text/model/font_table.h"

using namespace platform;

namespace luma {
namespace {

// Opens a new chart, either from the template file of its kind or built empty in memory.
// `CreateChartOfKind` checks the number of open windows, lets `OpenChartOfKind` choose between the
// two ways, and reports a failure. The empty way goes through `NewChartWindow`, which has
// `MakeEmptyChart` fill the record, hands it to a new view and then sets up the tools. For Target
// charts the user may first be asked about the display driver, and can stop there.
bool HasFaultyDisplayDriver() {
    using namespace std::chrono;
    constexpr std::string_view kDriver = "MACH.DRV";
    constexpr sys_days kMended = 1994y / April / 25;
    if (!EqualsIgnoreCase(GetPrivateProfileString("boot", "display.drv", "", "SYSTEM.INI"), kDriver)) return false;

    std::error_code error;
    // The `error` overload does not throw when the file is missing or cannot be read; such a
    // driver counts as not faulty below.
    const auto written =
        std::filesystem::last_write_time(FindFileIgnoringCase(UserConfigFolder(), kDriver).value_or(""), error);
    // File times run on a clock of their own and are converted before the comparison. A file
    // written exactly at `kMended` passes as good.
    return !error && file_clock::to_sys(written) < kMended;
}

/// True when the display driver is one that crashes on Target charts and the user chose not to go on.
bool CheckDisplayDriver() {
    // The question appears just when the driver check has succeeded, and answering Yes lets the
    // chart be made.
    return HasFaultyDisplayDriver() &&
           MessageBox({}, LoadResString(Str::FaultyDisplayDriver), LoadResString(Str::WarningPrefix),
                      MB_TASKMODAL | MB_YESNO | MB_ICONEXCLAMATION) == IDNO;
}

std::unique_ptr<Chart> MakeEmptyChart(TemplateKind kind, std::string path, const Chart* fontSource) {
    // Fonts are copied when the source chart has a font table. `AllocChart` is told the opposite
    // of this flag, and the copy is then put into the new chart.
    const bool copyFonts = fontSource && fontSource->lpFontTable;
    auto chart = AllocChart(!copyFonts, kind);
    if (copyFonts) chart->lpFontTable = CopyChartFontTable(*fontSource);
    // Comparing the base kind makes the question apply to each kind that maps to Target. Returning
    // null here or below also frees the half-made chart, which the unique pointer still owns.
    if (BaseKind(kind) == TemplateKind::Target && CheckDisplayDriver()) return nullptr;
    if (!InitTemplate(*chart, kind)) return nullptr;
    InitChartViewFields(*chart, false);
    chart->szPath = path.empty() ? MakeUniqueChartTitle() : std::move(path);
    // Has to be set before the palette file name further down, which is made from it.
    chart->szKindName = LoadChartKindName(kind);
    chart->ptPalettePos.x = Chart::kPaletteNotPlaced;
    chart->header.stateFlags.Set(ChartState::Started);
    // The Started flag is kept in the chart header and in the template's header flags, so both are
    // set together.
    chart->descTemplate->abHeaderFlags |= DWORD(ChartState::Started);

    ChartSettings& settings = chart->settings;
    settings.wViewFlags.Set({ViewFlag::GridInitialised, ViewFlag::SnapToGrid});
    settings.szPaletteFile = MakePaletteFileName(chart->szKindName);
    settings.nScreenCx = gScreenMetrics.screen.cx;
    settings.nScreenCy = gScreenMetrics.screen.cy;
    settings.nDpiX = gScreenMetrics.pixelsPerInch.cx;
    settings.nDpiY = gScreenMetrics.pixelsPerInch.cy;
    if (GetPrinterDevMode()) PageSetupFromPrinter(settings.pageSetup);
    // Comes last because it takes the settings as a whole, with resolution and page setup already
    // filled in.
    UpdatePageMetrics(settings);
    return chart;
}

void ShowToolsFor(const Chart& chart) {
    ShowChartPalette(GetChartWindow(chart), chart.settings.szPaletteFile);
    if (gAppSettings.colorPalFlags.Has(ColorPalFlag::Shown)) ShowWindow(gColorsDlg, SW_SHOWNOACTIVATE);
    if (gAppSettings.lumaSteps) DoHelpCommand(Cmd::CueCardsButton);
    UpdateToolbarStates(GetChartWindow(chart));
}

FileResult OpenChartOfKind(HWND owner, TemplateKind kind, bool fillClient) {
    const WaitCursor wait;
    if (const auto file = FindTemplateFile(AppendDefaultExtension(LoadChartKindName(kind), FileKind::Template))) {
        const FileResult loaded = LoadChart(owner, *file, {.asTemplate = true, .fillClient = fillClient});
        // With `fillClient`, a template file that fails to load is passed over and an empty chart
        // is opened instead. Without it, the failure goes back to the caller.
        if (!loaded.Failed() || !fillClient) return loaded;
    }
    return NewChartWindow(kind, {}, {}, fillClient) ? FileResult{} : Str::NoMemoryForChart;
}

} // namespace

Chart* NewChartWindow(TemplateKind kind, std::string path, HWND fontSource, bool fillClient) {
    auto made = MakeEmptyChart(kind, std::move(path), GetWindowChart(fontSource));
    if (!made) return nullptr;
    // Ownership moves to the view here. The pointer used from now on, and returned, is borrowed
    // and lasts no longer than the view's chart.
    Chart* chart = CreateChartView(std::move(made), {.fillClient = fillClient, .suspendRedraw = true});
    if (!chart) return nullptr;
    gToolChoice.mode = gToolChoice.remembered = ToolMode::Draw;
    // When the saved show command is SW_HIDE, no palette, colour window or help is brought up, but
    // the tool states are still updated.
    if (gSavedCmdShow != SW_HIDE) ShowToolsFor(*chart);
    UpdateToolStates(*chart);
    return chart;
}

void CreateChartOfKind(HWND owner, TemplateKind kind, bool fillClient) {
    gShapePaletteShown = true;
    // The limit is tested first, so nothing is loaded when the maximum number of chart windows is
    // open.
    const FileResult result = ChartWindowList.windows.size() >= kMaxOpenCharts
                                  ? Str::MaximumChartsOpen
                                  : OpenChartOfKind(owner, kind, fillClient);
    if (result.Failed()) ShowMessageById(owner, result.Message());
    // Failed and Ok are tested separately: a result that is neither ends here without a message.
    if (!result.Ok()) return;
    // The new window is already counted, so 1 means that it is the sole child and the toolbars now
    // need their chart styles.
    if (CountMdiChildren(ChildType::Any) == 1) SetChartToolbarStyles();
    UpdateFileMenuForEmbedding(alpchartActive);
    gModal.userControl = true;
}

} // namespace luma
