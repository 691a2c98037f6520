// The box that reports a failed internal check.
#pragma once

#include <string_view>

namespace luma {

/// Shows the "Assertion Failed" box unless `condition` holds, and returns `condition`: `if (!Verify(...)) return`.
bool Verify(bool condition, std::string_view expression, std::string_view file = __builtin_FILE(),
            int line = __builtin_LINE());

} // namespace luma
