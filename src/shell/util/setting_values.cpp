// How values of each type are written in the settings file. Reading never fails: what makes no sense counts as 0.
#include "shell/util/setting_values.h"

#include "platform/base/ansi.h"

#include <array>

using namespace platform;

namespace luma {

void ParseSetting(std::string_view text, bool& value) {
    const std::string lower = AsciiLower(text);
    value = lower.starts_with("1") || lower.starts_with("true") || lower.starts_with("on");
}

void ParseSetting(std::string_view text, int& value) {
    value = StrToSignedInt(text);
}

void ParseSetting(std::string_view text, std::string& value) {
    value = text;
}

void ParseSetting(std::string_view text, POINT& value) {
    const std::vector<int> numbers = ParseIntList(text, ',', 2);
    value = {numbers[0], numbers[1]};
}

std::string FormatSetting(bool value) {
    return value ? "true" : "false";
}

std::string FormatSetting(int value) {
    return FormatSignedInt(value);
}

std::string FormatSetting(const std::string& value) {
    return value;
}

std::string FormatSetting(POINT value) {
    return FormatIntList(std::array{value.x, value.y}, ',');
}

} // namespace luma
