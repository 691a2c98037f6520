// The library's own formatter, and debug output through it.
#include "gfxlib/kernel/base.h"
#include "gfxlib/kernel/debug_output.h"
#include "qor/qorlib/format.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

using namespace platform;

using namespace qor;

using namespace gfx;

namespace {

// Expands percent conversions in a format string, building the whole text before it is copied to
// the caller's buffer. Format walks the string, parses a conversion, asks a callback for the
// address of its value and appends the converted text. The public functions differ in that
// callback: two are given addresses of values, in an array or as variable arguments, while
// _DEBUGSTR is given the values themselves and prints the result to stderr.
constexpr int kUnlimitedSize = 32767;
constexpr int kDebugTextSize = 125;
// Convert's default branch relies on this list to let nothing but R and r through to it. Note that
// d is a double and i an integer.
constexpr std::string_view kConversionLetters = "bcdiuxpsPRr";

struct Conversion {
    int slot = 0;
    bool alternate = false;
    char pad = ' ';
    int width = 0;
    int precision = 6;
    bool isLong = false;
    char letter = '\0';
};

/// The address of a conversion's value.
using ArgumentSource = std::function<const void*(const Conversion&)>;

// The pointer moves only on a match, so when an optional part is absent the next one is tried at
// the same place.
bool Skip(const char*& format, char expected) {
    return *format == expected && ++format;
}

// Gives 0 when there is no digit, so "%.d" asks for no decimals. Capping after each digit keeps
// the arithmetic within int, however long the number is.
int ReadNumber(const char*& format) {
    int number = 0;
    while (*format >= '0' && *format <= '9') number = std::min(10 * number + (*format++ - '0'), kUnlimitedSize);
    return number;
}

// The parts have a fixed order: [slot], #, pad, width, .precision, l or N, letter. "%#06lx" gives
// alternate, pad 0, width 6, long and x.
Conversion ReadConversion(const char*& format, int slot) {
    Conversion conversion{slot};
    if (Skip(format, '[')) {
        conversion.slot = ReadNumber(format);
        Skip(format, ']');
    }
    conversion.alternate = Skip(format, '#');
    // Must come before the width, which would otherwise swallow the 0 and leave the pad blank.
    if (*format == '0' || *format == ' ') conversion.pad = *format++;
    conversion.width = ReadNumber(format);
    if (Skip(format, '.')) conversion.precision = ReadNumber(format);
    conversion.isLong = Skip(format, 'l');
    if (!conversion.isLong) Skip(format, 'N');
    // At the end of the string the letter stays zero and the pointer stays on the terminator,
    // where Format's loop stops.
    if (*format) conversion.letter = *format++;
    return conversion;
}

std::string Padded(const std::string& text, int width, char pad) {
    return std::string(std::max(width - int(text.size()), 0), pad) + text;
}

// The do loop runs once even for 0, which gives "0" and not an empty string.
std::string Digits(DWORD value, DWORD base) {
    std::string digits;
    do digits.insert(digits.begin(), "0123456789ABCDEF"[value % base]);
    while (value /= base);
    return digits;
}

// The 64 bits keep unsigned 32-bit values positive. The sign is not counted in the width: -5 with
// width 4 and pad 0 gives -0005.
std::string Signed(std::int64_t value, const Conversion& conversion) {
    return (value < 0 ? "-" : "") + Padded(Digits(DWORD(std::abs(value)), 10), conversion.width, conversion.pad);
}

// The prefix comes on top of the width: 255 with "%#06lx" gives 0x0000FF.
std::string Hexadecimal(DWORD value, const Conversion& conversion) {
    return (conversion.alternate ? "0x" : "") + Padded(Digits(value, 16), conversion.width, conversion.pad);
}

std::string Floating(double value, const Conversion& conversion) {
    // Room for the 309 whole digits of the largest double, the point and the decimals.
    std::string digits(std::numeric_limits<double>::max_exponent10 + conversion.precision + 3, '\0');
    char* const first = digits.data();
    digits.resize(
        std::to_chars(first, first + digits.size(), std::abs(value), std::chars_format::fixed, conversion.precision)
            .ptr -
        first);
    // 0.5 with two decimals becomes .50. Without decimals there is no point, so a 0 stays.
    if (digits.starts_with("0.")) digits.erase(0, 1);
    if (value >= 0) return Padded(digits, conversion.width, conversion.pad);
    // Here the sign counts in the width, and goes before zeros but after blanks. With width 6 and
    // one decimal, -1.5 padded with zeros is -001.5.
    return conversion.pad == '0' ? "-" + Padded(digits, conversion.width - 1, '0')
                                 : Padded("-" + digits, conversion.width, ' ');
}

// A null address gives zero. Copying the bytes also works for addresses that are not aligned for
// T.
template <class T> T Load(const void* address, std::size_t index = 0) {
    T value{};
    if (address) std::memcpy(&value, static_cast<const char*>(address) + index * sizeof(T), sizeof(T));
    return value;
}

std::string Coordinates(const void* address, int count, const Conversion& conversion) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        // The index counts 16-bit values, not bytes. In hexadecimal the cast to WORD below keeps
        // -1 to FFFF instead of FFFFFFFF.
        const auto value = Load<std::int16_t>(address, i);
        text +=
            (i ? "," : "") + (conversion.alternate ? Hexadecimal(WORD(value), conversion) : Signed(value, conversion));
    }
    return text;
}

std::string Convert(const Conversion& conversion, const void* address) {
    // Without l just two bytes are read, so the address may be that of a 16-bit value.
    const auto bits = [&]() -> DWORD { return conversion.isLong ? Load<DWORD>(address) : Load<WORD>(address); };
    switch (conversion.letter) {
    case 'b':
        return Padded(Padded(Digits(bits(), 2), conversion.isLong ? 32 : 16, '0') + (conversion.alternate ? "b" : ""),
                      conversion.width, conversion.pad);
    case 'c': return {Load<char>(address)};
    case 'd': return Floating(Load<double>(address), conversion);
    // The casts bring back the sign at the size that was read: the bits FFFF are -1 here but 65535
    // for u.
    case 'i': return Signed(conversion.isLong ? std::int32_t(bits()) : std::int16_t(bits()), conversion);
    case 'u': return Signed(bits(), conversion);
    case 'x': return Hexadecimal(bits(), conversion);
    case 'p': {
        const auto pointer = Load<std::intptr_t>(address);
        return Padded(Digits(HIWORD(pointer), 16), 4, '0') + ':' + Padded(Digits(LOWORD(pointer), 16), 4, '0');
    }
    case 's': return address ? static_cast<const char*>(address) : "(NULL)";
    case 'P': return '(' + Coordinates(address, 2, conversion) + ')';
    default: return '[' + Coordinates(address, 4, conversion) + ']';
    }
}

int Format(char* buffer, int size, const char* format, const ArgumentSource& argument) {
    std::string text;
    for (int slot = 0; format && *format;) {
        // Once a percent sign is skipped, a second one is copied as plain text, so "%%" gives one.
        if (!Skip(format, '%') || *format == '%') {
            text += *format++;
            continue;
        }
        // Explicit slots advance the count too: in "%[2]i %i" the second conversion uses slot 1.
        const Conversion conversion = ReadConversion(format, slot++);
        // For an unknown letter the callback is not called, so _DEBUGSTR uses up no argument. The
        // letter is kept after its percent sign, without the flags.
        if (kConversionLetters.find(conversion.letter) != std::string_view::npos)
            text += Convert(conversion, argument(conversion));
        else
            text += conversion.letter ? std::string{'%', conversion.letter} : "%";
    }
    return CopyOut(text, buffer, size == 0 ? kUnlimitedSize : size);
}

} // namespace

int VFORMATSTR(char* buffer, int size, const char* format, const void* const* slots) {
    // Without an array, numbers come out as 0 and strings as (NULL). Otherwise the array must
    // reach the highest slot used.
    const auto argument = [&](const Conversion& conversion) { return slots ? slots[conversion.slot] : nullptr; };
    return Guarded([&] { return Format(buffer, size, format, argument); });
}

int _FORMATSTR(char* buffer, int size, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    // Variable arguments can only be read forwards, so the addresses are kept for slots that go
    // back or repeat. "%[1]i %[0]i" fetches two at once.
    std::vector<const void*> slots;
    const auto argument = [&](const Conversion& conversion) {
        while (int(slots.size()) <= conversion.slot) slots.push_back(va_arg(arguments, const void*));
        return slots[conversion.slot];
    };
    const int length = Guarded([&] { return Format(buffer, size, format, argument); });
    va_end(arguments);
    return length;
}

int _DEBUGSTR(const char* format, ...) {
    if (!gDebugOutput) return 0;
    va_list arguments;
    va_start(arguments, format);
    // These hold the latest argument so that its address can be handed out. The next conversion
    // may overwrite it, because Convert has finished with it by then.
    int integer = 0;
    double floating = 0;
    const void* pointer = nullptr;
    // Arguments are taken strictly in order, whatever slot the conversion names.
    const auto argument = [&](const Conversion& conversion) -> const void* {
        switch (conversion.letter) {
        case 'd': return &(floating = va_arg(arguments, double));
        case 'p': return &(pointer = va_arg(arguments, const void*));
        case 's':
        case 'P':
        case 'R':
        case 'r': return va_arg(arguments, const void*);
        default: return &(integer = va_arg(arguments, int));
        }
    };
    char text[kDebugTextSize] = "";
    const int length = Guarded([&] { return Format(text, sizeof text, format, argument); });
    va_end(arguments);
    std::fprintf(stderr, "%s\n", text);
    return length;
}

void ASSERT(QorBool, const char*, const char*, int32_t) {}

void DEBUGMESSAGE(const char*, QorWindow, unsigned, uintptr_t) {}

void DEBUGPOINTS(const char*, const QorPoint*, int) {}
