// The Printer Setup dialog, which chooses the current printer and its paper.
#pragma once

#include "shell/util/base.h"

namespace luma {

/// On OK the frame is told with WM_FONTCHANGE that the printer has changed.
bool PrinterSetupDialog(HWND owner);

} // namespace luma
