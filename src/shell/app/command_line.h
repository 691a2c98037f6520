// What the command line asks for.
#pragma once

#include <string>
#include <vector>

namespace luma {

struct CommandLine {
    bool noGallery = false; ///< /E
    bool print = false;     ///< /P: print the file and exit.
    std::string file;       ///< Absolute; empty when none is named.
};

/// Switches are whole arguments in any letter case; the first other argument is the file.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

} // namespace luma
