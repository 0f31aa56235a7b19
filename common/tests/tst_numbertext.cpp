/*
 * Pins down how doubles and times become text and how text becomes doubles again. Most tests walk
 * a table of inputs with literal expected results, and the message names the input that failed.
 * The readers are told apart by their answers to trailing text and overflow: one stops at the
 * first foreign character, others refuse the whole text, and one reports overflow as infinity. The
 * last test uses no literal results; it compares the functions with each other and with snprintf
 * and strtod over a large repeatable set of values.
 */
#include "common/core/numbertext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <limits>
#include <optional>

using namespace numtext;

TEST(FormatNumber, Patterns)
{
    struct Case {
        double value;
        const char* pattern;
        const char* text;
    };
    // A '#' drops a digit that isn't needed while '0' forces one, so 0 gives nothing under "####"
    // but ".00" under "##.00". The point stays even when no decimals follow it ("5."). Digits are
    // chosen after rounding: 99.995 grows to "100.00", 0.4 under "#,###" becomes an empty text,
    // and -0.004 loses its sign along with its digits.
    const Case cases[] = {
        {3598.4, "###,###", "3,598"},
        {0.544, "#0.00", "0.54"},
        {999999999999.0, "###,###,###,###", "999,999,999,999"},
        {0.5, "##.00", ".50"},
        {0, "####", ""},
        {0, "##.00", ".00"},
        {1, "##.00", "1.00"},
        {9.5, "##.00", "9.50"},
        {1100, "###,###,###", "1,100"},
        {1234567, "#,###,###,###,###", "1,234,567"},
        {65, "##.0", "65.0"},
        {130, "####", "130"},
        {3.048, "0.00", "3.05"},
        {32.808398950131, "0.0", "32.8"},
        {0.009, "0.#####################", "0.009"},
        {0.5, "0.##########", "0.5"},
        {12.3456, "#,###.###", "12.346"},
        {5, "#,###.###", "5."},
        {2.5, "0", "3"},          // half away from zero
        {-2.5, "0", "-3"},
        {0.125, "0.00", "0.13"},
        {1.005, "0.00", "1.01"},  // 15-digit decimal value is 1.005
        {99.995, "#0.00", "100.00"},
        {0.4, "#,###", ""},
        {-0.004, "0.00", "0.00"},
        {1e20, "#,###", "100,000,000,000,000,000,000"},
        {6.05, "#0.00", "6.05"},
        {2.5, "0.0", "2.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatNumber(c.value, c.pattern), c.text) << c.value << " with " << c.pattern;
}

TEST(FormatNumber, GeneralNumberAndNonFinite)
{
    EXPECT_EQ(formatNumber(0.76, "general number"), ".76");
    EXPECT_EQ(formatNumber(std::numeric_limits<double>::infinity(), "###,###"), "");
    EXPECT_EQ(formatNumber(std::nan(""), "0.0"), "");
}

// Plain and exponent forms meet at 15 significant digits: 123456789012345 stays plain, 1e15 needs
// a sixteenth and turns into "1E+15". The same limit hides binary noise, so 0.1 + 0.2 reads ".3".
// It also rounds the largest double up to 1.79769313486232E+308, which is beyond the double range,
// so reading that text back needs more than a plain overflow check.
TEST(GeneralText, Forms)
{
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.76, ".76"},     {0.9, ".9"},         {-0.5, "-.5"},      {208, "208"},
        {1e-9, "1E-09"},   {0.0001, ".0001"},   {3598.4, "3598.4"}, {0, "0"},
        {100, "100"},      {0.1 + 0.2, ".3"},   {1e15, "1E+15"},    {123456789012345.0, "123456789012345"},
        {27600, "27600"},  {10.32 * 1.73, "17.8536"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(generalText(c.value), c.text) << c.value;
    // A float carries only about seven digits; shown with 15, the widened 0.2615f would expose its
    // binary error.
    EXPECT_EQ(generalTextSingle(0.2615f), ".2615");
    EXPECT_EQ(generalTextSingle(1.0f / 3.0f), ".3333333");
    EXPECT_EQ(generalText(std::numeric_limits<double>::infinity()), "");
    // The largest double reads back from its text.
    EXPECT_TRUE(isNumberText(generalText(-std::numeric_limits<double>::max())));
}

TEST(ReadNumber, LeadingNumber)
{
    struct Case {
        const char* text;
        double value;
    };
    // Reading stops at the first character that can't continue the number: a comma ends "3,598" at
    // 3, and an exponent without digits is left off, so "1e" is 1. Overflow yields 0 here, not
    // infinity.
    const Case cases[] = {
        {"12 ft", 12}, {"  3.5", 3.5}, {"", 0},       {"abc", 0},     {".", 0},
        {"1e3", 1000}, {"1e", 1},      {"2.5.6", 2.5}, {"-4x", -4},   {"3,598", 3},
        {".05", 0.05}, {"1e999", 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.value) << c.text;
}

TEST(ReadNumber, WholeText)
{
    struct Case {
        const char* text;
        bool numeric;
        double value;
    };
    // Commas are ignored wherever they stand after a digit, so "1,2,34" is 1234, but a leading
    // comma is refused. Hexadecimal is refused too, although strtod would accept "0x10".
    const Case cases[] = {
        {"3,598", true, 3598},         {"999,999,999,999", true, 999999999999.0},
        {"", false, 0},                {".", false, 0},
        {"12 ft", false, 0},           {" 208 ", true, 208},
        {".5", true, 0.5},             {"5.", true, 5},
        {"-3", true, -3},              {"1e3", true, 1000},
        {"1e", false, 0},              {",5", false, 0},
        {"5,", true, 5},              {"1e400", false, 0},        {"1,2,34", true, 1234},
        {"+", false, 0},               {"0x10", false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isNumberText(c.text), c.numeric) << c.text;
        // Refused text reads as 0, the same as a real zero, so only isNumberText can tell the two
        // apart.
        EXPECT_DOUBLE_EQ(textToNumber(c.text), c.value) << c.text;
    }
}

// Numbers beyond a double's range still read as numbers of their sign, so a
// field can answer them as out of range instead of as garbage.
TEST(ReadNumber, BeyondTheDoubleRange)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"1e400", inf}, {" -1E999 ", -inf}, {"1,000e400", inf}, {"3,598", 3598}, {"1e400x", std::nullopt},
        {"", std::nullopt}, {".", std::nullopt}, {"1e-400", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readNumberText(c.text), c.value) << c.text;
}

TEST(Rounding, TiesToEvenWithoutOverflow)
{
    // Halves go to the even neighbour here, unlike formatNumber, which shows 2.5 as "3".
    EXPECT_EQ(roundToInteger(76.5), 76);
    EXPECT_EQ(roundToInteger(77.5), 78);
    EXPECT_EQ(roundToInteger(-2.5), -2);
    EXPECT_EQ(roundToInteger(50500.4), 50500);
    // The range is judged after rounding: 32767.4 becomes 32767 and fits, 32767.6 becomes 32768
    // and doesn't.
    EXPECT_TRUE(fitsInteger16(32767.4));
    EXPECT_FALSE(fitsInteger16(32767.6));
    EXPECT_TRUE(fitsInteger16(-32768));
    EXPECT_FALSE(fitsInteger16(std::nan("")));
    EXPECT_EQ(roundToInteger(std::nan("")), 0);
    // Only the sign is checked for a value no integer type can hold; a bare cast of it would be
    // undefined behaviour.
    EXPECT_GT(roundToInteger(1e300), 0);
}

TEST(ReadNumber, DecimalsInText)
{
    EXPECT_EQ(decimalsInText(".05"), 2);
    EXPECT_EQ(decimalsInText("0.05"), 2);
    EXPECT_EQ(decimalsInText("12"), 0);
    EXPECT_EQ(decimalsInText("1,234.5"), 1);
}

TEST(DateTime, EnglishPatterns)
{
    // std::tm counts years from 1900 and months from 0, so this is 2 December 2026. The weekday is
    // set by hand because nothing here derives it.
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = 2;
    t.tm_wday = 3;
    t.tm_hour = 9;
    t.tm_min = 5;
    // The two patterns differ by one blank before the hour, which must survive into the text. The
    // day is padded to "02" but the hour isn't.
    EXPECT_EQ(formatDateTime(t, " dddd,  mmmm  dd,   h:mm"), " Wednesday,  December  02,   9:05");
    EXPECT_EQ(formatDateTime(t, " dddd,  mmmm  dd,  h:mm"), " Wednesday,  December  02,  9:05");
    t.tm_hour = 17;
    EXPECT_EQ(formatDateTime(t, "h:mm"), "17:05");
}

// The quick forms (plain decimals read without strtod, the fixed patterns
// and short general texts written without a decimal conversion) give what
// the full conversions give, over halves, near-halves, many decimals and
// the edges of their ranges.
TEST(NumberText, QuickFormsAgreeWithTheFullConversions)
{
    std::vector<double> values = {0.125, 2.675, 1.005, 0.045, 1e-4, 9.9999e-5, 999999999.99, 1e9, 0.76, 3.33,
                                  123456.789012, 0.1 + 0.2, 1.0 / 3, 2.5, 0.05, 7.45, 1e15, 99999999999999.9};
    // A fixed seed gives the same values on every run, so a failure can be repeated.
    std::uint64_t seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 53 bits fit a double exactly, giving a value from 0 up to but not including 1.
        const double unit = double(seed >> 11) / double(1ULL << 53);
        values.push_back(double(i) / 100);
        // Lands on or next to a half in the third decimal, such as 0.0025, where two rounding
        // methods would part first.
        values.push_back(double(i) / 1000 + 0.0005);
        values.push_back(unit * std::pow(10.0, double(i % 14) - 5));
        values.push_back(double(float(double(i * 7) / 100)));  // a room cavity ratio
    }
    long turn = 0;  // the decimals of the text read back
    for (const double v : values)
        for (const double value : {v, -v}) {
            SCOPED_TRACE(value);
            // "#0.0" takes the full path and shows the same as "0.0".
            for (const auto& [quick, full] : {std::pair{"0", "#0"}, std::pair{"0.0", "#0.0"},
                                              std::pair{"0.00", "#0.00"}, std::pair{"0.000", "#0.000"}})
                ASSERT_EQ(formatNumber(value, quick), formatNumber(value, full));
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.15G", value);
            std::string general = buf;
            // %G writes "0.76" where generalText writes ".76", so the zero is removed before
            // comparing.
            if (general.rfind("0.", 0) == 0)
                general.erase(0, 1);
            else if (general.rfind("-0.", 0) == 0)
                general.erase(1, 1);
            // Zero is left out because %G prints negative zero as "-0". Exponent forms, such as
            // 1e15, are not compared here either.
            if (value != 0 && general.find('E') == std::string::npos) {
                ASSERT_EQ(generalText(value), general);
            }
            // The shortcut must equal the trip through text exactly: for 0.1 + 0.2 that is 0.3,
            // not the original sum.
            ASSERT_EQ(generalTextValue(value), textToNumber(generalText(value)));
            const float single = float(value);
            std::snprintf(buf, sizeof buf, "%.7G", double(single));
            general = buf;
            if (general.rfind("0.", 0) == 0)
                general.erase(0, 1);
            else if (general.rfind("-0.", 0) == 0)
                general.erase(1, 1);
            if (single != 0 && general.find('E') == std::string::npos) {
                ASSERT_EQ(generalTextSingle(single), general);
            }
            // Cycles through 0 to 8 decimals; the longest text, from -1e15, stays far below the 64
            // bytes.
            std::snprintf(buf, sizeof buf, "%.*f", int(++turn % 9), value);
            ASSERT_EQ(readNumberText(buf), std::strtod(buf, nullptr)) << buf;
        }
}
