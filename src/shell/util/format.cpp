// Type-safe formatting of texts whose format comes from a resource.
#include "shell/util/format.h"

#include "shell/util/text_utils.h"

using namespace platform;

namespace luma {
namespace {

/// Numbers are taken at their full width, as printf takes them.
constexpr int kNumberBits = 32;

// One parsed conversion. Its parts must come in the order of the fields here, from the optional
// argument index to the type letter.
struct Conversion {
    std::size_t argument = 0;
    bool alternate = false;
    bool leftJustify = false;
    char fill = ' ';
    int width = 0;
    // Digits after the point for decimals, or the most characters to take for 's'; 0 there means
    // the whole text.
    int precision = 0;
    bool grouped = false;
    bool near = false;
    // Stays '\0' when the format ends inside a conversion, which Convert prints as a lone "%".
    char type = '\0';
};

bool Take(std::string_view& format, char wanted) {
    const bool found = format.starts_with(wanted);
    if (found) format.remove_prefix(1);
    return found;
}

int TakeNumber(std::string_view& format) {
    int number = 0;
    // Clamping after every digit, not at the end, keeps a long run of digits from overflowing.
    // Without digits the result is 0.
    for (; !format.empty() && format.front() >= '0' && format.front() <= '9'; format.remove_prefix(1))
        number = Clamp16(number * 10 + (format.front() - '0'));
    return number;
}

// Consumes a conversion whose '%' is already gone. From "-8.2,i" it takes left justification,
// width 8, precision 2, grouping and type 'i'.
Conversion TakeConversion(std::string_view& format, std::size_t sequence) {
    Conversion conversion{.argument = sequence};
    if (Take(format, '[')) {
        conversion.argument = TakeNumber(format);
        Take(format, ']');
    }
    conversion.alternate = Take(format, '#');
    conversion.leftJustify = Take(format, '-');
    // A space is tried first and rules out zero fill: in "% 05i" the 0 is read as part of the
    // width.
    if (!Take(format, ' ') && Take(format, '0')) conversion.fill = '0';
    conversion.width = TakeNumber(format);
    if (Take(format, '.')) conversion.precision = TakeNumber(format);
    conversion.grouped = Take(format, ',');
    Take(format, 'l');
    conversion.near = Take(format, 'N');
    if (!format.empty()) Take(format, conversion.type = format.front());
    return conversion;
}

// Builds the number from its last digit forward. The default minimum of one digit makes zero print
// as "0" instead of nothing.
std::string Digits(std::uint64_t value, unsigned base, int atLeast = 1) {
    std::string digits;
    for (; value != 0 || int(digits.size()) < atLeast; value /= base)
        digits.insert(0, 1, "0123456789ABCDEF"[value % base]);
    return digits;
}

// Keeps the low 32 bits, so -1 prints as 4294967295 or FFFFFFFF.
std::uint32_t AsUnsigned(std::int64_t value) {
    return DWORD(value);
}

std::int32_t AsSigned(std::int64_t value) {
    return std::int32_t(value);
}

std::string Padded(const std::string& sign, const std::string& body, int width, char fill, bool leftJustify) {
    const std::size_t missing = std::max(0, width - CountChars(sign + body));
    if (leftJustify) return sign + body + std::string(missing, ' ');
    // Zeros go between sign and digits, blanks before the sign: -42 at width 5 becomes "-0042" or
    // "  -42".
    return fill == '0' ? sign + std::string(missing, '0') + body : std::string(missing, ' ') + sign + body;
}

std::string Decimal(std::int64_t value, const Conversion& conversion) {
    // The value is a whole number whose last `precision` digits are the fraction. Asking for one
    // digit more than that keeps a zero before the point: 5 with precision 2 gives "005", then
    // "0.05".
    std::string digits = Digits(std::abs(value), 10, conversion.precision + 1);
    const int integerDigits = int(digits.size()) - conversion.precision;
    if (conversion.precision > 0) digits.insert(integerDigits, ".");
    // Commas go in from right to left, so the positions still to come do not shift: "12345.67"
    // gets one at 2 and becomes "12,345.67".
    for (int at = integerDigits - 3; conversion.grouped && at > 0; at -= 3) digits.insert(at, ",");
    return Padded(value < 0 ? "-" : "", digits, conversion.width, conversion.fill, conversion.leftJustify);
}

std::string Hexadecimal(std::int64_t value, const Conversion& conversion) {
    const std::string digits = Digits(AsUnsigned(value), 16);
    // The prefix is not counted in the width: 255 at width 4 with zero fill gives "0x00FF".
    return (conversion.alternate ? "0x" : "") +
           Padded("", digits, conversion.width, conversion.fill, conversion.leftJustify);
}

std::string Binary(std::int64_t value, const Conversion& conversion) {
    const std::string suffix = conversion.alternate ? "b" : "";
    // All 32 digits are shown unless left justification drops the leading zeros. The text is then
    // padded on the right to the full length, and width beyond that is filled in front.
    const std::string digits = Digits(AsUnsigned(value), 2, conversion.leftJustify ? 1 : kNumberBits);
    const int length = kNumberBits + int(suffix.size());
    return std::string(std::max(0, conversion.width - length), conversion.fill) +
           Padded("", digits + suffix, length, ' ', true);
}

std::string Coordinates(std::initializer_list<int> values, const Conversion& conversion) {
    // Passes on just the alternate flag, so width, precision and grouping have no effect on
    // coordinates.
    const Conversion plain{.alternate = conversion.alternate};
    std::string text;
    for (const int value : values) {
        if (!text.empty()) text += ',';
        text += plain.alternate ? Hexadecimal(value, plain) : Decimal(AsSigned(value), plain);
    }
    return text;
}

template <class T> T ValueAs(const FormatArgument& argument) {
    const T* value = std::get_if<T>(&argument.value);
    // An argument of another type yields zero or empty text, so a format that does not match its
    // arguments still prints.
    return value ? *value : T{};
}

std::string Convert(const Conversion& conversion, const FormatArgument& argument) {
    const auto number = ValueAs<std::int64_t>(argument);
    const auto text = ValueAs<std::string_view>(argument);
    const auto point = ValueAs<POINT>(argument);
    const auto rect = ValueAs<RECT>(argument);
    switch (conversion.type) {
    case 'i': return Decimal(AsSigned(number), conversion);
    case 'u': return Decimal(AsUnsigned(number), conversion);
    case 'x': return Hexadecimal(number, conversion);
    case 'b': return Binary(number, conversion);
    case 'c': return text.empty() ? std::string(1, char(number)) : std::string(FirstChars(text, 1));
    case 's':
        return Padded("", std::string(conversion.precision > 0 ? FirstChars(text, conversion.precision) : text),
                      conversion.width, ' ', conversion.leftJustify);
    // Prints the high and low words as four digits each: 0x12345678 gives "1234:5678", or "5678"
    // with 'N'.
    case 'p': return (conversion.near ? "" : Digits(HIWORD(number), 16, 4) + ":") + Digits(LOWORD(number), 16, 4);
    case 'P': return "(" + Coordinates({point.x, point.y}, conversion) + ")";
    case 'R':
    case 'r': return "[" + Coordinates({rect.left, rect.top, rect.right, rect.bottom}, conversion) + "]";
    case '\0': return "%";
    default: return {'%', conversion.type};
    }
}

std::string Format(std::string_view format, std::span<const FormatArgument> arguments) {
    std::string text;
    for (std::size_t sequence = 0; !format.empty();) {
        if (!Take(format, '%')) {
            text += format.front();
            format.remove_prefix(1);
        } else if (Take(format, '%')) {
            text += '%';
        } else {
            // The sequence advances for explicit indexes too, so in "%[2]s %s" the second
            // conversion takes argument 1, counted from 0.
            Conversion conversion = TakeConversion(format, sequence++);
            if (conversion.type == 'd') conversion.type = 'i';
            // A missing argument counts as empty text: "%s" prints nothing and "%i" prints 0.
            text += Convert(conversion, conversion.argument < arguments.size() ? arguments[conversion.argument] : "");
        }
    }
    return text;
}

} // namespace

std::string FormatTextList(std::string_view format, std::initializer_list<FormatArgument> arguments) {
    return Format(format, arguments);
}

} // namespace luma
