// Today's date and the names of the months.
#include "shell/util/date_time.h"

#include "platform/windows/metrics.h"
#include "platform/windows/queue.h"
#include "shell/util/resource_strings.h"
#include "strings/shell_util.h"

using namespace platform;

namespace luma {
namespace {

constexpr int kFirstYear = 1900;

} // namespace

std::tm GetTimeNow() {
    const std::time_t now = GetCalendarTime();
    std::tm local{};
    if (localtime_r(&now, &local)) return local;
    // The clock could not be turned into local time, so a beep marks the fallback to 1 January
    // 2000. tm_year counts from 1900 and is set to 100; mktime then fills in the weekday and the
    // day of the year.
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

std::string MonthName(int month) {
    // Relies on the month strings having consecutive ids in calendar order; the month is not
    // range-checked.
    return LoadResString(Str::January + month);
}

} // namespace luma
