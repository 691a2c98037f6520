// Taking a launch command apart.
#include "files/links/launch_line.h"

#include "files/links/link_paths.h"
#include "platform/base/bytes.h"
#include "platform/system/files.h"
#include "platform/system/process.h"
#include "platform/system/profile.h"
#include "shell/util/paths.h"

#include <utility>

using namespace platform;

namespace luma {
namespace {

/// On some file systems every file is marked executable, so the first bytes have a say too.
bool IsProgram(const std::string& path) {
    std::array<BYTE, 4> start{};
    File file(path, FileAccess::Read);
    // A file without the mark is no program. One that has the mark but whose start cannot be read
    // counts as a program on the mark alone.
    if (!IsExecutableFile(path) || !file.Read(start)) return IsExecutableFile(path);
    const std::string magic = TextOf(start);
    return magic.starts_with("#!") || magic == "\177ELF";
}

// An entry may hold more than the program, as in edit.exe ^.txt, so only its first word counts. A
// bare name is searched for, an absolute path must be executable, and a relative path with folders
// gives nothing.
std::optional<std::string> FindAssociatedProgram(const std::string& document) {
    if (!PathHasExtension(document)) return std::nullopt;
    const std::string name = ProgramPartOf(GetProfileString("Extensions", GetPathExtension(document), ""));
    if (name.empty()) return std::nullopt;
    if (IsBareFileName(name)) return FindProgram(name);
    return IsAbsolutePath(name) && IsExecutableFile(name) ? std::optional(name) : std::nullopt;
}

/// The folder of the chart's file; nothing for a chart never saved.
std::optional<std::string> ChartFolder(const std::string& chartPath) {
    return IsAbsolutePath(chartPath) ? std::optional(GetPathDirectory(chartPath, true)) : std::nullopt;
}

/// An absolute path as it stands, a relative one from `base` when there is one.
std::optional<std::string> ReadAgainst(const std::optional<std::string>& base, const std::string& path) {
    if (!IsAbsolutePath(path) && !base) return std::nullopt;
    return AbsolutePath(JoinPath(base.value_or(""), path));
}

} // namespace

std::vector<std::string> SplitCommandLine(std::string_view command) {
    std::vector<std::string> words;
    bool inWord = false;
    // A quote that is never closed runs to the end of the command, blanks included.
    bool quoted = false;
    for (const char character : command) {
        if (character == ' ' && !quoted) {
            inWord = false;
            continue;
        }
        // A word starts at its first character even when that is a quote, so "" gives an empty
        // word. Quotes may also stand inside a word: a"b c"d is the one word ab cd.
        if (!std::exchange(inWord, true)) words.emplace_back();
        if (character == '"')
            quoted = !quoted;
        else
            words.back() += character;
    }
    return words;
}

std::string ProgramPartOf(std::string_view command) {
    const std::vector<std::string> words = SplitCommandLine(command);
    return words.empty() ? std::string() : words.front();
}

// Lets a path with blanks come back whole from SplitCommandLine. Without quotes, /opt/my app/run
// would give /opt/my as the program.
std::string QuoteIfNeeded(const std::string& word) {
    return word.find(' ') == std::string::npos ? word : '"' + word + '"';
}

std::optional<std::string> LaunchFolder(const std::string& directory, const std::string& chartPath) {
    // The empty string is a valid result here and differs from nothing, which makes
    // FindLaunchProgram fail.
    if (directory.empty()) return directory;
    // Slashes at the end are then cut, so /charts/tools/ becomes /charts/tools, while the root
    // stays a single slash.
    std::optional<std::string> folder = ReadAgainst(ChartFolder(chartPath), directory);
    while (folder && folder->size() > 1 && folder->ends_with('/')) folder->pop_back();
    return folder;
}

std::optional<LaunchTarget> FindLaunchProgram(const std::string& name, const std::string& directory,
                                              const std::string& chartPath) {
    const std::optional<std::string> folder = LaunchFolder(directory, chartPath);
    if (name.empty() || !folder) return std::nullopt;
    // The target carries the launch's folder even when the file was found somewhere else.
    const auto found = [&](const std::optional<std::string>& file) {
        return file && FileExists(*file) ? std::optional(LaunchTarget{*file, *folder}) : std::nullopt;
    };
    // Without a launch folder, tools/run in the chart /charts/a.lu becomes /charts/tools/run. When
    // that does not exist, PATH is not searched.
    if (!IsBareFileName(name)) return found(ReadAgainst(folder->empty() ? ChartFolder(chartPath) : folder, name));
    // Whoever chose the folder that the program was started in does not choose what a bare name runs.
    if (!folder->empty())
        if (auto inFolder = found(JoinPath(*folder, name))) return inFolder;
    return found(FindProgram(name));
}

std::optional<LaunchLine> BuildLaunchCommandLine(const std::string& file, std::vector<std::string> arguments) {
    // The association is asked before IsProgram, so a file with an associated extension is opened
    // as a document even if it is marked executable. The file goes ahead of the arguments that
    // were given.
    if (const auto program = FindAssociatedProgram(file)) {
        arguments.insert(arguments.begin(), file);
        return LaunchLine{*program, std::move(arguments)};
    }
    if (IsProgram(file)) return LaunchLine{file, std::move(arguments)};
    if (const auto opener = FindDocumentOpener()) return LaunchLine{*opener, {file}};
    return std::nullopt;
}

} // namespace luma
