// Saving and loading workspaces.
#include "files/commands/workspace.h"

#include "chart/model/chart_setup.h"
#include "chart/view/chart_view.h"
#include "chart/view/chart_window.h"
#include "chart/view/pane.h"
#include "chart/view/ruler_window.h"
#include "chart/view/window_list.h"
#include "files/commands/chart_file.h"
#include "files/commands/file_access.h"
#include "files/commands/file_commands.h"
#include "files/links/link_paths.h"
#include "files/ole/ole_server.h"
#include "files/palettes/palette_windows.h"
#include "files/records/workspace_io.h"
#include "files/streams/tagged_record.h"
#include "platform/base/scope_exit.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input.h"
#include "platform/windows/queue.h"
#include "shell/bars/toolbars.h"
#include "shell/charts/chart_windows.h"
#include "shell/controls/small_controls.h"
#include "shell/menus/menus.h"
#include "shell/menus/recent_files.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/paths.h"
#include "shell/util/resource_strings.h"
#include "shell/util/run_dialog.h"
#include "shell/util/settings.h"
#include "shell/util/wait_cursor.h"
#include "strings/files_commands.h"
#include "strings/files_records.h"

using namespace platform;

namespace luma {
namespace {

/// How many charts the last LoadWorkspace opened.
int gWorkspaceChartCount = 0;

// A folder from the settings takes precedence over the shipped one.
std::string TourFolder() {
    return gAppSettings.tutorialDir.empty() ? ShippedFolder(Str::TutorialFolder) : gAppSettings.tutorialDir;
}

/// A path that is too long for the file is stored as the bare name, which is looked for beside the workspace.
std::optional<std::string> StorablePath(const std::string& chartPath, const std::string& workspacePath) {
    if (chartPath.size() <= kMaxWorkspacePathLength) return chartPath;
    const std::string name = GetPathTail(chartPath);
    // The bare name is of use only if the chart really lies in the workspace's folder, since
    // Locate searches there. A long path elsewhere, or a name that is itself too long, gives no
    // result.
    const bool beside = IsSameFile(chartPath, GetPathDirectory(workspacePath, false) + name);
    return beside && name.size() <= kMaxWorkspacePathLength ? std::optional(name) : std::nullopt;
}

/// Opens the charts one at a time under a dialog with a gauge, which stays alive while records are read.
class WorkspaceLoader {
public:
    WorkspaceLoader(StreamHandle stream, std::string folder, int chartCount, bool readOnly)
        : m_stream(stream), m_folder(std::move(folder)), m_total(chartCount), m_readOnly(readOnly) {}

    // Blocks until the dialog ends. A chart that fails to open is reported on the spot and does
    // not show in the result, which turns bad only for a damaged entry. With no charts the dialog
    // is skipped, as no step would be there to end it properly.
    FileResult Run(HWND owner) {
        using namespace ui;
        const Dialog dialog{DialogId::LoadingWorkspace, "Loading Workspace",
                            Column{Label{"Loading files in workspace."}, Label{"Please wait or press Cancel."},
                                   Custom{kGauge, kGaugeClass}.Size(260, 20), Buttons{Cancel}}};
        // The callback holds this loader, so it is installed for the length of this call and then
        // put back.
        const ScopedValue yield(gRecordYieldProc, [this] { return PumpLoadingDialog(); });
        if (m_total > 0)
            RunDialog(dialog, owner, [this](const MSG& message) { return LoadingWorkspaceDlgProc(message); });
        return m_result;
    }

    const std::vector<HWND>& Opened() const { return m_opened; }

private:
    static constexpr int kGauge = 492;
    // The dialog posts this to itself once per chart. Posting instead of looping lets it handle
    // painting and Cancel between two charts.
    static constexpr UINT kNextChart = WM_USER + 500;

    LRESULT LoadingWorkspaceDlgProc(const MSG& message) {
        if (message.message == WM_INITDIALOG) {
            m_dialog = message.hwnd;
            PostMessage(m_dialog, kNextChart);
        } else if (message.message == WM_COMMAND && CommandIdOf(message) == IDCANCEL) {
            // Cancel just raises the flag. A step is either running or already posted, and that
            // step ends the dialog.
            m_stopped = true;
        } else if (message.message == kNextChart) {
            LoadWorkspaceStep();
        } else {
            return false;
        }
        return true;
    }

    // Handles at most one waiting message of the dialog and returns false once loading should
    // stop. It cannot start a nested step, because kNextChart is posted only when the current step
    // is finished.
    bool PumpLoadingDialog() {
        MSG message;
        if (PeekMessage(message, m_dialog, 0, 0, PM_REMOVE) && !IsDialogMessage(m_dialog, message))
            DispatchMessage(message);
        return !m_stopped;
    }

    // Handles one entry, then either ends the dialog or posts the next step. The entry is read
    // even after a stop, but its chart is not opened then.
    void LoadWorkspaceStep() {
        const auto entry = ReadWorkspaceChart(m_stream);
        if (entry && !m_stopped) {
            const FileResult result = OpenChart(entry->path);
            // Running out of room would hit the remaining charts too, so it stops the load. After
            // other failures the next chart is still tried.
            m_stopped |= result == Str::TooManyOpenCharts || result == Str::MaximumChartsOpen;
            ReportFileResult(m_dialog, result);
        } else if (!entry) {
            // An entry that cannot be read ends the load, but charts opened before it stay open.
            m_result = Str::DamagedFile;
            m_stopped = true;
        }
        // Failed and skipped charts count as well, otherwise m_done would not reach m_total. After
        // the third of 7 charts the gauge stands at 43, as MulDiv rounds 42.86.
        SetGaugeValue(GetDlgItem(m_dialog, kGauge), MulDiv(++m_done, 100, m_total));
        if (m_stopped || m_done == m_total)
            EndDialog(m_dialog, IDOK);
        else
            PostMessage(m_dialog, kNextChart);
    }

    // Gives the best guess, which need not exist, so the caller must check it. A stored absolute
    // path is used if its file is there; otherwise the name is looked for in the workspace's
    // folder, which finds charts that were moved together with it. If that fails too, the result
    // serves to name the missing file.
    std::string Locate(const std::string& stored) const {
        // A tour skips this shortcut, so that its own folder is searched before any path stored in
        // the file.
        if (!gOpeningTourChart && IsAbsolutePath(stored) && FileExists(stored)) return stored;
        const std::string name = StoredFileName(stored);
        return FindFileIgnoringCase(m_folder, name)
            .value_or(IsAbsolutePath(stored) ? stored : JoinPath(m_folder, name));
    }

    FileResult OpenChart(const std::string& stored) {
        std::string path = Locate(stored);
        // The second try is for entries stored without an extension.
        if (!FileExists(path)) path = Locate(AppendDefaultExtension(stored, FileKind::Chart));
        if (!FileExists(path)) return CannotOpen(path);
        if (const Chart* open = FindOpenChart(path)) {
            const int answer = AskRevertOpenChart(m_dialog, path);
            m_stopped |= answer == IDCANCEL;
            // Answering No keeps the open chart and skips this entry, while Cancel also stops the
            // whole load through the flag set above. In both cases the chart is left out of
            // m_opened.
            if (answer != IDYES || !CloseChartWindow(m_dialog, GetChartWindow(*open), true))
                return FileResult::Cancel();
        }
        // Tested after the close above, which may have made the room that is needed.
        if (!HasRoomForChart()) return Str::MaximumChartsOpen;
        const FileResult result = LoadChart(m_dialog, path, {.readOnly = m_readOnly});
        // Cancelling and TooManyOpenCharts pass through unchanged, since LoadWorkspaceStep checks
        // for the latter to stop. Other errors become a message that names the path.
        if (!result.Ok()) return result.Cancelled() || result == Str::TooManyOpenCharts ? result : CannotOpen(path);
        // Relies on the chart just loaded being the active one, so nothing may switch windows
        // between the load and this line.
        m_opened.push_back(ActiveChartView());
        SetDocumentFileMoniker(*alpchartActive, path);
        return {};
    }

    StreamHandle m_stream;
    std::string m_folder;
    int m_total;
    bool m_readOnly;
    // Set by WM_INITDIALOG, before the first step is posted.
    HWND m_dialog;
    int m_done = 0;
    // Once set it stays set. Cancel, the revert question, lack of room and a damaged entry all
    // raise it.
    bool m_stopped = false;
    FileResult m_result;
    std::vector<HWND> m_opened;
};

/// Catches up with all that was held back while the charts loaded.
void PresentLoadedCharts(const std::vector<HWND>& opened) {
    // The first chart opened comes to the front. If none was opened, the active window stays as it
    // is.
    if (!opened.empty()) SwitchToChartWindow(opened.front());
    ShowRulersInAllCharts();
    RepaintChartWindows();
    for (const HWND view : opened) {
        // The window is asked for its chart again, and one without a chart is passed over.
        const Chart* chart = GetWindowChart(view);
        if (chart && gShowPaletteOnOpen && !GetChartDefaultPaletteName(*chart).empty()) ShowChartPalette(view);
    }
    PositionPaletteWindow(ActiveChartView());
    UpdateToolbarStates();
}

} // namespace

bool SaveWorkspaceCommand(HWND owner, bool closeAll) {
    OPENFILENAME request{.owner = owner,
                         .title = LoadResString(Str::SaveWorkspaceTitle),
                         .filters = LoadFilterString(Str::SaveWorkspaceFilter),
                         .initialDir = gAppSettings.lastChartDir,
                         .defaultExtension = "luw",
                         .file = LoadResString(Str::UntitledWorkspace) + kWorkspaceExtension};
    // Cancelling leaves before any chart is saved or closed.
    if (!RunSaveDialog(request, DialogId::SaveWorkspace)) return false;
    RememberChartFolder(request.file);
    return (closeAll ? CloseAllCharts() : SaveAllCharts(owner, false)) &&
           ReportFileResult(owner, SaveWorkspace(request.file));
}

bool SaveAllCharts(HWND owner, bool prompt) {
    const HWND active = ActiveChartView();
    // Works on a copy of the list, because saving and its questions may change the windows while
    // the loop runs.
    for (const HWND view : std::vector(ChartWindowList.windows)) {
        const Chart* chart = GetWindowChart(view);
        // Show which chart a question is about.
        if (chart && (prompt ? chart->fModified : !chart->header.saved || chart->header.readOnly))
            SwitchToChartWindow(view);
        // A refusal or failure returns at once and leaves the chart concerned in front.
        if (!(prompt ? PromptSaveChanges(owner, view) : SaveChartCommand(owner, view, false))) return false;
    }
    if (active != ActiveChartView()) SwitchToChartWindow(active);
    return true;
}

FileResult SaveWorkspace(const std::string& path) {
    const WaitCursor wait;
    // Made absolute first, so that StorablePath compares charts with the workspace's real folder.
    const std::string target = AbsolutePath(path);
    std::vector<WorkspaceChart> charts;
    for (const Chart* chart : OpenCharts()) {
        // A chart that was never saved has no file to reopen, so it is left out without an error.
        if (!chart->header.saved) continue;
        const auto stored = StorablePath(chart->szPath, target);
        // One path that cannot be stored gives up the whole save, before the target is touched.
        if (!stored) return Str::WorkspacePathTooLong;
        charts.push_back({*stored, chart->bWindowState});
    }
    WorkspaceState state{.path = target,
                         .pageColor = gAppSettings.pageColor,
                         .gridColor = gAppSettings.gridColor,
                         .tickMarkColor = gAppSettings.tickMarkColor};
    // Holding Ctrl while saving clears the flag, and LoadWorkspace then lets the charts repaint as
    // they open.
    state.flags.Set(WorkspaceFlag::LoadWithoutRepaint, !IsKeyDown(VK_CONTROL));
    state.flags.Set(WorkspaceFlag::PaletteShown, gShapePaletteShown);

    // The records are built in memory first, so a failure among them leaves an existing workspace
    // file as it was.
    const ScopedStream stream(StreamOpenMemory());
    if (!WriteWorkspace(stream, state, charts)) return Str::TooManyOpenCharts;
    const FileResult result = StoreFile(target, StreamBytes(stream));
    if (result.Ok()) AddRecentFile(target);
    return result;
}

FileResult LoadWorkspace(HWND owner, const std::string& path, bool readOnly) {
    // Reset up front, so that the early returns below leave zero and not the count of an earlier
    // load.
    gWorkspaceChartCount = 0;
    const ScopedStream stream(StreamOpen(path));
    if (!stream) return StreamOpenFailure(path);
    if (const FileResult header = AcceptFileHeader(owner, stream, path, FileKind::Workspace); !header.Ok())
        return header;
    const auto state = ReadWorkspaceState(stream);
    if (!state) return Str::DamagedFile;

    ShowWindow(GetChartPaletteWindow(ActiveChartView()), SW_HIDE);
    WorkspaceLoader loader(stream, GetPathDirectory(AbsolutePath(path), true), state->chartCount, readOnly);
    // ClosingAll keeps the palettes from coming and going with each chart.
    const Flags<AppFlag> whileLoading{AppFlag::LoadingWorkspace, AppFlag::ClosingAll, AppFlag::NoRepaint};
    gAppFlags.Set(whileLoading);
    // Must follow the line above, which turns on all three flags. This one then takes its value
    // from the file.
    gAppFlags.Set(AppFlag::NoRepaint, state->flags.Has(WorkspaceFlag::LoadWithoutRepaint));
    const FileResult result = loader.Run(owner);
    // Cleared before PresentLoadedCharts, whose repainting would otherwise still be held back.
    gAppFlags.Clear(whileLoading);

    gWorkspaceChartCount = int(loader.Opened().size());
    PresentLoadedCharts(loader.Opened());
    // A workspace that lists 3 charts of which none opened counts as cancelled, their errors
    // having been reported already. An empty workspace is a success.
    return result.Ok() && state->chartCount > 0 && gWorkspaceChartCount == 0 ? FileResult::Cancel() : result;
}

FileResult OpenQuickTourChart(StringId fileName) {
    const std::string name = LoadResString(fileName);
    const std::string path = FindFileIgnoringCase(TourFolder(), name).value_or(JoinPath(TourFolder(), name));
    const ScopedValue unasked(gAskWhileLoading, false);
    // Makes Locate search the tour's folder first. Both scoped values go back to their old state
    // on return.
    const ScopedValue touring(gOpeningTourChart, true);
    SetQuickTourMode(true);
    const FileResult result = OpenDocumentFile(gFrame.window, path, true);
    // Tour mode is switched on before the load and taken back only on failure, so it outlasts a
    // successful call.
    if (!result.Ok()) SetQuickTourMode(false);
    return result;
}

} // namespace luma
