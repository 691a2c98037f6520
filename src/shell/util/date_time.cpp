#include "shell/util/date_time.h"

#include "platform/windows/metrics.h"
#include "platform/windows/queue.h"
#include "shell/util/intl.h"
#include "shell/util/resource_strings.h"
#include "shell/util/text_utils.h"
#include "strings/shell_util.h"

using namespace platform;

namespace luma {
namespace {

constexpr int kFirstYear = 1900;
constexpr int kAbbreviationLength = 3;
constexpr int kHoursOnTheDial = 12;

/// Picks the format for the user's order of day, month and year.
std::string_view ByOrder(std::string_view monthFirst, std::string_view dayFirst, std::string_view yearFirst) {
    if (gIntl.dateOrder == DateOrder::MonthDayYear) return monthFirst;
    return gIntl.dateOrder == DateOrder::DayMonthYear ? dayFirst : yearFirst;
}

std::string InNumbers(std::string_view format, const std::tm& date) {
    const std::string text = FormatText(format, date.tm_mon + 1, date.tm_mday, (kFirstYear + date.tm_year) % 100);
    return ReplaceAll(text, "/", gIntl.dateSeparator);
}

std::string InWords(const std::tm& date, bool abbreviated) {
    const auto name = [&](const std::string& whole) { return abbreviated ? TruncateToAbbrevLength(whole) : whole; };
    return name(DayName(date.tm_wday)) + ", " +
           FormatText(ByOrder("%s %d, %d", "%[1]d %[0]s, %[2]d", "%[2]d, %[0]s %[1]d"), name(MonthName(date.tm_mon)),
                      date.tm_mday, kFirstYear + date.tm_year);
}

} // namespace

std::tm GetTimeNow() {
    const std::time_t now = GetCalendarTime();
    std::tm local{};
    if (localtime_r(&now, &local)) return local;
    MessageBeep();
    local = {};
    local.tm_mday = 1;
    local.tm_year = 2000 - kFirstYear;
    std::mktime(&local);
    return local;
}

std::tm GetTodayDate() {
    std::tm today = GetTimeNow();
    today.tm_sec = today.tm_min = today.tm_hour = 0;
    return today;
}

std::string FormatDate(DateStyle style, const std::tm& date) {
    switch (style) {
    case DateStyle::None: break;
    case DateStyle::Numeric:
        return InNumbers(ByOrder("%d/%d/%02d", "%[1]d/%[0]d/%[2]02d", "%[2]02d/%[0]d/%[1]d"), date);
    case DateStyle::Abbreviated: return InWords(date, true);
    case DateStyle::Long: return InWords(date, false);
    case DateStyle::MonthAndDay: return InNumbers(ByOrder("%d/%d", "%[1]d/%[0]d", "%d/%d"), date);
    case DateStyle::MonthAndYear: return InNumbers(ByOrder("%d/%[2]02d", "%d/%[2]02d", "%[2]02d/%[0]d"), date);
    }
    return {};
}

std::string FormatTime(int hour, int minute) {
    const int shown = gIntl.clock24 ? hour : (hour + kHoursOnTheDial - 1) % kHoursOnTheDial + 1;
    const std::string time =
        FormatText(gIntl.leadingZeroHour ? "%02d%s%02d" : "%d%s%02d", shown, gIntl.timeSeparator, minute);
    return gIntl.clock24 ? time : time + " " + (hour < kHoursOnTheDial ? gIntl.morning : gIntl.afternoon);
}

std::string MonthName(int month) {
    return LoadResString(Str::January + month);
}

std::string DayName(int weekday) {
    return LoadResString(Str::Sunday + weekday);
}

std::string TruncateToAbbrevLength(const std::string& name) {
    return std::string(FirstChars(name, kAbbreviationLength));
}

} // namespace luma
