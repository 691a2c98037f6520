// Bus lines: straight lines that stretch over everything that hangs on them.
#pragma once

#include "chart/model/chart_object.h"

#include <vector>

namespace luma {

struct Chart;

/// The lines that hang on one end of a line: the one attached there, and those chained to it that are younger than
/// the line. A shape that is met comes last.
std::vector<ChartObject*> ObjectsAtEnd(const ChartObject& line, bool atStart);

void LayOutBusLine(const Chart& chart, ChartObject& bus);

} // namespace luma
