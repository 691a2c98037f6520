// Today's date, and dates and times in the user's conventions.
#pragma once

#include <ctime>
#include <string>

namespace luma {

/// The local date at midnight.
std::tm GetTodayDate();
/// The local date and time.
std::tm GetTimeNow();

enum class DateStyle { None, Numeric, Abbreviated, Long, MonthAndDay, MonthAndYear };

std::string FormatDate(DateStyle style, const std::tm& date);
std::string FormatTime(int hour, int minute);

/// January and Sunday are 0.
std::string MonthName(int month);
std::string DayName(int weekday);
std::string TruncateToAbbrevLength(const std::string& name);

} // namespace luma
