// The numbers that shapes carry: showing them, and renumbering the selected shapes in a reading order.
#pragma once

namespace luma {

struct Chart;

/// The Shape Numbers dialog's controls. The order buttons follow NumberOrder.
enum class ShapeNumbersControl {
    NextNumber = 244,
    ShowNumbers = 245,
    Renumber = 247,
    TopToBottom = 248,
    LeftToRight = 249,
    RightToLeft = 250,
};

bool DoShapeNumbersDialog(Chart& chart);

void SetShapeNumbersShown(Chart& chart, bool shown);

} // namespace luma
