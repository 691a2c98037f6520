// The table of targets, and the files that they read and write.
#include "target.h"

#include "platform/system/files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fuzz {
namespace {

// The table lives inside the function, so the first call builds it. Register runs from static
// initialisers in several source files, whose order among themselves is not fixed, and a table at
// namespace scope might still be unbuilt then.
std::vector<Target>& Table() {
    static std::vector<Target> targets;
    return targets;
}

} // namespace

int Register(const Target& target) {
    Table().push_back(target);
    return int(Table().size());
}

std::span<const Target> Targets() {
    // Names are compared as text, so the order does not depend on which file registered first.
    std::ranges::sort(Table(), [](const Target& a, const Target& b) { return std::string_view(a.name) < b.name; });
    return Table();
}

const Target* FindTarget(std::string_view name) {
    const auto found =
        std::ranges::find(Table(), name, [](const Target& target) { return std::string_view(target.name); });
    return found == Table().end() ? nullptr : &*found;
}

std::string ScratchFile(std::string_view name) {
    static const std::string folder = [] {
        std::string pattern = std::filesystem::temp_directory_path() / "lumadraft-fuzz-XXXXXX";
        // mkdtemp writes the final name over the X's in the string's own buffer, so pattern then
        // names the real folder.
        if (!mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    return folder + "/" + std::string(name);
}

std::string ShareFolder() {
    return platform::ShippedDataFolder();
}

std::vector<Bytes> FilesIn(const std::string& folder, std::string_view extension) {
    std::vector<std::filesystem::path> paths;
    std::error_code failed;
    // With an error code, a folder that cannot be opened gives no files instead of an exception.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, failed))
        if (entry.is_regular_file() && (extension.empty() || entry.path().extension() == extension))
            paths.push_back(entry.path());
    // Directory order is unspecified; sorting gives each file the same place on every run.
    std::ranges::sort(paths);
    std::vector<Bytes> files;
    for (const auto& path : paths) {
        std::ifstream file(path, std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return files;
}

} // namespace fuzz
