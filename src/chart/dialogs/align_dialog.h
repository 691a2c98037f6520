// The Align command: lines the selected shapes up and spaces them evenly.
#pragma once

#include "shell/util/base.h"

namespace luma {

void DoAlignDialog(HWND owner);

} // namespace luma
