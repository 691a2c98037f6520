// Windows-1252 text, as stored in charts and drawings, and its conversions. All other text is UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Only here to make the two kinds of string different types.
struct AnsiTraits : std::char_traits<char> {};

using AnsiString = std::basic_string<char, AnsiTraits>;
using AnsiView = std::basic_string_view<char, AnsiTraits>;

char32_t AnsiToUnicode(char byte);
std::optional<char> UnicodeToAnsi(char32_t character);

std::string ToUtf8(AnsiView text);
/// A character that Windows-1252 lacks, or a malformed sequence, becomes '?'.
AnsiString ToAnsi(std::string_view utf8);

bool IsCharAlpha(char byte);
bool IsCharAlphaNumeric(char byte);
bool IsCharUpper(char byte);
bool IsCharLower(char byte);
char AnsiUpper(char byte);
char AnsiLower(char byte);

/// These three look at ASCII letters only, which suits keys, extensions and resource names.
std::string AsciiUpper(std::string_view text);
std::string AsciiLower(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

} // namespace platform
