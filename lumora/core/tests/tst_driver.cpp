/*
 * Drives the Driver through FakeView, which records what the window is asked to do, and checks the
 * texts, timers, focus, messages and commands that result. No real timer runs: a test calls
 * tick(), resumeRecalc() or focusAfterMenuPick() itself where a timer would fire. Writing a box
 * runs its change handling at once, so one call can nest several handlers, and each test starts
 * from a fresh FakeView with the start values and a fixed clock.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "lumora/core/driver.h"
#include "lumora/core/tests/fake_view.h"
#include "lumora/core/report.h"

namespace lumora {
namespace {

using testing::FakeView;

// Throws when nothing matches, so a mistyped control name fails the test instead of yielding some
// other entry. The reference returned points into the table itself.
const StatusHelp& helpOf(std::string_view control, HelpTrigger trigger)
{
    for (const StatusHelp& h : statusHelpTable())
        if (h.control == control && h.trigger == trigger)
            return h;
    throw std::logic_error("no such help");
}

TEST(Driver, StartRunsTimer1AndHoldsTheStartValues)
{
    FakeView w;
    EXPECT_EQ(w.timers, (Timers{Timer::Timer1}));
    EXPECT_EQ(w.driver.value(Box::LLD), 0.9);
    EXPECT_EQ(w.driver.value(Box::NOF), 2);
    EXPECT_EQ(w.captions[Caption::RA], "100");
    EXPECT_EQ(w.driver.menuFocusTarget(), FocusTarget::None);
    EXPECT_FALSE(w.driver.statusFollowsTime());

    w.tick();
    // From the start values: 60 x 100 / (2850 x 2 x .55 x .90 x .85) is about 2.50 fixtures. Each
    // then covers 100 / 2.5 = 40 square feet, whose square root gives the spacing of 6.3 below.
    EXPECT_DOUBLE_EQ(w.driver.value(Box::NOF), 2.5);
    EXPECT_EQ(w.captions[Caption::FS], "6.3");
    EXPECT_EQ(w.captions[Caption::LabelTime], " Tuesday,  March  05,   9:07");
    w.driver.toggleLevelUnit();
    EXPECT_EQ(w.text[Box::LLV], "646");  // 60 fc x 10.7643
    EXPECT_EQ(w.captions[Caption::LU], "Lux");
    EXPECT_EQ(w.focus, Box::LLV);
}

TEST(Driver, StatusLineFollowsTheTicksOnlyWhileItShowsTheTime)
{
    FakeView w;
    w.tick();
    EXPECT_EQ(w.captions[Caption::Stat], "");  // nothing shown yet

    w.driver.statusHelp(helpOf(kWindowBackground, HelpTrigger::PointerOver));
    EXPECT_EQ(w.captions[Caption::Stat], " Tuesday,  March  05,   9:07");
    // A planted text shows whether the next tick really rewrites the line. The two directions
    // differ only in the blanks before the hour, three against two.
    w.captions[Caption::Stat] = "stale";
    w.driver.selectDirection(Direction::LevelFromFixtures);
    w.tick();
    EXPECT_EQ(w.captions[Caption::Stat], " Tuesday,  March  05,  9:07");  // the other direction's text

    // Also a tick held back by an open box rewrites it.
    w.captions[Caption::Stat] = "stale";
    w.boxesOpen = 1;
    EXPECT_FALSE(w.driver.tick(Direction::LevelFromFixtures));
    EXPECT_EQ(w.captions[Caption::Stat], " Tuesday,  March  05,  9:07");
    w.boxesOpen = 0;

    // Help for a control ends the following of the time, so the tick after it must leave the help
    // text standing.
    w.driver.statusHelp(helpOf("Frame3D4", HelpTrigger::PointerOver));
    w.tick();
    EXPECT_EQ(w.captions[Caption::Stat], " Number of lamps in one lighting fixture.");

    w.driver.toggleLevelUnit();
    w.driver.statusHelp(helpOf("LU", HelpTrigger::Focus));  // read from the caption shown
    EXPECT_EQ(w.captions[Caption::Stat], "Lux. Also called meter-candle. Press Enter to change to FC.");
    EXPECT_FALSE(w.driver.statusFollowsTime());
}

TEST(Driver, NothingRunsWhileAMessageIsOpen)
{
    FakeView w;
    std::vector<std::optional<TickResult>> nested;
    // Runs inside the outer tick, while its message is still open, and tries each entry point a
    // timer could call then. The nested tick must return no result and the focus must not move.
    w.onMessage = [&](const Message&) {
        nested.push_back(w.driver.tick(Direction::FixturesFromLevel));
        w.driver.resumeRecalc();
        w.driver.focusAfterMenuPick();
    };
    // Writing 0 raises no message by itself; the single data error expected below comes from the
    // tick.
    w.writeInput(Box::LLV, "0");
    const auto first = w.driver.tick(Direction::FixturesFromLevel);
    // Stops the test here if the tick gave no result, since the next line dereferences it.
    ASSERT_TRUE(first);
    EXPECT_EQ(first->flow, Flow::DataError);
    EXPECT_EQ(w.messages, std::vector<Message>{dataErrorMessage()});
    ASSERT_EQ(nested.size(), 1u);
    EXPECT_FALSE(nested[0]);
    // The resume waited: the error suspended the tick after the box closed.
    EXPECT_EQ(w.timers, (Timers{Timer::Timer3}));
    EXPECT_EQ(w.focus, std::nullopt);

    w.driver.resumeRecalc();
    EXPECT_EQ(w.timers, (Timers{Timer::Timer1}));
}

TEST(Driver, KeysAndClicksSelectTheDirection)
{
    FakeView w;
    // The return value tells whether the key was used up: false for an ordinary key, which still
    // selects the direction but leaves the text alone, true for an arrow, which steps the box (60
    // to 65).
    EXPECT_FALSE(w.driver.keyDown(Box::NOF, BoxKey::Other));
    EXPECT_EQ(runningTick(w.timers), Direction::LevelFromFixtures);
    EXPECT_EQ(w.text[Box::NOF], "2");
    EXPECT_TRUE(w.driver.keyDown(Box::LLV, BoxKey::Up));
    EXPECT_EQ(runningTick(w.timers), Direction::FixturesFromLevel);
    EXPECT_EQ(w.text[Box::LLV], "65");
    EXPECT_EQ(w.focus, Box::LLV);
    w.driver.boxClicked(Box::NOF);
    EXPECT_EQ(runningTick(w.timers), Direction::LevelFromFixtures);
    // Neither a key in COU nor a click in RL changes the direction, so it stays as the click on
    // NOF left it.
    EXPECT_FALSE(w.driver.keyDown(Box::COU, BoxKey::Other));
    w.driver.boxClicked(Box::RL);
    EXPECT_EQ(runningTick(w.timers), Direction::LevelFromFixtures);
    EXPECT_TRUE(w.messages.empty());
}

TEST(Driver, MenuPickMovesTheFocusOnceItsTimerFires)
{
    FakeView w;
    for (const char* name : {"mnuLamp", "mnuMH", "mnuMH400"})
        w.driver.menu(*findMenuEntry(name));
    EXPECT_EQ(w.text[Box::LL], "36000");
    EXPECT_EQ(w.text[Box::LLD], ".8");
    EXPECT_TRUE(w.focusTimer);
    // Drops the selections made so far, so that only those of the timer's handler are compared.
    w.selected.clear();
    w.driver.focusAfterMenuPick();
    EXPECT_EQ(w.focus, Box::LL);
    // The first entry depends on the focus having been elsewhere: FakeView runs no focus handling
    // for a box that already has it.
    EXPECT_EQ(w.selected, (std::vector<Box>{Box::LL, Box::LL}));  // on focus, then again
    EXPECT_FALSE(w.focusTimer);

    w.driver.menu(*findMenuEntry("mnuRec"));
    EXPECT_EQ(w.driver.menuFocusTarget(), FocusTarget::LightingLevel);
    w.driver.menu(*findMenuEntry("mnuRecByt3"));
    ASSERT_EQ(w.messages.size(), 1u);
    EXPECT_EQ(w.messages[0].icon, Icon::Information);
    w.driver.focusAfterMenuPick();
    EXPECT_EQ(w.focus, Box::LLV);

    w.driver.menu(*findMenuEntry("mnureadme"));
    // This entry only shows a message, so no focus move is left pending.
    EXPECT_FALSE(w.focusTimer);
    EXPECT_EQ(w.messages.size(), 2u);

    for (const char* name : {"mnuAbout", "mnuHou", "mnureadme1", "mnuEx"})
        w.driver.menu(*findMenuEntry(name));
    // Shares the Exit command with mnuEx, hence Exit twice in the list below.
    w.driver.click({"Stat", ClickAction::EndProgram});
    EXPECT_EQ(w.commands, (std::vector<MenuCommand>{MenuCommand::ShowAbout, MenuCommand::ShowHowTo,
                                                    MenuCommand::ShowReadMe, MenuCommand::Exit,
                                                    MenuCommand::Exit}));
    w.driver.click({"FS", ClickAction::Explain, Explanation::FixtureSpacing});
    EXPECT_EQ(w.messages.back(), explanationMessage(Explanation::FixtureSpacing));
}

TEST(Driver, ReportReadsTheShownTexts)
{
    FakeView w;
    // Without this tick the report would hold the start value of 2 fixtures, not 2.5.
    w.tick();
    w.driver.chooseLengthSystem(LengthSystem::Metric);
    w.driver.toggleLevelUnit();
    const std::string report = w.driver.reportText();
    // The values are positional, in the field order of RoomReportInputs; photometricFile is left
    // out and stays empty, so no file line is expected. Both sides use roomReport, so this checks
    // which texts are read, not the layout. The area is 3.05 x 3.05 = 9.3025, while the cavity
    // ratio has no unit and stays 6.
    EXPECT_EQ(report, roomReport({"3.05", "3.05", "1.83", "m", "9.3025", "Sqm", "6", ".55", ".90", ".85",
                                  "2850", "2", "2.5", "646", "Lux"}));
}

}  // namespace
}  // namespace lumora
