// What the options of a statement mean for shapes, lines and text.
#pragma once

#include "chart/model/chart.h"
#include "statement.h"

namespace luma::tools {

void ApplyShapeOptions(const Options& options, Shape& shape);
/// Sets the chart's defaults, which its next line takes.
void ApplyLineOptions(const Options& options, ChartSettings& settings);
/// Replaces the object's text.
void WriteText(const Chart& chart, ChartObject& object, const std::string& text, const Options& options);

ConnectionSide SideOption(const Options& options, const std::string& name);
std::optional<ConnectorRouteKind> RouteOption(const Options& options);

} // namespace luma::tools
