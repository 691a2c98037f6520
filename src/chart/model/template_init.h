// Gives a chart the grid and the defaults of a template kind.
#pragma once

#include "layout/template/template.h"

namespace luma {

struct Chart;

/// Resets the chart's template and settings. False for a chart without a template, for the Custom kind, and when the
/// user gives up at the display-driver warning of a Target chart.
[[nodiscard]] bool InitTemplate(Chart& chart, TemplateKind kind);

/// True when the display driver is one that crashes on Target charts and the user chose not to go on.
[[nodiscard]] bool CheckDisplayDriver();

} // namespace luma
