// The other programs of the family, which find each other through the settings file.
#include "shell/bars/companions.h"

#include "platform/system/process.h"
#include "platform/system/profile.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/message_box.h"
#include "shell/util/paths.h"
#include "shell/util/resource_strings.h"
#include "shell/util/settings.h"
#include "strings/shell_app.h"
#include "strings/shell_util.h"

using namespace platform;

namespace luma {
namespace {

constexpr std::string_view kComponents = "Components";

/// Never looks in the current folder, which is wherever the last chart came from.
std::optional<std::string> FindCompanion(const Companion& companion) {
    const std::string entry =
        GetPrivateProfileString(kComponents, companion.name, companion.defaultFile, kSettingsFile);
    const std::string path = entry.starts_with('/') ? entry : JoinPath(ProgramDir(), entry);
    if (IsExecutableFile(path)) return path;
    return IsBareFileName(entry) ? FindProgram(entry) : std::nullopt;
}

} // namespace

void RegisterSelfAsComponent() {
    WritePrivateProfileString(kComponents, LoadResString(Str::ProgramTitle), ProgramPath(), kSettingsFile);
}

bool IsCompanionInstalled(const Companion& companion) {
    return FindCompanion(companion).has_value();
}

bool LaunchCompanion(const Companion& companion) {
    const std::optional<std::string> program = FindCompanion(companion);
    if (program && StartProgram(*program, {})) return true;
    const StringId message = program ? Str::CompanionNoMemory : Str::CompanionNotFound;
    AppMessageBox(gFrame.window, FormatResString(message, companion.name), MB_ICONEXCLAMATION, true, message);
    return false;
}

} // namespace luma
