#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ohmfall/core/driver.h"
#include "ohmfall/core/tests/fake_view.h"

namespace ohmfall {
namespace {

using testing::FakeView;

TEST(Driver, StartRunsTimer1AndTheFirstTickShowsThePower)
{
    FakeView w;
    EXPECT_EQ(w.timers, kCurrentDriven);
    EXPECT_EQ(w.wireEntry, 0);
    w.driver.tick(Timer::Timer1);
    // P = 1.73 x 208 V x 10 A x PF 1.0 = 3,598.4 VA.
    EXPECT_EQ(w.text[Field::Power], "3,598");
    EXPECT_EQ(w.captions[Caption::PowerFrame], "Power = 1.73 * U * I * PF");
    EXPECT_FALSE(w.captions[Caption::Drop].empty());
}

// A current above 100,000,000 A is out of range on the tick. The largest
// power stands instead and the current follows from it:
// 999,999,999,999 / (1.73 x 208 V x 1.0) - 1 = 2,779,012,893.6 A.
TEST(Driver, OutOfRangeTickAppliesInOrderAndNoTickRunsWhileItsBoxIsOpen)
{
    FakeView w;
    w.writeInput(Field::Current, "200000000");
    w.log.clear();
    std::vector<std::string> logWhileOpen;
    std::map<Field, std::string> textWhileOpen;
    w.onMessage = [&](const msg::Message&) {
        const std::size_t before = w.log.size();
        w.driver.tick(Timer::Timer1);
        w.driver.tick(Timer::Timer2);
        EXPECT_EQ(w.log.size(), before);
        textWhileOpen = w.text;
    };
    w.driver.tick(Timer::Timer1);

    const std::vector<std::string> expected{"message Sorry you are out of this calculator range",
                                            "write A 2,779,012,894", "write W 999,999,999,999", "focus W",
                                            "select W"};
    EXPECT_EQ(w.log, expected);
    EXPECT_EQ(textWhileOpen[Field::Current], "200000000");  // nothing written until the box closed
    EXPECT_EQ(w.timers, kPowerDriven);
    EXPECT_EQ(w.driver.state().power, 999999999999.0);
}

TEST(Driver, HeldTickRunsOnceTheBoxIsClosed)
{
    FakeView w;
    w.boxesOpen = 1;
    w.driver.tick(Timer::Timer1);
    EXPECT_EQ(w.text[Field::Power], "");
    EXPECT_TRUE(w.captions[Caption::Drop].empty());
    w.boxesOpen = 0;
    w.driver.tick(Timer::Timer1);
    EXPECT_EQ(w.text[Field::Power], "3,598");
}

// The voltage the system choice writes runs the voltage field's change
// handling before the frame caption follows.
TEST(Driver, SystemChoiceWritesTheVoltageThroughItsChangeHandling)
{
    FakeView w;
    w.driver.chooseSystem(System::SinglePhase);
    EXPECT_EQ(w.text[Field::Voltage], "120");
    EXPECT_EQ(w.driver.state().supplyVoltage, 120);
    EXPECT_EQ(w.driver.state().system, System::SinglePhase);
    EXPECT_EQ(w.log.front(), "write V 120");
}

TEST(Driver, StepsLeaveTheFieldFocusedAndSelected)
{
    FakeView w;
    w.driver.fieldFocused(Field::Power);  // power-driven
    ASSERT_EQ(w.timers, kPowerDriven);
    w.log.clear();
    w.driver.step(Field::Current, StepDirection::Up);
    EXPECT_EQ(w.timers, kCurrentDriven);  // a current step makes the power follow again
    EXPECT_EQ(w.focus, Field::Current);
    EXPECT_EQ(w.log.back(), "select A");

    // The length is first replaced by its leading number, then stepped.
    w.text[Field::Length] = "25 ft";
    w.log.clear();
    w.driver.step(Field::Length, StepDirection::Up);
    ASSERT_GE(w.log.size(), 2u);
    EXPECT_EQ(w.log[0], "write L 25");
    EXPECT_EQ(w.focus, Field::Length);
}

TEST(Driver, FocusKeepsTheLeadingZeroOfAFractionInTheCurrentAndLength)
{
    struct Case {
        Field field;
        const char* text;
        FieldSelection selection;
    } const cases[] = {
        {Field::Current, "0.5", FieldSelection::Decimals}, {Field::Length, ".25", FieldSelection::Decimals},
        {Field::Current, "1", FieldSelection::WholeText},   {Field::Current, "0", FieldSelection::WholeText},
        {Field::Current, "12a", FieldSelection::WholeText}, {Field::Power, "0.5", FieldSelection::WholeText},
        {Field::Voltage, "0.5", FieldSelection::WholeText},
    };
    for (const Case& c : cases)
        EXPECT_EQ(focusSelection(c.field, c.text), c.selection) << c.text;
}

}  // namespace
}  // namespace ohmfall
