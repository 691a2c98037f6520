// Starting other programs. No shell is involved, so an argument is never more than an argument.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

bool IsExecutableFile(const std::string& path);

/// The absolute path of the executable file that a name without a folder finds on PATH. Relative entries of PATH, the
/// current folder among them, are passed over.
std::optional<std::string> FindProgram(const std::string& name);

/// The desktop's program for opening any document, which takes the document's path as its one argument.
std::optional<std::string> FindDocumentOpener();

/// Starts the executable file `program` on its own, in `folder` unless that is empty. A name without a folder is looked
/// up on PATH.
[[nodiscard]] bool StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                                const std::string& folder = {});

} // namespace platform
