// Modules: the program, its libraries and the plug-ins, known by name.
#pragma once

#include "platform/base/types.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

using FARPROC = void (*)();

struct ModuleExport {
    std::string name;
    int ordinal = 0;
    FARPROC address = nullptr;
};

/// Makes a module known, or replaces the exports of one that is. Its resources are those in resources/<name>.
HMODULE RegisterModule(std::string_view name, std::vector<ModuleExport> exports = {});

/// The module of that name, ignoring letter case, folder and extension; null when there is none.
HMODULE GetModuleHandle(std::string_view name);
/// Loads the shared library at an absolute path. It must register itself under the name of its file as it loads.
HMODULE LoadLibrary(const std::string& path);
/// In lower case; empty for a stale handle.
std::string GetModuleName(HMODULE module);

FARPROC GetProcAddress(HMODULE module, std::string_view name);
FARPROC GetProcAddress(HMODULE module, int ordinal);

/// The entry point `entry` of one of the layer's own modules, the file `file` of the library folder, which is loaded
/// (with the outside library that it holds) when first asked for; null when the module or its entry is not there.
FARPROC FindOwnModuleEntry(std::string_view file, const char* entry);

/// What the entry point of one of the layer's own modules gives; empty when it cannot be called.
template <class Result> Result CallOwnModuleEntry(std::string_view file, const char* entry) {
    const auto address = reinterpret_cast<Result (*)()>(FindOwnModuleEntry(file, entry));
    return address ? address() : Result{};
}

} // namespace platform
