// Formatting with bounds, numbers and measures read and shown, and dates and times in the user's conventions.
#include "platform/base/scope_exit.h"
#include "shell/util/date_time.h"
#include "shell/util/format.h"
#include "shell/util/intl.h"
#include "shell/util/numeric_fields.h"
#include "shell/util/resource_strings.h"
#include "shell/util/text_utils.h"

#include <gtest/gtest.h>

using namespace platform;

namespace luma {
namespace {

TEST(BoundedFormatter, Conversions) {
    const struct {
        const char* format;
        FormatArgument argument;
        const char* expected;
    } cases[] = {
        {"%.2i", 12345, "123.45"},      {"%.3i", 5, "0.005"},
        {"%,u", 12345, "12,345"},       {"%,lu", 1234567, "1,234,567"},
        {"%-5u|", 42, "42   |"},        {"%05i", -42, "-0042"},
        {"%5i", -42, "  -42"},          {"%#x", 255, "0xFF"},
        {"%b", 5, "0000000000000101"},  {"%u", -1, "65535"},
        {"%d 5%%", 1, "%d 5%"},         {"%.2s", "été", "ét"},
        {"%P", POINT{1, -2}, "(1,-2)"}, {"%#R", RECT{1, 2, 10, 16}, "[0x1,0x2,0xA,0x10]"},
        {"%p", 0x12000A, "0012:000A"},  {"%s", static_cast<const char*>(nullptr), "(NULL)"},
    };
    for (const auto& test : cases) EXPECT_EQ(FormatStringBounded(0, test.format, {test.argument}), test.expected);
}

TEST(BoundedFormatter, PicksArgumentsByNumberAndStopsAtAWholeCharacter) {
    EXPECT_EQ(FormatStringBounded(80, "%[1]s %[0]s%[7]s", {"A", "B"}), "B A");
    EXPECT_EQ(FormatStringBounded(10, "%s", {"12345678901234567890"}), "123456789");
    EXPECT_EQ(FormatStringBounded(4, "%s", {"abé"}), "ab");
}

TEST(NumberText, SignsAndStrayCharacters) {
    EXPECT_EQ(StrToSignedInt("12"), 12);
    EXPECT_EQ(StrToSignedInt("1-2"), -12);
    EXPECT_EQ(StrToSignedInt(" 12"), 0);
    EXPECT_EQ(ParseIntList("3,,-4", ',', 3), (std::vector{3, -4, 0}));

    for (const char* text : {" 12.5", "7", ".5"}) EXPECT_TRUE(IsNumericText(text, false)) << text;
    for (const char* text : {"", "1 2", "12 ", "1.2.3", "-1"}) EXPECT_FALSE(IsNumericText(text, false)) << text;
    EXPECT_TRUE(IsNumericText("255 0 12", true));
    EXPECT_FALSE(IsNumericText("1.5", true));
}

TEST(DecimalMarker, IsReplacedAsACharacterNotAsAByte) {
    const ScopedValue comma(gDecimalSeparator, ',');
    EXPECT_EQ(ApplyDecimalSeparator("29›7 Û"), "29,7 Û"); // The second byte of "Û" is 0x9B.
}

TEST(Measures, RoundUpWhenRead) {
    const struct {
        const char* text;
        bool centimetres;
        std::optional<int> units;
    } cases[] = {{"", false, 0},        {"0.0625", false, 20}, {"0.06249", false, 19}, {" 1", false, 320},
                 {"100", false, 32000}, {"100.01", false, {}}, {"2.54", true, 320},    {"0.159", true, 21},
                 {"1.2.3", false, {}},  {"1 2", false, {}}};
    for (const auto& test : cases) EXPECT_EQ(ParseMeasure(test.text, test.centimetres), test.units) << test.text;
}

TEST(Measures, AreCutWhenShown) {
    EXPECT_EQ(FormatMeasure(20, false, 2), "0.06");
    EXPECT_EQ(FormatMeasure(3200, false, 2), "10");
    EXPECT_EQ(FormatMeasure(0, false, 2), "0");
    EXPECT_EQ(FormatMeasure(320, true, 3), "2.54");
    const ScopedValue comma(gDecimalSeparator, ',');
    EXPECT_EQ(FormatMeasure(480, false, 1), "1,5");
}

TEST(DatesAndTimes, FollowTheUsersConventions) {
    std::tm date{};
    date.tm_mday = 15;
    date.tm_year = 107;
    date.tm_wday = 1;
    const ScopedValue intl(gIntl, IntlSettings{.dateOrder = DateOrder::DayMonthYear, .leadingZeroHour = true});
    EXPECT_EQ(FormatDate(DateStyle::Long, date), "Monday, 15 January, 2007");
    EXPECT_EQ(FormatDate(DateStyle::Abbreviated, date), "Mon, 15 Jan, 2007");
    EXPECT_EQ(FormatDate(DateStyle::Numeric, date), "15/1/07");
    date.tm_year = 126;
    EXPECT_EQ(FormatDate(DateStyle::MonthAndYear, date), "1/26");
    EXPECT_EQ(FormatTime(13, 5), "01:05 PM");
    EXPECT_EQ(FormatTime(0, 30), "12:30 AM");
}

} // namespace
} // namespace luma
