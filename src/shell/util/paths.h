// Taking paths apart and putting them together, and the current folder. Letter case is always kept.
#pragma once

#include "platform/system/files.h"

#include <optional>
#include <string>
#include <string_view>

namespace luma {

/// What follows the last slash.
std::string GetPathTail(std::string_view path);
/// What precedes the file name, with its last slash unless `noTrailingSlash`; the root always keeps it.
std::string GetPathDirectory(std::string_view path, bool noTrailingSlash);
bool IsBareFileName(std::string_view path);

/// The extension of the last component, without its dot.
std::string GetPathExtension(std::string_view path);
/// Where the dot of that extension stands.
std::optional<std::size_t> FindPathExtension(std::string_view path);
bool PathHasExtension(std::string_view path);
/// In any letter case; the dot is optional.
bool PathHasExtension(std::string_view path, std::string_view extension);
/// `extension` starts with a dot, or is empty to remove the present one.
[[nodiscard]] std::string ChangePathExtension(std::string_view path, std::string_view extension);

[[nodiscard]] std::string MakeAbsolutePath(const std::string& path);
bool PathsEqual(const std::string& a, const std::string& b);

enum class PathSyntax { Invalid, Folder, File };
/// Judges the text alone: a path that ends in a slash, "." or ".." names a folder.
PathSyntax ValidatePathSyntax(std::string_view path);
/// A text of nothing but dots and slashes that is no sensible folder name.
bool IsMalformedDotPath(std::string_view path);

bool DirectoryExists(const std::string& path);
/// Whether there was a file to delete.
bool DeleteFileIfExists(const std::string& path);
/// Whether the file exists or could be created. Touches nothing.
bool ProbeFileCreatable(const std::string& path);

std::string ProgramDir();
/// When the current folder is gone, the program's own becomes current.
std::string GetCurrentDir();
bool ChangeDirectory(const std::string& path);
bool ChangeToProgramDir();
/// Goes to `path`, or with `stripName` to its folder. On failure the program's folder becomes current.
bool ChangeDirFromPath(const std::string& path, bool stripName);

/// Returns to the present folder at the end of the scope.
class ScopedCurrentDir {
public:
    ScopedCurrentDir() = default;
    ScopedCurrentDir(const ScopedCurrentDir&) = delete;
    ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;
    ~ScopedCurrentDir() { ChangeDirectory(m_saved); }

private:
    std::string m_saved = GetCurrentDir();
};

} // namespace luma
