// Logging out, and changes to the shared settings.
#include "platform/windows/session.h"

#include "platform/base/bytes.h"
#include "platform/system/files.h"
#include "platform/system/profile.h"
#include "platform/windows/core/window_record.h"
#include "platform/windows/queue.h"

#include <QApplication>
#include <QSessionManager>

namespace platform {
using namespace win;

namespace {

std::vector<HWND> MainWindows() {
    std::vector<HWND> windows = ChildWindows({});
    std::erase_if(windows, [](HWND window) { return Find(window)->GetRole() != Role::Main; });
    return windows;
}

void OnLogOut(QSessionManager& manager) {
    // Without leave to ask the user anything, the session ends whatever we answer.
    if (!manager.allowsInteraction()) return;
    if (!QueryEndSession()) manager.cancel();
}

} // namespace

bool HasDisplay() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void win::JoinSession() {
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, OnLogOut);
    QObject::connect(qApp, &QGuiApplication::saveStateRequest,
                     [](QSessionManager& manager) { manager.setRestartHint(QSessionManager::RestartNever); });
}

void win::WatchSharedSettings(bool appActive) {
    static auto& whenLeft = *new std::optional<Bytes>;
    const Bytes now = ReadFileContents(JoinPath(UserConfigFolder(), kSharedSettingsFile)).value_or(Bytes());
    if (appActive && whenLeft && *whenLeft != now)
        for (const HWND window : MainWindows()) PostMessage(window, WM_WININICHANGE);
    whenLeft = appActive ? std::nullopt : std::optional(now);
}

bool QueryEndSession() {
    if (QApplication::activeModalWidget()) return false;
    return std::ranges::all_of(MainWindows(), [](HWND window) {
        return !IsWindow(window) || (IsWindowEnabled(window) && SendMessage(window, WM_QUERYENDSESSION));
    });
}

} // namespace platform
