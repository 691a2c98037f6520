// Date arithmetic, and reading and writing dates, for the headings of a Timeline.
#include "chart/dialogs/timeline_dates.h"

#include <algorithm>
#include <chrono>

#include "shell/util/date_time.h"
#include "shell/util/intl.h"
#include "shell/util/resource_strings.h"
#include "strings/chart_dialogs.h"

using namespace platform;

namespace luma {
namespace {

// Turns a Timeline's settings into the row of texts above its columns, and reads dates that the
// user types. A format from the table fixes which parts are shown, the unit to count in and the
// units per step. SequenceOf works out the number of headings and a signed step, and each heading
// is then computed from the start and formatted. Reading and writing share one function for the
// user's order of day, month and year, so a date is read back in the order in which it was
// written.
constexpr int kMonthsPerYear = 12;
constexpr int kMonthsPerQuarter = 3;
constexpr int kDaysPerWeek = 7;

std::chrono::sys_days ToDays(const TimelineDate& date) {
    return std::chrono::year(date.year) / date.month / date.day;
}

// Counts months from January of year 0, so that month arithmetic carries into the year by itself:
// January 1970 is 1970 * 12 = 23640.
int MonthNumber(const TimelineDate& date) {
    return date.year * kMonthsPerYear + date.month - 1;
}

// A template because it arranges both texts to be written and pointers to the fields to be read.
template <class T> std::array<T, 3> InUserOrder(T day, T month, T year) {
    switch (gIntl.dateOrder) {
    case DateOrder::DayMonthYear: return {day, month, year};
    case DateOrder::YearMonthDay: return {year, month, day};
    default: return {month, day, year};
    }
}

// Empty parts are skipped together with their separator, so a month and year alone give 03/24 and
// not /03/24.
std::string JoinDate(std::string day, std::string month, std::string year) {
    std::string text;
    for (const std::string& part : InUserOrder(std::move(day), std::move(month), std::move(year)))
        if (!part.empty()) text += (text.empty() ? "" : gIntl.dateSeparator) + part;
    return text;
}

std::string TwoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

/// The first three runs of digits; none unless the text starts with one.
std::vector<int> ReadNumbers(std::string_view text) {
    // Capping keeps a long run of digits from overflowing an int. The cap is too large for a day,
    // a month or a year, so such input is still refused later.
    constexpr int kTooLarge = 100000;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // For a text of spaces only, the search finds nothing and the whole text is removed, which
    // ends the loop before front() is called.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    std::vector<int> numbers;
    for (std::size_t i = 0; i < text.size() && isDigit(text.front()); ++i) {
        if (!isDigit(text[i])) continue;
        // A digit after anything else begins a new number, whatever the separator: "3/12/97" gives
        // 3, 12 and 97.
        if (i == 0 || !isDigit(text[i - 1])) numbers.push_back(0);
        numbers.back() = std::min(numbers.back() * 10 + text[i] - '0', kTooLarge);
    }
    numbers.resize(std::min<std::size_t>(numbers.size(), 3));
    return numbers;
}

/// The fields that so many typed numbers stand for.
std::vector<int*> TypedFields(TimelineDate& date, std::size_t count, TimelineUnit unit) {
    // One number does not tell which part of a daily date it means, so it changes none.
    if (count == 1 && unit == TimelineUnit::Day) return {};
    if (count == 1) return {unit == TimelineUnit::Month ? &date.month : &date.year};
    // The pointers lead into the caller's date, in the order in which the user types the parts.
    const std::array<int*, 3> all = InUserOrder(&date.day, &date.month, &date.year);
    std::vector<int*> fields(all.begin(), all.end());
    // Two numbers leave out the year for daily dates and the day otherwise: for months, with the
    // month first, "3/97" sets month 3 and year 97.
    if (count == 2) std::erase(fields, unit == TimelineUnit::Day ? &date.year : &date.day);
    return fields;
}

// Years below 1000 are completed around the pivot: 69 becomes 2069, 70 becomes 1970, and 1997
// stays.
int FullYear(int year) {
    constexpr int kPivot = 70;
    return year >= 1000 ? year : year + (year < kPivot ? 2000 : 1900);
}

// The step is in units of the format and negative when the headings run backwards.
struct Sequence {
    int count;
    int step;
};

Sequence SequenceOf(const TimelineSettings& settings) {
    const TimelineFormat& format = settings.Format();
    const int numbers = settings.lastNumber - settings.firstNumber;
    // Both ends count: 0 to 10 is 11 numbers, and 10 to 0 is -11, whose sign gives the direction.
    const int total = format.unit == TimelineUnit::Number
                          ? numbers + (numbers < 0 ? -1 : 1)
                          : CountTimelineUnits(settings.start, settings.end, format.unit) + 1;
    // The direction comes from the total alone. The increment's sign is dropped, and an increment
    // of 0 counts as 1.
    const int step = (total < 0 ? -1 : 1) * format.step * std::max(std::abs(settings.increment), 1);
    // Rounds to the nearest whole step and gives at least one heading. A total of 11 with step 2
    // gives (11 + 1) / 2 = 6; 17 days in weeks give (17 + 3) / 7 = 2, and 18 give 3.
    return {std::max((total + step / 2) / step, 1), step};
}

} // namespace

std::span<const TimelineFormat> TimelineFormats() {
    using enum DatePart;
    using Unit = TimelineUnit;
    // TimelineSettings stores an index into this table, and its kWeekly means entry 2, so
    // inserting or moving rows changes what existing indexes select.
    static constexpr TimelineFormat kFormats[] = {
        {Str::Daily, {Day, Month}, Unit::Day, 1},
        {Str::Daily, {Day, Month, ShortYear}, Unit::Day, 1},
        {Str::Weekly, {Day, Month}, Unit::Day, kDaysPerWeek},
        {Str::Weekly, {Day, Month, ShortYear}, Unit::Day, kDaysPerWeek},
        {Str::Monthly, Month, Unit::Month, 1},
        {Str::Monthly, MonthName, Unit::Month, 1},
        {Str::Monthly, {MonthName, ShortYear}, Unit::Month, 1},
        {Str::Monthly, {Month, ShortYear}, Unit::Month, 1},
        {Str::Yearly, ShortYear, Unit::Year, 1},
        {Str::Yearly, Year, Unit::Year, 1},
        {Str::Quarterly, Quarter, Unit::Month, kMonthsPerQuarter},
        {Str::Quarterly, {Quarter, ShortYear}, Unit::Month, kMonthsPerQuarter},
        {Str::NumbersFormat, {}, Unit::Number, 1},
    };
    return kFormats;
}

int DaysInMonth(int year, int month) {
    // ParseTimelineDate relies on the 0 to refuse a month out of range.
    if (month < 1 || month > kMonthsPerYear) return 0;
    return int(unsigned((std::chrono::year(year) / month / std::chrono::last).day()));
}

TimelineDate AddToTimelineDate(TimelineUnit unit, int count, TimelineDate date) {
    if (unit == TimelineUnit::Day) {
        const std::chrono::year_month_day moved = ToDays(date) + std::chrono::days(count);
        return {int(unsigned(moved.day())), int(unsigned(moved.month())), int(moved.year())};
    }
    // November 1997 plus 3 months is 23974 + 3 = 23977, which divides back into February 1998.
    // Moving back stops at January of year 0. The day is carried over unchanged; the formats
    // counted in months or years do not print it.
    const int month = std::max(MonthNumber(date) + count * (unit == TimelineUnit::Year ? kMonthsPerYear : 1), 0);
    return {date.day, month % kMonthsPerYear + 1, month / kMonthsPerYear};
}

// The difference leaves out the starting unit, which SequenceOf adds. Months ignore the day and
// years ignore the month, so 31 December to 1 January is one month and also one year.
int CountTimelineUnits(const TimelineDate& start, const TimelineDate& end, TimelineUnit unit) {
    if (unit == TimelineUnit::Day) return int((ToDays(end) - ToDays(start)).count());
    return unit == TimelineUnit::Month ? MonthNumber(end) - MonthNumber(start) : end.year - start.year;
}

std::string FormatTimelineDate(const TimelineDate& date, DateParts parts) {
    std::string month;
    // Later tests replace earlier ones, so a month name wins over a number and a number over a
    // quarter. May gives (5 - 1) / 3 = 1, the second quarter.
    if (parts.Has(DatePart::Quarter)) month = LoadResString(Str::FirstQuarter + (date.month - 1) / kMonthsPerQuarter);
    if (parts.Has(DatePart::Month)) month = TwoDigits(date.month);
    if (parts.Has(DatePart::MonthName)) month = MonthName(date.month - 1);
    std::string year;
    if (parts.Has(DatePart::ShortYear)) year = TwoDigits(date.year % 100);
    if (parts.Has(DatePart::Year)) year = std::to_string(date.year);
    return JoinDate(parts.Has(DatePart::Day) ? TwoDigits(date.day) : "", month, year);
}

std::optional<TimelineDate> ParseTimelineDate(std::string_view text, TimelineDate date, TimelineUnit unit) {
    constexpr int kFirstYear = 1900;
    constexpr int kLastYear = 2099;
    constexpr int kLongestMonth = 31;
    const std::vector<int> numbers = ReadNumbers(text);
    if (numbers.empty()) return std::nullopt;
    const std::vector<int*> fields = TypedFields(date, numbers.size(), unit);
    // Goes by the fields, which can be fewer than the numbers: a single number for a daily date
    // has none.
    for (std::size_t i = 0; i < fields.size(); ++i) *fields[i] = numbers[i];
    date.year = FullYear(date.year);

    // Days above 31 are refused here, before the next step could shorten them to fit.
    if (date.year < kFirstYear || date.year > kLastYear || date.day > kLongestMonth) return std::nullopt;
    const int days = DaysInMonth(date.year, date.month);
    // When counting months or years, a day left over from a longer month is fitted to the new one:
    // 31 with February 1997 becomes 28. For a bad month the limit is 0, and the last test fails.
    if (unit != TimelineUnit::Day) date.day = std::min(date.day, days);
    return date.day >= 1 && date.day <= days ? std::optional(date) : std::nullopt;
}

std::string TimelineFormatLabel(const TimelineFormat& format) {
    const auto named = [&](DatePart part, StringId name) { return format.parts.Has(part) ? LoadResString(name) : ""; };
    // Joined like a real date, so the label shows the parts in the user's order. Plain numbers
    // have no parts and get no brackets.
    const std::string parts =
        JoinDate(named(DatePart::Day, Str::DayPart),
                 named(DatePart::Month, Str::MonthPart) + named(DatePart::MonthName, Str::MonthNamePart) +
                     named(DatePart::Quarter, Str::QuarterPart),
                 named(DatePart::ShortYear, Str::ShortYearPart) + named(DatePart::Year, Str::YearPart));
    return LoadResString(format.name) + (parts.empty() ? "" : " (" + parts + ")");
}

int CountTimelineHeadings(const TimelineSettings& settings) {
    return SequenceOf(settings).count;
}

std::vector<std::string> TimelineHeadingTexts(const TimelineSettings& settings) {
    const TimelineFormat& format = settings.Format();
    const auto [count, step] = SequenceOf(settings);
    std::vector<std::string> texts;
    // Settings can ask for more headings than a chart takes, so the list stops at
    // kMaxTimelineHeadings. Each heading is counted from the start, not from the one before it.
    for (int i = 0; i < std::min(count, kMaxTimelineHeadings); ++i)
        texts.push_back(
            format.unit == TimelineUnit::Number
                ? std::to_string(settings.firstNumber + i * step)
                : FormatTimelineDate(AddToTimelineDate(format.unit, i * step, settings.start), format.parts));
    return texts;
}

} // namespace luma
