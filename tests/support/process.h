// Runs the outside readers (poppler, libwmf, gsf) that check what we write.
#pragma once

#include <optional>
#include <string>

namespace test {

/// What a shell command printed, or nothing when it failed.
std::optional<std::string> OutputOf(const std::string& command);

} // namespace test
