// What the frame does for the shape palettes that report to it.
#pragma once

#include "shell/util/base.h"

namespace luma {

/// Ignores all but the IGN_ messages.
void HandlePaletteMessage(const MSG& message);

} // namespace luma
