// The user's conventions for numbers, lengths and dates.
#pragma once

#include <string>

namespace luma {

enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

struct IntlSettings {
    DateOrder dateOrder = DateOrder::MonthDayYear;
    std::string dateSeparator = "/";
};

inline IntlSettings gIntl;
inline char gDecimalSeparator = '.';
inline bool gMetricUnits = false; ///< Lengths are shown in centimetres.

void ReadIntlSettings();

} // namespace luma
