// Paints the areas in which the shapes of a Venn chart overlap.
#pragma once

#include "platform/base/types.h"

#include <span>

namespace luma {

using platform::COLORREF, platform::HDC, platform::RECT;

struct Chart;
struct ChartObject;

/// Further shapes take no part in the blending.
inline constexpr size_t kMaxOverlapShapes = 8;

/// The mean of the fills. Where that is one of the fills itself, it is made lighter or darker, so that it shows.
COLORREF BlendOverlapColor(std::span<const COLORREF> fills, bool lighten);

/// `shapes` are the chart's Venn shapes in drawing order. Their outlines are drawn again over the blends.
void PaintOverlapRegions(const Chart& chart, HDC dc, std::span<const ChartObject* const> shapes, const RECT& clip);

} // namespace luma
