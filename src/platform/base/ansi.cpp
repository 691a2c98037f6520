// Windows-1252 text and its conversions.
#include "platform/base/ansi.h"

#include "platform/base/std_string.h"

#include <QString>

#include <QList>
#include <algorithm>

namespace platform {
namespace {

// Only 0x80 to 0x9F differ from Unicode. The five unassigned bytes stand for themselves, so that they round-trip.
constexpr char32_t kFirstSpecial = 0x80;
// Entry i belongs to byte 0x80 + i, so all 32 entries must keep their places, including the
// unassigned ones.
constexpr std::u32string_view kSpecials =
    U"\u20AC\x81\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152"
    U"\x8D\u017D\x8F\x90\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122"
    U"\u0161\u203A\u0153\x9D\u017E\u0178";

constexpr bool IsSpecial(char32_t code) {
    return code >= kFirstSpecial && code < kFirstSpecial + kSpecials.size();
}

char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

} // namespace

char32_t AnsiToUnicode(char byte) {
    // Plain char may be signed, and without this cast bytes from 0x80 up would turn into huge
    // codes.
    const char32_t code = static_cast<unsigned char>(byte);
    return IsSpecial(code) ? kSpecials[code - kFirstSpecial] : code;
}

// Codes 0x80 to 0x9F go through the table as well: 0x81 finds itself there, but 0x80 is absent and
// gives nullopt. U+2019 is entry 18 and becomes byte 0x92.
std::optional<char> UnicodeToAnsi(char32_t character) {
    if (character <= 0xFF && !IsSpecial(character)) return char(character);
    const auto index = kSpecials.find(character);
    if (index == kSpecials.npos) return std::nullopt;
    return char(kFirstSpecial + index);
}

std::string ToUtf8(AnsiView text) {
    QString wide;
    // One QChar is enough, since no character of this set lies above 0xFFFF.
    for (const char byte : text) wide += QChar(char16_t(AnsiToUnicode(byte)));
    return StdString(wide);
}

AnsiString ToAnsi(std::string_view utf8) {
    // Composing first lets an e followed by a combining acute accent become the single byte 0xE9,
    // instead of an e and a '?'.
    const QString composed = QString::fromUtf8(utf8.data(), utf8.size()).normalized(QString::NormalizationForm_C);
    AnsiString text;
    for (const char32_t character : composed.toUcs4()) text += UnicodeToAnsi(character).value_or('?');
    return text;
}

bool IsCharAlpha(char byte) {
    return IsCharUpper(byte) || IsCharLower(byte);
}

bool IsCharAlphaNumeric(char byte) {
    return IsCharAlpha(byte) || (byte >= '0' && byte <= '9');
}

bool IsCharUpper(char byte) {
    return QChar::isUpper(AnsiToUnicode(byte));
}

bool IsCharLower(char byte) {
    return QChar::isLower(AnsiToUnicode(byte));
}

char AnsiUpper(char byte) {
    // The byte stays as it is when its capital is not in Windows-1252, as with the micro sign
    // 0xB5, whose capital is a Greek letter.
    return UnicodeToAnsi(QChar::toUpper(AnsiToUnicode(byte))).value_or(byte);
}

char AnsiLower(char byte) {
    return UnicodeToAnsi(QChar::toLower(AnsiToUnicode(byte))).value_or(byte);
}

// Works on UTF-8 too, because every byte of a multi-byte character is 0x80 or above and stays
// unchanged.
std::string AsciiUpper(std::string_view text) {
    std::string upper(text);
    std::ranges::transform(upper, upper.begin(), UpperAscii);
    return upper;
}

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return lower;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, UpperAscii, UpperAscii);
}

} // namespace platform
