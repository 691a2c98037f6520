// Files with share modes, the one safe way to replace a file, and the folders of the program and the user.
#include "platform/system/files.h"

#include "platform/base/ansi.h"
#include "platform/system/file_steps.h"
#include "platform/system/temporary_files.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kPermissionBits = 07777;

FileError LastError() {
    switch (errno) {
    case ENOENT: return FileError::NotFound;
    case ENOTDIR:
    case ENAMETOOLONG: return FileError::PathNotFound;
    case EMFILE:
    case ENFILE: return FileError::TooManyOpen;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return FileError::AccessDenied;
    case EWOULDBLOCK: return FileError::SharingViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return FileError::DiskFull;
    default: return FileError::Other;
    }
}

FileStepHook& StepHook() {
    static auto& hook = *new FileStepHook;
    return hook;
}

/// Whether a test has the step fail, with errno set as the system would.
bool Refused(FileStep step, const std::string& target) {
    const int error = StepHook() ? StepHook()(step, target) : 0;
    if (error != 0) errno = error;
    return error != 0;
}

std::string FolderOf(const std::string& path) {
    return ParentPath(AbsolutePath(path));
}

/// What stat says of `path`, or nothing when it fails.
std::optional<mode_t> FileMode(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return std::nullopt;
    return status.st_mode;
}

/// As std::filesystem's lexically_normal() gives a path that begins with a slash.
std::string NormalAbsolutePath(std::string_view path) {
    if (path.find_first_not_of('/') == path.npos) return std::string(path);
    std::vector<std::string_view> names;
    bool slashAfter = false;
    for (std::size_t at = 0; at < path.size();) {
        const std::size_t begin = path.find_first_not_of('/', at);
        if (begin == path.npos) {
            slashAfter = slashAfter || !names.empty();
            break;
        }
        at = std::min(path.find('/', begin), path.size());
        const std::string_view name = path.substr(begin, at - begin);
        if (name == "..") {
            if (!names.empty()) names.pop_back();
            slashAfter = !names.empty();
        } else if (name == ".") {
            slashAfter = !names.empty();
        } else {
            names.push_back(name);
            slashAfter = false;
        }
    }
    std::string normal = "/";
    for (const std::string_view name : names) normal.append(name) += '/';
    if (!slashAfter && !names.empty()) normal.pop_back();
    return normal;
}

/// The names that std::filesystem gives of a path that does not begin with a slash: an empty one after a trailing
/// slash.
std::vector<std::string_view> RelativeNames(std::string_view path) {
    std::vector<std::string_view> names;
    for (std::size_t at = 0; at < path.size();) {
        const std::size_t begin = path.find_first_not_of('/', at);
        if (begin == path.npos) {
            names.emplace_back();
            break;
        }
        at = std::min(path.find('/', begin), path.size());
        names.push_back(path.substr(begin, at - begin));
    }
    return names;
}

/// The system's realpath, or nothing, with errno saying why.
std::optional<std::string> RealPath(const char* path) {
    const std::unique_ptr<char, void (*)(void*)> real(realpath(path, nullptr), std::free);
    if (!real) return std::nullopt;
    return std::string(real.get());
}

/// As std::filesystem's weakly_canonical resolves it, which for a file that exists is what the system's realpath says.
std::string ResolvedPath(const std::string& path, std::error_code& error) {
    if (FileMode(path)) {
        if (auto real = RealPath(path.c_str())) {
            error.clear();
            return std::move(*real);
        }
        if (errno != ENAMETOOLONG) {
            error.assign(errno, std::generic_category());
            return {};
        }
    }
    return fs::weakly_canonical(path, error);
}

/// The entry of `folder` whose name is `name` in any letter case, in the order that the folder lists them.
std::optional<std::string> FindEntryIgnoringCase(const std::string& folder, std::string_view name) {
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(folder.c_str()), closedir);
    if (!listing) return std::nullopt;
    while (const dirent* entry = readdir(listing.get())) {
        const std::string_view entryName = entry->d_name;
        if (entryName != "." && entryName != ".." && EqualsIgnoreCase(entryName, name))
            return JoinPath(folder, entryName);
    }
    return std::nullopt;
}

/// A file system without locks refuses nobody.
bool Lock(int descriptor) {
    return flock(descriptor, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

/// The replacement belongs to whoever owned the old file, as far as the system lets us give it away. The mode comes
/// last, because a change of owner clears the set-id bits.
void KeepOwnerAndMode(int descriptor, const struct stat& old) {
    if (fchown(descriptor, old.st_uid, old.st_gid) != 0) static_cast<void>(fchown(descriptor, uid_t(-1), old.st_gid));
    fchmod(descriptor, old.st_mode & kPermissionBits);
}

/// Makes a rename in `folder` last through a crash. A file system that cannot sync folders has nothing to do.
void SyncFolder(const std::string& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

std::string UserFolder(const char* variable, std::string_view belowHome) {
    const char* base = std::getenv(variable);
    const char* home = std::getenv("HOME");
    const std::string folder =
        JoinPath(base && *base == '/' ? base : JoinPath(home ? home : "/", belowHome), "lumadraft");
    MakeFolder(folder);
    return folder;
}

} // namespace

void SetFileStepHook(FileStepHook hook) {
    StepHook() = std::move(hook);
}

File::File(const std::string& path, FileAccess access, FileShare share) {
    const int mode = access == FileAccess::Read ? O_RDONLY : access == FileAccess::Create ? O_RDWR | O_CREAT : O_RDWR;
    // Not blocking, or a named pipe would hang the program before it can be refused.
    m_descriptor = open(path.c_str(), mode | O_CLOEXEC | O_NONBLOCK, kNewFileMode);
    if (!IsOpen()) {
        m_error = errno == ENOENT && !FolderExists(FolderOf(path)) ? FileError::PathNotFound : LastError();
        return;
    }
    struct stat status {};
    if (fstat(m_descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        m_error = FileError::AccessDenied;
    else if ((share == FileShare::DenyWrite || access != FileAccess::Read) && !Lock(m_descriptor))
        m_error = FileError::SharingViolation;
    else if (access == FileAccess::Create && ftruncate(m_descriptor, 0) != 0)
        m_error = LastError();

    if (m_error != FileError::None)
        Close();
    else if (share == FileShare::DenyNone)
        flock(m_descriptor, LOCK_UN);
}

File::File(File&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, -1)), m_error(other.m_error) {}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        Close();
        m_descriptor = std::exchange(other.m_descriptor, -1);
        m_error = other.m_error;
    }
    return *this;
}

File::~File() {
    Close();
}

bool File::Fail() {
    m_error = LastError();
    return false;
}

std::optional<std::size_t> File::Read(std::span<BYTE> buffer) {
    std::size_t total = 0;
    while (total < buffer.size()) {
        const ssize_t count = TEMP_FAILURE_RETRY(read(m_descriptor, buffer.data() + total, buffer.size() - total));
        if (count == 0) break;
        if (count < 0) {
            Fail();
            return std::nullopt;
        }
        total += count;
    }
    return total;
}

bool File::Write(ByteView bytes) {
    while (!bytes.empty()) {
        const ssize_t count = TEMP_FAILURE_RETRY(write(m_descriptor, bytes.data(), bytes.size()));
        if (count <= 0) return Fail();
        bytes = bytes.subspan(count);
    }
    return true;
}

std::optional<std::int64_t> File::Seek(std::int64_t offset, SeekOrigin origin) {
    const int whence = origin == SeekOrigin::Start ? SEEK_SET : origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
    const off_t position = lseek(m_descriptor, offset, whence);
    if (position >= 0) return position;
    Fail();
    return std::nullopt;
}

std::int64_t File::Size() const {
    struct stat status {};
    return fstat(m_descriptor, &status) == 0 ? status.st_size : 0;
}

bool File::Close() {
    return !IsOpen() || close(std::exchange(m_descriptor, -1)) == 0 || Fail();
}

std::optional<Bytes> ReadFileContents(const std::string& path) {
    File file(path, FileAccess::Read);
    if (!file.IsOpen()) return std::nullopt;
    Bytes bytes(file.Size());
    if (file.Read(bytes) != bytes.size()) return std::nullopt;
    return bytes;
}

FileError ReplaceFileContents(const std::string& path, ByteView bytes) {
    std::error_code error;
    const std::string target = ResolvedPath(AbsolutePath(path), error);
    if (error || !FolderExists(FolderOf(target))) return FileError::PathNotFound;
    RemoveLeftoverTemporaries(FolderOf(target), target.substr(target.find_last_of('/') + 1));

    const File old(target, FileAccess::ReadWrite, FileShare::DenyWrite);
    if (!old.IsOpen() && old.Error() != FileError::NotFound) return old.Error();

    std::string temporaryPath;
    File temporary;
    temporary.m_descriptor = CreateTemporary(FolderOf(target), temporaryPath);
    if (!temporary.IsOpen()) return LastError();
    if (struct stat status{}; old.IsOpen() && fstat(old.m_descriptor, &status) == 0)
        KeepOwnerAndMode(temporary.m_descriptor, status);

    const bool written = !Refused(FileStep::Write, target) && temporary.Write(bytes);
    const bool synced = written && !Refused(FileStep::Sync, target) && fsync(temporary.m_descriptor) == 0;
    const bool named = synced && !Refused(FileStep::Rename, target) &&
                       NameTemporary(temporary.m_descriptor, FolderOf(target), temporaryPath);
    if (named && temporary.Close() && rename(temporaryPath.c_str(), target.c_str()) == 0) {
        SyncFolder(FolderOf(target));
        return FileError::None;
    }
    const FileError failure = LastError() == FileError::DiskFull ? FileError::DiskFull : FileError::WriteFault;
    if (!temporaryPath.empty()) RemoveFile(temporaryPath);
    return failure;
}

// The file functions that a start calls use the system's own calls rather than std::filesystem's, whose code and the
// standard library's strings beneath it are three blocks of the C++ library that a start would map in for them alone.
bool FileExists(const std::string& path) {
    const auto mode = FileMode(path);
    return mode && S_ISREG(*mode);
}

bool FolderExists(const std::string& path) {
    const auto mode = FileMode(path);
    return mode && S_ISDIR(*mode);
}

bool CanWriteFile(const std::string& path) {
    if (FileExists(path)) return access(path.c_str(), W_OK) == 0;
    return !FolderExists(path) && FolderExists(FolderOf(path)) && access(FolderOf(path).c_str(), W_OK | X_OK) == 0;
}

bool IsSameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return a == b || fs::equivalent(a, b, error);
}

bool RemoveFile(const std::string& path) {
    return unlink(path.c_str()) == 0;
}

bool MakeFolder(const std::string& path) {
    if (FolderExists(path)) return true;
    std::error_code error;
    fs::create_directories(path, error);
    return FolderExists(path);
}

// As std::filesystem's operator/ joins them, without parsing either path: a start joins some hundreds.
std::string JoinPath(std::string_view folder, std::string_view name) {
    if (name.starts_with('/')) return std::string(name);
    std::string joined(folder);
    if (!joined.empty() && !joined.ends_with('/')) joined += '/';
    return joined += name;
}

std::string ParentPath(std::string_view path) {
    if (path.find_first_not_of('/') == path.npos) return std::string(path);
    if (path.ends_with('/')) return std::string(path.substr(0, path.find_last_not_of('/') + 1));
    const std::size_t name = path.rfind('/');
    if (name == path.npos) return {};
    const std::size_t before = path.find_last_not_of('/', name);
    return std::string(path.substr(0, before == path.npos ? 1 : before + 1));
}

std::string_view PathFileName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == path.npos ? path : path.substr(slash + 1);
}

std::string_view PathStem(std::string_view path) {
    const std::string_view name = PathFileName(path);
    if (name.size() <= 2 && name.starts_with('.')) return name;
    const std::size_t dot = name.rfind('.');
    return dot == 0 || dot == name.npos ? name : name.substr(0, dot);
}

std::string AbsolutePath(const std::string& path) {
    if (path.empty()) return path;
    if (path.starts_with('/')) return NormalAbsolutePath(path);
    const std::string current = CurrentFolder();
    return current.empty() ? path : NormalAbsolutePath(JoinPath(current, path));
}

std::string CurrentFolder() {
    const std::unique_ptr<char, void (*)(void*)> current(getcwd(nullptr, 0), std::free);
    return current ? current.get() : std::string();
}

bool SetCurrentFolder(const std::string& path) {
    return chdir(path.c_str()) == 0;
}

// Read with the system's own calls, which cost a tenth of a directory iterator's path objects: a start indexes some
// hundreds of shipped files.
std::vector<std::string> ListFiles(const std::string& folder) {
    std::vector<std::string> names;
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(folder.c_str()), closedir);
    if (!listing) return names;
    while (const dirent* entry = readdir(listing.get())) {
        // A link counts as what it leads to; where the folder does not say what an entry is, it is asked.
        struct stat status {};
        const bool file = entry->d_type == DT_REG ||
                          ((entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) &&
                           stat(JoinPath(folder, entry->d_name).c_str(), &status) == 0 && S_ISREG(status.st_mode));
        if (file) names.emplace_back(entry->d_name);
    }
    std::ranges::sort(names);
    return names;
}

std::optional<std::string> FindFileIgnoringCase(const std::string& folder, std::string_view name) {
    if (!name.starts_with('/')) {
        std::string found = folder;
        for (const std::string_view component : RelativeNames(name)) {
            std::string next = JoinPath(found, component);
            if (!FileMode(next)) {
                auto entry = FindEntryIgnoringCase(found, component);
                if (!entry) return std::nullopt;
                next = std::move(*entry);
            }
            found = std::move(next);
        }
        return found;
    }
    fs::path found = folder;
    for (const fs::path& component : fs::path(name)) {
        std::error_code error;
        if (fs::exists(found / component, error)) {
            found /= component;
            continue;
        }
        fs::directory_iterator entry(found, error), end;
        while (!error && entry != end && !EqualsIgnoreCase(entry->path().filename().native(), component.native()))
            entry.increment(error);
        if (error || entry == end) return std::nullopt;
        found = entry->path();
    }
    return found;
}

std::string ProgramPath() {
    // Twice the longest path that the system allows, as std::filesystem's read_symlink reads at most.
    char target[2 * PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", target, sizeof target);
    return length > 0 && std::size_t(length) < sizeof target ? std::string(target, std::size_t(length)) : std::string();
}

std::string LibraryFolder() {
    static const std::string folder = [] {
        Dl_info library{};
        dladdr(reinterpret_cast<void*>(&LibraryFolder), &library);
        if (const auto real = RealPath(library.dli_fname)) return ParentPath(*real);
        // Where the system cannot, std::filesystem resolves the path in steps.
        std::error_code error;
        return errno == ENAMETOOLONG ? fs::canonical(library.dli_fname, error).parent_path().string() : std::string();
    }();
    return folder;
}

std::string ShippedDataFolder() {
    // Found from this library, not from the executable, which may be any client of the graphics libraries.
    static const std::string folder = JoinPath(ParentPath(LibraryFolder()), "share/lumadraft");
    return folder;
}

std::string UserConfigFolder() {
    return UserFolder("XDG_CONFIG_HOME", ".config");
}

std::string UserDataFolder() {
    return UserFolder("XDG_DATA_HOME", ".local/share");
}

} // namespace platform
