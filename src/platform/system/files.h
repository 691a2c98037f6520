// Files with share modes, the one safe way to replace a file, and the folders of the program and the user.
#pragma once

#include "platform/base/types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class FileError {
    None,
    NotFound,
    PathNotFound,
    TooManyOpen,
    AccessDenied,
    SharingViolation,
    DiskFull,
    WriteFault, ///< A file that was made could not be written or put in place.
    Other,
};

enum class FileAccess {
    Read,
    ReadWrite,
    Create, ///< Read and write, emptying the file or making it.
};

/// Locks are advisory and belong to the File: they bind every other File, in this process or another.
enum class FileShare {
    DenyNone,  ///< Takes no lock. Opening for writing still fails while somebody else holds one.
    DenyWrite, ///< Locks the file; fails with SharingViolation when it is locked already.
};

enum class SeekOrigin { Start, Current, End };

/// An open file. When opening or any later call fails, Error() says why.
class File {
public:
    File() = default;
    File(const std::string& path, FileAccess access, FileShare share = FileShare::DenyNone);
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    ~File();

    bool IsOpen() const { return m_descriptor >= 0; }
    FileError Error() const { return m_error; }

    /// The number of bytes read, which is less than asked for only at the end of the file.
    [[nodiscard]] std::optional<std::size_t> Read(std::span<BYTE> buffer);
    /// Writes all of it or fails.
    [[nodiscard]] bool Write(ByteView bytes);
    /// The new position.
    std::optional<std::int64_t> Seek(std::int64_t offset, SeekOrigin origin);
    std::int64_t Size() const;
    bool Close();

private:
    friend FileError ReplaceFileContents(const std::string& path, ByteView bytes);
    bool Fail();

    int m_descriptor = -1;
    FileError m_error = FileError::None;
};

std::optional<Bytes> ReadFileContents(const std::string& path);

/// Every save goes through here: writes a temporary file beside `path`, syncs it and renames it over `path`, keeping
/// the permissions and following a symbolic link. On failure the old file is intact and no temporary remains. A file
/// that is read-only or locked is refused, so release a lock of your own first and take it again afterwards. Once the
/// temporary file is made, any failure is DiskFull or WriteFault.
[[nodiscard]] FileError ReplaceFileContents(const std::string& path, ByteView bytes);

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
/// Whether a file that exists may be written, or one that does not may be created. Touches nothing.
bool CanWriteFile(const std::string& path);
/// Whether the two paths are equal or lead to the same file.
bool IsSameFile(const std::string& a, const std::string& b);
bool RemoveFile(const std::string& path);
/// Makes the folder and those above it; true when it exists afterwards.
bool MakeFolder(const std::string& path);

/// `name` within `folder`, or `name` itself when it is absolute.
std::string JoinPath(std::string_view folder, std::string_view name);
// The parts of a path as std::filesystem::path gives them.
std::string ParentPath(std::string_view path);
std::string_view PathFileName(std::string_view path); ///< Empty after a trailing slash.
std::string_view PathStem(std::string_view path);     ///< The file name without its extension.
std::string AbsolutePath(const std::string& path);
std::string CurrentFolder();
bool SetCurrentFolder(const std::string& path);

/// The names of the files in a folder, sorted.
std::vector<std::string> ListFiles(const std::string& folder);
/// The path of the file or folder that `name` (which may have several components) names in any letter case.
std::optional<std::string> FindFileIgnoringCase(const std::string& folder, std::string_view name);

// Folders have no trailing slash. The user's two are made when they are asked for.
std::string ProgramPath();
std::string LibraryFolder();
std::string ShippedDataFolder(); ///< share/lumadraft of the installation or the build tree.
std::string UserConfigFolder();  ///< $XDG_CONFIG_HOME/lumadraft
std::string UserDataFolder();    ///< $XDG_DATA_HOME/lumadraft

} // namespace platform
