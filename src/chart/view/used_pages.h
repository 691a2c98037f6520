// The part of the chart space that a chart's objects cover.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::RECT;

struct Chart;
struct ChartSettings;

/// The union of all (or all marked) bounds, one pixel of the chart's view larger; all zero when there are none.
RECT GetObjectsBounds(const Chart& chart, bool markedOnly);

struct UsedPages {
    RECT pages; ///< page indices, right and bottom included
    int across;
    int down;
};

UsedPages GetChartUsedPages(const Chart& chart);
UsedPages GetUsedPagesBySettings(const Chart& chart, const ChartSettings& settings);

} // namespace luma
