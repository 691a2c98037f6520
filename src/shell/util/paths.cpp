// Taking paths apart and putting them together, and the current folder. Letter case is always kept.
#include "shell/util/paths.h"

#include "platform/base/ansi.h"
#include "shell/util/assertion.h"
#include "shell/util/text_utils.h"

#include <climits>

using namespace platform;

namespace luma {
namespace {

std::size_t NameStart(std::string_view path) {
    return path.rfind('/') + 1;
}

} // namespace

std::string GetPathTail(std::string_view path) {
    return std::string(path.substr(NameStart(path)));
}

std::string GetPathDirectory(std::string_view path, bool noTrailingSlash) {
    const std::size_t length = NameStart(path);
    return std::string(path.substr(0, noTrailingSlash && length > 1 ? length - 1 : length));
}

bool IsBareFileName(std::string_view path) {
    return NameStart(path) == 0;
}

std::optional<std::size_t> FindPathExtension(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    if (dot == path.npos || dot < NameStart(path)) return std::nullopt;
    return dot;
}

std::string GetPathExtension(std::string_view path) {
    const auto dot = FindPathExtension(path);
    return dot ? std::string(path.substr(*dot + 1)) : "";
}

bool PathHasExtension(std::string_view path) {
    return FindPathExtension(path).has_value();
}

bool PathHasExtension(std::string_view path, std::string_view extension) {
    if (extension.starts_with('.')) extension.remove_prefix(1);
    return PathHasExtension(path) && EqualsIgnoreCase(GetPathExtension(path), extension);
}

std::string ChangePathExtension(std::string_view path, std::string_view extension) {
    if (!Verify(extension.empty() || extension.front() == '.', "*lpNewExtension == '.'")) return std::string(path);
    return std::string(path.substr(0, FindPathExtension(path).value_or(path.size()))).append(extension);
}

std::string MakeAbsolutePath(const std::string& path) {
    return AbsolutePath(path);
}

bool PathsEqual(const std::string& a, const std::string& b) {
    return IsSameFile(MakeAbsolutePath(a), MakeAbsolutePath(b));
}

PathSyntax ValidatePathSyntax(std::string_view path) {
    const auto tooLong = [](const std::string& component) { return component.size() > NAME_MAX; };
    if (TrimSpaces(path).empty() || path.size() >= PATH_MAX || path.find('\0') != path.npos ||
        std::ranges::any_of(TokenizeString(path, "/"), tooLong))
        return PathSyntax::Invalid;
    const std::string name = GetPathTail(path);
    return name.empty() || name == "." || name == ".." ? PathSyntax::Folder : PathSyntax::File;
}

bool IsMalformedDotPath(std::string_view path) {
    if (path.empty() || path.find_first_not_of("./") != path.npos) return false;
    if (path.find("//") != path.npos || path.find("...") != path.npos) return true;
    // From the root there is no way up, and "/." without its slash would be a nameless file.
    return path.starts_with('/') && (!path.ends_with('/') || path.find("..") != path.npos);
}

bool DirectoryExists(const std::string& path) {
    return FolderExists(path);
}

bool DeleteFileIfExists(const std::string& path) {
    return FileExists(path) && RemoveFile(path);
}

bool ProbeFileCreatable(const std::string& path) {
    return FileExists(path) || (!FolderExists(path) && CanWriteFile(path));
}

std::string ProgramDir() {
    return GetPathDirectory(ProgramPath(), true);
}

std::string GetCurrentDir() {
    if (!FolderExists(CurrentFolder())) ChangeToProgramDir();
    return CurrentFolder();
}

bool ChangeDirectory(const std::string& path) {
    return SetCurrentFolder(path);
}

bool ChangeToProgramDir() {
    return ChangeDirectory(ProgramDir());
}

bool ChangeDirFromPath(const std::string& path, bool stripName) {
    const std::string folder = stripName ? GetPathDirectory(path, true) : path;
    if (folder.empty()) return !path.empty();
    if (ChangeDirectory(folder)) return true;
    ChangeToProgramDir();
    return false;
}

} // namespace luma
