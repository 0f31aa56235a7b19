/*
 * Checks the functions that move current, power, voltage and length one step up or down. A step
 * depends on the size of the value and, for some quantities, on how its text is written, so most
 * tables pair a number with its field text. The result carries the new value, its display text and
 * an out-of-range flag. Because a shown text feeds the next step, ladder and the exponent test
 * chain steps and read each text back with textToNumber.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/core/numbertext.h"
#include "ohmfall/core/steps.h"

using namespace ohmfall;

namespace {

// Value and text are given separately because the functions take both; the text tells them the
// decimals shown.
struct Case {
    double value;
    const char* fieldText;
    const char* expected;
};

// Steps repeatedly the way the window does: the shown text is stored as the
// new value and is the field text of the next step.
template <typename StepFn>
std::vector<std::string> ladder(double value, std::string text, int count, StepFn step)
{
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) {
        const Step s = step(value, text);
        // EXPECT rather than ASSERT, because the fatal macros need a function returning void and
        // this one returns the list.
        EXPECT_FALSE(s.outOfRange) << text;
        text = s.text;
        // Reading the value back from the text makes the next step start from what was displayed,
        // not from an unrounded result.
        value = numtext::textToNumber(text);
        // No binary drift: the value is exactly the one its text stands for.
        EXPECT_EQ(s.value, value) << text;
        texts.push_back(text);
    }
    return texts;
}

}  // namespace

// The step shrinks tenfold on reaching a leading 1: .2 goes to .1, but .1 goes to .09 and .01 to
// .009, so the current never lands on zero.
TEST(CurrentSteps, DownFromOneThroughTheFractions)
{
    const std::vector<std::string> expected = {".90", ".8",  ".7",  ".6",  ".5",  ".4",  ".3",  ".2",  ".1",  ".09",
                                               ".08", ".07", ".06", ".05", ".04", ".03", ".02", ".01", ".009"};
    EXPECT_EQ(ladder(1, "1.00", int(expected.size()), stepCurrentDown), expected);
}

TEST(CurrentSteps, Table)
{
    // 130 moves to a multiple of 50, but 1,234 drops by a flat 100 and keeps its 34. Results under
    // 1 lose the leading zero.
    const Case down[] = {
        {15, "15", "10"},        {10, "10.0", "9.00"},   {100, "100", "95"},    {1000, "1,000", "950"},
        {1234, "1,234", "1,134"}, {14, "14", "13"},       {1.5, "1.5", ".50"},   {17.5, "17.5", "10"},  // tie to even
        {130, "130", "100"},     {0.05, "0.05", ".04"},
    };
    for (const Case& c : down)
        EXPECT_EQ(stepCurrentDown(c.value, c.fieldText).text, c.expected) << c.fieldText << " down";

    // The step at a boundary depends on the direction: 1,000 rises by 100 here but falls by 50 in
    // the table above.
    const Case up[] = {
        {0.9, "0.9", "1.00"},   {0.99, ".99", "1.00"}, {0.7, ".7", ".8"},      {9, "9.00", "10"},
        {10, "10.0", "15"},     {97, "97", "100"},     {100, "100", "150"},    {130, "130", "150"},
        {1000, "1,000", "1,100"}, {1.5, "1.50", "2.50"}, {17.5, "17.5", "20"},  // tie to even
        {950, "950", "1,000"},
    };
    for (const Case& c : up)
        EXPECT_EQ(stepCurrentUp(c.value, c.fieldText).text, c.expected) << c.fieldText << " up";
    // Plain binary addition of 0.7 and 0.1 gives slightly less than 0.8, so this exact comparison
    // needs a value taken from the rounded decimal.
    EXPECT_EQ(stepCurrentUp(0.7, ".7").value, 0.8);
}

// A text in exponent form steps by the last decimal of its plain form: "9E-05"
// is .00009, so it moves by .00001, never to a negative or zero current.
TEST(CurrentSteps, FromTheExponentForm)
{
    // 1.5E-07 has its last decimal at 1E-08 and so goes to 1.4E-07, while 1E-07 continues with the
    // smaller step to 9E-08.
    const Case down[] = {{0.00009, "9E-05", "8E-05"}, {0.0000001, "1E-07", "9E-08"}, {0.00000015, "1.5E-07", "1.4E-07"},
                         {0.00009, "90E-06", "8E-05"}};
    for (const Case& c : down)
        EXPECT_EQ(stepCurrentDown(c.value, c.fieldText).text, c.expected) << c.fieldText << " down";
    const Case up[] = {{0.00009, "9E-05", ".0001"}, {0.000000009, "9E-09", "1E-08"}};
    for (const Case& c : up)
        EXPECT_EQ(stepCurrentUp(c.value, c.fieldText).text, c.expected) << c.fieldText << " up";

    // Down the whole way to the floor, which then answers out of range.
    double value = 0.00009;
    std::string text = "9E-05";
    int steps = 0;
    // The loop takes 8 steps to 1E-05 and 9 for each of the four decades below, 44 in all; the
    // limit of 100 only stops a ladder that fails to end.
    for (Step s = stepCurrentDown(value, text); !s.outOfRange; s = stepCurrentDown(value, text)) {
        ASSERT_GT(s.value, 0) << text;
        ASSERT_LT(s.value, value) << text;
        ASSERT_LT(++steps, 100) << text;
        text = s.text;
        value = numtext::textToNumber(text);
    }
    EXPECT_EQ(text, "1E-09");
}

TEST(CurrentSteps, BelowTheMinimum)
{
    // At or below the minimum the step still returns a usable value and text, the minimum itself,
    // and raises the flag.
    for (const Case& c : {Case{0.000000001, "1E-09", ""}, Case{0, "0", ""}, Case{-3, "-3", ""}}) {
        const Step s = stepCurrentDown(c.value, c.fieldText);
        EXPECT_TRUE(s.outOfRange) << c.fieldText;
        EXPECT_EQ(s.value, 0.000000001) << c.fieldText;
        EXPECT_EQ(s.text, "1E-09") << c.fieldText;
    }
    EXPECT_FALSE(stepCurrentDown(0.00000001, "0.00000001").outOfRange);
}

TEST(PowerSteps, Table)
{
    struct PowerCase {
        const char* text;
        const char* down;
        const char* up;
    };
    // The text alone is passed in, and its separators matter: "2000000" moves down by 1,000 and up
    // by 500, whereas "1,234,567" moves by 100,000 and 50,000.
    const PowerCase cases[] = {
        {"1,234,567", "1,134,567", "1,284,567"},
        {"0.01", "0.009", "0.02"},
        {"0.5", "0.4", "0.6"},
        {"0.99", "0.98", "1"},
        {"1", "0.9", "2"},
        {"1.5", "1", "3"},  // 1.4 and 2.5, shown without decimals
        {"15", "14", "20"},
        {"16", "10", "20"},
        {"100", "95", "150"},
        {"999", "900", "1,050"},
        {"1,000", "950", "1,500"},
        {"10,000", "9,500", "15,000"},
        {"100,000", "95,000", "105,000"},
        {"999,999", "900,000", "1,005,000"},
        {"1,000,000", "950,000", "1,050,000"},
        {"2000000", "1,999,000", "2,000,500"},  // without separators: n = 7,
        {"12,345,678", "11,345,678", "12,395,678"},
        {"1,000,000,001", "900,000,001", "1,050,000,001"},
    };
    for (const PowerCase& c : cases) {
        const auto down = stepPowerDown(c.text);
        const auto up = stepPowerUp(c.text);
        // Both results are optional and are dereferenced below, so an empty one must end the test
        // here.
        ASSERT_TRUE(down && up) << c.text;
        EXPECT_EQ(down->text, c.down) << c.text << " down";
        EXPECT_FALSE(down->outOfRange) << c.text;
        EXPECT_EQ(up->text, c.up) << c.text << " up";
    }
}

TEST(PowerSteps, LimitsAndUnusableText)
{
    // Two kinds of failure are kept apart: a number that cannot go lower gives the minimum with
    // the flag set, a text that is no number gives no step at all. "-5" is a number and belongs to
    // the first kind.
    for (const char* text : {"0.000000000001", "0", "-5"}) {
        const auto s = stepPowerDown(text);
        ASSERT_TRUE(s) << text;
        EXPECT_TRUE(s->outOfRange) << text;
        EXPECT_EQ(s->value, 0.000000000001) << text;
        EXPECT_EQ(s->text, "0.000000000001") << text;
    }
    EXPECT_EQ(stepPowerDown("0.00000000001")->text, "0.000000000009");
    for (const char* text : {"", ".", "abc", "12 W"}) {
        EXPECT_FALSE(stepPowerDown(text)) << text;
        EXPECT_FALSE(stepPowerUp(text)) << text;
    }
}

TEST(VoltageSteps, ThreePhase)
{
    // Three phase stops at fixed voltages: 208 stays at 208, while values of 1 or less end at 1.
    // Above the highest entry the step is 1,000, so 30,000 goes to 29,000.
    const Case down[] = {
        {208, "208", "208"}, {480, "480", "240"},       {250, "250", "240"},       {1, "1", "1"},
        {0.5, ".5", "1"},    {27600, "27600", "13800"}, {4160, "4,160", "600"},    {30000, "30,000", "29,000"},
    };
    for (const Case& c : down)
        EXPECT_EQ(stepVoltageDown(c.value, c.fieldText, true).text, c.expected) << c.fieldText << " down";

    // The next higher entry is taken even when it is only 1 V away, as from 13,799. From above the
    // list, stepping up returns to its top, 27600.
    const Case up[] = {
        {240, "240", "277"},       {208, "208", "240"},         {100, "100", "208"}, {13799, "13,799", "13800"},
        {27600, "27600", "27600"}, {30000, "30,000", "27600"},  {480, "480", "600"},
    };
    for (const Case& c : up)
        EXPECT_EQ(stepVoltageUp(c.value, c.fieldText, true).text, c.expected) << c.fieldText << " up";
}

TEST(VoltageSteps, SinglePhase)
{
    // Binds the phase argument to false, so that the function has the two-parameter form ladder
    // calls.
    auto down = [](double v, const std::string& text) { return stepVoltageDown(v, text, false); };
    const std::vector<std::string> expected = {"24", "12", "6", "5", "4", "3", "2", "1", ".9", ".8",
                                               ".7", ".6", ".5", ".4", ".3", ".2", ".1", ".09"};
    EXPECT_EQ(ladder(120, "120", int(expected.size()), down), expected);

    const Case moreDown[] = {{30000, "30,000", "29,900"}, {27600, "27,600", "15,935"}, {347, "347", "277"},
                             {1.5, "1.5", "1.4"}};
    for (const Case& c : moreDown)
        EXPECT_EQ(stepVoltageDown(c.value, c.fieldText, false).text, c.expected) << c.fieldText << " down";

    // Between 1 and 6 the voltage moves by whole volts and below 1 by tenths; from 12 on it jumps
    // between listed values, 12 to 24 to 120.
    const Case up[] = {
        {0.5, ".5", ".6"},          {0.9, ".9", "1"},            {1, "1", "2"},       {6, "6", "7"},
        {12, "12", "24"},           {24, "24", "120"},           {208, "208", "240"}, {15935, "15,935", "27,600"},
        {30000, "30,000", "27,600"}, {13800, "13,800", "15,935"},
    };
    for (const Case& c : up)
        EXPECT_EQ(stepVoltageUp(c.value, c.fieldText, false).text, c.expected) << c.fieldText << " up";

    // Single phase can go far below 1 V, so its floor is 1E-09 and reaching it raises the flag.
    for (const Case& c : {Case{0.000000001, "0.000000001", ""}, Case{0, "0", ""}}) {
        const Step s = stepVoltageDown(c.value, c.fieldText, false);
        EXPECT_TRUE(s.outOfRange) << c.fieldText;
        EXPECT_EQ(s.value, 0.000000001) << c.fieldText;
        EXPECT_EQ(s.text, "1E-09") << c.fieldText;
    }
}

TEST(LengthSteps, Table)
{
    struct LengthCase {
        double value;
        const char* expected;
    };
    // Lengths step by 1 below 35, by 5 from 35 and by 10 from 90. The lower limit is 1, so 0.5 is
    // raised to it.
    const LengthCase down[] = {{1.5, "1"}, {0.5, "1"}, {10, "9"}, {34.5, "33.5"}, {35, "30"}, {90, "80"}, {100, "90"}};
    for (const LengthCase& c : down)
        EXPECT_EQ(stepLengthDown(c.value).text, c.expected) << c.value << " down";

    // 37.5 and 89 are rounded to the grid, giving 40 and 90. 9991 would pass 9999 and is held
    // there, without raising the flag.
    const LengthCase up[] = {{34.5, "35.5"}, {35, "40"},     {37.5, "40"},     {89, "90"},    {90, "100"},
                             {10, "11"},     {9990, "10000"}, {9991, "9999"},  {9999, "9999"}};
    for (const LengthCase& c : up) {
        const Step s = stepLengthUp(c.value);
        EXPECT_EQ(s.text, c.expected) << c.value << " up";
        EXPECT_FALSE(s.outOfRange) << c.value;
    }
}
