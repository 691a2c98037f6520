// The character behind a WM_CHAR, for windows that can hold only Windows-1252.
#pragma once

#include "platform/base/types.h"

namespace platform {

/// Whether the message's '?' stands for a character that Windows-1252 lacks.
bool IsSubstituteCharacter(const MSG& message);

} // namespace platform
