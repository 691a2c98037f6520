// Cutting text into lines without a string stream, whose locale set-up would otherwise come with every start.
#pragma once

#include <string_view>

namespace platform {

/// Calls `take` with each piece of `text` that ends at `separator` or at the end, as std::getline reads them: no piece
/// holds a separator, and one at the very end begins no further piece.
template <class Take> void ForEachLine(std::string_view text, Take&& take, char separator = '\n') {
    while (!text.empty()) {
        const std::size_t end = text.find(separator);
        take(text.substr(0, end));
        text = end == text.npos ? std::string_view() : text.substr(end + 1);
    }
}

} // namespace platform
