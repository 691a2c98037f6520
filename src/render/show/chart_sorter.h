// The Chart Sorter, which sets the order of the open charts for slide shows and printing.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::HWND;

/// Runs the dialog and applies the order on OK.
bool RunChartSorterDialog(HWND owner);

} // namespace luma
