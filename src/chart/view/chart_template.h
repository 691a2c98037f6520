// The template of a chart: what its kind offers, and the heading panes that its window shows.
#pragma once

#include <optional>

#include "layout/template/template.h"

namespace luma {

using platform::HWND, platform::POINT;

struct Chart;

/// Null for a chart without a template.
[[nodiscard]] Template* GetChartTemplate(Chart& chart);
[[nodiscard]] const Template* GetChartTemplate(const Chart& chart);

/// The chart of the window, but only one that has a template; null for a window without a chart.
[[nodiscard]] Chart* GetTemplatedChart(HWND view);

/// The rows of such a chart run upwards from the apex.
[[nodiscard]] bool IsInvertedPyramid(const Chart& chart);

/// With the custom bit; TemplateKind::None without a template.
[[nodiscard]] TemplateKind GetTemplateKind(const Chart& chart);

[[nodiscard]] ListMode GetPlaceholderListMode(const Chart& chart);

/// See TemplateFlags::PlacementMode; 3 without a template.
[[nodiscard]] int GetTemplatePlacementMode(const Chart& chart);

/// The apex that pyramid shapes taper to. Empty for every other kind.
[[nodiscard]] std::optional<POINT> GetPyramidApex(const Chart& chart);

/// The size of the window's heading panes in pixels; 0 without a chart or headings.
[[nodiscard]] int GetHeadingColumnsWidth(HWND view);
[[nodiscard]] int GetHeadingRowsHeight(HWND view);

} // namespace luma
