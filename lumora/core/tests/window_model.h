// A stand-in for the main window in tests: box texts and module variables,
// wired to the core the way the window is (every write runs the box's change
// handling at once, so handlers nest).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "lighting.h"
#include "menus.h"
#include "stepping.h"

namespace lumora::testing {

// Texts and values are kept side by side. Going through write keeps them in step and runs the
// follow-ups; assigning to text directly skips all of that.
struct WindowModel {
    std::map<Box, std::string> text;
    std::map<Box, double> value;  // roomLength, ..., lightingLevel by box
    // These fit the start texts: 10 x 10 = 100, 5 x 6 x (10 + 10) / 100 = 6, and .90 x .85 = .765,
    // shown as .76.
    std::string ra = "100", rcr = "6", llf = ".76", fs = "--", uniformity = "1";
    LengthSystem lengths = LengthSystem::Imperial;
    LevelUnit levelUnit = LevelUnit::FC;
    Timers timers;
    std::vector<Message> messages;
    std::vector<Box> selected;  // boxes whose text was selected, in order

    WindowModel()
    {
        for (Box b : kAllBoxes) {
            text[b] = std::string(startText(b));
            // Only the value is taken from the check. Going through changed would run follow-ups
            // while later boxes are still unfilled.
            value[b] = checkBoxChange(b, text[b]).value;
        }
    }

    void write(Box box, const std::string& t)
    {
        // This also ends the recursion when a check answers with the text that is already there.
        if (text[box] == t)
            return;  // writing the same text runs nothing
        text[box] = t;
        changed(box);
    }

    void changed(Box box)
    {
        const ChangeOutcome o = checkBoxChange(box, text[box]);
        if (o.message)
            messages.push_back(*o.message);
        // Set before the replacement is written: the nested change stores the value of the final
        // text, and that one must stand.
        value[box] = o.value;
        if (o.writeText)
            write(box, *o.writeText);
        if (o.selectText)
            selected.push_back(box);
        switch (o.followUp) {
        case FollowUp::None: break;
        // Calls changed and not write, because write would return at once on the unaltered text.
        case FollowUp::CavityHeightChange: changed(Box::RCH); break;
        case FollowUp::RecalcRoomCavity: roomCavity(); break;
        case FollowUp::LampDepreciationChange: changed(Box::LLD); break;
        case FollowUp::RecalcLightLossFactor:
            // LLD comes from its stored value but LDD from its text, so the value has to be stored
            // before the switch runs.
            llf = recalcLightLossFactor(value[Box::LLD], text[Box::LDD]).text;
            break;
        }
    }

    void roomCavity()
    {
        const RoomCavityResult r = recalcRoomCavity(text[Box::RL], text[Box::RW], text[Box::RCH]);
        value[Box::RL] = r.roomLength;
        value[Box::RW] = r.roomWidth;
        value[Box::RCH] = r.cavityHeight;
        ra = r.areaText;
        // A message comes with a replacement height. Writing it can run this method again, so the
        // return keeps the older result from overwriting the newer ratio.
        if (r.message) {
            messages.push_back(*r.message);
            write(Box::RCH, *r.heightText);
            selected.push_back(Box::RCH);
            return;
        }
        if (r.ratioText)
            rcr = *r.ratioText;
    }

    void chooseLengths(LengthSystem chosen)
    {
        if (!lengthSystemChangeConverts(lengths, chosen))
            return;
        lengths = chosen;
        for (Box b : {Box::RL, Box::RW, Box::RCH}) {
            const BoxValue c = convertLength(value[b], chosen);
            // Lasts only if the text stays the same; otherwise write stores the value read from
            // the new, rounded text. Each write also recalculates while the later lengths are
            // still in the old unit.
            value[b] = c.value;
            write(b, c.text);
        }
    }

    void toggleUnit()
    {
        const LevelUnitToggle t = toggleLevelUnit(levelUnit, text[Box::LLV]);
        levelUnit = t.unit;
        value[Box::LLV] = t.level.value;
        write(Box::LLV, t.level.text);
    }

    void step(Box box, StepDirection d)
    {
        // Selected whatever the write does, so a step that leaves the text alone still switches
        // the direction.
        if (auto dir = directionForBox(box))
            timers.select(*dir);
        write(box, stepBoxText(box, d, text[box]));
        selected.push_back(box);
    }

    void apply(const MenuEffect& e)
    {
        if (e.selectFixturesFromLevel)
            timers.select(Direction::FixturesFromLevel);
        if (e.lampLumens)
            write(Box::LL, e.lampLumens->text);
        if (e.lampLumenDepreciation) {
            value[Box::LLD] = e.lampLumenDepreciation->value;
            write(Box::LLD, e.lampLumenDepreciation->text);
        }
        if (e.lightingLevel)
            write(Box::LLV, e.lightingLevel->text);
        if (e.message)
            messages.push_back(*e.message);
    }

    TickInputs tickInputs() const
    {
        // Area and light loss factor are passed as shown, so a tick works with .76 and not with
        // .765.
        TickInputs in;
        in.lampLumens = text.at(Box::LL);
        in.lampsPerFixture = text.at(Box::NOL);
        in.utilization = text.at(Box::COU);
        in.lightLossFactor = llf;
        in.roomArea = ra;
        in.lightingLevel = text.at(Box::LLV);
        in.fixtureCount = text.at(Box::NOF);
        in.cavityHeight = text.at(Box::RCH);
        in.levelUnit = levelUnit;
        in.lengthSystem = lengths;
        return in;
    }

    // One tick of the running direction, applied like the window does.
    TickResult tick()
    {
        // A direction must be running, as the optional is read unchecked.
        const Direction d = *timers.running();
        const TickResult r = recalc(d, tickInputs());
        const Box output = d == Direction::FixturesFromLevel ? Box::NOF : Box::LLV;
        if (r.outputText)
            write(output, *r.outputText);
        if (r.spacingText) {
            fs = *r.spacingText;
            uniformity = *r.uniformityText;
        }
        if (r.flow == Flow::DataError) {
            messages.push_back(dataErrorMessage());
            timers.suspend(d);
        } else if (r.flow == Flow::OutOfRange) {
            timers.afterOutOfRange(d);
            messages.push_back(outOfRangeMessage());
            for (const BoxText& reset : kOutOfRangeReset)
                write(reset.box, std::string(reset.text));
            // Comes after the resets, since a recalculation set off by one of them would overwrite
            // the area.
            ra = std::string(kOutOfRangeResetArea);
        }
        return r;
    }
};

}  // namespace lumora::testing
