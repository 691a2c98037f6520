// The table of modules and their exports.
#include "platform/system/modules.h"

#include "platform/base/ansi.h"
#include "platform/base/handle_table.h"
#include "platform/system/files.h"

#include <dlfcn.h>

namespace platform {
namespace {

// Maps bare lower-case module names to handles and lists of exports. RegisterModule fills the
// table, and the lookups by name, ordinal or handle read it. LoadLibrary only triggers the
// library's own registration and then looks for the result, while FindOwnModuleEntry goes past the
// table to the dynamic linker.
struct Module {
    std::string name;
    std::vector<ModuleExport> exports;
};

HandleTable<HMODULE, Module>& Modules() {
    static HandleTable<HMODULE, Module> modules;
    return modules;
}

std::string BareName(std::string_view name) {
    return AsciiLower(PathStem(name));
}

template <class Matches> FARPROC FindExport(HMODULE handle, Matches matches) {
    const Module* module = Modules().Find(handle);
    if (!module) return nullptr;
    // The first match wins when exports share a name or an ordinal.
    const auto found = std::ranges::find_if(module->exports, matches);
    return found == module->exports.end() ? nullptr : found->address;
}

} // namespace

HMODULE RegisterModule(std::string_view name, std::vector<ModuleExport> exports) {
    HMODULE handle = GetModuleHandle(name);
    // A known name keeps its handle, so handles given out earlier see the new exports.
    if (!handle) handle = Modules().Add(std::make_unique<Module>());
    *Modules().Find(handle) = {BareName(name), std::move(exports)};
    return handle;
}

HMODULE GetModuleHandle(std::string_view name) {
    const std::string wanted = BareName(name);
    for (const HMODULE handle : Modules().Handles())
        if (Modules().Find(handle)->name == wanted) return handle;
    return {};
}

HMODULE LoadLibrary(const std::string& path) {
    // A library that loads without registering under its file's name gives null. The dlopen handle
    // is not kept, so nothing here unloads the library.
    return path.starts_with('/') && dlopen(path.c_str(), RTLD_NOW) ? GetModuleHandle(path) : HMODULE();
}

std::string GetModuleName(HMODULE module) {
    const Module* found = Modules().Find(module);
    return found ? found->name : std::string();
}

FARPROC GetProcAddress(HMODULE module, std::string_view name) {
    return FindExport(module, [&](const ModuleExport& entry) { return EqualsIgnoreCase(entry.name, name); });
}

FARPROC GetProcAddress(HMODULE module, int ordinal) {
    return FindExport(module, [&](const ModuleExport& entry) { return entry.ordinal == ordinal; });
}

FARPROC FindOwnModuleEntry(std::string_view file, const char* entry) {
    const std::string folder = LibraryFolder();
    if (!folder.starts_with('/')) return nullptr;
    // Asking again is cheap: dlopen answers the library already loaded and only raises its count.
    void* module = dlopen((folder + "/" + std::string(file)).c_str(), RTLD_NOW | RTLD_LOCAL);
    return module ? reinterpret_cast<FARPROC>(dlsym(module, entry)) : nullptr;
}

} // namespace platform
