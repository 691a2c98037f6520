// Files with share modes, the one safe way to replace a file, and the folders of the program and the user.
#include "platform/system/files.h"

#include "platform/base/ansi.h"
#include "platform/system/file_steps.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
    return fs::path(AbsolutePath(path)).parent_path();
}

/// A file system without locks refuses nobody.
bool Lock(int descriptor) {
    return flock(descriptor, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

std::string TemporaryName(const std::string& folder, int attempt) {
    return JoinPath(folder, ".lumadraft-" + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".tmp");
}

/// Makes a file in `folder` and answers its descriptor. Where the system allows, the file has no name until
/// NameTemporary gives it one, so that a process that dies meanwhile leaves nothing behind; otherwise `path` is its
/// name already.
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

/// Gives a file of CreateTemporary its name in `folder`, unless it has one.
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
    const std::string target = fs::weakly_canonical(AbsolutePath(path), error);
    if (error || !FolderExists(FolderOf(target))) return FileError::PathNotFound;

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

bool FileExists(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool FolderExists(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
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

std::string AbsolutePath(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

std::string CurrentFolder() {
    std::error_code error;
    return fs::current_path(error);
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
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error);
}

std::string LibraryFolder() {
    static const std::string folder = [] {
        Dl_info library{};
        dladdr(reinterpret_cast<void*>(&LibraryFolder), &library);
        std::error_code error;
        return fs::canonical(library.dli_fname, error).parent_path().string();
    }();
    return folder;
}

std::string ShippedDataFolder() {
    // Found from this library, not from the executable, which may be any client of the graphics libraries.
    static const std::string folder = fs::path(LibraryFolder()).parent_path() / "share/lumadraft";
    return folder;
}

std::string UserConfigFolder() {
    return UserFolder("XDG_CONFIG_HOME", ".config");
}

std::string UserDataFolder() {
    return UserFolder("XDG_DATA_HOME", ".local/share");
}

} // namespace platform
