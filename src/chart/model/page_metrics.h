// The printable size of a chart's pages.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::POINT;

struct ChartSettings;
struct PageSetup;

/// The page less its margins; may be empty or negative.
POINT GetUsableArea(const PageSetup& page);

/// Derives the printable size, always positive, and the number of such pages in the chart space from the page setup.
void UpdatePageMetrics(ChartSettings& settings);

} // namespace luma
