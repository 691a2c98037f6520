// Searching, splitting and cutting UTF-8 text, and numbers as text.
#include "shell/util/text_utils.h"

#include "platform/base/ansi.h"
#include "platform/base/types.h"
#include "shell/util/intl.h"

using namespace platform;

namespace luma {
namespace {

bool StartsCharacter(char byte) {
    // In UTF-8 the second and later bytes of a character have the form 10xxxxxx; any other byte
    // starts one.
    return (BYTE(byte) & 0xC0) != 0x80;
}

bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

} // namespace

int CountChars(std::string_view text) {
    return int(std::ranges::count_if(text, StartsCharacter));
}

std::string_view FirstChars(std::string_view text, int count) {
    // The count goes down only at bytes that start a character, and the cut falls before the first
    // one too many, so no character is split. A count of 0 or less gives an empty text.
    for (std::size_t at = 0; at < text.size(); ++at)
        if (StartsCharacter(text[at]) && count-- <= 0) return text.substr(0, at);
    return text;
}

std::vector<std::string> TokenizeString(std::string_view text, std::string_view delimiters) {
    std::vector<std::string> tokens;
    for (auto start = text.find_first_not_of(delimiters); start != text.npos;) {
        const auto end = text.find_first_of(delimiters, start);
        // For the last token `end` is npos: substr stops at the end of the text, and the next
        // search from npos finds nothing, which ends the loop.
        tokens.emplace_back(text.substr(start, end - start));
        start = text.find_first_not_of(delimiters, end);
    }
    return tokens;
}

std::string_view TrimSpaces(std::string_view text) {
    while (text.starts_with(' ')) text.remove_prefix(1);
    while (text.ends_with(' ')) text.remove_suffix(1);
    return text;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty `from` would be found at every position, and the loop would never end.
    if (from.empty()) return text;
    // The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
    // again.
    for (auto at = text.find(from); at != text.npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

bool IsNumericText(std::string_view text, bool integerOnly) {
    // An empty text passes here, unlike below.
    if (integerOnly) return std::ranges::all_of(text, [](char c) { return IsDigit(c) || c == ' '; });
    if (text.empty()) return false;
    while (text.starts_with(' ')) text.remove_prefix(1);
    return std::ranges::count(text, gIntl.decimalSeparator) <= 1 &&
           std::ranges::all_of(text, [](char c) { return IsDigit(c) || c == gIntl.decimalSeparator; });
}

std::string FormatSignedInt(int value) {
    return std::to_string(value);
}

int StrToSignedInt(std::string_view text) {
    int value = 0;
    for (const char character : text) {
        if (character == '-') continue;
        if (!IsDigit(character)) return 0;
        // Bounded after each digit rather than at the end, so that a long run cannot overflow the
        // int.
        value = Clamp16(value * 10 + (character - '0'));
    }
    return text.find('-') == text.npos ? value : -value;
}

std::string FormatIntList(std::span<const int> values, char separator) {
    std::string text;
    for (const int value : values) {
        if (!text.empty()) text += separator;
        text += FormatSignedInt(value);
    }
    return text;
}

std::vector<int> ParseIntList(std::string_view text, char separator, std::size_t count) {
    std::vector<int> values;
    // An empty run yields no token, so "1,,3" with a count of 3 gives 1, 3, 0. Surplus numbers are
    // cut off by the resize.
    for (const std::string& token : TokenizeString(text, {&separator, 1})) values.push_back(StrToSignedInt(token));
    values.resize(count);
    return values;
}

} // namespace luma
