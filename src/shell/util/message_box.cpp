// Messages to the user. Each returns the id of the button pressed.
#include "shell/util/message_box.h"

#include "platform/base/scope_exit.h"
#include "platform/graphics/objects.h"
#include "platform/windows/metrics.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/modal_scope.h"
#include "shell/util/paths.h"
#include "shell/util/resource_strings.h"
#include "shell/util/run_dialog.h"
#include "shell/util/shell_host.h"
#include "shell/util/text_utils.h"
#include "strings/shell_util.h"

using namespace platform;

namespace luma {
namespace {

/// This question belongs to the spelling dialog even while a container owns all other messages.
constexpr StringId kSpellRestQuestion{25162};

/// What the box counts as having answered when a container closed the chart under it.
int AnswerAfterCloseRequest(UINT type, int answer) {
    if (type & MB_YESNO) return IDNO;
    // The button sets are numbers that share bits: MB_OKCANCEL (1) and MB_YESNOCANCEL (3) both
    // match here and answer Cancel, while MB_OK (0) keeps the real answer.
    return type & MB_YESNOCANCEL ? IDCANCEL : answer;
}

int ReportAboutName(HWND owner, StringId message, std::string_view name, StringId helpId) {
    return AppMessageBox(owner, FormatResString(message, name), MB_ICONEXCLAMATION, true, helpId);
}

} // namespace

int AppMessageBox(HWND owner, std::string_view text, UINT type, bool beep, StringId helpId) {
    // Built with the caller's owner, before the next line may put the container in its place.
    const ModalScope modal({HelpSubject::Kind::Message, int(helpId)}, owner);
    if (const HWND container = Host().InPlaceContainer(); container && helpId != kSpellRestQuestion) owner = container;
    const ScopedValue inMessageBox(gModal.inMessageBox, true);
    const int answer = ProductMessageBox(owner, text, type, beep);
    // Once a close request has been honoured, the button pressed no longer counts; the caller gets
    // the answer that declines.
    return HonourCloseRequest() ? AnswerAfterCloseRequest(type, answer) : answer;
}

int AppMessageBox(HWND owner, StringId id, UINT type) {
    return AppMessageBox(owner, LoadResString(id), type, true, id);
}

int ShowMessageById(HWND owner, StringId id) {
    const bool namesFile = id == Str::CannotOpenFile || id == Str::NotATemplateFile || id == Str::NotAWorkspaceFile ||
                           id == Str::CannotLocatePalette;
    // These four texts have a place for a file name, so gMessagePath must be filled before the
    // call.
    return namesFile ? ReportAboutName(owner, id, gMessagePath, id) : AppMessageBox(owner, id, MB_ICONEXCLAMATION);
}

int ProductMessageBox(HWND owner, std::string_view text, UINT type, bool beep) {
    const ScopedDisable disabled{owner};
    // The mask leaves the icon bits alone, which are what MessageBeep takes to choose the sound.
    if (beep) MessageBeep(type & MB_ICONMASK);
    return MessageBox(owner, text, LoadResString(Str::ProductName), type);
}

int ReportInvalidFileName(HWND owner, std::string_view name) {
    constexpr int kLongestWhole = 23, kShownOfLonger = 20;
    std::string shown(name);
    // A shortened name is no longer than the longest whole one: 23 characters stay as they are, 24
    // become 20 and three dots.
    if (CountChars(name) > kLongestWhole) shown = std::string(FirstChars(name, kShownOfLonger)) + "...";
    return ReportAboutName(owner, Str::InvalidFileName, shown, Str::InvalidFileName);
}

int ReportFileNotFound(HWND owner, std::string_view name) {
    return ReportAboutName(owner, Str::CannotFindFile, name, Str::CannotFindFile);
}

int ReportBadPathName(HWND owner, std::string_view name, StringId id) {
    // The text varies with the id, but F1 leads to the same topic for each.
    return ReportAboutName(owner, id, name, Str::InvalidPathName);
}

bool CheckTargetWritable(HWND owner, std::string& path) {
    const std::string full = MakeAbsolutePath(path);
    // A path that names an existing folder is refused here, however valid its syntax.
    const bool namesFile = ValidatePathSyntax(path) == PathSyntax::File && !FolderExists(full);
    if (namesFile && CanWriteFile(full)) {
        // The caller's path changes on success alone, so the reports below show it as it was
        // given.
        path = full;
        return true;
    }
    // With a good name and an existing folder, the name is not to blame, so the medium is
    // reported; otherwise the name is.
    if (namesFile && FolderExists(GetPathDirectory(full, true))) {
        AppMessageBox(owner, LoadResString(Str::ReadOnlyMedia), MB_ICONEXCLAMATION, true, Str::InvalidFileName);
    } else {
        ReportInvalidFileName(owner, path);
    }
    return false;
}

bool CheckFreeResources() {
    constexpr int kHandleCount = 0xFFFF, kLeastPercentFree = 5;
    // The whole-number division comes first: 65535 / 100 is 655, times 95 gives 62225, and from
    // that count on the warning appears.
    if (CountGraphicsHandles() < kHandleCount / 100 * (100 - kLeastPercentFree)) return true;
    ShowMessageById(gFrame.window, Str::LowResources);
    return false;
}

} // namespace luma
