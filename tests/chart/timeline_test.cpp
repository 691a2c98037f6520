// The dates and numbers of a Timeline's headings.
#include "chart/dialogs/timeline_dates.h"
#include "shell/util/intl.h"

#include <gmock/gmock.h>

namespace luma {
namespace {

using enum TimelineUnit;
using testing::ElementsAre;

enum Format { kDaily = 0, kWeekly = 2, kQuarterly = 11, kNumbers = 12 };

TEST(TimelineDates, HeadingsCoverTheRangeInEitherDirection) {
    EXPECT_EQ(CountTimelineUnits({1, 1, 1960}, {1, 1, 1971}, Day), 4018);
    EXPECT_EQ(CountTimelineHeadings({{28, 1, 2000}, {1, 3, 2000}, 1, kDaily}), 34);
    EXPECT_EQ(CountTimelineHeadings({{28, 1, 1900}, {1, 3, 1900}, 1, kDaily}), 33);
    EXPECT_THAT(TimelineHeadingTexts({{8, 1, 2025}, {17, 12, 2024}, 1, kWeekly}),
                ElementsAre("01/08", "01/01", "12/25"));
    EXPECT_THAT(TimelineHeadingTexts({{1, 11, 1999}, {1, 4, 2000}, 1, kQuarterly}), ElementsAre("IV/99", "I/00"));
    EXPECT_THAT(TimelineHeadingTexts({{}, {}, 3, kNumbers, 10, 1}), ElementsAre("10", "7", "4"));
    EXPECT_EQ(TimelineHeadingTexts({{1, 1, 1900}, {31, 12, 2099}, 1, kDaily}).size(), 80U);
}

TEST(TimelineDates, AreReadInTheUsersOrder) {
    struct Case {
        DateOrder order;
        TimelineUnit unit;
        const char* text;
        std::optional<TimelineDate> date;
    };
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
