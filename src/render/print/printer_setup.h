// The Printer Setup dialog, which chooses the current printer and its paper.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::HWND;

/// On OK the frame is told with WM_FONTCHANGE that the printer has changed.
bool PrinterSetupDialog(HWND owner);

} // namespace luma
