// The Text dialog: face, size and style of the selected texts, and the chart's default.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::HWND;

/// Applies the format itself; false when cancelled.
bool RunTextDialog(HWND owner);

} // namespace luma
