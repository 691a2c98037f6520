// The full Shape Properties dialog, with the shape editor in it.
#pragma once

#include "files/shapes/shape_def.h"

namespace luma {

using platform::HWND;

/// Changes `def` as the user works, so pass a copy and keep it only on true (OK).
[[nodiscard]] bool RunShapeDefDialog(HWND owner, ShapeDef& def);

} // namespace luma
