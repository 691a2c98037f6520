/*
 * Turns a text format into one comma-separated line and back: the face, then four integers for
 * size, style bits and the low and high words of the colour. Both functions must keep the same
 * order.
 */
#include "text/model/text_format_setting.h"

#include "shell/util/text_utils.h"

#include <algorithm>
#include <array>

using namespace platform;

namespace luma {

void ParseSetting(std::string_view text, TextFormat& format) {
    const std::size_t comma = std::min(text.find(','), text.size());
    // Without a comma the whole text is taken as the face and the number list is empty.
    const std::vector<int> numbers = ParseIntList(text.substr(comma), ',', 4);
    format.face = ToAnsi(FirstChars(text.substr(0, comma), TextFormat::kMaxFaceLength));
    format.size = numbers[0];
    format.style = Flags<FontStyle>::FromBits(BYTE(numbers[1]));
    format.color = COLORREF(MAKELONG(numbers[2], numbers[3]));
}

std::string FormatSetting(const TextFormat& format) {
    // The halves are written as signed 16-bit numbers: a low word of 0x8000 becomes -32768, and
    // MAKELONG restores it.
    const std::array<int, 4> numbers{format.size, format.style.ToBits(), std::int16_t(LOWORD(format.color)),
                                     std::int16_t(HIWORD(format.color))};
    return ToUtf8(format.face) + ',' + FormatIntList(numbers, ',');
}

} // namespace luma
