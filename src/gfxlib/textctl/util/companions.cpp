// Finding, loading and starting companion programs and libraries.
#include "gfxlib/kernel/base.h"
#include "platform/system/files.h"
#include "platform/system/modules.h"
#include "platform/system/process.h"
#include "platform/system/profile.h"
#include "platform/windows/window.h"
#include "qor/qorlib/files.h"

#include <filesystem>
#include <iomanip>
#include <sstream>

using namespace platform;

using namespace gfx;

namespace {

std::vector<std::string> SplitWords(const char* commandLine) {
    std::istringstream line(commandLine ? commandLine : "");
    std::vector<std::string> words;
    for (std::string word; line >> std::quoted(word, '"', '\0');) words.push_back(word);
    return words;
}

/// Another process has no module here, so all of them answer with the same one.
HMODULE Start(const std::string& program, const char* commandLine) {
    return StartProgram(program, SplitWords(commandLine)) ? RegisterModule("started program") : HMODULE();
}

std::string FindUtility(bool hasCaller, const std::string& name, const char* settingsKey) {
    const std::string folders[] = {
        settingsKey ? GetProfileString("Corvanta", settingsKey, "") : "",
        hasCaller ? std::filesystem::path(ProgramPath()).parent_path().native() : "",
        LibraryFolder(),
    };
    for (const std::string& folder : folders)
        if (folder.starts_with('/') && FileExists(JoinPath(folder, name))) return JoinPath(folder, name);
    return name;
}

} // namespace

QorModule LOADUTILITY(QorModule caller, const char* name, const char* commandLine, const char* settingsKey, int show,
                      QorBool newCopy) {
    if (!name) return {};
    if (const HMODULE running = newCopy ? HMODULE() : BRINGAPPTOTOP(name)) return running;
    return Guarded([&] { return LOADAPP(FindUtility(bool(caller), name, settingsKey).c_str(), commandLine, show); });
}

QorModule LOADAPP(const char* path, const char* commandLine, int) {
    if (!path) return {};
    return Guarded([&] {
        if (std::string_view(path).find('/') == std::string_view::npos) {
            if (const HMODULE builtIn = GetModuleHandle(path)) return builtIn;
            const auto program = FindProgram(path);
            return program ? Start(*program, commandLine) : HMODULE();
        }
        const HMODULE library = LoadLibrary(AbsolutePath(path));
        return library ? library : Start(path, commandLine);
    });
}

QorBool FIND_MODULE_WINDOW(QorWindow window, QorModule module) {
    return Guarded(true, [&] {
        const auto windowClass = GetClassInfo(GetClassName(window));
        return !module || !windowClass || windowClass->module != module;
    });
}

QorWindow FINDAPPWINDOW(const char* moduleName) {
    return Guarded([&] {
        if (const HMODULE module = moduleName ? GetModuleHandle(moduleName) : HMODULE())
            for (const HWND window : ChildWindows({}))
                if (!FIND_MODULE_WINDOW(window, module)) return window;
        return HWND();
    });
}

QorModule BRINGAPPTOTOP(const char* moduleName) {
    const HWND window = FINDAPPWINDOW(moduleName);
    return Guarded([&] {
        if (!window) return HMODULE();
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        return GetModuleHandle(moduleName);
    });
}
