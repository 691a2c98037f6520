// The Print command.
#pragma once

namespace luma {

/// Prints the active chart, or what the Print dialog asks for when it is not skipped. Reports failures itself.
void PrintCharts(bool skipDialog);

} // namespace luma
