// The spelling engine's own character set, a permutation of the codes from 128 up.
#pragma once

#include "platform/base/ansi.h"

#include <optional>

namespace platform {

enum class SpellDirection { FromEngine, ToEngine };

/// The character set of the words in a user dictionary.
inline constexpr int kUserDictionaryCharset = 0;

/// Replaces each code from 128 up through the table of `charset`, a language's code. A code without a table (1, 2, 4,
/// 15 and any above 16) gives nothing.
[[nodiscard]] std::optional<AnsiString> TranslateChars(AnsiView text, SpellDirection direction, int charset);
/// The same, but a code without a table leaves the text as it is.
AnsiString TranslateText(AnsiView text, SpellDirection direction, int charset);

} // namespace platform
