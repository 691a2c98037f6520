// The full chart: 1,000 labelled shapes, each joined to the next by a connector.
#pragma once

#include "support/app.h"

namespace test {

inline constexpr int kFullChartShapes = 1000;

/// Opens a new free-form chart and draws the full chart into it: one row by hand, the others pasted and moved down.
/// Answers the first shape.
ObjectId DrawFullChart(App& app);

} // namespace test
