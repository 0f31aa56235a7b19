// Reading the numbers of a list and writing those of a result row.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "elcal/fields.h"
#include "common/core/numbertext.h"

using namespace elcal;

TEST(Fields, NumbersOfAList)
{
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"12", 12},          {" 12.5 ", 12.5},   {"-.5", -0.5},        {"+3", 3},
        {"5.", 5},           {"1e3", 1000},      {"2.5E-2", 0.025},    {"0.1", 0.1},
        {"123456789012345", 123456789012345.0},  {"1234567890123456.7", 1234567890123456.7},
        {"1,5", {}},         {"1,000", {}},      {"", {}},             {".", {}},
        {"e3", {}},          {"1e", {}},         {"inf", {}},          {"nan", {}},
        {"0x10", {}},        {"12 ft", {}},      {"1e999", {}},        {"--1", {}},
    };
    for (const Case& c : cases) {
        const auto v = parseNumber(c.text);
        ASSERT_EQ(v.has_value(), c.value.has_value()) << c.text;
        if (v) {
            EXPECT_EQ(*v, *c.value) << c.text;  // exactly the double the text names
        }
    }
}

// fixed() takes a short cut past the decimal text; it must give exactly what
// the windows' display patterns give, halves and rounding noise included.
// The patterns "#0" to "#0.000" show what "0" to "0.000" show, always through
// the decimal text.
TEST(Fields, FixedIsTheWindowsRounding)
{
    const char* patterns[] = {"#0", "#0.0", "#0.00", "#0.000"};
    std::mt19937_64 random(14);
    std::vector<double> values = {0.005, 0.015, 0.125, 1.005, 2.675, 1.0049999999999999, 0.5, 2.5, 999999999.995,
                                  1e9, 123456.785, -0.004, -1.005, 0, 1e-300, 4.35, 0.285, 10.0 / 3};
    for (int i = 0; i < 20000; ++i) {
        const double magnitude = std::pow(10.0, std::uniform_real_distribution<double>(-4, 10)(random));
        values.push_back(magnitude);
        // Values on a half of the last decimal, for each count of decimals, and their neighbours.
        for (const double scale : {1.0, 10.0, 100.0, 1000.0}) {
            const double half = (std::floor(magnitude * scale) + 0.5) / scale;
            values.push_back(half);
            values.push_back(std::nextafter(half, 0.0));
            values.push_back(std::nextafter(half, 1e300));
            values.push_back(-half);
        }
    }
    for (const double v : values)
        for (int d = 0; d <= 3; ++d) {
            std::string expected = numtext::formatNumber(v, patterns[d]);
            if (!expected.empty() && expected[0] == '-' && expected.find_first_not_of("-0.") == std::string::npos)
                expected.erase(0, 1);
            ASSERT_EQ(fixed(v, d), expected) << v << " with " << d << " decimals";
        }
}

TEST(Fields, PlainDecimalsAndTexts)
{
    EXPECT_EQ(plainDecimal(".76"), "0.76");
    EXPECT_EQ(plainDecimal("-.5"), "-0.5");
    EXPECT_EQ(plainDecimal("9.3025"), "9.3025");
    EXPECT_EQ(plainDecimal("1E-08"), "0.00000001");
    EXPECT_EQ(plainDecimal("1.5E-07"), "0.00000015");
    EXPECT_EQ(plainDecimal("1.25E+16"), "12500000000000000");
    EXPECT_EQ(plainNumber(25), "25");
    EXPECT_EQ(plainNumber(0.5), "0.5");
    EXPECT_EQ(plainNumber(1230), "1230");

    EXPECT_TRUE(isValidUtf8("½ 1¼ Ω"));
    EXPECT_FALSE(isValidUtf8("\xBD"));              // Latin-1 ½
    EXPECT_FALSE(isValidUtf8("\xC0\xAF"));          // overlong
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));      // surrogate
    EXPECT_FALSE(isValidUtf8("\xE2\x82"));          // cut short

    EXPECT_EQ(inQuotes("a\nb"), "\"a b\"");
    EXPECT_EQ(inQuotes(std::string(50, 'x')), "\"" + std::string(40, 'x') + "...\"");
}
