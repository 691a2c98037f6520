// Formatting, numbers and measures read and shown, and dates and times in the user's conventions.
#include "platform/base/scope_exit.h"
#include "shell/util/date_time.h"
#include "shell/util/format.h"
#include "shell/util/intl.h"
#include "shell/util/numeric_fields.h"
#include "shell/util/resource_strings.h"
#include "shell/util/text_numbers.h"
#include "shell/util/text_utils.h"

#include <gtest/gtest.h>

using namespace platform;

namespace luma {
namespace {

// Feeds texts and values through the formatter and the number and measure functions and compares
// the results with literals. Most tests are tables or short lists run through one call. Those that
// need a decimal comma set gIntl.decimalSeparator through a ScopedValue, which puts the shared
// setting back at the end of the test.
TEST(Formatter, Conversions) {
    // Precision differs from printf: for an integer it places a decimal point, so 12345 with %.2i
    // gives 123.45, and for a string it counts characters, so "ét" is kept whole although it takes
    // three bytes.
    const struct {
        const char* format;
        FormatArgument argument;
        const char* expected;
    } cases[] = {
        {"%.2i", 12345, "123.45"},
        {"%.3i", 5, "0.005"},
        {"%,u", 12345, "12,345"},
        {"%,lu", 1234567, "1,234,567"},
        {"%-5u|", 42, "42   |"},
        {"%05i", -42, "-0042"},
        {"%5i", -42, "  -42"},
        {"%#x", 255, "0xFF"},
        {"%b", 5, "00000000000000000000000000000101"},
        {"%u", -1, "4294967295"},
        {"%d 5%%", 1, "1 5%"},
        {"%.2s", "été", "ét"},
        {"%P", POINT{1, -2}, "(1,-2)"},
        {"%#R", RECT{1, 2, 10, 16}, "[0x1,0x2,0xA,0x10]"},
        {"%p", 0x12000A, "0012:000A"},
        {"%s", static_cast<const char*>(nullptr), "(NULL)"},
    };
    for (const auto& test : cases) EXPECT_EQ(FormatTextList(test.format, {test.argument}), test.expected);
}

TEST(Formatter, PicksArgumentsByNumber) {
    // An index beyond the list, here 7 of two arguments, gives no text.
    EXPECT_EQ(FormatTextList("%[1]s %[0]s%[7]s", {"A", "B"}), "B A");
}

TEST(TextNumbers, AreRunsOfDigits) {
    AnsiView text = "a12-123456789 1234567890z";
    // Each call skips to the next digits and moves the view past them. The hyphen is not read as a
    // sign, and 1234567890 is capped at 999999999.
    for (const int expected : {12, 123456789, 999999999}) EXPECT_EQ(ParseTextNumber(text), expected);
    EXPECT_TRUE(text == "z");
}

TEST(NumberText, SignsAndStrayCharacters) {
    EXPECT_EQ(StrToSignedInt("12"), 12);
    // A minus sign counts even between digits, which are joined around it; a leading space, in the
    // next case, ends the number at once.
    EXPECT_EQ(StrToSignedInt("1-2"), -12);
    EXPECT_EQ(StrToSignedInt(" 12"), 0);
    // Empty fields are skipped rather than read as 0, and the list is filled up with zeros to
    // three.
    EXPECT_EQ(ParseIntList("3,,-4", ',', 3), (std::vector{3, -4, 0}));

    for (const char* text : {" 12.5", "7", ".5"}) EXPECT_TRUE(IsNumericText(text, false)) << text;
    for (const char* text : {"", "1 2", "12 ", "1.2.3", "-1"}) EXPECT_FALSE(IsNumericText(text, false)) << text;
    EXPECT_TRUE(IsNumericText("255 0 12", true));
    EXPECT_FALSE(IsNumericText("1.5", true));
}

TEST(DecimalMarker, IsReplacedAsACharacterNotAsAByte) {
    const ScopedValue comma(gIntl.decimalSeparator, ',');
    EXPECT_EQ(ApplyDecimalSeparator("29›7 Û"), "29,7 Û"); // The second byte of "Û" is 0x9B.
}

TEST(Measures, RoundUpWhenRead) {
    // An inch is 320 units and 100 inches the most accepted. Empty text is a valid 0, while
    // malformed or excessive input gives no value at all.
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
    // 20 / 320 is 0.0625, shown with two decimals as 0.06; zeros at the end are dropped, so 3200
    // gives "10".
    EXPECT_EQ(FormatMeasure(20, false, 2), "0.06");
    EXPECT_EQ(FormatMeasure(3200, false, 2), "10");
    EXPECT_EQ(FormatMeasure(0, false, 2), "0");
    EXPECT_EQ(FormatMeasure(320, true, 3), "2.54");
    const ScopedValue comma(gIntl.decimalSeparator, ',');
    EXPECT_EQ(FormatMeasure(480, false, 1), "1,5");
}

} // namespace
} // namespace luma
