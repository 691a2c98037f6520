// Prints the pages of a chart, one to a sheet, column by column.
#pragma once

#include "render/print/print_options.h"
#include "render/print/print_status.h"

namespace luma {

using platform::HDC;

struct Chart;
struct ChartSettings;

/// `settings` gives the page, which may differ from the chart's own. Each page is printed `passes` times in a row.
/// False when the printer failed or the job was cancelled.
[[nodiscard]] bool PrintChartPages(HDC dc, Chart& chart, const ChartSettings& settings, const PrintJobState& job,
                                   int passes, const PrintStatus& status);

} // namespace luma
