/*
 * Checks the lighting calculator from its text-in, text-out functions up to the driver behind a
 * fake window. A tick works in one of two directions, fixtures from a wanted level or the level
 * from a given fixture count, and the timers say which. In the driver tests writeInput runs the
 * change handling at once, which may replace the text, report a message and refresh captions,
 * while the computed NOF or LLV waits for the next tick(). Texts, captions, messages and
 * selections are kept in the FakeView, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "lumora/core/lighting.h"
#include "lumora/core/stepping.h"
#include "lumora/core/tests/fake_view.h"

namespace lumora {
namespace {

using testing::FakeView;

// Compared character for character with the message text, so the wording here and in the change
// handling has to change together.
constexpr std::string_view kGreater = "This Value must be greater then 0";
constexpr std::string_view kLess = "This Value must be less then 10000";
constexpr std::string_view kBetween = "This Value must be between 0.01 and 1";

// The default inputs multiply to 2850 x 2 x .55 x .76 = 2382.6 lm per fixture. 60 FC on 100 sq ft
// then needs 6000 / 2382.6 = 2.518 fixtures, sqrt(100 / 2.518) = 6.302 apart, and 6.302 / 6 =
// 1.0503 shows as 1.1. The other way round, 2 x 2382.6 / 100 = 47.65 shows as 48.
TEST(StartState, DefaultsGiveTheDocumentedResults)
{
    const RoomCavityResult room = recalcRoomCavity("10", "10", "6");
    EXPECT_EQ(room.areaText, "100");
    EXPECT_EQ(room.ratioText, "6");
    EXPECT_FALSE(room.message);
    EXPECT_EQ(recalcLightLossFactor(0.9, ".85").text, ".76");  // 76.5 hundredths go to 76

    const TickResult fixtures = recalcFixturesFromLevel(TickInputs{});
    EXPECT_EQ(fixtures.flow, Flow::None);
    EXPECT_EQ(fixtures.outputText, "2.5");
    EXPECT_EQ(fixtures.spacingText, "6.3");
    EXPECT_EQ(fixtures.uniformityText, "1.1");
    EXPECT_TRUE(fixtures.rewriteTime);

    const TickResult level = recalcLevelFromFixtures(TickInputs{});
    EXPECT_EQ(level.flow, Flow::None);
    EXPECT_EQ(level.outputText, "48");

    // The driver has to reach the same texts from the window's start values, so those and the
    // defaults of TickInputs must stay equal.
    FakeView w;
    EXPECT_EQ(runningTick(w.timers), Direction::FixturesFromLevel);
    w.tick();
    EXPECT_EQ(w.text[Box::NOF], "2.5");
    EXPECT_EQ(w.captions[Caption::FS], "6.3");
    EXPECT_EQ(w.captions[Caption::Uniformity], "1.1");
    EXPECT_TRUE(w.messages.empty());
}

// One row for either direction. Lamps, utilization, loss factor and cavity height are not listed
// because they keep their defaults, which lumenProduct() repeats as numbers.
struct UnitCase {
    LevelUnit unit;
    LengthSystem lengths;
    const char* area;
    const char* input;  // level (fixtures direction) or fixtures (level direction)
    const char* output;
    const char* spacing;
    const char* uniformity;
};

// Uses the loss factor as rounded for display, .76, not .9 x .85 = .765. With .765 the product
// would be 2398.3 instead of 2382.6 and the 1e-9 comparisons below would fail.
double lumenProduct() { return 2850 * 2 * 0.55 * 0.76; }
// The same 10.7643 turns square metres into square feet here and lux into FC in footCandles(), so
// it cancels when both units are metric: 400 lux on 20 sq m is 400 x 20 / 2382.6 = 3.358 fixtures.
double squareFeet(double area, LengthSystem s)
{
    return s == LengthSystem::Metric ? area * 10.7643 : area;
}
double footCandles(double level, LevelUnit u) { return u == LevelUnit::Lux ? level / 10.7643 : level; }

TEST(Tick, FixturesFromLevelInAllUnitVariants)
{
    const UnitCase cases[] = {
        {LevelUnit::FC, LengthSystem::Imperial, "100", "60", "2.5", "6.3", "1.1"},
        {LevelUnit::FC, LengthSystem::Metric, "20", "50", "4.5", "2.1", "0.4"},
        {LevelUnit::Lux, LengthSystem::Imperial, "100", "646", "2.5", "6.3", "1.1"},
        {LevelUnit::Lux, LengthSystem::Metric, "20", "400", "3.4", "2.4", "0.4"},
    };
    for (const UnitCase& c : cases) {
        TickInputs in;
        in.levelUnit = c.unit;
        in.lengthSystem = c.lengths;
        in.roomArea = c.area;
        in.lightingLevel = c.input;
        const TickResult r = recalcFixturesFromLevel(in);
        SCOPED_TRACE(std::string(c.area) + " " + c.input);
        EXPECT_EQ(r.flow, Flow::None);
        EXPECT_EQ(r.outputText, c.output);
        EXPECT_EQ(r.spacingText, c.spacing);
        EXPECT_EQ(r.uniformityText, c.uniformity);
        // fixtures = level in FC x area in square feet / lumens per fixture
        const double expected = footCandles(std::stod(c.input), c.unit) *
                                squareFeet(std::stod(c.area), c.lengths) / lumenProduct();
        // The unrounded value is checked as well, because the text alone hides small errors: "2.5"
        // stands for anything from about 2.45 to 2.55.
        EXPECT_NEAR(r.outputValue, expected, 1e-9);
    }
}

TEST(Tick, LevelFromFixturesInAllUnitVariants)
{
    // Spacing depends on area and count only, so the level unit leaves it alone: sqrt(20 / 3) =
    // 2.58 in both metric rows. The levels differ by the factor: 3 x 2382.6 / 215.286 = 33.2 FC,
    // or 357.4 lux.
    const UnitCase cases[] = {
        {LevelUnit::FC, LengthSystem::Imperial, "100", "2", "48", "7.1", "1.2"},
        {LevelUnit::FC, LengthSystem::Metric, "20", "3", "33", "2.6", "0.4"},
        {LevelUnit::Lux, LengthSystem::Imperial, "100", "2", "513", "7.1", "1.2"},
        {LevelUnit::Lux, LengthSystem::Metric, "20", "3", "357", "2.6", "0.4"},
    };
    for (const UnitCase& c : cases) {
        TickInputs in;
        in.levelUnit = c.unit;
        in.lengthSystem = c.lengths;
        in.roomArea = c.area;
        in.fixtureCount = c.input;
        const TickResult r = recalcLevelFromFixtures(in);
        SCOPED_TRACE(std::string(c.area) + " " + c.input);
        EXPECT_EQ(r.flow, Flow::None);
        EXPECT_EQ(r.outputText, c.output);
        EXPECT_EQ(r.spacingText, c.spacing);
        EXPECT_EQ(r.uniformityText, c.uniformity);
        // The inverse of the fixtures formula. The level comes out in FC first and is turned into
        // lux only at the end, the opposite order to footCandles().
        const double fc = std::stod(c.input) * lumenProduct() / squareFeet(std::stod(c.area), c.lengths);
        const double expected = c.unit == LevelUnit::Lux ? fc * 10.7643 : fc;
        EXPECT_NEAR(r.outputValue, expected, 1e-9);
    }
}

TEST(Tick, SpacingOnlyForMoreThanOneAndAHalfFixtures)
{
    // D = 1000 lm per fixture, 100 sq ft: the level in FC / 10 fixtures.
    TickInputs in;
    // Round factors put the count exactly on the limit: 15 x 100 / 1000 = 1.5, which a double
    // holds exactly, so the test tells "more than" from "at least".
    in.lampLumens = "1000";
    in.lampsPerFixture = "1";
    in.utilization = "1";
    in.lightLossFactor = "1";
    in.lightingLevel = "15";
    TickResult r = recalcFixturesFromLevel(in);
    EXPECT_EQ(r.outputText, "1.5");
    EXPECT_EQ(r.spacingText, "--");
    EXPECT_EQ(r.uniformityText, "--");
    EXPECT_FALSE(r.fixtureSpacing);
    // One step above the limit: 1.6 fixtures on 100 sq ft stand sqrt(100 / 1.6) = 7.9 apart.
    in.lightingLevel = "16";
    r = recalcFixturesFromLevel(in);
    EXPECT_EQ(r.outputText, "1.6");
    EXPECT_EQ(r.spacingText, "7.9");

    // The limit applies to the typed count in the same way when the level is the result.
    TickInputs fixed;
    fixed.fixtureCount = "1.5";
    EXPECT_EQ(recalcLevelFromFixtures(fixed).spacingText, "--");
    fixed.fixtureCount = "1.6";
    EXPECT_EQ(recalcLevelFromFixtures(fixed).spacingText, "7.9");
}

TEST(Tick, DataErrors)
{
    struct Case {
        const char* name;
        Direction direction;
        TickInputs in;
    };
    // Starts from the defaults and lets the case change what it needs, so a failure can be traced
    // to the inputs named in its row.
    auto with = [](auto change) {
        TickInputs in;
        change(in);
        return in;
    };
    // Both divisions by zero and results beyond a double count as data errors. With 1e-320 lumens
    // the product is still above zero, but 6000 divided by it is infinite.
    const Case cases[] = {
        {"zero area", Direction::FixturesFromLevel, with([](TickInputs& i) { i.roomArea = "0"; })},
        {"zero area", Direction::LevelFromFixtures, with([](TickInputs& i) { i.roomArea = "0"; })},
        {"level 0", Direction::FixturesFromLevel, with([](TickInputs& i) { i.lightingLevel = "0"; })},
        {"negative level", Direction::FixturesFromLevel,
         with([](TickInputs& i) { i.lightingLevel = "-5"; })},
        {"no lamps", Direction::FixturesFromLevel,
         with([](TickInputs& i) { i.lampsPerFixture = "0"; })},
        {"negative fixtures", Direction::LevelFromFixtures,
         with([](TickInputs& i) { i.fixtureCount = "-2"; })},
        {"fixture count overflows", Direction::FixturesFromLevel,
         with([](TickInputs& i) { i.lampLumens = "1e-320"; })},
        {"lumen product overflows", Direction::LevelFromFixtures, with([](TickInputs& i) {
             // Each factor is a valid double, but their product of 1e600 lies far beyond the
             // largest one, about 1.8e308.
             i.lampLumens = "1e300";
             i.lampsPerFixture = "1e300";
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TickResult r = recalc(c.direction, c.in);
        // A data error found this early leaves the optional texts unset and asks for no new time,
        // so nothing half computed reaches the window.
        EXPECT_EQ(r.flow, Flow::DataError);
        EXPECT_FALSE(r.outputText);
        EXPECT_FALSE(r.rewriteTime);
        EXPECT_FALSE(r.spacingText);
    }
    EXPECT_EQ(dataErrorMessage(), (Message{"Verify Data", "lumora", Icon::None}));
}

TEST(Tick, ZeroFixturesGiveLevelZero)
{
    // Zero is a valid count in this direction, although a level of 0 is a data error in the other
    // one. No spacing is given, as 0 is below the 1.5 limit.
    TickInputs in;
    in.fixtureCount = "0";
    const TickResult r = recalcLevelFromFixtures(in);
    EXPECT_EQ(r.flow, Flow::None);
    EXPECT_EQ(r.outputText, "0");
    EXPECT_EQ(r.spacingText, "--");
    // In floating point -0 x 2382.6 / 100 is again -0, and the sign must not show in the text.
    in.fixtureCount = "-0";
    EXPECT_EQ(recalcLevelFromFixtures(in).outputText, "0");
}

TEST(Tick, FailureInUniformityComesAfterTheOutputIsWritten)
{
    TickInputs in;
    in.cavityHeight = "1e-300";  // spacing / height overflows single precision
    // 6.3 / 1e-300 is about 6e300, while single precision ends near 3.4e38. Unlike the earlier
    // data errors, this one still hands over the output and the new time, but it holds back the
    // spacing text too, although the spacing itself was computable.
    const TickResult r = recalcFixturesFromLevel(in);
    EXPECT_EQ(r.outputText, "2.5");
    EXPECT_TRUE(r.rewriteTime);
    EXPECT_FALSE(r.spacingText);
    EXPECT_EQ(r.flow, Flow::DataError);
}

TEST(Tick, OutOfRangeLimitsAndCaps)
{
    TickInputs in;
    // An input at the limit is turned away before anything is computed, so there is no output
    // text. One less, 9999998, goes through.
    in.lightingLevel = "9999999";
    TickResult r = recalcFixturesFromLevel(in);
    EXPECT_EQ(r.flow, Flow::OutOfRange);
    EXPECT_FALSE(r.outputText);

    in.lightingLevel = "9999998";
    EXPECT_EQ(recalcFixturesFromLevel(in).flow, Flow::None);  // 419708.8 fixtures
    // With 1 lumen the product is only .836, and the count of over a billion is capped. Here an
    // output is given, and both the text and outputValue hold the cap, not the computed count.
    in.lampLumens = "1";
    r = recalcFixturesFromLevel(in);
    EXPECT_EQ(r.flow, Flow::OutOfRange);
    EXPECT_EQ(r.outputText, "999999");
    EXPECT_EQ(r.outputValue, 999999);
    EXPECT_FALSE(r.rewriteTime);

    // The input limit for fixtures equals the cap on computed fixtures, and the same holds for
    // levels at 9999999. A capped result would therefore be out of range again if it were used as
    // input.
    TickInputs fixtures;
    fixtures.fixtureCount = "999999";
    r = recalcLevelFromFixtures(fixtures);
    EXPECT_EQ(r.flow, Flow::OutOfRange);
    EXPECT_FALSE(r.outputText);
    fixtures.fixtureCount = "999998";  // 23.8 million FC
    r = recalcLevelFromFixtures(fixtures);
    EXPECT_EQ(r.flow, Flow::OutOfRange);
    EXPECT_EQ(r.outputText, "9999999");

    EXPECT_EQ(outOfRangeMessage(), (Message{"Sorry you are out of this calculator range",
                                            "Out of range", Icon::Exclamation}));
}

TEST(Driver, OutOfRangeResetsAndSwitchesDirection)
{
    FakeView w;
    // Lamps and length are moved off their defaults first, so that the checks after the tick can
    // tell a full reset from one that restores only the level.
    w.writeInput(Box::LL, "3000");
    w.writeInput(Box::RL, "20");
    w.writeInput(Box::LLV, "9999999");
    w.tick();
    ASSERT_EQ(w.messages.size(), 1u);
    EXPECT_EQ(w.messages[0], outOfRangeMessage());
    // The tick that failed only resets and switches; the new direction computes at the following
    // tick. Until then LLV shows the default 60, and afterwards the 48 that two fixtures give.
    EXPECT_EQ(runningTick(w.timers), Direction::LevelFromFixtures);
    EXPECT_EQ(w.text[Box::LL], "2850");
    EXPECT_EQ(w.text[Box::RL], "10");
    EXPECT_EQ(w.text[Box::LLV], "60");
    EXPECT_EQ(w.text[Box::NOF], "2");
    EXPECT_EQ(w.captions[Caption::RA], "100");
    w.tick();
    EXPECT_EQ(w.text[Box::LLV], "48");

    // The mirror image: a capped level sends the calculation back.
    w.writeInput(Box::NOF, "999998");
    // NOF itself is within its limit, but 999998 x 23.826 FC exceeds the cap for levels, so it is
    // the output that triggers the reset.
    w.tick();
    EXPECT_EQ(runningTick(w.timers), Direction::FixturesFromLevel);
    EXPECT_EQ(w.text[Box::NOF], "2");
}

TEST(Driver, DataErrorSuspendsUntilResume)
{
    Timers t = kStartTimers;
    // Suspending stops the timer of the given direction and starts Timer3, so runningTick() finds
    // no direction to report.
    suspendTick(t, Direction::FixturesFromLevel);
    EXPECT_EQ(runningTick(t), std::nullopt);
    EXPECT_TRUE(t.running(Timer::Timer3));
    // A key in NOF meanwhile runs the other direction, Timer3 keeps counting.
    selectTick(t, *directionForBox(Box::NOF));
    EXPECT_EQ(runningTick(t), Direction::LevelFromFixtures);
    EXPECT_TRUE(t.running(Timer::Timer3));
    // Resuming goes back to Timer1, fixtures from level, and stops Timer3, even though the other
    // direction was running a moment ago.
    resumeTicks(t);
    EXPECT_EQ(t, (Timers{Timer::Timer1}));

    selectTick(t, *directionForBox(Box::NOF));
    suspendTick(t, Direction::LevelFromFixtures);
    EXPECT_EQ(t, (Timers{Timer::Timer3}));
    EXPECT_EQ(directionForBox(Box::LLV), Direction::FixturesFromLevel);
    EXPECT_EQ(directionForBox(Box::COU), std::nullopt);
}

TEST(Driver, TimeTextOfEachDirection)
{
    // The two texts differ only in the spaces before the hour, three against two, and both are
    // compared exactly.
    const std::tm when = lumora::testing::fixedTime();
    EXPECT_EQ(tickTimeText(Direction::FixturesFromLevel, when), " Tuesday,  March  05,   9:07");
    EXPECT_EQ(tickTimeText(Direction::LevelFromFixtures, when), " Tuesday,  March  05,  9:07");
}

// What checkBoxChange() should answer for one text. An unset writeText means that the typed text
// stays, while value is the number taken in either case.
struct CheckCase {
    Box box;
    const char* text;
    std::string_view message;  // empty: none
    double value;
    std::optional<std::string> writeText;
    bool select;
    FollowUp followUp;
};

// A refusal with a message carries no follow-up: the text put back goes through its own change
// handling, and that run brings the recalculation. A text replaced silently keeps the follow-up of
// its box.
TEST(ChangeHandling, EveryBoxAcceptsRejectsOrReplaces)
{
    using F = FollowUp;
    const auto none = std::nullopt;
    // The boxes differ in how they treat a text that is no number. RL replaces "12 ft", while LLD
    // takes the leading .9 of ".9x". An empty LLD reads as 0 and is refused with a message, but an
    // empty COU quietly becomes .55. A lone "." counts as 0 in NOF and LLV, yet NOL replaces it
    // with 1.
    const CheckCase cases[] = {
        {Box::RL, "25", "", 25, none, false, F::CavityHeightChange},
        {Box::RL, "9999", "", 9999, none, false, F::CavityHeightChange},
        {Box::RL, "0", kGreater, 10, "10", true, F::None},
        {Box::RL, "-3", kGreater, 10, "10", true, F::None},
        {Box::RL, "12000", kLess, 9999, "9999", true, F::None},
        {Box::RL, "", "", 10, "10", true, F::CavityHeightChange},
        {Box::RL, "12 ft", "", 10, "10", true, F::CavityHeightChange},
        {Box::RL, "1,500", "", 1500, none, false, F::CavityHeightChange},
        {Box::RW, "9999.5", kLess, 9999, "9999", true, F::None},
        {Box::RW, "0", kGreater, 10, "10", true, F::None},
        {Box::RW, "x", "", 10, "10", true, F::CavityHeightChange},
        {Box::RW, "10,000", kLess, 9999, "9999", true, F::None},
        {Box::RCH, "150", "", 150, none, false, F::RecalcRoomCavity},
        {Box::RCH, "0", kGreater, 6, "6", true, F::None},
        {Box::RCH, "", "", 6, "6", true, F::RecalcRoomCavity},
        {Box::LL, "140000", "", 140000, none, false, F::None},
        {Box::LL, "0", kGreater, 2850, "2850", true, F::None},
        {Box::LL, "abc", "", 2850, "2850", true, F::None},
        {Box::LL, "-", "", 2850, "2850", true, F::None},  // the first key of "-5"
        {Box::LL, "3,200", "", 3200, none, false, F::None},
        {Box::LL, "1,", "", 1, none, false, F::None},  // while "1,500" is typed
        {Box::COU, "1", "", 1, none, false, F::None},
        {Box::COU, ".01", "", 0.01, none, false, F::None},
        {Box::COU, "0", kBetween, 0.55, ".55", true, F::None},  // the first key of "0.85"
        {Box::COU, "1.5", kBetween, 0.55, ".55", true, F::None},
        {Box::COU, "", "", 0.55, ".55", true, F::None},
        {Box::LLD, ".82", "", 0.82, none, false, F::RecalcLightLossFactor},
        {Box::LLD, ".9x", "", 0.9, none, false, F::RecalcLightLossFactor},
        {Box::LLD, "1.5", kBetween, 0.9, ".9", true, F::None},
        {Box::LLD, "1,5", kBetween, 0.9, ".9", true, F::None},  // 15, not 1
        {Box::LLD, "", kBetween, 0.9, ".9", true, F::None},
        {Box::LLD, ".009", kBetween, 0.9, ".9", true, F::None},
        {Box::LDD, ".7", "", 0.7, none, false, F::LampDepreciationChange},
        {Box::LDD, "", kBetween, 0.85, ".85", true, F::None},
        {Box::NOL, "3", "", 3, none, false, F::None},
        {Box::NOL, "-2", "", -2, none, false, F::None},
        {Box::NOL, ".", "", 1, "1", true, F::None},
        {Box::NOL, "x", "", 1, "1", true, F::None},
        {Box::NOF, ".", "", 0, none, false, F::None},
        {Box::NOF, "", "", 1, "1", true, F::None},
        {Box::NOF, "2.5", "", 2.5, none, false, F::None},
        {Box::NOF, "1,000", "", 1000, none, false, F::None},
        {Box::LLV, ".", "", 0, none, false, F::None},
        {Box::LLV, "abc", "", 1, "1", true, F::None},
        {Box::LLV, "1,000", "", 1000, none, false, F::None},  // a number, read whole
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(std::string(boxName(c.box)) + " \"" + c.text + "\"");
        const ChangeOutcome o = checkBoxChange(c.box, c.text);
        if (c.message.empty()) {
            EXPECT_FALSE(o.message);
        } else {
            ASSERT_TRUE(o.message);
            EXPECT_EQ(*o.message, (Message{std::string(c.message), "lumora", Icon::None}));
        }
        EXPECT_DOUBLE_EQ(o.value, c.value);
        EXPECT_EQ(o.writeText, c.writeText);
        EXPECT_EQ(o.selectText, c.select);
        EXPECT_EQ(o.followUp, c.followUp);
        // A text put back is accepted when its own change handling runs.
        if (o.writeText) {
            // Without this property, writing the text back would be answered by another
            // replacement, and the handling could go round without end.
            const ChangeOutcome again = checkBoxChange(c.box, *o.writeText);
            EXPECT_FALSE(again.message);
            EXPECT_FALSE(again.writeText);
            EXPECT_DOUBLE_EQ(again.value, o.value);
        }
    }
}

TEST(Reading, NumberTextsReadWholeOtherTextsByTheirLeadingNumber)
{
    struct Case {
        const char* text;
        bool numeric;
        double value;
    };
    // The comma is skipped only if the whole text is a number. "3,2x" is not, so its leading
    // number ends at the comma and gives 3, not 32. "1e400" has the form of a number but does not
    // fit a double, and reads as 0.
    const Case cases[] = {
        {"3,200", true, 3200}, {"10,000", true, 10000}, {" 1,500 ", true, 1500}, {"1,", true, 1},
        {"-5", true, -5},      {"1e3", true, 1000},     {"12 ft", false, 12},    {"3,2x", false, 3},
        {"", false, 0},        {".", false, 0},         {"x9", false, 0},        {"1e400", false, 0},
    };
    for (const Case& c : cases) {
        const BoxReading r = readBoxText(c.text);
        EXPECT_EQ(r.numeric, c.numeric) << c.text;
        EXPECT_DOUBLE_EQ(r.value, c.value) << c.text;
    }
}

TEST(Reading, GroupedTextsReadWholeByTicksStepsAndConversions)
{
    TickInputs in;
    // 6000 / (3200 x .836) = 2.24. If reading stopped at the comma, 3 lumens would give about 2392
    // fixtures instead.
    in.lampLumens = "3,200";
    EXPECT_EQ(recalcFixturesFromLevel(in).outputText, "2.2");
    in.lampLumens = "2850";
    in.lightingLevel = "1,000";
    EXPECT_EQ(recalcFixturesFromLevel(in).outputText, "42.0");
    in.fixtureCount = "1,000";
    EXPECT_EQ(recalcLevelFromFixtures(in).outputText, "23826");

    EXPECT_EQ(recalcRoomCavity("1,500", "10", "6").areaText, "15000");
    EXPECT_EQ(recalcLightLossFactor(0.9, "1,").text, ".9");
    // Steps work on the number, 50 for LL and 10 for RL here, and write the result without the
    // grouping comma.
    EXPECT_EQ(stepBoxText(Box::LL, StepDirection::Up, "3,200"), "3250");
    EXPECT_EQ(stepBoxText(Box::RL, StepDirection::Down, "1,500"), "1490");
    EXPECT_EQ(toggleLevelUnit(LevelUnit::FC, "1,000").level.text, "10764");

    FakeView w;
    // LL has no upper limit of 9999 as the lengths do, so the text passes without a message: 6000
    // / 8360 = 0.72 fixtures.
    w.writeInput(Box::LL, "10,000");
    w.tick();
    EXPECT_EQ(w.text[Box::NOF], "0.7");
    EXPECT_TRUE(w.messages.empty());
}

TEST(ChangeHandling, ReplacedTextStandsSelected)
{
    FakeView w;
    w.writeInput(Box::LL, "-");
    EXPECT_EQ(w.text[Box::LL], "2850");
    w.writeInput(Box::RL, "x");
    EXPECT_EQ(w.text[Box::RL], "10");
    w.writeInput(Box::NOL, ".");
    EXPECT_EQ(w.text[Box::NOL], "1");
    // One entry per box, in the order of typing: the change handling that runs for the text put
    // back does not select again. With the text selected, the next key replaces it.
    EXPECT_EQ(w.selected, (std::vector<Box>{Box::LL, Box::RL, Box::NOL}));
    EXPECT_TRUE(w.messages.empty());
}

TEST(ChangeHandling, RejectedLengthIsPutBackAndRecomputed)
{
    FakeView w;
    w.writeInput(Box::RL, "20");
    EXPECT_EQ(w.captions[Caption::RA], "200");
    // The refusal itself asks for no recalculation. The area returns from 200 to 100 because
    // writing "10" back runs the change handling once more.
    w.writeInput(Box::RL, "0");
    ASSERT_EQ(w.messages.size(), 1u);
    EXPECT_EQ(w.text[Box::RL], "10");
    EXPECT_EQ(w.captions[Caption::RA], "100");
    EXPECT_EQ(w.selected, std::vector<Box>{Box::RL});

    w.writeInput(Box::LLD, "1.5");
    EXPECT_EQ(w.text[Box::LLD], ".9");
    EXPECT_EQ(w.captions[Caption::LLF], ".76");
    // .9 x .5 = .45 shows that the factor uses the .9 put back into LLD, not the refused 1.5.
    w.writeInput(Box::LDD, ".5");
    EXPECT_EQ(w.captions[Caption::LLF], ".45");
}

TEST(RoomCavity, RatioRoundingAndTheHeightLimit)
{
    struct Case {
        const char *length, *width, *height, *area, *ratio;
    };
    // The ratio is 5 x height x (length + width) / area, for the first row 5 x 6 x 20 / 100 = 6.
    // It has no unit, so the same room in metres gives 6 again. The third row, 5 x 100 x 101 / 100
    // = 505, passes without a message: a large ratio alone is not refused.
    const Case cases[] = {
        {"10", "10", "6", "100", "6"},
        {"3.05", "3.05", "1.83", "9.3025", "6"},
        {"100", "1", "100", "100", "505"},  // beyond the 16-bit count of hundredths
        {"1.52", "1.52", "0.70", "2.3104", "4.61"},
        {"10", "10", ".125", "100", ".12"},  // 12.5 hundredths: ties to even
        {"10", "10", ".375", "100", ".38"},
    };
    for (const Case& c : cases) {
        const RoomCavityResult r = recalcRoomCavity(c.length, c.width, c.height);
        EXPECT_FALSE(r.message);
        EXPECT_EQ(r.areaText, c.area);
        EXPECT_EQ(r.ratioText, c.ratio);
    }

    // The height comes down to 100, and no ratio is returned for the refused 150. The caller gets
    // it by writing the new height back.
    const RoomCavityResult high = recalcRoomCavity("10", "10", "150");
    ASSERT_TRUE(high.message);
    EXPECT_EQ(high.message->icon, Icon::Stop);
    EXPECT_EQ(high.message->text,
              "The RCR value is unrealistically high. The Zonal Cavity Calculation Method is "
              "intended for rooms with RCR value in the 0...10 range.");
    EXPECT_EQ(high.heightText, "100");
    EXPECT_EQ(high.cavityHeight, 100);
    EXPECT_FALSE(high.ratioText);

    FakeView w;
    // The height written back runs through the handling again and is accepted, hence a single
    // message and the ratio 5 x 100 x 20 / 100 = 100.
    w.writeInput(Box::RCH, "150");
    EXPECT_EQ(w.messages.size(), 1u);
    EXPECT_EQ(w.text[Box::RCH], "100");
    EXPECT_EQ(w.captions[Caption::RCR], "100");
    EXPECT_EQ(w.selected, std::vector<Box>{Box::RCH});

    // A zero area (two lengths too small to multiply) leaves the ratio alone.
    const RoomCavityResult empty = recalcRoomCavity("1e-200", "1e-200", "6");
    EXPECT_EQ(empty.areaText, "0");
    EXPECT_FALSE(empty.ratioText);
}

TEST(Units, LengthSystemChange)
{
    FakeView w;
    w.driver.chooseLengthSystem(LengthSystem::Metric);
    EXPECT_EQ(w.text[Box::RL], "3.05");
    EXPECT_EQ(w.text[Box::RW], "3.05");
    EXPECT_EQ(w.text[Box::RCH], "1.83");
    EXPECT_EQ(w.captions[Caption::RA], "9.3025");
    EXPECT_EQ(w.captions[Caption::RCR], "6");
    // The fixture count stays at 2.5 since the room is the same. The rounded metres still tip the
    // last digit of the uniformity: 1.921 / 1.83 = 1.0495 shows as 1.0, where feet gave 1.0503 and
    // 1.1.
    w.tick();
    EXPECT_EQ(w.text[Box::NOF], "2.5");
    EXPECT_EQ(w.captions[Caption::FS], "1.9");
    EXPECT_EQ(w.captions[Caption::Uniformity], "1.0");

    // Converting twice would take 3.05 for feet and shrink the room to about 0.93.
    w.driver.chooseLengthSystem(LengthSystem::Metric);  // already selected: nothing converts
    EXPECT_EQ(w.text[Box::RL], "3.05");
    w.driver.chooseLengthSystem(LengthSystem::Imperial);
    // Feet come back with one decimal, which absorbs the rounding of the metres: 3.05 m is 10.007
    // ft.
    EXPECT_EQ(w.text[Box::RL], "10.0");
    EXPECT_EQ(w.text[Box::RCH], "6.0");
    EXPECT_TRUE(w.messages.empty());

    EXPECT_EQ(lengthCaptions(LengthSystem::Metric).length, "m");
    EXPECT_EQ(lengthCaptions(LengthSystem::Metric).area, "Sqm");
    EXPECT_EQ(lengthCaptions(LengthSystem::Imperial).length, "Ft");
    EXPECT_EQ(lengthCaptions(LengthSystem::Imperial).area, "SqFt");
}

TEST(Units, SmallRoomToMetricShowsTheRatioMessageTwice)
{
    FakeView w;
    w.writeInput(Box::RL, "5");
    w.writeInput(Box::RW, "5");
    w.writeInput(Box::RCH, "20");
    EXPECT_EQ(w.captions[Caption::RCR], "40");
    // The boxes are converted one after the other, so the checks in between see mixed units. The
    // numbers fit a height limited to the area: with RL at 1.52 the area is 7.6 and the height 20
    // is cut to it, then RW at 1.52 gives 2.3104 and cuts it again. Converted last, 2.3104 ft
    // becomes 0.70 m, so the ratio ends at 4.61 instead of 40.
    w.driver.chooseLengthSystem(LengthSystem::Metric);
    ASSERT_EQ(w.messages.size(), 2u);
    EXPECT_EQ(w.messages[1].icon, Icon::Stop);
    EXPECT_EQ(w.text[Box::RL], "1.52");
    EXPECT_EQ(w.text[Box::RW], "1.52");
    EXPECT_EQ(w.text[Box::RCH], "0.70");
    EXPECT_EQ(w.captions[Caption::RA], "2.3104");
    EXPECT_EQ(w.captions[Caption::RCR], "4.61");
}

TEST(Units, LevelUnitToggle)
{
    struct Case {
        LevelUnit from;
        const char* level;
        const char* converted;
    };
    // Results are rounded to whole numbers: 60 x 10.7643 = 645.86 gives 646, and 646 / 10.7643 =
    // 60.01 gives 60 again.
    const Case cases[] = {
        {LevelUnit::FC, "60", "646"},
        {LevelUnit::Lux, "646", "60"},
        {LevelUnit::FC, "4000", "43057"},  // beyond 16 bits: the true lux
        {LevelUnit::FC, "0", "0"},
        {LevelUnit::Lux, "1000000", "92900"},
    };
    for (const Case& c : cases) {
        const LevelUnitToggle t = toggleLevelUnit(c.from, c.level);
        EXPECT_EQ(t.level.text, c.converted) << c.level;
        EXPECT_NE(t.unit, c.from);
        // The factor returned belongs to the new unit, not to the one converted from.
        EXPECT_EQ(t.levelUnitFactor, levelUnitFactor(t.unit));
    }
    EXPECT_EQ(levelUnitCaption(LevelUnit::Lux), "Lux");
    EXPECT_EQ(levelUnitCaption(LevelUnit::FC), "FC");

    FakeView w;
    w.driver.toggleLevelUnit();
    EXPECT_EQ(w.text[Box::LLV], "646");
    w.tick();
    EXPECT_EQ(w.text[Box::NOF], "2.5");  // the same level in lux
}

}  // namespace
}  // namespace lumora
