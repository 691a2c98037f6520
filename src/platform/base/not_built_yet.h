// The one marker for a call to something that has not been written.
#pragma once

namespace platform {

/// Says so on the standard error stream, once for each name.
void NotBuiltYet(const char* name);

/// For a function whose result cannot be made up.
[[noreturn]] void ThrowNotBuiltYet(const char* name);

} // namespace platform
