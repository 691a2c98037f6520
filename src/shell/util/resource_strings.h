// The program's strings and longer texts.
#pragma once

#include "platform/base/types.h"
#include "shell/util/format.h"

#include <string>

namespace luma {

using platform::HMODULE, platform::StringId;

/// The module that holds the program's resources.
HMODULE AppModule();

/// The string with its decimal markers (U+009B, or the sign "›") replaced; empty when there is none.
std::string LoadResString(StringId id);
std::string ApplyDecimalSeparator(std::string text);

/// A text resource without its last line end; empty when there is none.
std::string LoadTextData(int id);

/// FormatText with a string of the program as the format.
template <class... Args> std::string FormatResString(StringId id, const Args&... arguments) {
    return FormatText(LoadResString(id), arguments...);
}

} // namespace luma
