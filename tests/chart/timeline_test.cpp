// The dates and numbers of a Timeline's headings.
#include "chart/dialogs/timeline_dates.h"
#include "shell/util/intl.h"

#include <gmock/gmock.h>

namespace luma {
namespace {

using enum TimelineUnit;
using testing::ElementsAre;

// Each value is an index into TimelineFormats(), where the label test below looks it up, so they
// must follow the order of that table.
enum Format { kDaily = 0, kWeekly = 2, kMonthName = 5, kYear = 9, kQuarterly = 11, kNumbers = 12 };

TEST(TimelineDates, HeadingsCoverTheRangeInEitherDirection) {
    // The end day itself is not counted here: 11 x 365 = 4015, plus the leap days of 1960, 1964
    // and 1968.
    EXPECT_EQ(CountTimelineUnits({1, 1, 1960}, {1, 1, 1971}, Day), 4018);
    // Headings count both ends. 28 January to 1 March is 33 days apart in 2000, so 34 headings;
    // 1900 was not a leap year and gives one fewer.
    EXPECT_EQ(CountTimelineHeadings({{28, 1, 2000}, {1, 3, 2000}, 1, kDaily}), 34);
    EXPECT_EQ(CountTimelineHeadings({{28, 1, 1900}, {1, 3, 1900}, 1, kDaily}), 33);
    // A start after the end steps backwards. The total is -23 days, so (-23 - 3) / -7 = 3, and
    // 12/18 gets no heading although it lies within the range.
    EXPECT_THAT(TimelineHeadingTexts({{8, 1, 2025}, {17, 12, 2024}, 1, kWeekly}),
                ElementsAre("01/08", "01/01", "12/25"));
    // Steps of three months from November reach February; the next would be May, past the end, so
    // April brings no II/00.
    EXPECT_THAT(TimelineHeadingTexts({{1, 11, 1999}, {1, 4, 2000}, 1, kQuarterly}), ElementsAre("IV/99", "I/00"));
    // Numbers take their range from the last two fields, so the dates stay empty.
    EXPECT_THAT(TimelineHeadingTexts({{}, {}, 3, kNumbers, 10, 1}), ElementsAre("10", "7", "4"));
    // Two centuries of days are cut to the 80 headings that a chart takes.
    EXPECT_EQ(TimelineHeadingTexts({{1, 1, 1900}, {31, 12, 2099}, 1, kDaily}).size(), 80U);
}

TEST(TimelineDates, StepsRoundHalfAStepAndCrossMonthsAndYears) {
    // The expected texts depend on the global date order and separator, so both start from their
    // defaults.
    gIntl = {};
    // Total 4, step 1: the year's end is crossed day by day.
    EXPECT_THAT(TimelineHeadingTexts({{30, 12, 2023}, {2, 1, 2024}, 1, kDaily}),
                ElementsAre("12/30", "12/31", "01/01", "01/02"));
    // Total 5 years, step 2: (5 + 1) / 2 = 3.
    EXPECT_THAT(TimelineHeadingTexts({{1, 1, 2020}, {1, 1, 2024}, 2, kYear}), ElementsAre("2020", "2022", "2024"));
    // Total -13 days, step -7: (-13 - 3) / -7 = 2.
    EXPECT_THAT(TimelineHeadingTexts({{15, 3, 2024}, {1, 3, 2024}, 1, kWeekly}), ElementsAre("03/15", "03/08"));
    // A month's 31st day names every month, February's too.
    EXPECT_THAT(TimelineHeadingTexts({{31, 1, 2023}, {31, 3, 2023}, 1, kMonthName}),
                ElementsAre("January", "February", "March"));
    // Total 10, step 3: (10 + 1) / 3 = 3, so 10 itself is not reached.
    EXPECT_THAT(TimelineHeadingTexts({{}, {}, 3, kNumbers, 1, 10}), ElementsAre("1", "4", "7"));
    EXPECT_THAT(TimelineHeadingTexts({{}, {}, 1, kNumbers, 5, 5}), ElementsAre("5"));
    // 563 days make (564 + 3) / 7 = 80 weeks, 564 days 81, which a chart takes only 80 of.
    EXPECT_EQ(CountTimelineHeadings({{1, 1, 2024}, {16, 7, 2025}, 1, kWeekly}), 80);
    // The count itself is not limited to 80; only the list of texts is.
    EXPECT_EQ(CountTimelineHeadings({{1, 1, 2024}, {17, 7, 2025}, 1, kWeekly}), 81);
}

TEST(TimelineDates, FormatsAreLabelledInTheUsersOrder) {
    struct Case {
        DateOrder order;
        const char* separator;
        int format;
        const char* label;
    };
    const Case cases[] = {
        {DateOrder::MonthDayYear, "/", 1, "Daily     (mm/dd/yy)"},
        {DateOrder::DayMonthYear, ".", 3, "Weekly    (dd.mm.yy)"},
        {DateOrder::DayMonthYear, ".", 6, "Monthly   (Month name.yy)"},
        {DateOrder::YearMonthDay, "-", 7, "Monthly   (yy-mm)"},
        {DateOrder::YearMonthDay, "-", 10, "Quarterly (qq)"},
        {DateOrder::MonthDayYear, "/", kYear, "Yearly    (yyyy)"},
        {DateOrder::MonthDayYear, "/", kNumbers, "Numbers"},
    };
    for (const Case& each : cases) {
        gIntl.dateOrder = each.order;
        gIntl.dateSeparator = each.separator;
        EXPECT_EQ(TimelineFormatLabel(TimelineFormats()[each.format]), each.label) << each.format;
    }
    // The loop writes to the global settings directly, so they are put back for the tests that
    // follow.
    gIntl = {};
}

TEST(TimelineDates, AreReadInTheUsersOrder) {
    struct Case {
        DateOrder order;
        TimelineUnit unit;
        const char* text;
        // Empty when the text must be refused.
        std::optional<TimelineDate> date;
    };
    // Parts that the text leaves out come from this date. Its day, 31, shows the fitting to a
    // shorter month: "2" gives 29 February, whereas a 30 February typed in full is refused.
    constexpr TimelineDate kBefore{31, 1, 2024};
    const Case cases[] = {
        {DateOrder::MonthDayYear, Day, "5", kBefore},
        {DateOrder::MonthDayYear, Month, "2", {{29, 2, 2024}}},
        {DateOrder::MonthDayYear, Year, "69", {{31, 1, 2069}}},
        {DateOrder::MonthDayYear, Day, " 3-4-70", {{4, 3, 1970}}},
        {DateOrder::DayMonthYear, Day, "3.4", {{3, 4, 2024}}},
        {DateOrder::YearMonthDay, Month, "2001/7", {{31, 7, 2001}}},
        {DateOrder::MonthDayYear, Day, "2/30/2024", {}},
        {DateOrder::MonthDayYear, Month, "13", {}},
        {DateOrder::MonthDayYear, Day, "1/1/99999999999", {}},
        {DateOrder::MonthDayYear, Day, "soon", {}},
    };
    for (const Case& each : cases) {
        gIntl.dateOrder = each.order;
        EXPECT_EQ(ParseTimelineDate(each.text, kBefore, each.unit), each.date) << each.text;
    }
}

} // namespace
} // namespace luma
