// The runs of digits in a text, for numbering shapes.
#pragma once

#include "platform/base/ansi.h"

namespace luma {

using platform::AnsiView;

int CountNumberGroups(AnsiView text);
/// The number of digits that the text starts with.
std::size_t DigitRunLength(AnsiView text);
/// The value of the next run, or 999999999 for ten digits or more; 0 when there is none. Moves `text` past it.
int ParseTextNumber(AnsiView& text);

} // namespace luma
