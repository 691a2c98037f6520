// A seam for tests, which make replacing a file fail at a chosen step. The program never sets it.
#pragma once

#include <functional>
#include <string>

namespace platform {

enum class FileStep { Write, Sync, Rename };

/// Asked before each step of replacing the file at `target`, a full path: 0 lets the step go ahead, anything else is
/// the errno with which it fails.
using FileStepHook = std::function<int(FileStep step, const std::string& target)>;

/// An empty hook lets every step go ahead.
void SetFileStepHook(FileStepHook hook);

} // namespace platform
