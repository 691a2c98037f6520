// The runs of digits in a text, for numbering shapes.
#pragma once

#include "platform/base/ansi.h"

namespace luma {

using platform::AnsiView;

inline constexpr int kLargestTextNumber = 999'999'999;

/// The number of digits that the text starts with.
std::size_t DigitRunLength(AnsiView text);
/// The value of the next run, the largest number for ten digits or more, 0 when there is none. Moves `text` past it.
int ParseTextNumber(AnsiView& text);

} // namespace luma
