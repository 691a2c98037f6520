// Zooming the active chart.
#pragma once

#include "shell/util/base.h"

namespace luma {

enum class ZoomRequest { ActualSize = 291, FitPage, FitUsedPages, Percentage, Area };

/// `percent` counts for Percentage only, `area` for Area only.
void SetChartZoom(ZoomRequest request, int percent = 0, const RECT& area = {});

} // namespace luma
