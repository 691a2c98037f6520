// Charts of the older file format, whose connectors were chains of single segments.
#pragma once

namespace luma {

struct Chart;

/// Brings the lines of a chart that was just loaded up to date. Does nothing to a chart of the current format.
void ConvertOldChart(Chart& chart);

} // namespace luma
