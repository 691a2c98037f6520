// The Chart Sorter, which sets the order of the open charts for slide shows and printing.
#pragma once

#include "shell/util/base.h"

namespace luma {

/// Runs the dialog and applies the order on OK.
bool RunChartSorterDialog(HWND owner);

} // namespace luma
