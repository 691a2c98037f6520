// What the command line asks for.
#include "shell/app/command_line.h"

#include "platform/base/ansi.h"
#include "shell/util/paths.h"

using namespace platform;

namespace luma {

// Sorts the arguments into two switches and one file, where /P sets `noGallery` as well, an
// unknown switch is taken for the file name, and whatever follows the first file is ignored unless
// it is a switch.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    for (const std::string& argument : arguments) {
        if (EqualsIgnoreCase(argument, "/E")) {
            line.noGallery = true;
        } else if (EqualsIgnoreCase(argument, "/P")) {
            line.print = line.noGallery = true;
        } else if (line.file.empty() && !argument.empty()) {
            line.file = MakeAbsolutePath(argument);
        }
    }
    return line;
}

} // namespace luma
