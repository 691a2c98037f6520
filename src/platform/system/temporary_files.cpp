// Naming, creating and tidying the temporary files of replacements.
#include "platform/system/temporary_files.h"

#include "platform/system/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <ctime>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {
namespace {

constexpr mode_t kNewFileMode = 0666;
constexpr std::string_view kPrefix = ".lumadraft-";
constexpr std::string_view kSuffix = ".tmp";
/// A file that is being written changes more often than this; one on a folder that another machine shares may belong
/// to a process that this one cannot see.
constexpr time_t kLeftoverAge = 60;

std::string TemporaryName(const std::string& folder, int attempt) {
    return JoinPath(folder, std::string(kPrefix) + std::to_string(getpid()) + "-" + std::to_string(attempt) +
                                std::string(kSuffix));
}

bool IsNumber(std::string_view text, long& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() && text.front() != '-';
}

/// The process whose temporary file `name` would be.
std::optional<pid_t> TemporaryOwner(std::string_view name) {
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return std::nullopt;
    name = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    const std::size_t dash = name.find('-');
    long pid = 0, attempt = 0;
    if (dash == name.npos || !IsNumber(name.substr(0, dash), pid) || !IsNumber(name.substr(dash + 1), attempt) ||
        pid <= 0 || pid != pid_t(pid))
        return std::nullopt;
    return pid_t(pid);
}

/// A process of another user counts too.
bool IsAlive(pid_t pid) {
    return kill(pid, 0) == 0 || errno == EPERM;
}

} // namespace

int CreateTemporary(const std::string& folder, std::string& path) {
    path.clear();
    const int unnamed = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode);
    if (unnamed >= 0 && FolderExists("/proc/self/fd")) return unnamed;
    if (unnamed >= 0) close(unnamed);
    for (int attempt = 0;; ++attempt) {
        path = TemporaryName(folder, attempt);
        const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (descriptor >= 0 || errno != EEXIST) return descriptor;
    }
}

bool NameTemporary(int descriptor, const std::string& folder, std::string& path) {
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    for (int attempt = 0; path.empty(); ++attempt) {
        const std::string name = TemporaryName(folder, attempt);
        if (linkat(AT_FDCWD, link.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            path = name;
        else if (errno != EEXIST)
            return false;
    }
    return true;
}

void RemoveLeftoverTemporaries(const std::string& folder, const std::string& keep) {
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(folder.c_str()), closedir);
    if (!listing) return;
    std::vector<std::string> leftovers;
    while (const dirent* entry = readdir(listing.get()))
        if (const auto owner = TemporaryOwner(entry->d_name); owner && !IsAlive(*owner) && entry->d_name != keep)
            leftovers.emplace_back(entry->d_name);
    // Looked at and removed through the folder that was listed, whatever its path leads to meanwhile.
    const int at = dirfd(listing.get());
    for (const std::string& name : leftovers) {
        struct stat status {};
        if (fstatat(at, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode) &&
            status.st_mtime <= std::time(nullptr) - kLeftoverAge)
            unlinkat(at, name.c_str(), 0);
    }
}

} // namespace platform
