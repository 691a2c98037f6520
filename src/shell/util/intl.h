// The user's conventions for numbers, lengths and dates.
#pragma once

#include <string>

namespace luma {

enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

struct IntlSettings {
    DateOrder dateOrder = DateOrder::MonthDayYear;
    std::string dateSeparator = "/";
    char decimalSeparator = '.';
    bool metricUnits = false; ///< Lengths are shown in centimetres.
};

/// Program-wide, because the user's conventions are the desktop's: read at start and again when they change, and
/// followed by every field, ruler and heading that shows a number, a length or a date.
inline IntlSettings gIntl;

void ReadIntlSettings();

} // namespace luma
