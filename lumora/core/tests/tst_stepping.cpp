/*
 * Checks how numeric box texts step up and down and which part of a text gets selected. The
 * stepping and selection tables pass literal texts straight to stepBoxText and boxSelection, so
 * their rows are independent. The driver test instead runs one FakeView through a sequence in
 * which box texts and the running timer carry over, so its order matters.
 */
#include <gtest/gtest.h>

#include "lumora/core/stepping.h"
#include "lumora/core/tests/fake_view.h"

namespace lumora {
namespace {

// Both steps start from the same text and need not undo each other: RL 36 goes down to 30 and up
// to 40.
struct StepCase {
    Box box;
    const char* from;
    const char* down;  // nullptr: not checked
    const char* up;
};

TEST(Step, RulesOfEveryBox)
{
    // Step size depends on the value: RL 34.6 moves by 1, 35 by 5 and 90 by 10. Limits cut a step
    // short, as RW 9990 goes up to 9999. Below a box's range even a down step can raise the value:
    // RCH 2 gives 2.75 and LL 75 gives 100.
    const StepCase cases[] = {
        {Box::RL, "10", "9", "11"},
        {Box::RL, "34.6", "33.6", "35.6"},
        {Box::RL, "35", "30", "40"},
        {Box::RL, "40", "35", "45"},
        {Box::RL, "36", "30", "40"},  // off the grid: a grid point is skipped
        {Box::RL, "1.5", "1", "2.5"},
        {Box::RL, "90", "80", "100"},
        {Box::RW, "9990", "9980", "9999"},
        {Box::RW, "9985", nullptr, "9990"},
        {Box::RCH, "6", "5.75", "6.25"},
        {Box::RCH, "2", "2.75", "2.25"},
        {Box::RCH, "11", "10.5", "11.5"},
        {Box::NOL, "2", "1", "3"},
        {Box::NOL, "0.5", "1", "2"},  // round(1.5) is the even 2
        {Box::NOL, "5", "4", "6"},
        {Box::LL, "2850", "2500", "3000"},
        {Box::LL, "100", "100", "125"},
        {Box::LL, "110", "75", "125"},
        {Box::LL, "75", "100", "100"},
        {Box::LL, "4999", "4500", "5000"},
        {Box::LL, "5000", "4500", "5500"},
        {Box::LL, "1000", "950", "1050"},
        {Box::COU, ".55", ".54", ".56"},
        {Box::COU, ".99", ".98", "1"},
        {Box::COU, "1", ".99", "1"},
        {Box::LLD, ".99", ".98", ".99"},
        {Box::LDD, ".9", ".89", ".91"},
        {Box::LDD, ".05", ".04", ".06"},
        {Box::COU, ".01", ".04", ".02"},
        {Box::NOF, "2.5", "2", "3"},
        {Box::NOF, "1500", "1490", "1501"},
        {Box::NOF, "1", "1", "2"},
        {Box::NOF, "0", "1", "1"},
        {Box::LLV, "60", "55", "65"},
        {Box::LLV, "1200", "1100", "1300"},
        {Box::LLV, "1.05", "0", "2"},  // 20.5 tenths go to the even 20
        {Box::LLV, "1", "1", "2"},
        {Box::LLV, "500", "490", "510"},
        {Box::LLV, "34.5", "33.5", "35.5"},
    };
    for (const StepCase& c : cases) {
        // The rows share the same two expectations, so the trace tells which box and start text
        // failed.
        SCOPED_TRACE(std::string(boxName(c.box)) + " " + c.from);
        if (c.down) {
            EXPECT_EQ(stepBoxText(c.box, StepDirection::Down, c.from), c.down);
        }
        EXPECT_EQ(stepBoxText(c.box, StepDirection::Up, c.from), c.up);
    }
}

// 32767 is the largest signed 16-bit value; the step must carry on past it without wrapping.
TEST(Step, WholeNumbersBeyondSixteenBits)
{
    EXPECT_EQ(stepBoxText(Box::NOL, StepDirection::Up, "32767"), "32768");
    EXPECT_EQ(stepBoxText(Box::RCH, StepDirection::Up, "40000"), "40000.5");
}

TEST(Step, SteppedBoxesRunTheirChecksAndSelectDirection)
{
    testing::FakeView w;
    w.text[Box::RL] = "9990";
    w.driver.step(Box::RL, StepDirection::Up);
    EXPECT_EQ(w.text[Box::RL], "9999");
    EXPECT_TRUE(w.messages.empty());

    w.driver.step(Box::NOF, StepDirection::Up);
    EXPECT_EQ(runningTick(w.timers), Direction::LevelFromFixtures);
    w.text[Box::NOF] = "1";
    w.driver.step(Box::NOF, StepDirection::Down);  // value unchanged, direction still set
    EXPECT_EQ(w.text[Box::NOF], "1");
    // Switching away first keeps the next expectation from passing on the direction left by the
    // earlier step.
    w.driver.selectDirection(Direction::FixturesFromLevel);
    w.driver.step(Box::NOF, StepDirection::Down);
    EXPECT_EQ(runningTick(w.timers), Direction::LevelFromFixtures);

    w.driver.step(Box::LLV, StepDirection::Down);
    EXPECT_EQ(runningTick(w.timers), Direction::FixturesFromLevel);
    EXPECT_EQ(w.selected.back(), Box::LLV);

    // 1.05 steps down to 0, which the next tick answers with "Verify Data".
    w.writeInput(Box::LLV, "1.05");
    w.driver.step(Box::LLV, StepDirection::Down);
    EXPECT_EQ(w.text[Box::LLV], "0");
    EXPECT_EQ(w.tick().flow, Flow::DataError);
}

TEST(Selection, WholeTextOrDigitsAfterTheFirstCharacter)
{
    struct Case {
        Box box;
        const char* text;
        Selection expected;
    };
    // Expected pairs are start and length, counted after outer blanks are dropped: " .85 " becomes
    // ".85", and skipping its point gives {1, 2}. An empty COU text stays at {0, 0}.
    const Case cases[] = {
        {Box::LL, "2850", {0, 4}},
        {Box::LLV, " 60  ", {0, 2}},
        {Box::RL, "", {0, 0}},
        {Box::NOF, "2.5", {0, 3}},
        {Box::COU, ".55", {1, 2}},
        {Box::LLD, ".9", {1, 1}},
        {Box::LDD, " .85 ", {1, 2}},
        {Box::COU, "", {0, 0}},
        {Box::RL, "1\xC3\xA9", {0, 2}},          // one UTF-16 unit for U+00E9
        {Box::RL, "1\xF0\x9F\x98\x80", {0, 3}},  // two for U+1F600
    };
    for (const Case& c : cases)
        EXPECT_EQ(boxSelection(c.box, c.text), c.expected) << boxName(c.box) << " '" << c.text << "'";
}

}  // namespace
}  // namespace lumora
