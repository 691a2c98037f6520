// The date or number headings of a Timeline chart.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::HWND;

/// The Date dialog; true when the user accepted new settings.
[[nodiscard]] bool RunDateDialog(HWND owner);

/// Replaces the active chart's column headings by those of the last settings, as one undo step.
bool ApplyTimelineHeadings();

} // namespace luma
