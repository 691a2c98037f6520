// The temporary files through which a file is replaced. For the file functions of the platform layer alone.
#pragma once

#include <string>

namespace platform {

/// Makes a file in `folder` and answers its descriptor. Where the system allows, the file has no name until
/// NameTemporary gives it one, so that a process that dies meanwhile leaves nothing behind; otherwise `path` is its
/// name already.
int CreateTemporary(const std::string& folder, std::string& path);
/// Gives a file of CreateTemporary its name in `folder`, unless it has one.
bool NameTemporary(int descriptor, const std::string& folder, std::string& path);
/// Removes from `folder` the temporary files that replacements killed before their rename left: files of our own
/// name whose process is gone and that nobody has written for a while. A link or folder of that name is left alone,
/// and so is `keep`, the name of the file being replaced, whatever it is called.
void RemoveLeftoverTemporaries(const std::string& folder, const std::string& keep);

} // namespace platform
