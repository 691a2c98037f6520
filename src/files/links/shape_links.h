// Links from a shape to another chart.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::HWND, platform::UINT;

struct Chart;

/// For a double-click in the view: follows the link or runs the launch of the object under the pointer; with both,
/// MK_CONTROL chooses the launch. False when it has neither.
bool ActivateShapeLinkOrLaunch(HWND view, UINT keyFlags);

/// Edits the link of the selected shapes, or with `followNow` follows it. False when none of them can have a link.
bool ShapeLinkCommand(Chart& chart, bool followNow);

} // namespace luma
