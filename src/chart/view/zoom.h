// Zooming a chart view.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::HWND, platform::RECT;

enum class ZoomRequest { ActualSize = 291, FitPage, FitUsedPages, Percentage, Area };

/// `percent` counts for Percentage only, `area` for Area only.
void SetChartZoom(HWND view, ZoomRequest request, int percent = 0, const RECT& area = {});

} // namespace luma
