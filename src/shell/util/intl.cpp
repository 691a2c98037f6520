// The user's conventions for numbers, lengths and dates.
#include "shell/util/intl.h"

#include "platform/system/profile.h"

namespace luma {

// Fills gIntl from the user's profile, replacing the whole record and falling back to a default
// where a value is missing or unusable.
void ReadIntlSettings() {
    using platform::GetProfileInt;
    using platform::GetProfileString;
    constexpr std::string_view kSection = "intl";
    constexpr int kInches = 1;

    const auto order = DateOrder(GetProfileInt(kSection, "iDate", 0));
    const bool knownOrder = order >= DateOrder::MonthDayYear && order <= DateOrder::YearMonthDay;
    gIntl = {.dateOrder = knownOrder ? order : DateOrder::MonthDayYear,
             .dateSeparator = GetProfileString(kSection, "sDate", "/")};
    gIntl.metricUnits = GetProfileInt(kSection, "iMeasure", kInches) != kInches;

    const std::string decimal = GetProfileString(kSection, "sDecimal", ".");
    // The field holds one character, so an empty or longer separator gives way to a point.
    gIntl.decimalSeparator = decimal.size() == 1 ? decimal.front() : '.';
}

} // namespace luma
