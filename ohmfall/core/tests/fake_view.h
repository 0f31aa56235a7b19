// A recording stand-in for the main window, with the Driver it serves: the
// field texts and captions as shown, and a log of what was asked of the
// window in order. A write runs the field's change handling at once, as a
// text box does, so handlers nest; a focus move to another field runs its
// focus handling; a pick in the wire-size list runs its choice.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/testsupport/fakeviewbase.h"
#include "ohmfall/core/driver.h"

namespace ohmfall::testing {

inline const char* name(Field f)
{
    switch (f) {
    case Field::Current: return "A";
    case Field::Power: return "W";
    case Field::Voltage: return "V";
    case Field::Length: return "L";
    }
    return "?";
}

class FakeView final : public FakeViewBase<View> {
public:
    std::map<Field, std::string> text;
    std::map<Caption, std::string> captions;
    std::vector<std::string> log;  // "message ...", "write A 12", "focus W", "select W", ...
    std::optional<Field> focus;
    int wireEntry = -1;

    Driver driver{*this};

    FakeView()
    {
        const UsableTexts start;
        text = {{Field::Current, start.current},
                {Field::Power, start.power},
                {Field::Voltage, start.voltage},
                {Field::Length, start.length}};
        driver.start();
    }
    FakeView(const FakeView&) = delete;
    FakeView& operator=(const FakeView&) = delete;

    std::string inputText(Field f) const override { return text.at(f); }
    void writeInput(Field f, const std::string& t) override
    {
        if (text[f] == t)
            return;  // writing the same text runs nothing
        text[f] = t;
        log.push_back(std::string("write ") + name(f) + " " + t);
        driver.fieldChanged(f);
    }
    void selectInput(Field f, FieldSelection s) override
    {
        log.push_back(std::string("select ") + name(f) + (s == FieldSelection::Decimals ? " decimals" : ""));
    }
    void focusInput(Field f) override
    {
        if (focus == f)
            return;
        focus = f;
        log.push_back(std::string("focus ") + name(f));
        driver.fieldFocused(f);
    }
    void setCaption(Caption c, std::string_view t) override { captions[c] = std::string(t); }
    void setVerdict(Caption, Verdict) override {}
    void setStatusColour(StatusColour) override {}
    void showOptions(const FeederState&) override {}
    void showWireSizes(Material, int chosen) override { selectWireSize(chosen); }
    void selectWireSize(int entry) override
    {
        if (entry == wireEntry)
            return;
        wireEntry = entry;
        driver.chooseWireSize(entry);
    }
    void showMotors(System) override {}
    void stateChanged(const FeederState&) override {}
    void runCommand(Command) override {}

private:
    void messageShown(const msg::Message& m) override { log.push_back("message " + m.text); }
};

}  // namespace ohmfall::testing
