// The template of the chart in a window. Every function takes the chart view or one of its heading panes.
#pragma once

#include <optional>

#include "layout/template/template.h"

namespace luma {

using platform::HWND, platform::POINT;

struct Chart;

/// Null for a window without a chart and a chart without a template.
[[nodiscard]] Template* GetChartTemplate(HWND view);

/// The chart of the window, but only one that has a template.
[[nodiscard]] Chart* GetTemplatedChart(HWND view);

/// The rows of such a chart run upwards from the apex.
[[nodiscard]] bool IsInvertedPyramid(const Chart& chart);

/// With the custom bit; TemplateKind::None without a template.
[[nodiscard]] TemplateKind GetTemplateKind(HWND view);

[[nodiscard]] ListMode GetPlaceholderListMode(HWND view);

/// See TemplateFlags::PlacementMode; 3 without a template.
[[nodiscard]] int GetTemplatePlacementMode(HWND view);

/// The apex that pyramid shapes taper to. Empty for every other kind.
[[nodiscard]] std::optional<POINT> GetPyramidApex(HWND view);

/// The size of the heading panes in pixels; 0 without headings.
[[nodiscard]] int GetHeadingColumnsWidth(HWND view);
[[nodiscard]] int GetHeadingRowsHeight(HWND view);

} // namespace luma
