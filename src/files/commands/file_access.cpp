// Storing files, reporting failures, and running the file dialogs.
#include "files/commands/file_access.h"

#include "chart/model/active_chart.h"
#include "chart/view/chart_view.h"
#include "files/colors/colors_window.h"
#include "files/ole/ole_server.h"
#include "files/palettes/palette_windows.h"
#include "files/records/header_io.h"
#include "platform/base/scope_exit.h"
#include "platform/windows/dialog.h"
#include "shell/bars/status_line.h"
#include "shell/help/help.h"
#include "shell/util/help_context.h"
#include "shell/util/message_box.h"
#include "shell/util/paths.h"
#include "shell/util/resource_strings.h"
#include "shell/util/run_dialog.h"
#include "shell/util/settings.h"
#include "shell/util/window_utils.h"
#include "strings/files_commands.h"
#include "strings/files_records.h"
#include "strings/shell_prompts.h"
#include "strings/shell_util.h"

using namespace platform;

namespace luma {
namespace {

// Runs the file dialogs and turns what goes wrong with files into results that callers can report.
// Both dialogs go through RunFileDialog, which sets up the modal state, help topic and status
// line, runs the dialog and undoes it all in reverse. The header checks build on each other:
// CheckStoredHeader judges and AcceptFileHeader adds a message of its own. Results that name a
// file leave its path in gMessagePath, so the message should be shown before another failure
// overwrites it.
bool RunFileDialog(bool (*run)(OPENFILENAME&), OPENFILENAME& request, DialogId helpTopic) {
    // Copied first, because the wrapper below takes the place of the caller's hook and has to call
    // it. The caller's hook returns when the function ends.
    const FileDialogHook ownHook = request.hook;
    const ScopedValue hook(request.hook, [&](FileDialog& dialog, FileDialogEvent event) {
        if (event == FileDialogEvent::Help) ShowContextHelp();
        if (ownHook) ownHook(dialog, event);
    });
    request.owner = GetModalOwnerWindow(request.owner);

    bool accepted = false;
    // Shown before prompts are turned off, so that it stays for as long as the dialog is open.
    ShowStatusPrompt(Str::PromptPressF1);
    EnableStatusPrompts(false);
    PushDialogHelpContext(helpTopic);
    {
        // The block ends with the dialog, so the tool windows are enabled and inDialog is restored
        // before the help topic and prompts are put back.
        const ScopedDisable toolWindows{GetChartPaletteWindow(ActiveChartView()), gColorsDlg};
        const ScopedValue inDialog(gModal.inDialog, true);
        accepted = run(request);
    }
    PopHelpContext();
    EnableStatusPrompts(true);
    UpdateHoverPrompt();
    // The dialog's answer is passed through here and not returned directly, so a close that came
    // in meanwhile is dealt with first.
    return EndModalCheckPendingClose(accepted) != 0;
}

} // namespace

FileResult StoreFile(const std::string& path, ByteView bytes) {
    const FileError error = ReplaceFileContents(path, bytes);
    if (error == FileError::None) return {};
    // However the writing failed, the user hears what a failed write means most of the time.
    if (error == FileError::DiskFull || error == FileError::WriteFault) return Str::NotEnoughDiskSpace;
    // The remaining errors are told apart by looking at the target: missing means it could not be
    // created, writable means the temporary file was at fault, and anything else means it is in
    // use.
    if (!FileExists(path)) return Str::CannotCreateFile;
    const bool writable = File(path, FileAccess::ReadWrite).IsOpen();
    return writable ? Str::CannotOpenTemporaryFile : Str::FileInUse;
}

FileResult CannotOpen(const std::string& path) {
    gMessagePath = path;
    return Str::CannotOpenFile;
}

FileResult StreamOpenFailure(const std::string& path) {
    return StreamLastError() == StreamError::NoFreeSlot ? Str::TooManyOpenCharts : CannotOpen(path);
}

FileResult CheckStoredHeader(StreamHandle stream, const std::string& path, FileKind kind) {
    const auto header = ReadFileHeader(stream);
    if (!header) return Str::DamagedFile;
    const Flags<HeaderFault> faults = CheckFileHeader(*header, kind);
    if (!faults.Any()) return {};
    // Compared as a whole set, so this holds only when the version is the sole fault. A wrong
    // version together with a wrong kind counts as damage below.
    if (faults == HeaderFault::Version) return Str::FileFromOlderBuild;
    if (faults != HeaderFault::Kind) return Str::DamagedFile;
    gMessagePath = path;
    if (kind == FileKind::Chart) return Str::NotAChartFile;
    return kind == FileKind::Template ? Str::NotATemplateFile : Str::NotAWorkspaceFile;
}

FileResult AcceptFileHeader(HWND owner, StreamHandle stream, const std::string& path, FileKind kind) {
    const FileResult result = CheckStoredHeader(stream, path, kind);
    if (result != Str::FileFromOlderBuild) return result;
    AppMessageBox(owner, Str::FileFromOlderBuild, MB_OK | MB_ICONSTOP);
    // The user has been told already; a cancelled result keeps the caller from showing a second
    // message.
    return FileResult::Cancel();
}

bool ReportFileResult(HWND owner, FileResult result) {
    // A cancelled result shows nothing, yet still returns false.
    if (result.Failed()) ShowMessageById(owner, result.Message());
    return result.Ok();
}

std::vector<FileFilter> LoadFilterString(StringId id) {
    return ParseFileFilters(LoadResString(id));
}

bool RunOpenDialog(OPENFILENAME& request, DialogId helpTopic) {
    return RunFileDialog(GetOpenFileName, request, helpTopic);
}

bool RunSaveDialog(OPENFILENAME& request, DialogId helpTopic) {
    // Added to the caller's flags. The dialog asks before overwriting, as storing the file does
    // not.
    request.flags |= OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_SHOWHELP;
    return RunFileDialog(GetSaveFileName, request, helpTopic);
}

void RememberChartFolder(const std::string& path) {
    gAppSettings.lastChartDir = GetPathDirectory(path, true);
}

std::string ShippedFolder(StringId name) {
    const std::string folder = LoadResString(name);
    // A folder that is not found still gives a path, so callers that need it to exist must check.
    return FindFileIgnoringCase(ShippedDataFolder(), folder).value_or(JoinPath(ShippedDataFolder(), folder));
}

} // namespace luma
