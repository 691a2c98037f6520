// A folder of the test process's own, removed when it ends.
#pragma once

#include <string>
#include <string_view>

namespace test {

/// The path of `name` inside the scratch folder. The settings and data folders lie in there too.
std::string ScratchPath(std::string_view name);

} // namespace test
