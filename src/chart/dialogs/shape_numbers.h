// The numbers that shapes carry: showing them, and renumbering the selected shapes in a reading order.
#pragma once

namespace luma {

struct Chart;

bool DoShapeNumbersDialog(Chart& chart);

void SetShapeNumbersShown(Chart& chart, bool shown);

} // namespace luma
