// The transitions of the feeder state, without a window: what every option,
// list, field and tick does, checked against values worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <optional>
#include <string>

#include "ohmfall/core/captions.h"
#include "ohmfall/core/report.h"
#include "ohmfall/core/tables.h"
#include "ohmfall/core/transitions.h"

using namespace ohmfall;

namespace {

using Then = FieldChange::Then;
using std::nullopt;

constexpr Timers currentDriven = kCurrentDriven;
constexpr Timers powerDriven = kPowerDriven;

// A state just after the 50 HP three-phase motor was picked at 480 V.
FeederState pickedMotor()
{
    FeederState s;
    s.tickedSystem = System::ThreePhase;
    s.supplyVoltage = 480;
    return selectMotor(s, 14, " 50 HP").state;
}

FeederState withTimers(FeederState s, Timers timers)
{
    s.timers = timers;
    return s;
}

}  // namespace

TEST(Transitions, StartState)
{
    const FeederState s;
    EXPECT_EQ(s.current, 10);
    EXPECT_EQ(s.power, 2958);
    EXPECT_EQ(s.supplyVoltage, 208);
    EXPECT_EQ(s.powerFactor(), 1);
    EXPECT_EQ(s.powerFactorIndex(), 2);
    EXPECT_EQ(s.impedanceRow(), 0);
    EXPECT_EQ(s.wireSizeIndex, 0);
    EXPECT_EQ(s.phaseFactor(), 1.73);
    EXPECT_EQ(s.phaseIndex(), 0);
    EXPECT_EQ(s.wireCountIndex(), 1);
    EXPECT_EQ(s.ratingIndex(), 1);
    EXPECT_EQ(s.insulationIndex(), 0);
    EXPECT_EQ(s.lengthFactor(), 0.3048);
    EXPECT_EQ(s.parallelRuns, 1);
    EXPECT_FALSE(s.runsNoteShown);
    EXPECT_FALSE(s.motorSelected);
    EXPECT_EQ(ohmfall::recordLines(s).motor, "{BS}");
    EXPECT_EQ(s.timers, currentDriven);
    EXPECT_EQ(codeCaption(s), "NEC");
    EXPECT_EQ(lengthUnitCaption(s), "FT");
    EXPECT_EQ(powerUnit(s), "VA");
}

// ---------------------------------------------------------------------------
// Options and lists

TEST(Transitions, ConduitRatingInsulationAndCode)
{
    // The impedance row combines material and conduit: 0 Cu magnetic,
    // 1 Cu non-magnetic, 2 Al magnetic, 3 Al non-magnetic.
    const struct {
        Material material;
        Conduit conduit;
        int row;
        const char* text;
    } rows[] = {
        {Material::Copper, Conduit::Magnetic, 0, "Installed in Magnetic conduit."},
        {Material::Copper, Conduit::NonMagnetic, 1, "Installed in Non-magnetic conduit."},
        {Material::Aluminium, Conduit::Magnetic, 2, "Installed in Magnetic conduit."},
        {Material::Aluminium, Conduit::NonMagnetic, 3, "Installed in Non-magnetic conduit."},
    };
    for (const auto& r : rows) {
        // Either order of the two clicks gives the same row.
        const FeederState a = chooseConduit(chooseMaterial({}, r.material).state, r.conduit);
        const FeederState b = chooseMaterial(chooseConduit({}, r.conduit), r.material).state;
        EXPECT_EQ(a.impedanceRow(), r.row) << r.text;
        EXPECT_EQ(b.impedanceRow(), r.row) << r.text;
        EXPECT_EQ(conduitText(a), r.text);
    }

    EXPECT_EQ(ratingText(chooseRating({}, Rating::C75)), "Rated 75°C. ");
    EXPECT_EQ(chooseRating({}, Rating::C75).ratingIndex(), 0);
    EXPECT_EQ(ratingText(chooseRating(chooseRating({}, Rating::C75), Rating::C90)), "Rated 90°C. ");

    const FeederState thin = chooseInsulation({}, Insulation::ThinPvcNylonJacket);
    EXPECT_EQ(thin.insulationIndex(), 2);
    EXPECT_EQ(ohmfall::recordLines(thin).insulation, "For thin PVC insulation with nylon jacket wires.");
    const FeederState xlpe = chooseInsulation(thin, Insulation::XlpeOrStandardPvc);
    EXPECT_EQ(xlpe.insulationIndex(), 0);
    EXPECT_EQ(ohmfall::recordLines(xlpe).insulation, "For XLPE or standard PVC insulation wires.");

    const FeederState cec = toggleCode({});
    EXPECT_EQ(codeCaption(cec), "CEC");
    EXPECT_EQ(codeCaption(toggleCode(cec)), "NEC");
}

TEST(Transitions, PowerFactorEndsTheMotorInputExceptAt08)
{
    const struct {
        PowerFactor pf;
        bool rebuild;
        double value;
        int index;
        const char* unit;
    } cases[] = {
        {PowerFactor::PF08, false, 0.8, 0, "W"},
        {PowerFactor::PF09, true, 0.9, 1, "W"},
        {PowerFactor::PF10, true, 1.0, 2, "VA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const PowerFactorChoice r = choosePowerFactor(pickedMotor(), c.pf);
        EXPECT_EQ(r.rebuildMotorList, c.rebuild);
        EXPECT_EQ(r.state.powerFactor(), c.value);
        EXPECT_EQ(r.state.powerFactorIndex(), c.index);
        EXPECT_EQ(powerUnit(r.state), c.unit);
        // PF 0.8 keeps the motor; 0.9 and 1.0 end it and empty the motor line.
        EXPECT_EQ(r.state.motorSelected, !c.rebuild);
        EXPECT_EQ(ohmfall::recordLines(r.state).motor, c.rebuild ? "" : "Sizing for  50 HP motor {ENTER}");
    }
}

TEST(Transitions, MaterialKeepsThePhysicalSize)
{
    // Aluminium entry k is copper entry k + 1, so only copper 14 AWG (entry 0)
    // changes size: it becomes 12 AWG, which stays 12 AWG back in copper.
    const struct {
        Material from;
        int entry;
        Material to;
        bool changed;
        int select;
    } cases[] = {
        {Material::Copper, 0, Material::Aluminium, true, 0},     // 14 AWG -> 12 AWG
        {Material::Copper, 1, Material::Aluminium, true, 0},     // 12 AWG
        {Material::Copper, 5, Material::Aluminium, true, 4},     // 4 AWG
        {Material::Copper, 20, Material::Aluminium, true, 19},   // 1000 MCM
        {Material::Copper, -1, Material::Aluminium, true, 0},    // outside the list: its first entry
        {Material::Aluminium, 0, Material::Copper, true, 1},     // 12 AWG, not 14 AWG
        {Material::Aluminium, 4, Material::Copper, true, 5},     // 4 AWG
        {Material::Aluminium, 19, Material::Copper, true, 20},   // 1000 MCM
        {Material::Aluminium, -1, Material::Copper, true, 0},    // outside the list: -1 + 1
        {Material::Copper, 5, Material::Copper, false, 5},       // no change: nothing happens
        {Material::Aluminium, 4, Material::Aluminium, false, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "entry " << c.entry << " to " << int(c.to));
        FeederState s;
        s.material = c.from;
        s.wireSizeIndex = c.entry;
        const MaterialChoice r = chooseMaterial(s, c.to);
        EXPECT_EQ(r.changed, c.changed);
        EXPECT_EQ(r.state.material, c.to);
        EXPECT_EQ(r.state.wireSizeIndex, c.select);
    }
    EXPECT_EQ(materialText(chooseMaterial({}, Material::Aluminium).state), " Aluminium");

    // Every size but 14 AWG names the same size after the switch, both ways.
    for (int k = 1; k < copperSizeCount; ++k) {
        FeederState copper;
        copper.wireSizeIndex = k;
        const MaterialChoice al = chooseMaterial(copper, Material::Aluminium);
        EXPECT_EQ(wireSize(Material::Aluminium, al.state.wireSizeIndex), wireSize(Material::Copper, k));
        const MaterialChoice cu = chooseMaterial(al.state, Material::Copper);
        EXPECT_EQ(cu.state.wireSizeIndex, k);
    }
}

TEST(Transitions, SystemMapsTheStandardVoltages)
{
    const struct {
        System to;
        double before, after;
        const char* text;
    } cases[] = {
        {System::SinglePhase, 208, 120, "120"},     {System::SinglePhase, 480, 277, "277"},
        {System::SinglePhase, 600, 347, "347"},     {System::SinglePhase, 4160, 2400, "2400"},
        {System::SinglePhase, 13800, 7967, "7967"}, {System::SinglePhase, 27600, 15935, "15935"},
        {System::ThreePhase, 120, 208, "208"},      {System::ThreePhase, 277, 480, "480"},
        {System::ThreePhase, 347, 600, "600"},      {System::ThreePhase, 2400, 4160, "4160"},
        {System::ThreePhase, 7967, 13800, "13800"}, {System::ThreePhase, 15935, 27600, "27600"},
        // Only an exact match maps; the text is the plain number text.
        {System::SinglePhase, 440, 440, "440"},     {System::ThreePhase, 440, 440, "440"},
        {System::SinglePhase, 480.5, 480.5, "480.5"},
        {System::SinglePhase, 120, 120, "120"},  // 120 is no three-phase voltage
        {System::ThreePhase, 208, 208, "208"},   // nor 208 a single-phase one
        {System::ThreePhase, 0.5, 0.5, ".5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        FeederState s;
        s.system = c.to == System::SinglePhase ? System::ThreePhase : System::SinglePhase;
        s.supplyVoltage = c.before;
        const SystemChoice r = chooseSystem(s, c.to);
        EXPECT_EQ(r.state.supplyVoltage, c.after);
        EXPECT_EQ(r.voltageText, c.text);
        EXPECT_EQ(r.state.system, c.to);
    }

    // 480 V there and back; the motor input ends, the motor line empties,
    // and the motor list's system follows only on the next tick.
    SystemChoice single = chooseSystem(pickedMotor(), System::SinglePhase);
    EXPECT_EQ(single.state.supplyVoltage, 277);
    EXPECT_FALSE(single.state.motorSelected);
    EXPECT_EQ(ohmfall::recordLines(single.state).motor, "");
    EXPECT_EQ(systemText(single.state), "1 Phase");
    EXPECT_EQ(single.state.phaseFactor(), 2);
    EXPECT_EQ(single.state.wireCountIndex(), 0);
    EXPECT_EQ(voltageCaption(single.state), "Voltage (U)");
    EXPECT_EQ(single.state.phaseIndex(), 0);
    const SystemChoice back = chooseSystem(single.state, System::ThreePhase);
    EXPECT_EQ(back.voltageText, "480");
    EXPECT_EQ(systemText(back.state), "3 Phase");
    EXPECT_EQ(back.state.phaseFactor(), 1.73);
    EXPECT_EQ(back.state.wireCountIndex(), 1);
    EXPECT_EQ(voltageCaption(back.state), "Voltage (U) (Phase to Phase)");
}

TEST(Transitions, RunsShowTheNoteOnlyOnce)
{
    const struct {
        int runs;
        bool clearStatus, showNote;
        int parallelRuns;
        const char* text;
    } steps[] = {
        {1, true, false, 1, "single run of #"},
        {2, false, true, 2, "two parallel runs of #"},  // the first choice of two or more
        {3, false, false, 3, "three parallel runs of #"},
        {1, true, false, 1, "single run of #"},  // one run does not re-arm the note
        {6, false, false, 6, "six parallel runs of #"},
        {4, false, false, 4, "four parallel runs of #"},
        {5, false, false, 5, "five parallel runs of #"},
        {7, false, false, 6, "six parallel runs of #"},  // outside 1..6: the nearest
        {0, true, false, 1, "single run of #"},
    };
    FeederState s;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.runs);
        const RunsChoice r = chooseRuns(s, step.runs);
        EXPECT_EQ(r.clearStatus, step.clearStatus);
        EXPECT_EQ(r.showNote, step.showNote);
        EXPECT_EQ(r.state.parallelRuns, step.parallelRuns);
        EXPECT_EQ(runsText(r.state), step.text);
        s = r.state;
    }
}

TEST(Transitions, LengthToggle)
{
    // Feet to metres: x 0.3048 shown "0.00"; metres to feet: / 0.3048 shown "0.0".
    const struct {
        units::LengthUnit from;
        const char* text;
        const char* leading;  // what the field holds first
        const char* converted;
    } cases[] = {
        {units::LengthUnit::Feet, "10", "10", "3.05"},         // 3.048
        {units::LengthUnit::Metres, "3.05", "3.05", "10.0"},   // 10.0066
        {units::LengthUnit::Feet, "12 ft", "12", "3.66"},      // 3.6576
        {units::LengthUnit::Feet, "abc", "0", "0.00"},         // no leading number
        {units::LengthUnit::Feet, "", "0", "0.00"},
        {units::LengthUnit::Metres, "0.5m", ".5", "1.6"},      // 1.6404
        {units::LengthUnit::Feet, "9999", "9999", "3047.70"},  // 3047.6952, no grouping
        {units::LengthUnit::Metres, "9999", "9999", "32805.1"},  // 32805.118
        {units::LengthUnit::Metres, "1e2", "100", "328.1"},    // 328.084
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(leadingNumberText(c.text), c.leading);
        FeederState s;
        s.lengthUnit = c.from;
        const LengthToggle t = toggleLengthUnit(s, c.leading);
        EXPECT_EQ(t.lengthText, c.converted);
        const bool toMetres = c.from == units::LengthUnit::Feet;
        EXPECT_EQ(lengthUnitCaption(t.state), toMetres ? "m" : "FT");
        EXPECT_EQ(t.state.lengthFactor(), toMetres ? 1 : 0.3048);
    }
}

TEST(Transitions, WireSizeStepsStopAtBothEnds)
{
    const struct {
        Material material;
        int index, larger, smaller;
    } cases[] = {
        {Material::Copper, 0, 1, 0},     {Material::Copper, 1, 2, 0},
        {Material::Copper, 19, 20, 18},  {Material::Copper, 20, 20, 19},  // 1000 MCM copper is entry 20
        {Material::Aluminium, 0, 1, 0},  {Material::Aluminium, 18, 19, 17},
        {Material::Aluminium, 19, 19, 18},                                 // 1000 MCM aluminium is entry 19
        {Material::Aluminium, 20, 19, 19},                                 // beyond the list: its last
        {Material::Copper, -1, 0, 0},                                      // none selected
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.material) << " entry " << c.index);
        FeederState s;
        s.material = c.material;
        s.wireSizeIndex = c.index;
        EXPECT_EQ(stepWireSizeLarger(s).wireSizeIndex, c.larger);
        EXPECT_EQ(stepWireSizeSmaller(s).wireSizeIndex, c.smaller);
        // A pick in the list is kept within the material's list too.
        EXPECT_EQ(chooseWireSize(s, c.index).wireSizeIndex, std::clamp(c.index, 0, c.larger));
    }
}

TEST(Transitions, MotorPick)
{
    // current = full-load current at 240 V x 240 / U, shown "##.0" below 100,
    // else "####". The advice follows the system the last tick saw: three-phase
    // outside 208..600 V, single-phase outside 110..347 V.
    enum Advice { None, Three, Single };
    const struct {
        System ticked;
        double volts;
        int entry;
        Advice advice;
        double current;
        const char* text;
    } cases[] = {
        {System::ThreePhase, 480, 14, None, 65, "65.0"},         // 50 HP: 130 x 240 / 480
        {System::ThreePhase, 120, 14, Three, 260, "260"},        // 130 x 2, after the advice
        {System::ThreePhase, 208, 0, None, 2.3077, "2.3"},        // 1/2 HP: 2.0 x 240 / 208
        {System::ThreePhase, 600, 20, None, 192, "192"},         // 200 HP: 480 x 0.4
        {System::ThreePhase, 600.5, 20, Three, 191.84, "192"},
        {System::ThreePhase, 200, 0, Three, 2.4, "2.4"},
        {System::SinglePhase, 120, 5, None, 16, "16.0"},          // 1 HP: 8.0 x 2
        {System::SinglePhase, 110, 11, None, 109.09, "109"},     // 10 HP: 50 x 240 / 110
        {System::SinglePhase, 120, 11, None, 100, "100"},        // 100 is no longer below 100
        {System::SinglePhase, 347, 0, None, 1.5216, "1.5"},       // 1/6 HP: 2.2 x 240 / 347
        {System::SinglePhase, 347.5, 0, Single, 1.5194, "1.5"},
        {System::SinglePhase, 100, 5, Single, 19.2, "19.2"},
        // The entry is clamped to the list of the ticked system.
        {System::ThreePhase, 240, -1, None, 2.0, "2.0"},
        {System::ThreePhase, 240, 25, None, 480, "480"},
        {System::SinglePhase, 240, 12, None, 50, "50.0"},
    };
    const msg::Message threeAdvice{"Typical Voltage systems for three phase motors are\n"
                                   " - 200 (208) Volt\n - 230 (240) Volt\n - 460 (480) Volt\n"
                                   " - 575 (600) Volt\n"
                                   "Please verify voltage and/or FLA with motor supplier.",
                                   "Message", msg::Icon::Information};
    const msg::Message singleAdvice{"Typical Voltage systems for single phase motors\n"
                                    " - 115 (120) Volt\n - 230 (240V) Volt\n"
                                    "Please verify voltage and/or FLA with motor supplier.",
                                    "Message", msg::Icon::Information};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.volts << " V entry " << c.entry);
        FeederState s = withTimers({}, powerDriven);
        s.tickedSystem = c.ticked;
        s.system = c.ticked;
        s.supplyVoltage = c.volts;
        const MotorPick p = selectMotor(s, c.entry, " 1 HP");
        const std::optional<msg::Message> advice =
            c.advice == Three ? std::optional(threeAdvice) : c.advice == Single ? std::optional(singleAdvice) : nullopt;
        EXPECT_EQ(p.advice, advice);
        EXPECT_NEAR(p.state.current, c.current, 1e-3 * c.current);
        EXPECT_EQ(p.currentText, c.text);
        EXPECT_TRUE(p.state.motorSelected);
        EXPECT_EQ(p.state.powerFactorChoice, PowerFactor::PF08);
        EXPECT_EQ(p.state.rating, Rating::C75);
        EXPECT_EQ(p.state.timers, currentDriven);
        EXPECT_EQ(ohmfall::recordLines(p.state).motor, "Sizing for  1 HP motor {ENTER}");  // two blanks: the list text's own
    }
}

TEST(Transitions, MotorPickEdges)
{
    // Before a tick has seen the new system, the pick still uses the old one:
    // single-phase chosen, but 50 HP three-phase at 480 V without advice.
    FeederState s;
    s.system = System::SinglePhase;
    s.supplyVoltage = 480;
    const MotorPick p = selectMotor(s, 14, " 50 HP");
    EXPECT_EQ(p.advice, nullopt);
    EXPECT_EQ(p.currentText, "65.0");

    // No usable voltage: advice, the rest of the pick, the current as it was.
    for (double volts : {0.0, 1e-320}) {
        SCOPED_TRACE(volts);
        FeederState z;
        z.supplyVoltage = volts;
        const MotorPick q = selectMotor(z, 14, " 50 HP");
        EXPECT_TRUE(q.advice);
        EXPECT_EQ(q.currentText, nullopt);
        EXPECT_EQ(q.state.current, 10);
        EXPECT_TRUE(q.state.motorSelected);
        EXPECT_EQ(ohmfall::recordLines(q.state).motor, "Sizing for  50 HP motor {ENTER}");
    }

    // A rebuilt list empties the motor line and leaves motorSelected alone.
    const FeederState rebuilt = rebuildMotorList(pickedMotor());
    EXPECT_EQ(ohmfall::recordLines(rebuilt).motor, "");
    EXPECT_TRUE(rebuilt.motorSelected);
    EXPECT_EQ(ohmfall::recordLines(rebuildMotorList({})).motor, "");  // "{BS}" only until the first list
}

// ---------------------------------------------------------------------------
// The four fields

TEST(Transitions, FieldChanges)
{
    const double huge = DBL_MAX;
    const Timers neither;
    // From the start state: 10 A, 2958 W, 208 V, current-driven, the usable
    // texts "10.0", "", "208", "10".
    const struct {
        Field field;
        const char* text;
        const char* powerText;  // the text of W
        bool outOfRange;
        std::optional<std::string> fieldText, powerTextOut;
        Then then;
        double current, power, volts;
        Timers timers;
        const char* usable;  // the field's usable text afterwards
    } cases[] = {
        // Current: unusable gives 0 A, 0 W and "0" in W; no range check here.
        {Field::Current, "", "3,598", false, nullopt, "0", Then::Nothing, 0, 0, 208, currentDriven, "10.0"},
        {Field::Current, ".", "3,598", false, nullopt, "0", Then::Nothing, 0, 0, 208, currentDriven, "10.0"},
        {Field::Current, "12a", "3,598", false, nullopt, "0", Then::Nothing, 0, 0, 208, currentDriven, "10.0"},
        {Field::Current, "12.5", "3,598", false, nullopt, nullopt, Then::Nothing, 12.5, 3598, 208, currentDriven,
         "12.5"},
        {Field::Current, "3,200", "", false, nullopt, nullopt, Then::Nothing, 3200, 0, 208, currentDriven, "3,200"},
        {Field::Current, "200000000", "1", false, nullopt, nullopt, Then::Nothing, 2e8, 1, 208, currentDriven,
         "200000000"},
        {Field::Current, "1e400", "3,598", false, nullopt, nullopt, Then::Nothing, huge, 3598, 208, currentDriven,
         "10.0"},
        {Field::Current, "-5", "3,598", true, "10.0", nullopt, Then::SelectWholeText, 10, 2958, 208, currentDriven,
         "10.0"},
        // Power: empty is left alone, non-numeric text is erased.
        {Field::Power, "", "", false, nullopt, nullopt, Then::Nothing, 10, 2958, 208, currentDriven, ""},
        {Field::Power, ".", ".", false, "", nullopt, Then::FocusHandling, 10, 2958, 208, currentDriven, ""},
        {Field::Power, "1.2.3", "1.2.3", false, "", nullopt, Then::FocusHandling, 10, 2958, 208, currentDriven, ""},
        {Field::Power, "1500", "1500", false, nullopt, nullopt, Then::Nothing, 10, 1500, 208, currentDriven, "1500"},
        {Field::Power, "999,999,999,999", "", false, nullopt, nullopt, Then::Nothing, 10, 999999999999, 208,
         currentDriven, "999,999,999,999"},
        {Field::Power, "1000000000000", "", true, "999,999,999,999", nullopt, Then::Nothing, 10, 999999999999, 208,
         powerDriven, ""},
        {Field::Power, "1e400", "", true, "999,999,999,999", nullopt, Then::Nothing, 10, 999999999999, 208,
         powerDriven, ""},
        {Field::Power, "-3", "", true, "", nullopt, Then::SelectWholeText, 10, 2958, 208, currentDriven, ""},
        // Voltage: unusable gives 0 V, "0" in W and stops Timer1.
        {Field::Voltage, "", "3,598", false, nullopt, "0", Then::Nothing, 10, 2958, 0, neither, "208"},
        {Field::Voltage, "x", "3,598", false, nullopt, "0", Then::Nothing, 10, 2958, 0, neither, "208"},
        {Field::Voltage, "480", "1,000", false, nullopt, nullopt, Then::Nothing, 10, 1000, 480, currentDriven, "480"},
        {Field::Voltage, "0", "1,000", false, nullopt, nullopt, Then::Nothing, 10, 1000, 0, currentDriven, "0"},
        {Field::Voltage, "999999", "", false, nullopt, nullopt, Then::Nothing, 10, 0, 999999, currentDriven, "999999"},
        {Field::Voltage, "1000000", "5", true, "999,999", nullopt, Then::Nothing, 10, 5, 999999, currentDriven, "208"},
        {Field::Voltage, "1e400", "5", true, "999,999", nullopt, Then::Nothing, 10, 5, 999999, currentDriven, "208"},
        {Field::Voltage, "-480", "5", true, "208", nullopt, Then::SelectWholeText, 10, 2958, 208, currentDriven, "208"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "field " << int(c.field) << " \"" << c.text << '"');
        const FieldChange r = fieldChanged({}, c.field, c.text, c.powerText);
        EXPECT_EQ(r.outOfRange, c.outOfRange);
        EXPECT_EQ(r.fieldText, c.fieldText);
        EXPECT_EQ(r.powerText, c.powerTextOut);
        EXPECT_EQ(r.then, c.then);
        EXPECT_EQ(r.state.current, c.current);
        EXPECT_EQ(r.state.power, c.power);
        EXPECT_EQ(r.state.supplyVoltage, c.volts);
        EXPECT_EQ(r.state.timers, c.timers);
        const UsableTexts& u = r.state.usable;
        const std::string usable[] = {u.current, u.power, u.voltage, u.length};
        EXPECT_EQ(usable[int(c.field)], c.usable);
    }
}

TEST(Transitions, LengthChecks)
{
    // The length is its text: unusable text is ignored, from 10,000 the field
    // shows 9999, and no other value changes.
    const struct {
        const char* text;
        bool outOfRange;
        std::optional<std::string> fieldText;
        const char* usable;
    } cases[] = {
        {"", false, nullopt, "10"},    {"ft", false, nullopt, "10"},    {"9999", false, nullopt, "9999"},
        {"10000", true, "9999", "10"}, {"1e400", true, "9999", "10"}, {"-1", true, "10", "10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const FieldChange r = fieldChanged({}, Field::Length, c.text, "3,598");
        EXPECT_EQ(r.outOfRange, c.outOfRange);
        EXPECT_EQ(r.fieldText, c.fieldText);
        EXPECT_EQ(r.powerText, nullopt);
        EXPECT_EQ(r.then, c.outOfRange ? Then::FocusHandling : Then::Nothing);
        EXPECT_EQ(r.state.usable.length, c.usable);
        EXPECT_EQ(r.state.current, 10);
        EXPECT_EQ(r.state.power, 2958);
        EXPECT_EQ(r.state.supplyVoltage, 208);
        EXPECT_EQ(r.state.timers, currentDriven);
    }
}

TEST(Transitions, NegativeEntryGetsTheLastUsableTextBack)
{
    const struct {
        Field field;
        const char* good;
    } cases[] = {{Field::Current, "12.5"}, {Field::Power, "1,500"}, {Field::Voltage, "480"}, {Field::Length, "250"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.good);
        FeederState s = fieldChanged({}, c.field, c.good, "").state;
        s = fieldChanged(s, c.field, "", "").state;     // an unusable text in between
        s = fieldChanged(s, c.field, "9e999", "").state;  // and one beyond any limit
        const FieldChange r = fieldChanged(s, c.field, "-2", "");
        EXPECT_TRUE(r.outOfRange);
        EXPECT_EQ(r.fieldText, c.good);
        EXPECT_EQ(r.state.current, s.current);
        EXPECT_EQ(r.state.power, s.power);
        EXPECT_EQ(r.state.supplyVoltage, s.supplyVoltage);
    }
}

TEST(Transitions, UnusableVoltageLeavesTimer2AsItWas)
{
    const FieldChange r = fieldChanged(withTimers({}, powerDriven), Field::Voltage, ".", "");
    EXPECT_EQ(r.state.timers, powerDriven);
}

TEST(Transitions, FocusSetsTheModeAndEndsTheMotorInput)
{
    const struct {
        Field field;
        bool rebuild;
        Timers before, after;
    } cases[] = {
        {Field::Current, true, powerDriven, currentDriven},
        {Field::Voltage, true, powerDriven, currentDriven},
        {Field::Power, true, currentDriven, powerDriven},
        {Field::Length, false, powerDriven, powerDriven},  // the length only selects and explains
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.field));
        const FieldFocus f = fieldFocused(withTimers(pickedMotor(), c.before), c.field);
        EXPECT_EQ(f.rebuildMotorList, c.rebuild);
        EXPECT_EQ(f.state.timers, c.after);
        EXPECT_EQ(f.state.motorSelected, !c.rebuild);
        EXPECT_EQ(ohmfall::recordLines(f.state).motor, c.rebuild ? "" : "Sizing for  50 HP motor {ENTER}");
    }

    EXPECT_EQ(enterCurrentDriven(withTimers({}, powerDriven)).timers, currentDriven);
    EXPECT_EQ(takePowerText({}, "1,234.5").power, 1234.5);
    EXPECT_EQ(takePowerText({}, "").power, 0);
}

TEST(Transitions, Reformats)
{
    // Power on leaving W: "#,###.###" below 10, "#,###.#" below 100, else
    // "#,###"; a leading number of 0 leaves W as it is.
    const struct {
        const char* text;
        std::optional<std::string> shown;
        double power;
    } powers[] = {
        {"1234.56", "1,235", 1234.56}, {"1,000,000", "1,000,000", 1e6}, {"100", "100", 100},
        {"99.94", "99.9", 99.94},      {"55.56", "55.6", 55.56},        {"9.9994", "9.999", 9.9994},
        {"5.4321", "5.432", 5.4321},   {"0.5", ".5", 0.5},              {"0", nullopt, 2958},
        {"0.000", nullopt, 2958},      {"", nullopt, 2958},
    };
    for (const auto& p : powers) {
        SCOPED_TRACE(p.text);
        const PowerReformat r = powerReformat({}, p.text);
        EXPECT_EQ(r.powerText, p.shown);
        EXPECT_EQ(r.state.power, p.power);
    }

    // Voltage on leaving V: the general form below 1, "##.00" below 100, else "###,###".
    const struct {
        double volts;
        const char* shown;
    } volts[] = {
        {0, "0"},         {0.5, ".5"},     {0.000000001, "1E-09"}, {1, "1.00"},          {12, "12.00"},
        {99.5, "99.50"},  {100, "100"},    {13800, "13,800"},      {999999, "999,999"},
    };
    for (const auto& v : volts) {
        FeederState s;
        s.supplyVoltage = v.volts;
        EXPECT_EQ(voltageReformat(s), v.shown) << v.volts;
    }
}

// ---------------------------------------------------------------------------
// The two ticks

TEST(Transitions, PowerFromCurrent)
{
    // power = U x I x PF single-phase, 1.73 x U x I x PF three-phase; W shows
    // it in the general form below 1, "##.00" below 100, else "###,###".
    const struct {
        System system;
        PowerFactor pf;
        bool motor;
        double current;
        const char* voltageText;
        double volts, power;
        const char* powerText;
    } cases[] = {
        {System::ThreePhase, PowerFactor::PF10, false, 10, "208", 208, 3598.4, "3,598"},  // the start values
        {System::SinglePhase, PowerFactor::PF08, false, 10, "120", 120, 960, "960"},
        {System::SinglePhase, PowerFactor::PF09, true, 5, "12", 12, 54, "54.00"},
        {System::SinglePhase, PowerFactor::PF10, false, 0.5, "1", 1, 0.5, ".5"},
        {System::SinglePhase, PowerFactor::PF10, false, 1, "1", 1, 1, "1.00"},
        {System::SinglePhase, PowerFactor::PF10, false, 10, "10", 10, 100, "100"},
        {System::ThreePhase, PowerFactor::PF10, false, 0, "480", 480, 0, "0"},
        {System::ThreePhase, PowerFactor::PF08, false, 100, "1,000", 1000, 138400, "138,400"},  // 1.73 x 1000 x 80
        // Both limits reached but not passed: 1.73e8 W at 1e8 A, 1e12 W.
        {System::ThreePhase, PowerFactor::PF10, false, 1e8, "1", 1, 1.73e8, "173,000,000"},
        {System::SinglePhase, PowerFactor::PF10, false, 1e8, "10000", 10000, 1e12, "1,000,000,000,000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.powerText);
        FeederState s;
        s.system = c.system;
        s.powerFactorChoice = c.pf;
        s.motorSelected = c.motor;
        s.current = c.current;
        const PowerFromCurrent t = recalcPowerFromCurrent(s, c.voltageText);
        EXPECT_TRUE(t.voltageUsable);
        EXPECT_FALSE(t.outOfRange);
        EXPECT_EQ(t.state.supplyVoltage, c.volts);
        EXPECT_NEAR(t.state.power, c.power, 1e-9 * c.power);
        EXPECT_EQ(t.powerText, c.powerText);
        EXPECT_EQ(powerFormulaCaption(t.state.system),
                  c.system == System::SinglePhase ? "Power = U * I * PF" : "Power = 1.73 * U * I * PF");
        EXPECT_EQ(currentCaptionText(t.state.currentCaption), c.motor ? "Motor Full Load Current ( I )" : "Current ( I )");
        EXPECT_EQ(t.state.timers, currentDriven);
    }

    // A voltage text that is no number: nothing but the common run.
    for (const char* text : {"", ".", "208 V"}) {
        const PowerFromCurrent t = recalcPowerFromCurrent({}, text);
        EXPECT_FALSE(t.voltageUsable) << text;
        EXPECT_EQ(t.state.supplyVoltage, 208);
        EXPECT_EQ(t.state.power, 2958);
        EXPECT_EQ(t.powerText, "");
    }
}

TEST(Transitions, PowerFromCurrentOutOfRange)
{
    // Above 1e12 W or 1e8 A: power 999,999,999,999, current = power /
    // (factor x U x PF) - 1 shown "#,###,###,###", then power-driven.
    const struct {
        System system;
        double current;
        const char* voltageText;
        double newCurrent;
        const char* currentText;
    } cases[] = {
        // 999,999,999,999 / 359.84 - 1 = 2,779,012,893.6
        {System::ThreePhase, 2e8, "208", 2779012893.617, "2,779,012,894"},
        // 1e8 A at 20,000 V is 2e12 W: 999,999,999,999 / 20,000 - 1 = 49,999,998.99995
        {System::SinglePhase, 1e8, "20000", 49999998.99995, "49,999,999"},
        // 0 V: the current stays as it was.
        {System::ThreePhase, 2e8, "0", 2e8, "200,000,000"},
        // A sub-volt supply would give hundreds of digits: the current is held to the power limit.
        {System::ThreePhase, 2e8, "1e-300", 999999999999, "999,999,999,999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.currentText);
        FeederState s;
        s.system = c.system;
        s.current = c.current;
        const PowerFromCurrent t = recalcPowerFromCurrent(s, c.voltageText);
        EXPECT_TRUE(t.outOfRange);
        EXPECT_EQ(t.state.power, 999999999999);
        EXPECT_NEAR(t.state.current, c.newCurrent, 1e-3);
        EXPECT_EQ(t.currentText, c.currentText);
        EXPECT_EQ(t.powerText, "999,999,999,999");
        EXPECT_EQ(t.state.timers, powerDriven);
    }
}

TEST(Transitions, CurrentFromPower)
{
    // current = P / (U x PF) single-phase, P / (1.73 x U x PF) three-phase;
    // A shows "0.##########" below 1, "##.00" below 100, else "###,###".
    const struct {
        System system;
        PowerFactor pf;
        double storedVolts;
        const char* voltageText;
        const char* powerText;
        bool computed;
        double volts, current;
        const char* currentText;
    } cases[] = {
        {System::ThreePhase, PowerFactor::PF10, 208, "208", "3,598", true, 208, 9.99889, "10.00"},  // 3598 / 359.84
        {System::SinglePhase, PowerFactor::PF08, 120, "120", "960", true, 120, 10, "10.00"},
        {System::SinglePhase, PowerFactor::PF10, 120, "120", "60", true, 120, 0.5, "0.5"},
        {System::SinglePhase, PowerFactor::PF10, 120, "120", "24,000", true, 120, 200, "200"},
        {System::SinglePhase, PowerFactor::PF10, 120, "120", "120", true, 120, 1, "1.00"},
        {System::SinglePhase, PowerFactor::PF10, 120, "120", "12,000", true, 120, 100, "100"},
        {System::SinglePhase, PowerFactor::PF09, 100, "100", "0.9", true, 100, 0.01, "0.01"},
        {System::ThreePhase, PowerFactor::PF10, 208, "480", "1,000", true, 480, 1.20424, "1.20"},  // 1000 / 830.4
        {System::ThreePhase, PowerFactor::PF10, 208, "abc", "3,598", true, 208, 9.99889, "10.00"},  // V kept
        // 1e8 A exactly is not out of range.
        {System::SinglePhase, PowerFactor::PF10, 100, "100", "10,000,000,000", true, 100, 1e8, "100,000,000"},
        // No current: W empty or ".", no stored voltage, or a text of 0 V.
        {System::ThreePhase, PowerFactor::PF10, 208, "480", ".", false, 480, 10, ""},
        {System::ThreePhase, PowerFactor::PF10, 208, "480", "", false, 480, 10, ""},
        {System::ThreePhase, PowerFactor::PF10, 0, "480", "1,000", false, 0, 10, ""},
        {System::ThreePhase, PowerFactor::PF10, 208, "0", "1,000", false, 0, 10, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.voltageText << " V, \"" << c.powerText << '"');
        FeederState s = withTimers({}, powerDriven);
        s.system = c.system;
        s.powerFactorChoice = c.pf;
        s.supplyVoltage = c.storedVolts;
        const CurrentFromPower t = recalcCurrentFromPower(s, c.voltageText, c.powerText);
        EXPECT_EQ(t.computed, c.computed);
        EXPECT_FALSE(t.outOfRange);
        EXPECT_EQ(t.state.supplyVoltage, c.volts);
        EXPECT_NEAR(t.state.current, c.current, 1e-5 * c.current);
        EXPECT_EQ(t.currentText, c.currentText);
        EXPECT_EQ(t.state.timers, powerDriven);
        if (c.computed) {
            EXPECT_EQ(currentCaptionText(t.state.currentCaption),
                      c.system == System::SinglePhase ? "Current = P / (U * PF)" : "Current = P / (1.73 * U * PF)");
        } else {
            EXPECT_EQ(t.state.power, 2958);
        }
    }
}

TEST(Transitions, CurrentFromPowerOutOfRange)
{
    // Above 1e8 A: current 99,999,999, power = factor x U x current x PF - 1,
    // then current-driven.
    const struct {
        System system;
        PowerFactor pf;
        double volts;
        const char* voltageText;
        const char* powerText;
        double power;
        const char* overflowPowerText;
    } cases[] = {
        // 999,999,999,999 / 359.84 = 2.8e9 A; 359.84 x 99,999,999 - 1 = 35,983,999,639.16
        {System::ThreePhase, PowerFactor::PF10, 208, "208", "999,999,999,999", 35983999639.16, "35,983,999,639"},
        // 1e9 / 0.8 = 1.25e9 A; 0.8 x 99,999,999 - 1 = 79,999,998.2
        {System::SinglePhase, PowerFactor::PF08, 1, "1", "1,000,000,000", 79999998.2, "79,999,998"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.powerText);
        FeederState s = withTimers({}, powerDriven);
        s.system = c.system;
        s.powerFactorChoice = c.pf;
        s.supplyVoltage = c.volts;
        const CurrentFromPower t = recalcCurrentFromPower(s, c.voltageText, c.powerText);
        EXPECT_TRUE(t.outOfRange);
        EXPECT_EQ(t.state.current, 99999999);
        EXPECT_NEAR(t.state.power, c.power, 1e-3);
        EXPECT_EQ(t.overflowPowerText, c.overflowPowerText);
        EXPECT_EQ(t.overflowCurrentText, "99,999,999");
        EXPECT_EQ(t.currentText, "99,999,999");
        EXPECT_EQ(t.state.timers, currentDriven);
    }
}

// 200,000,000 A: the current-driven tick limits the power and switches;
// the power-driven tick then settles at 99,999,999 A.
TEST(Transitions, OverflowSettlesInTwoTicks)
{
    FeederState s;
    s.current = 2e8;
    const PowerFromCurrent first = recalcPowerFromCurrent(s, "208");
    ASSERT_TRUE(first.outOfRange);
    EXPECT_EQ(first.state.timers, powerDriven);
    const CurrentFromPower second = recalcCurrentFromPower(first.state, "208", first.powerText);
    EXPECT_TRUE(second.outOfRange);
    EXPECT_EQ(second.currentText, "99,999,999");
    EXPECT_EQ(second.state.timers, currentDriven);
    const PowerFromCurrent third = recalcPowerFromCurrent(second.state, "208");
    EXPECT_FALSE(third.outOfRange);
    EXPECT_EQ(third.powerText, "35,983,999,640");  // 359.84 x 99,999,999 = 35,983,999,640.16
}
