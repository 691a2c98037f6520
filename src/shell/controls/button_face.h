// The 3-D push button that toolbars and picture buttons draw.
#pragma once

#include "shell/util/base.h"

namespace luma {

enum class ButtonLook { Raised, Pushed, Checked };

/// Draws the empty button and returns where an image of this size belongs.
RECT DrawButtonFace(HDC dc, const RECT& place, ButtonLook look, SIZE image);

} // namespace luma
