// Runs the outside readers (poppler, libwmf, gsf) that check what we write.
#include "support/process.h"

#include <cstdio>

namespace test {

std::optional<std::string> OutputOf(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string output;
    for (int c = 0; (c = std::fgetc(pipe)) != EOF;) output += char(c);
    if (pclose(pipe) != 0) return std::nullopt;
    return output;
}

} // namespace test
