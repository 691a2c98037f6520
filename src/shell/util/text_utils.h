// Searching, splitting and cutting UTF-8 text, and numbers as text.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace luma {

int CountChars(std::string_view text);
/// The first `count` characters.
std::string_view FirstChars(std::string_view text, int count);

/// The runs between the delimiters, which are ASCII. Empty runs are left out.
std::vector<std::string> TokenizeString(std::string_view text, std::string_view delimiters);
std::string_view TrimSpaces(std::string_view text);
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

/// Digits and spaces; unless `integerOnly`, spaces only in front, one decimal separator at most, and not empty.
bool IsNumericText(std::string_view text, bool integerOnly);

std::string FormatSignedInt(int value);
/// A "-" anywhere makes the number negative; any other character but a digit makes it 0.
int StrToSignedInt(std::string_view text);
std::string FormatIntList(std::span<const int> values, char separator);
/// Exactly `count` numbers; missing ones are 0.
std::vector<int> ParseIntList(std::string_view text, char separator, std::size_t count);

} // namespace luma
