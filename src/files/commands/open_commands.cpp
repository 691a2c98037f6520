// Opening files: from the Open dialogs, the list of recent files and other programs.
#include "chart/model/chart.h"
#include "chart/tools/tool_mode.h"
#include "chart/view/chart_view.h"
#include "chart/view/chart_window.h"
#include "chart/view/window_list.h"
#include "files/commands/chart_file.h"
#include "files/commands/file_access.h"
#include "files/commands/file_commands.h"
#include "files/commands/workspace.h"
#include "files/ole/ole_server.h"
#include "platform/windows/dialog.h"
#include "shell/dialogs/shell_dialogs.h"
#include "shell/menus/recent_files.h"
#include "shell/util/message_box.h"
#include "shell/util/paths.h"
#include "shell/util/resource_strings.h"
#include "shell/util/settings.h"
#include "strings/files_commands.h"
#include "strings/files_records.h"

using namespace platform;

namespace luma {
namespace {

// Opens files by two routes. OpenFileCommand runs a dialog and works through the chosen files,
// while OpenDocumentFile takes a path and finds the kind from the header. Both lead to LoadFile,
// or to RevertChart when the chart is already open, and then to NoteOpened, which relies on the
// new chart being the active one. The recent files are updated after the result is known. Filter
// numbers count from 1, so this one matches the third entry in KindChosen.
constexpr int kWorkspaceFilter = 3;

/// The user's templates; while there are none, the shipped ones.
std::string TemplateFolderToBrowse() {
    const std::string own = GetTemplatePath();
    const std::string shipped = ShippedFolder(Str::TemplateFolder);
    return ListFiles(own).empty() && FolderExists(shipped) ? shipped : own;
}

OPENFILENAME MakeOpenRequest(HWND owner, OpenMode mode) {
    OPENFILENAME request{.owner = owner,
                         .title = LoadResString(Str::OpenFileTitle),
                         .filters = LoadFilterString(Str::OpenFilter),
                         .initialDir = gAppSettings.lastChartDir,
                         .defaultExtension = "lu",
                         .flags = OFN_SHOWHELP | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST};
    // Several files can be chosen for ordinary documents only, not for samples or templates.
    if (mode == OpenMode::Document) request.flags |= OFN_ALLOWMULTISELECT;
    if (mode == OpenMode::Sample) {
        request.title = LoadResString(Str::OpenSampleTitle);
        request.filterIndex = kWorkspaceFilter;
        request.initialDir = ShippedFolder(Str::SamplesFolder);
        request.hook = [](FileDialog& dialog, FileDialogEvent event) {
            if (event == FileDialogEvent::Opened) dialog.SetFileNameLabel(LoadResString(Str::SampleFileLabel));
        };
    }
    if (mode == OpenMode::Template) {
        request.title = LoadResString(Str::OpenTemplateTitle);
        request.filters = LoadFilterString(Str::OpenTemplateFilter);
        request.initialDir = TemplateFolderToBrowse();
        // The read-only box has no meaning for a template, which opens as a new untitled chart.
        request.flags |= OFN_HIDEREADONLY;
    }
    // When started for embedding, the dialog has no Help button and cancels itself as soon as it
    // loses the activation.
    if (mode == OpenMode::Template && WasStartedForEmbedding()) {
        request.flags &= ~OFN_SHOWHELP;
        request.hook = [](FileDialog& dialog, FileDialogEvent event) {
            if (event == FileDialogEvent::Deactivated) dialog.Cancel();
        };
    }
    return request;
}

/// A name that was typed may be of another type than the list shows; a chart may be opened as a template on purpose.
FileKind KindChosen(const OPENFILENAME& request, OpenMode mode, const std::string& path) {
    constexpr std::array kKindOfFilter{FileKind::Chart, FileKind::Template, FileKind::Workspace};
    // The clamp keeps the index within the table: 0 is read as 1, a chart, and 3 gives a
    // workspace.
    const FileKind listed =
        mode == OpenMode::Template ? FileKind::Template : kKindOfFilter[std::clamp(request.filterIndex, 1, 3) - 1];
    if (mode == OpenMode::Template || CheckDocumentFile(path, listed).Ok()) return listed;
    // If the header fits no kind, the listed one stands and loading reports what is wrong.
    return ProbeChartFileKind(path).value_or(listed);
}

FileResult RevertChart(HWND owner, const Chart& chart, const std::string& path, bool readOnly) {
    // The chart is closed before it is loaded again, so `chart` must not be used after this. That
    // also frees a window, which is why the number of open charts is not checked here. Any answer
    // but Yes, or a close that is refused, ends quietly as cancelled.
    if (AskRevertOpenChart(owner, path) != IDYES || !CloseChartWindow(owner, GetChartWindow(chart), true))
        return FileResult::Cancel();
    return LoadChart(owner, path, {.readOnly = readOnly});
}

FileResult LoadFile(HWND owner, const std::string& path, FileKind kind, bool readOnly) {
    // A workspace is passed on before the check for room, which concerns the opening of a single
    // chart.
    if (kind == FileKind::Workspace) return LoadWorkspace(owner, path, readOnly);
    if (!HasRoomForChart()) return Str::MaximumChartsOpen;
    return LoadChart(owner, path, {.asTemplate = kind == FileKind::Template, .readOnly = readOnly});
}

FileResult OpenChosenFile(HWND owner, const std::string& path, FileKind kind, bool readOnly) {
    if (!FileExists(path)) return CannotOpen(path);
    // Templates and workspaces are not looked up, so the same template can be opened any number of
    // times.
    const Chart* open = kind == FileKind::Chart ? FindOpenChart(path) : nullptr;
    if (!open) return LoadFile(owner, path, kind, readOnly);
    // Choosing the active chart again can only mean reverting it; another open chart is brought to
    // the front instead, and that counts as success.
    if (open == alpchartActive) return RevertChart(owner, *open, path, readOnly);
    AppMessageBox(owner, FormatResString(Str::SwitchingToOpenChart, path), MB_OK | MB_ICONINFORMATION, false,
                  Str::SwitchingToOpenChart);
    SwitchToChartWindow(GetChartWindow(*open));
    return {};
}

void NoteOpened(const std::string& path, FileKind kind) {
    // There may be no active chart even after a success, so this is checked first.
    if (!alpchartActive) return;
    if (alpchartActive->header.locked) ShowToolCursor(ToolCursor::Arrow);
    if (kind == FileKind::Chart) SetDocumentFileMoniker(*alpchartActive, path);
}

FileResult OpenByHeader(HWND owner, const std::string& path, bool activateExisting) {
    // Existence is tested first because ProbeChartFileKind answers Template for a file that it
    // cannot open, which would include a missing one.
    const auto kind = FileExists(path) ? ProbeChartFileKind(path) : std::nullopt;
    if (!kind) return CannotOpen(path);
    // Without `activateExisting` an open chart is not looked for, and the file is loaded like any
    // other.
    const Chart* open = kind == FileKind::Chart && activateExisting ? FindOpenChart(path) : nullptr;
    const FileResult result = open ? RevertChart(owner, *open, path, false) : LoadFile(owner, path, *kind, false);
    if (result.Ok()) NoteOpened(path, *kind);
    return result;
}

} // namespace

void SwitchToChartWindow(HWND view) {
    ActivateChartWindowByIndex(FindChartWindowIndex(view));
}

bool HasRoomForChart() {
    return std::ssize(OpenCharts()) < kMaxOpenCharts;
}

int AskRevertOpenChart(HWND owner, const std::string& path) {
    return AppMessageBox(owner, FormatResString(Str::RevertToSaved, path), MB_YESNOCANCEL | MB_ICONQUESTION, false,
                         Str::RevertToSaved);
}

void OpenFileCommand(HWND owner, OpenMode mode) {
    // Asked before the dialog, to spare the user a choice that cannot be carried out. LoadFile
    // asks again for each file, as several chosen together may use up the room.
    if (!HasRoomForChart()) {
        ShowMessageById(owner, Str::MaximumChartsOpen);
        return;
    }
    OPENFILENAME request = MakeOpenRequest(owner, mode);
    if (!RunOpenDialog(request, mode == OpenMode::Template ? DialogId::OpenTemplate : DialogId::Open)) return;
    // Browsing for templates leaves the chart folder as it was.
    if (mode != OpenMode::Template) RememberChartFolder(request.file);

    for (const std::string& path : request.files) {
        const FileKind kind = KindChosen(request, mode, path);
        // The flags are read after the dialog has run, when they tell whether the user ticked
        // read-only.
        const FileResult result = OpenChosenFile(owner, path, kind, (request.flags & OFN_READONLY) != 0);
        if (ReportFileResult(owner, result)) {
            if (kind != FileKind::Template) AddRecentFile(path);
            NoteOpened(path, kind);
        }
        // Any other failure is reported and the next file is tried; with no room left, the rest
        // would fail alike.
        if (result == Str::MaximumChartsOpen) return;
    }
}

FileResult OpenDocumentFile(HWND owner, const std::string& path, bool activateExisting) {
    // Made absolute at once, so that the recent files and the search for an open chart see the
    // same path.
    const std::string fullPath = AbsolutePath(path);
    const FileResult result = OpenByHeader(owner, fullPath, activateExisting);
    if (result.Ok()) AddRecentFile(fullPath);
    if (result.Failed()) {
        CloseSplashWindow();
        if (!gSuppressOpenErrors) ShowMessageById(owner, result.Message());
        // A lack of room says nothing about the file, so its entry stays; other failures remove
        // it. A cancelled opening does not come here and leaves the list alone.
        if (result != Str::MaximumChartsOpen) RemoveRecentFile(fullPath);
    }
    return result;
}

void OpenRecentFile(HWND owner, int index) {
    if (index < 0 || index >= std::ssize(RecentFiles())) return;
    // A copy, since opening the file changes the list that the entry comes from.
    const std::string path = RecentFiles()[index];
    // It has told the user of any failure.
    static_cast<void>(OpenDocumentFile(owner, path, true));
}

std::string GetTemplatePath() {
    std::string folder = ReadSetting("TemplatePath");
    // A folder from the settings is used as it stands and is not created; only the default one
    // below is made.
    if (!folder.empty()) return folder;
    folder = JoinPath(UserDataFolder(), AsciiLower(LoadResString(Str::TemplateFolder)));
    MakeFolder(folder);
    return folder;
}

std::optional<std::string> FindTemplateFile(std::string_view name) {
    // The user's own template hides a shipped one of the same name.
    if (auto own = FindFileIgnoringCase(GetTemplatePath(), name)) return own;
    return FindFileIgnoringCase(ShippedFolder(Str::TemplateFolder), name);
}

} // namespace luma
