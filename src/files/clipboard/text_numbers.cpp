// The runs of digits in a text.
#include "files/clipboard/text_numbers.h"

using namespace platform;

namespace luma {
namespace {

constexpr AnsiView kDigits = "0123456789";
// Nine digits give at most 999,999,999, which fits a 32-bit int; ten could overflow it.
constexpr std::size_t kMaxDigits = 9;
constexpr int kLargestNumber = 999'999'999;

} // namespace

// The view is a copy, so the caller's text does not move. "a12b7" gives 2.
int CountNumberGroups(AnsiView text) {
    int count = 0;
    for (; text.find_first_of(kDigits) != AnsiView::npos; ++count) ParseTextNumber(text);
    return count;
}

std::size_t DigitRunLength(AnsiView text) {
    // The search gives npos when all is digits or empty; the minimum turns that into the length.
    return std::min(text.find_first_not_of(kDigits), text.size());
}

int ParseTextNumber(AnsiView& text) {
    text.remove_prefix(std::min(text.find_first_of(kDigits), text.size()));
    const AnsiView run = text.substr(0, DigitRunLength(text));
    text.remove_prefix(run.size());
    // Leading zeros count as digits, so "0000000001" gives the largest number too. The run has
    // already been removed from the text.
    if (run.size() > kMaxDigits) return kLargestNumber;
    int value = 0;
    for (const char digit : run) value = value * 10 + (digit - '0');
    return value;
}

} // namespace luma
