// Gives a chart the grid and the defaults of a template kind.
#pragma once

#include "layout/template/template.h"

namespace luma {

struct Chart;

/// Resets the chart's template and settings. False for a chart without a template and for the Custom kind.
[[nodiscard]] bool InitTemplate(Chart& chart, TemplateKind kind);

} // namespace luma
