// A recording stand-in for the main window, with the Driver it serves: the
// box texts and captions as shown, and what was asked of the window
// (messages, selections, focus moves, timers, commands). A write runs the
// box's change handling at once, as a text box does, so handlers nest; a
// focus move to another box runs its focus handling.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/testsupport/fakeviewbase.h"
#include "lumora/core/driver.h"

namespace lumora::testing {

// Tuesday, 5 March 2024, 9:07.
inline std::tm fixedTime()
{
    std::tm when{};
    when.tm_year = 124;
    when.tm_mon = 2;
    when.tm_mday = 5;
    when.tm_wday = 2;
    when.tm_hour = 9;
    when.tm_min = 7;
    return when;
}

class FakeView final : public FakeViewBase<View> {
public:
    std::map<Box, std::string> text;
    std::map<Caption, std::string> captions{
        {Caption::RA, "100"}, {Caption::RCR, "6"},    {Caption::LLF, ".76"},       {Caption::FS, "--"},
        {Caption::Uniformity, "1"}, {Caption::Unit, "Ft"}, {Caption::Area, "SqFt"}, {Caption::LU, "FC"},
        {Caption::LabelTime, "Label1"}, {Caption::Stat, ""}};
    std::vector<Box> selected;  // boxes whose text was selected, in order
    std::optional<Box> focus;
    bool focusTimer = false;             // Timer4 counting down
    std::vector<MenuCommand> commands;

    Driver driver{*this, fixedTime};

    FakeView()
    {
        for (Box b : kAllBoxes)
            text[b] = std::string(startText(b));
        driver.start();
    }
    FakeView(const FakeView&) = delete;
    FakeView& operator=(const FakeView&) = delete;

    // One tick of the running direction.
    TickResult tick() { return driver.tick(*runningTick(driver.timers())).value(); }

    std::string inputText(Box box) const override { return text.at(box); }
    void writeInput(Box box, const std::string& t) override
    {
        if (text[box] == t)
            return;  // writing the same text runs nothing
        text[box] = t;
        driver.boxChanged(box);
    }
    void selectInput(Box box, Selection) override { selected.push_back(box); }
    void focusInput(Box box) override
    {
        if (focus == box)
            return;
        focus = box;
        driver.boxFocused(box);
    }
    std::string caption(Caption c) const override { return captions.at(c); }
    void setCaption(Caption c, std::string_view t) override { captions[c] = std::string(t); }
    void startFocusTimer() override { focusTimer = true; }
    void stopFocusTimer() override { focusTimer = false; }
    void runCommand(MenuCommand c) override { commands.push_back(c); }
};

}  // namespace lumora::testing
