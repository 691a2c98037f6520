// The Line Ends dialog: the style, size and placement of arrowheads.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::HWND;

/// Runs the dialog and, on OK, applies the choice to the selected lines of the view's chart and its defaults.
bool RunLineEndsDialog(HWND owner, HWND view);

} // namespace luma
