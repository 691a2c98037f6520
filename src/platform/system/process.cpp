// Starting other programs.
#include "platform/system/process.h"

#include "platform/base/lines.h"
#include "platform/system/files.h"

#include <QProcess>

#include <unistd.h>

namespace platform {

// Finds executables on PATH and starts them detached, with arguments passed as a list.
// StartProgram settles the file first and checks it before anything is launched.
bool IsExecutableFile(const std::string& path) {
    return FileExists(path) && access(path.c_str(), X_OK) == 0;
}

std::optional<std::string> FindProgram(const std::string& name) {
    const char* searchPath = std::getenv("PATH");
    if (!searchPath || name.find('/') != name.npos) return std::nullopt;
    std::optional<std::string> found;
    ForEachLine(
        searchPath,
        [&](std::string_view folder) {
            // The callback cannot end the walk, so `found` makes later folders pass unchecked and
            // the first hit on PATH wins.
            if (!found && folder.starts_with('/') && IsExecutableFile(JoinPath(folder, name)))
                found = JoinPath(folder, name);
        },
        ':');
    return found;
}

std::optional<std::string> FindDocumentOpener() {
    return FindProgram("xdg-open");
}

bool StartProgram(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder) {
    const std::optional<std::string> file = program.find('/') == program.npos ? FindProgram(program) : program;
    QStringList list;
    for (const std::string& argument : arguments) list << QString::fromStdString(argument);
    // Made absolute because the new program may start in another folder. True means that it
    // started, not that it succeeded.
    return file && IsExecutableFile(*file) &&
           QProcess::startDetached(QString::fromStdString(AbsolutePath(*file)), list, QString::fromStdString(folder));
}

} // namespace platform
