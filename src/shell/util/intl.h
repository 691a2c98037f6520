// The user's conventions for numbers, lengths, dates and times.
#pragma once

#include <string>

namespace luma {

enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

struct IntlSettings {
    DateOrder dateOrder = DateOrder::MonthDayYear;
    bool clock24 = false;
    bool leadingZeroHour = false;
    std::string dateSeparator = "/";
    std::string timeSeparator = ":";
    std::string morning = "AM";
    std::string afternoon = "PM";
};

inline IntlSettings gIntl;
inline char gDecimalSeparator = '.';
inline bool gMetricUnits = false; ///< Lengths are shown in centimetres.

void ReadIntlSettings();

} // namespace luma
