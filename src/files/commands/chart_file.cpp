// Saving and loading the charts in chart windows.
#include "files/commands/chart_file.h"

#include "chart/edit/recompute.h"
#include "chart/edit/undo.h"
#include "chart/model/chart_setup.h"
#include "chart/select/tool_states.h"
#include "chart/tools/tool_mode.h"
#include "chart/view/chart_view.h"
#include "chart/view/chart_window.h"
#include "chart/view/pane.h"
#include "chart/view/tool_choice.h"
#include "chart/view/window_list.h"
#include "files/commands/file_access.h"
#include "files/commands/file_commands.h"
#include "files/commands/old_charts.h"
#include "files/ole/ole_server.h"
#include "files/palettes/palette_windows.h"
#include "files/records/chart_io.h"
#include "layout/template/template.h"
#include "platform/graphics/bitmap.h"
#include "platform/windows/dialog.h"
#include "platform/windows/paint.h"
#include "render/metafile/dib.h"
#include "shell/bars/toolbars.h"
#include "shell/dialogs/shell_dialogs.h"
#include "shell/menus/recent_files.h"
#include "shell/util/message_box.h"
#include "shell/util/paths.h"
#include "shell/util/printer.h"
#include "shell/util/resource_strings.h"
#include "shell/util/settings.h"
#include "shell/util/wait_cursor.h"
#include "strings/files_commands.h"
#include "strings/files_records.h"
#include "text/model/text_layout.h"
#include "text/shape/text_area.h"

using namespace platform;

namespace luma {
namespace {

// Moves charts between files and windows. Loading checks the header, settles whether the chart is
// read-only, reads it and hands it to a new window; saving encodes the whole chart in memory and
// then replaces the file. A chart opened from its own file keeps a stream open in hLockStream,
// which bars other writers unless the chart is read-only. Saving over that file has to release the
// lock and take it again. Templates are read through the same path, but become untitled charts
// with no file and no lock.
StreamHandle OpenAsLock(const std::string& path, bool readOnly) {
    return StreamOpen(path, FileAccess::Read, readOnly ? FileShare::DenyNone : FileShare::DenyWrite);
}

/// A chart's own file keeps its name: with an extension added it would be another file, replaced unasked.
std::string SaveTargetOf(const Chart& chart, const std::string& path, FileKind kind) {
    // A chart saved before as "plan" is saved again as "plan", while a template made from it goes
    // to "plan.lut". An untitled chart has a title for a path and is not marked as saved, so it
    // gets the extension.
    const std::string& wanted = path.empty() ? chart.szPath : path;
    const bool ownFile = kind == FileKind::Chart && chart.header.saved && wanted == chart.szPath;
    return AbsolutePath(ownFile ? wanted : AppendDefaultExtension(wanted, kind));
}

/// The chart's own lock would bar the save. It is left to bar a template, which would take the objects out of the file.
FileResult StoreChartFile(Chart& chart, const std::string& path, FileKind kind, ByteView bytes) {
    const bool overOwnFile = kind == FileKind::Chart && chart.hLockStream && IsSameFile(path, chart.szPath);
    if (overOwnFile) StreamClose(chart.hLockStream);
    const FileResult result = StoreFile(path, bytes);
    // Taken again whether or not the storing worked, since after a failure the chart still belongs
    // to its old file.
    if (overOwnFile) chart.hLockStream = OpenAsLock(chart.szPath, chart.header.readOnly);
    return result;
}

// Called only once the file is written, so a failed save changes neither the path nor the modified
// mark. The old lock goes before the new one is taken, as both may be on the same file. A
// read-only chart becomes an ordinary one here, because it now has a file that it could write.
void AdoptFile(Chart& chart, const std::string& path) {
    StreamClose(chart.hLockStream);
    chart.hLockStream = OpenAsLock(path, false);
    chart.szPath = path;
    chart.fModified = false;
    chart.header.saved = true;
    chart.header.readOnly = false;
    chart.header.fileKind = FileKind::Chart;
}

/// What to ask before opening a chart for reading only; None when it can be opened for writing.
StringId ReadOnlyQuestion(const std::string& path, bool readOnly) {
    if (readOnly || !CanWriteFile(path)) return Str::OpenReadOnlyFile;
    // A trial opening for writing, closed again before the function returns, so that it does not
    // stand in the way of the lock taken later.
    return File(path, FileAccess::ReadWrite, FileShare::DenyWrite).IsOpen() ? StringId::None : Str::OpenInUseFile;
}

bool AgreesToReadOnly(HWND owner, StringId question, const std::string& path) {
    // With questions turned off the answer counts as yes, and the chart opens read-only without a
    // word.
    if (!gAskWhileLoading) return true;
    CloseSplashWindow();
    return AppMessageBox(owner, FormatResString(question, path), MB_YESNO | MB_ICONQUESTION, false, question) == IDYES;
}

FileResult CheckBeforeLoading(HWND owner, const std::string& path, FileKind kind) {
    // This stream lives for the check alone; LoadChart opens the file again with the sharing it
    // needs.
    const ScopedStream stream(StreamOpen(path));
    if (stream) return AcceptFileHeader(owner, stream, path, kind);
    return StreamLastError() == StreamError::NoFreeSlot ? Str::TooManyOpenCharts : Str::NoAccessRights;
}

void MakeUntitled(Chart& chart) {
    InitChartViewFields(chart, false);
    chart.szPath = MakeUniqueChartTitle();
    chart.bZoomMode = ZoomMode::ActualSize;
    // Without this, SaveTargetOf could take the title for the chart's own file and leave out the
    // extension.
    chart.header.saved = false;
    chart.header.fileKind = FileKind::Chart;
    const Flags<Placement> placement = chart.settings.placementMode & Flags{Placement::Shapes, Placement::Connectors};
    chart.descTemplate->dwFlags.SetPlacementMode(placement.ToBits());
}

void CompleteSettings(Chart& chart) {
    ChartSettings& settings = chart.settings;
    // Snapping is turned on once, for a chart that lacks the mark. With the mark set, a chart
    // saved with snapping off keeps it off when loaded again.
    if (!settings.wViewFlags.Has(ViewFlag::GridInitialised))
        settings.wViewFlags.Set({ViewFlag::GridInitialised, ViewFlag::SnapToGrid});
    if (settings.szPaletteFile.empty()) settings.szPaletteFile = MakePaletteFileName(chart.szKindName);
    chart.fTourChart = gOpeningTourChart;
    if (chart.fTourChart) {
        settings.bTextLayout = kCenteredAlignment;
        settings.tfDefault.style = {};
    }
}

/// A picture too large to decode, alone or after the others, is kept as it came, so that saving the chart loses
/// nothing, but it is not drawn.
bool HasPictureTooLargeToDraw(const Chart& chart) {
    // One allowance is shared by all pictures in the order list, so several pictures can exceed it
    // together though each would fit alone.
    std::int64_t pixelsLeft = kLargestDecodedPixels;
    for (const ChartObject* object = chart.lpOrderHead; object; object = object->lpOrderNext)
        if (object->IsPicture() && !TakeDibPixels(object->picture.dib, pixelsLeft)) return true;
    return false;
}

FileResult OpenChartWindow(StoredChart stored, const LoadOptions& options) {
    // The settings must be complete before the window is made, because the chart is handed over to
    // it and the palette name is needed below.
    CompleteSettings(*stored.chart);
    if (options.asTemplate) gToolChoice.mode = gToolChoice.remembered = ToolMode::Draw;
    // The chart has been moved out of `stored`, so from here on it is reached through the returned
    // pointer.
    Chart* chart = CreateChartView(std::move(stored.chart), {.fillClient = options.fillClient});
    if (!chart) return Str::NotEnoughMemory;

    const HWND view = GetChartWindow(*chart);
    const bool hasPalette = !chart->settings.szPaletteFile.empty();
    if (hasPalette && gShowPaletteOnOpen && !gAppFlags.Has(AppFlag::ClosingAll)) ShowChartPalette(view);
    ScheduleToolStateUpdate(view);
    // Comes before the texts are laid out and the lines recomputed, so that these work on the
    // merged lines and not on segments about to be destroyed.
    ConvertOldChart(*chart);
    if (stored.printerChanged) RelayoutChartTexts(view);
    if (OpenCharts().size() == 1) SetChartToolbarStyles();
    RecomputeAllLines(view);
    if (!gAppFlags.Has(AppFlag::NoRepaint)) UpdateWindow(view);
    return {};
}

} // namespace

FileResult SaveChart(HWND chartWindow, const std::string& path, SaveAs what) {
    Chart* chart = GetWindowChart(chartWindow);
    if (!chart) return Str::NotEnoughMemory;
    const WaitCursor wait;
    const FileKind kind = what == SaveAs::Template ? FileKind::Template : FileKind::Chart;
    const std::string target = SaveTargetOf(*chart, path, kind);
    // A template carries the name of the palette in use, so it has to be set before the encoding.
    if (kind == FileKind::Template && GetChartPalette(*chart))
        SetChartDefaultPaletteName(*chart, GetChartPaletteName(*chart));

    // Encoding renumbers the text styles and drops shape definitions, both of which the snapshot refers to.
    DiscardUndo(chart);
    const auto bytes = EncodeChartFile(*chart, kind, target, gCurrentPrinter.name);
    // Nothing has been written yet, so a failed encoding leaves the old file untouched.
    if (!bytes) return Str::NotEnoughMemory;
    const FileResult result = StoreChartFile(*chart, target, kind, *bytes);
    if (!result.Ok()) return result;
    // A copy or a template leaves the chart's path, lock and modified mark alone, but is still
    // listed among the recent files.
    if (what == SaveAs::Chart) AdoptFile(*chart, target);
    AddRecentFile(target);
    return {};
}

FileResult LoadChart(HWND owner, const std::string& path, const LoadOptions& options) {
    const FileKind kind = options.asTemplate ? FileKind::Template : FileKind::Chart;
    if (const FileResult checked = CheckBeforeLoading(owner, path, kind); !checked.Ok()) return checked;
    // A template never raises the question, as its file is not written back. A tour chart is
    // treated as if read-only had been asked for.
    const StringId question =
        options.asTemplate ? StringId::None : ReadOnlyQuestion(path, options.readOnly || gOpeningTourChart);
    const bool readOnly = question != StringId::None;
    if (readOnly && !AgreesToReadOnly(owner, question, path)) return FileResult::Cancel();

    const WaitCursor wait;
    // The stream that reads the chart later serves as its lock, so there is no gap in which
    // another program could write to the file. Templates and read-only charts let others write.
    ScopedStream stream(OpenAsLock(path, readOnly || options.asTemplate));
    if (!stream) return StreamOpenFailure(path);
    StoredChart stored = ReadChart(stream, kind, gCurrentPrinter.name);
    if (!stored.chart) return Str::DamagedFile;

    Chart& chart = *stored.chart;
    chart.header.readOnly = readOnly;
    chart.fModified = false;
    if (options.asTemplate) {
        MakeUntitled(chart);
    } else {
        chart.szPath = AbsolutePath(path);
        StreamForgetReadAhead(stream);
        // Ownership passes to the chart; otherwise the stream would close, and the lock end, when
        // this function returns.
        chart.hLockStream = stream.Release();
    }
    // Found out before the chart is moved away, since it may no longer exist if making the window
    // fails.
    const bool withPictureTooLarge = HasPictureTooLargeToDraw(chart);
    const FileResult opened = OpenChartWindow(std::move(stored), options);
    // The chart is open all the same; the message tells only of the picture that is not drawn.
    if (opened.Ok() && withPictureTooLarge && gAskWhileLoading) ShowMessageById(owner, Str::NotEnoughMemory);
    return opened;
}

FileResult CheckDocumentFile(const std::string& path, FileKind kind) {
    const ScopedStream stream(StreamOpen(path));
    if (!stream) return StreamOpenFailure(path);
    const FileResult result = CheckStoredHeader(stream, path, kind);
    // This check shows nothing and asks nothing, so an older version counts as a plain failure.
    return result == Str::FileFromOlderBuild ? Str::DamagedFile : result;
}

std::optional<FileKind> ProbeChartFileKind(const std::string& path) {
    // Loading says best why a file cannot be opened.
    if (!ScopedStream(StreamOpen(path))) return FileKind::Template;
    // The first kind whose header check passes wins, and the file is opened anew for each try.
    for (const FileKind kind : {FileKind::Chart, FileKind::Workspace, FileKind::Template})
        if (CheckDocumentFile(path, kind).Ok()) return kind;
    return std::nullopt;
}

std::string AppendDefaultExtension(const std::string& path, FileKind kind) {
    // An extension of any kind counts: "plan.txt" stays as it is, while "plan" becomes "plan.lu"
    // for a chart.
    if (PathHasExtension(path)) return path;
    switch (kind) {
    case FileKind::Chart: return path + kChartExtension;
    case FileKind::Template: return path + kTemplateExtension;
    case FileKind::Workspace: return path + kWorkspaceExtension;
    default: return path;
    }
}

bool PromptSaveChanges(HWND owner, HWND chartWindow) {
    Chart* chart = GetWindowChart(chartWindow);
    if (!chart || !chart->fModified) return true;
    // An embedded chart is passed on to OLE without a question, and closing may go ahead.
    if (IsChartEmbedded(*chart)) {
        NotifyOleChartSaved(*chart);
        return true;
    }
    const std::string question = FormatResString(Str::SaveChangesIn, GetPathTail(chart->szPath));
    const int answer = AppMessageBox(owner, question, MB_YESNOCANCEL | MB_ICONQUESTION, false, Str::SaveChangesIn);
    // No lets the caller go on with the changes lost; Yes does so only if the save succeeds.
    return answer == IDNO || (answer == IDYES && SaveChartCommand(owner, chartWindow, false));
}

std::string MakeUniqueChartTitle() {
    const std::vector<Chart*> charts = OpenCharts();
    // Counting starts above the number of open charts. With two open and one of them titled
    // CHART3, 3 is taken and the result is CHART4. The search ends because the charts can hold
    // only so many titles.
    for (std::size_t number = charts.size() + 1;; ++number) {
        std::string title = LoadResString(Str::UntitledChart) + std::to_string(number);
        if (std::ranges::none_of(charts, [&](const Chart* chart) { return chart->szPath == title; })) return title;
    }
}

} // namespace luma
