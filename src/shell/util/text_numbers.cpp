// The runs of digits in a text.
#include "shell/util/text_numbers.h"

using namespace platform;

namespace luma {
namespace {

constexpr AnsiView kDigits = "0123456789";
// Nine digits always fit an int, ten may not.
constexpr std::size_t kMaxDigits = 9;

} // namespace

std::size_t DigitRunLength(AnsiView text) {
    // Without a non-digit the search gives npos, which the minimum turns into the text's length.
    return std::min(text.find_first_not_of(kDigits), text.size());
}

int ParseTextNumber(AnsiView& text) {
    text.remove_prefix(std::min(text.find_first_of(kDigits), text.size()));
    const AnsiView run = text.substr(0, DigitRunLength(text));
    text.remove_prefix(run.size());
    // Leading zeros count as digits too, so "0000000001" gives the largest number, not 1.
    if (run.size() > kMaxDigits) return kLargestTextNumber;
    int value = 0;
    for (const char digit : run) value = value * 10 + (digit - '0');
    return value;
}

} // namespace luma
