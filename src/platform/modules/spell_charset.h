// The spelling engine's own character set, a permutation of the codes from 128 up.
#pragma once

#include "platform/base/ansi.h"

namespace platform {

enum class SpellDirection { FromEngine, ToEngine };

/// The character set of the words in a user dictionary.
inline constexpr int kUserDictionaryCharset = 0;

/// `charset` is a language's code. For one that has no table the text stays as it is.
AnsiString TranslateChars(AnsiView text, SpellDirection direction, int charset);

} // namespace platform
