// Today's date and the names of the months.
#pragma once

#include <ctime>
#include <string>

namespace luma {

/// The local date at midnight.
std::tm GetTodayDate();
/// The local date and time.
std::tm GetTimeNow();

/// January is 0.
std::string MonthName(int month);

} // namespace luma
