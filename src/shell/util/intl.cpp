#include "shell/util/intl.h"

#include "platform/system/profile.h"

namespace luma {

void ReadIntlSettings() {
    using platform::GetProfileInt;
    using platform::GetProfileString;
    constexpr std::string_view kSection = "intl";
    constexpr int kInches = 1;

    const auto order = DateOrder(GetProfileInt(kSection, "iDate", 0));
    const bool knownOrder = order >= DateOrder::MonthDayYear && order <= DateOrder::YearMonthDay;
    gIntl = {.dateOrder = knownOrder ? order : DateOrder::MonthDayYear,
             .clock24 = GetProfileInt(kSection, "iTime", 0) != 0,
             .leadingZeroHour = GetProfileInt(kSection, "iTLZero", 0) == 1,
             .dateSeparator = GetProfileString(kSection, "sDate", "/"),
             .timeSeparator = GetProfileString(kSection, "sTime", ":"),
             .morning = GetProfileString(kSection, "s1159", "AM"),
             .afternoon = GetProfileString(kSection, "s2359", "PM")};
    gMetricUnits = GetProfileInt(kSection, "iMeasure", kInches) != kInches;

    const std::string decimal = GetProfileString(kSection, "sDecimal", ".");
    gDecimalSeparator = decimal.size() == 1 ? decimal.front() : '.';
}

} // namespace luma
