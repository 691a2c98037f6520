// What the frame does for the shape palettes that report to it.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::MSG;

/// Ignores all but the IGN_ messages.
void HandlePaletteMessage(const MSG& message);

} // namespace luma
