// The text tables in resources/: one entry to a line, continued on indented lines, with "#" comments.
#pragma once

#include "platform/base/types.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace luma::tools {

using platform::COLORREF, platform::RGB;

inline std::vector<std::string> ReadEntries(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::vector<std::string> entries;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line.starts_with('#')) continue;
        if (line.starts_with("    ") && !entries.empty())
            entries.back() += line;
        else
            entries.push_back(line);
    }
    return entries;
}

/// From RRGGBB.
inline COLORREF ParseColor(const std::string& text) {
    const int value = std::stoi(text, nullptr, 16);
    return RGB(value >> 16, value >> 8, value);
}

} // namespace luma::tools
