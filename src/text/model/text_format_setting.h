// A text format as the value of a setting: the face, the size, the style and the two halves of the colour.
#pragma once

#include "text/model/text_format.h"

#include <string>
#include <string_view>

namespace luma {

void ParseSetting(std::string_view text, TextFormat& format);
std::string FormatSetting(const TextFormat& format);

} // namespace luma
