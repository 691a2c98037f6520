// Numbers with a fixed count of decimals: as text, and in dialog fields.
#include "gfxlib/kernel/base.h"
#include "platform/system/profile.h"
#include "platform/windows/dialog.h"
#include "qor/qorlib/format.h"

#include <cstring>
#include <string>

using namespace platform;

using namespace qor;

using namespace gfx;

namespace {

// Converts between text and integers that hold a decimal number scaled by a power of ten, so 12345
// with two decimals is 123.45. FixedText does the writing and STRTOFIXED the reading, and the
// dialog functions wrap the two around the text of a field. Scrolling a field reads it, steps the
// value and writes it back. The decimal separator is looked up in the profile when it is needed
// and not kept.
constexpr int kNumberSize = 128;
constexpr int kMostDecimals = 9;
constexpr std::size_t kFixedFieldLength = 19, kIntegerFieldLength = 11;
constexpr const char* kBlanks = " \t";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string ZeroPadded(std::int64_t value, int width) {
    const std::string digits = std::to_string(value);
    return std::string(std::max(std::min(width, kNumberSize) - int(digits.size()), 0), '0') + digits;
}

// The width counts whole digits only. The sign is written separately because a whole part of 0
// would lose it: -5 with two decimals is -0.05. Working in 64 bits lets the lowest 32-bit value
// have a magnitude.
std::string FixedText(std::int64_t value, int width, int decimals) {
    decimals = std::clamp(decimals, 0, kMostDecimals);
    std::int64_t divisor = 1;
    for (int i = 0; i < decimals; ++i) divisor *= 10;
    const std::string whole = (value < 0 ? "-" : "") + ZeroPadded(std::abs(value) / divisor, width);
    return decimals ? whole + GETDECIMALSEPARATOR() + ZeroPadded(std::abs(value) % divisor, decimals) : whole;
}

} // namespace

char GETDECIMALSEPARATOR() {
    const std::string separator = Guarded([] { return GetProfileString("Intl", "sDecimal", "."); });
    return separator.empty() ? '.' : separator.front();
}

int FIXEDTOSTR(int32_t value, char* buffer, int width, int decimals) {
    return Guarded([&] { return CopyOut(FixedText(value, width, decimals), buffer, kNumberSize); });
}

int INTTOSTR(int16_t value, char* buffer, int width) {
    return FIXEDTOSTR(value, buffer, width, 0);
}

int LONGTOSTR(int32_t value, char* buffer, int width) {
    return FIXEDTOSTR(value, buffer, width, 0);
}

// Returns the place after the number, or null if a pointer is null. A number that does not fit
// stores 0 and returns the start of the text, so callers find it unread.
const char* STRTOFIXED(const char* text, int32_t* value, int decimals) {
    if (!text || !value) return nullptr;
    const char* at = text + std::strspn(text, kBlanks);
    const bool negative = *at == '-' && ++at;
    // One more than the magnitude of the lowest 32-bit value, so a capped number is out of range
    // with either sign.
    constexpr std::int64_t kTooLarge = std::int64_t(INT32_MAX) + 2;
    std::int64_t number = 0;
    const auto append = [&](int digit) { number = std::min(10 * number + digit, kTooLarge); };

    while (IsDigit(*at)) append(*at++ - '0');
    if (*at == '.' || *at == GETDECIMALSEPARATOR()) ++at;
    // Missing decimals count as 0: "1.5" with two decimals gives 150.
    for (int i = 0; i < std::min(decimals, kMostDecimals); ++i) append(IsDigit(*at) ? *at++ - '0' : 0);
    // The first dropped digit alone decides the rounding. This comes before the sign is applied,
    // so "-1.235" with two decimals gives -124.
    if (IsDigit(*at) && *at >= '5') ++number;
    while (IsDigit(*at)) ++at;

    if (negative) number = -number;
    const bool fits = number == Clamp32(number);
    *value = fits ? int32_t(number) : 0;
    return fits ? at : text;
}

const char* STRTOINT(const char* text, int16_t* value) {
    if (!text || !value) return nullptr;
    text += std::strspn(text, " ");
    const bool negative = *text == '-' && ++text;
    // Reading stops before a digit that would pass 32767: "40000" stores 4000 and returns the last
    // 0, which GETDLGINT takes as a failure.
    int number = 0;
    while (IsDigit(*text) && 10 * number + (*text - '0') <= INT16_MAX) number = 10 * number + (*text++ - '0');
    *value = Narrow(negative ? -number : number);
    return text;
}

QorBool WRITEPROFILEINT(const char* section, const char* key, int16_t value) {
    return section && key && Guarded([&] { return WriteProfileString(section, key, std::to_string(value)); });
}

char* PARMSTRING(char* buffer, const char* pattern, const char* parameter, int size) {
    Guarded([&] {
        std::string text = pattern ? pattern : "";
        if (const std::size_t mark = text.find("%%"); mark != text.npos) {
            // Only the first mark is replaced. It goes before the room is measured, so the
            // parameter is cut and not the rest of the pattern: "Open %%?" with size 10 leaves 3
            // characters for it.
            text.erase(mark, 2);
            text.insert(
                mark, std::string_view(parameter ? parameter : "").substr(0, std::max(size - 1 - int(text.size()), 0)));
        }
        CopyOut(text, buffer, size);
    });
    return buffer;
}

QorBool GETDLGINT(QorWindow dialog, int id, int16_t* value) {
    return value && Guarded([&] {
               const std::string text = GetDlgItemText(dialog, id).substr(0, kIntegerFieldLength);
               // Anything after the number, even a blank, makes this fail, and so does an empty
               // field.
               return *STRTOINT(text.c_str(), value) == '\0' && !text.empty();
           });
}

QorBool GETDLGITEMFIXED(QorWindow dialog, int id, int32_t* value, int decimals) {
    return value && Guarded([&] {
               const std::string text = GetDlgItemText(dialog, id).substr(0, kFixedFieldLength);
               const char* rest = STRTOFIXED(text.c_str(), value, decimals);
               // Trailing blanks are allowed here, and an empty field reads as 0.
               const bool whole = rest[std::strspn(rest, kBlanks)] == '\0';
               if (!whole) *value = 0;
               return whole;
           });
}

void SETDLGITEMFIXED(QorWindow dialog, int id, int32_t value, int decimals) {
    Guarded([&] { SetDlgItemText(dialog, id, FixedText(value, 1, decimals)); });
}

int32_t SCROLLDLGFIXED(QorWindow dialog, int id, int direction, int32_t step, int32_t minimum, int32_t maximum,
                       int decimals) {
    // Returns before the field is touched.
    if ((direction != QOR_STEP_UP && direction != QOR_STEP_DOWN) || step == 0 || minimum > maximum) return 0;
    // Stays in force when the field can't be read, and also when a step passes the maximum, which
    // wraps round to the minimum.
    int32_t value = minimum;
    if (int32_t shown = 0; GETDLGITEMFIXED(dialog, id, &shown, decimals)) {
        // The sum is 64 bits wide, since a step from near the limits would overflow 32.
        const std::int64_t next = direction == QOR_STEP_UP ? std::int64_t(shown) + step : std::int64_t(shown) - step;
        if (next < minimum) value = maximum;
        // Lands on multiples of the step: 17 up by 5 is 22, which becomes 20. The clamp is needed
        // because that rounding can fall outside the range.
        if (next >= minimum && next <= maximum) value = std::clamp(int32_t(next - next % step), minimum, maximum);
    }
    SETDLGITEMFIXED(dialog, id, value, decimals);
    return value;
}
