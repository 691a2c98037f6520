// The whole program as one call.
#pragma once

#include <string>
#include <vector>

namespace luma {

/// Runs the program until its frame closes and returns the exit code. `arguments` leave out the program's name.
int WinMain(const std::vector<std::string>& arguments);

} // namespace luma
