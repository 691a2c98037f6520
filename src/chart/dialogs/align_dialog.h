// The Align command: lines the selected shapes up and spaces them evenly.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::HWND;

/// The dialog's controls.
enum class AlignControl {
    HorizontalGap = 1787,
    VerticalGap = 1788,
    HorizontalBox = 1789,
    VerticalBox = 1790,
    SpaceOnly = 1791,
    Left = 1792,
    Right = 1793,
    Centre = 1794,
    Top = 1795,
    Middle = 1796,
    Bottom = 1797,
    HorizontalUnit = 1798,
    VerticalUnit = 1799,
};

struct Chart;

void DoAlignDialog(HWND owner);
/// Whether two or more shapes are selected, text labels among them; pictures and lines do not count.
bool HasMultipleShapesSelected(const Chart& chart);

} // namespace luma
