// The dates and numbers that head the columns of a Timeline chart.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/base/flags.h"
#include "platform/base/types.h"

namespace luma {

using platform::Flags, platform::StringId, platform::WORD;

inline constexpr int kMaxTimelineHeadings = 80;

struct TimelineDate {
    int day = 1;
    int month = 1;
    int year = 1970;

    friend bool operator==(const TimelineDate&, const TimelineDate&) = default;
};

enum class TimelineUnit { Day, Month, Year, Number };

enum class DatePart : WORD {
    Day = 0x0001,
    Month = 0x0010,
    MonthName = 0x0040,
    Quarter = 0x0200,
    ShortYear = 0x1000,
    Year = 0x2000,
};
using DateParts = Flags<DatePart>;

struct TimelineFormat {
    StringId name;
    DateParts parts;
    TimelineUnit unit;
    int step; ///< Units per increment.
};

/// In the order of the Date dialog's list.
[[nodiscard]] std::span<const TimelineFormat> TimelineFormats();

struct TimelineSettings {
    static constexpr int kWeekly = 2;

    TimelineDate start;
    TimelineDate end;
    int increment = 1;
    int format = kWeekly; ///< An index into TimelineFormats().
    int firstNumber = 0;
    int lastNumber = 10;

    [[nodiscard]] const TimelineFormat& Format() const { return TimelineFormats()[format]; }
};

/// 0 for a number that is no month.
[[nodiscard]] int DaysInMonth(int year, int month);
[[nodiscard]] TimelineDate AddToTimelineDate(TimelineUnit unit, int count, TimelineDate date);
[[nodiscard]] int CountTimelineUnits(const TimelineDate& start, const TimelineDate& end, TimelineUnit unit);

// These three follow the user's order of day, month and year, and the user's separator.
[[nodiscard]] std::string FormatTimelineDate(const TimelineDate& date, DateParts parts);
/// Changes as much of `date` as the text gives. Empty when that makes no date from 1900 to 2099.
[[nodiscard]] std::optional<TimelineDate> ParseTimelineDate(std::string_view text, TimelineDate date,
                                                            TimelineUnit unit);
/// "Weekly (mm/dd)"
[[nodiscard]] std::string TimelineFormatLabel(const TimelineFormat& format);

/// How many headings the settings ask for, which may be more than a chart takes.
[[nodiscard]] int CountTimelineHeadings(const TimelineSettings& settings);
[[nodiscard]] std::vector<std::string> TimelineHeadingTexts(const TimelineSettings& settings);

} // namespace luma
