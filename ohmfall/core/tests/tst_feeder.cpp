/*
 * Checks the feeder calculation together with the texts made from its result, so that both a wrong
 * figure and a wrong rounding or caption show up. Each case fills a Feeder, computes a
 * FeederResult from it, and turns that into drop and conduit texts. The record lines take a second
 * path: they are made from the state that runCommon returns, not from the result. Cases change
 * only what they test and leave the rest at the start state, so a changed default moves many
 * expected values at once. Every test builds its own feeders, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ohmfall/core/feeder.h"
#include "ohmfall/core/report.h"
#include "ohmfall/core/captions.h"
#include "ohmfall/core/tables.h"

using namespace ohmfall;

namespace {

// The braces and the run of blanks belong to the compared text; the notes must match character for
// character.
constexpr const char* nearNote = "{BS}    NOTE! Current over 80 percent of the wire ampacity {ENTER}";
constexpr const char* warning = "{BS}    !!Warning!! Current exceeds the wire ampacity {ENTER}";

// A feeder as the window holds it: the state and the length.
struct Feeder {
    FeederState state;
    // In feet, as the case names below give it; the length is held beside the state because
    // computeFeeder and runCommon take it as a separate argument.
    double length = 10;
    // Two arguments select the calculation itself, not the one-argument shorthand below, so the
    // two do not call each other endlessly.
    FeederResult compute() const { return computeFeeder(state, length); }
};

FeederResult computeFeeder(const Feeder& f) { return f.compute(); }

// What the window shows of a result, and the record lines of a tick.
DropTexts drop(const FeederResult& r) { return dropTexts(r.voltageDrop, r.voltageDropPercent); }
ConduitTexts conduit(const Feeder& f, const FeederResult& r)
{
    // The size name is looked up with the result's index, which is already clamped; the state's
    // own index may lie outside the list, such as 30 in a list of 21.
    return conduitTexts(r, wireSize(f.state.material, r.wireSizeIndex));
}
// The tick is not the first of its system: the motor line stays as set.
RecordLines lines(const Feeder& f)
{
    FeederState s = f.state;
    // Set on a copy, so the caller's feeder keeps its state. Without it the motor line state a
    // case has set would not be kept.
    s.tickedSystem = s.system;
    return recordLines(runCommon(s, f.length).state);
}

// Takes and returns a copy, so the helpers can be nested. The supply voltage is not touched: a 120
// V case has to set it as well.
Feeder singlePhase(Feeder f)
{
    f.state.system = System::SinglePhase;
    return f;
}

// Sets the index only; the material is copper because a default Feeder is, so an f passed in must
// be copper already.
Feeder copperAt(int k, Feeder f = {})
{
    f.state.wireSizeIndex = k;
    return f;
}

// Here k counts in the aluminium list, which starts at 12 AWG: 4 means 4 AWG, while copperAt(4) is
// 6 AWG.
Feeder aluminiumAt(int k, Feeder f = {})
{
    f.state.material = Material::Aluminium;
    f.state.wireSizeIndex = k;
    return f;
}

}  // namespace

TEST(Feeder, StartState)
{
    const FeederResult r = computeFeeder(Feeder{});
    // Ends the test when there is no ampacity, because the next line dereferences the optional.
    ASSERT_TRUE(r.ampacity);
    const AmpacityResult& a = *r.ampacity;
    EXPECT_EQ(inConduitCaption(a), "In conduit 25 A");
    EXPECT_EQ(a.inConduitVerdict, Verdict::Green);
    EXPECT_EQ(freeAirCaption(a), "(In Free Air 35 A)");
    EXPECT_EQ(a.freeAirVerdict, Verdict::Green);
    EXPECT_EQ(lines(Feeder{}).ampacityNote, "");
    // The CEC value is filled in even though the captions show the NEC one, because the load
    // correction is based on it: 10 A / 15 A = 0.67 lies in the band above 0.6 and up to 0.8,
    // whose factor is 1.
    EXPECT_EQ(a.cecInConduit, 15);
    EXPECT_DOUBLE_EQ(a.loadCorrection, 1);
    EXPECT_NEAR(r.voltageDrop, 0.5442, 1e-4);
    EXPECT_EQ(drop(r).volts, "0.54");
    // 0.5442 V of 208 V is 0.262 %.
    EXPECT_EQ(drop(r).percent, "0.26");
    EXPECT_EQ(r.system, System::ThreePhase);
    const ConduitTexts c = conduit(Feeder{}, r);
    // The two blanks after # come from the size entry, which is right-aligned to 8 characters;
    // 1000 MCM fills all 8 and follows # directly.
    EXPECT_EQ(c.heading, "Minimum Conduit Size for #  14 AWG");
    EXPECT_EQ(c.circuitWires, "For 3 Wires - ");
    EXPECT_EQ(c.circuitSize, " ½\"");
    EXPECT_EQ(c.oneMoreWires, "For 4 Wires - ");
    EXPECT_EQ(c.oneMoreSize, " ¾\"");
    const RecordLines record = lines(Feeder{});
    EXPECT_EQ(record.conduit1, "Minimum Conduit Size for 3 #  14 AWG is  ½\"");
    EXPECT_EQ(record.conduit2, "Minimum Conduit Size for 4 #  14 AWG is  ¾\"");
    EXPECT_EQ(record.insulation, "For XLPE or standard PVC insulation wires.");
}

TEST(Feeder, WorkedCircuits)
{
    Feeder threePhase480 = copperAt(5);  // 4 AWG
    threePhase480.state.supplyVoltage = 480;
    threePhase480.state.current = 65;
    threePhase480.state.powerFactorChoice = PowerFactor::PF08;
    threePhase480.state.rating = Rating::C75;
    threePhase480.length = 200;

    // 16 A against 20 A of CEC gives a ratio of exactly 0.8: no correction.
    Feeder singlePhase120 = singlePhase(copperAt(1));  // 12 AWG
    singlePhase120.state.supplyVoltage = 120;
    singlePhase120.state.current = 16;
    singlePhase120.state.powerFactorChoice = PowerFactor::PF08;
    singlePhase120.state.rating = Rating::C75;
    singlePhase120.length = 50;

    struct Case {
        const char* name;
        Feeder in;
        // The expected texts in order: in-conduit caption, drop in volts, drop in percent, then
        // wire count and conduit size for the circuit, and the same pair for one wire more.
        const char *ampacit, *vdl, *vdpr, *label12, *label8, *label13, *label11;
    };
    const Case cases[] = {
        {"480 V 65 A 200 FT", threePhase480, "In conduit 85 A", "6.05", "1.26", "For 3 Wires - ", "1¼\"",
         "For 4 Wires - ", "1½\""},
        {"120 V 16 A 50 FT", singlePhase120, "In conduit 25 A", "2.57", "2.14", "For 2 Wires - ", " ½\"",
         "For 3 Wires - ", " ½\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FeederResult r = computeFeeder(c.in);
        ASSERT_TRUE(r.ampacity);
        EXPECT_EQ(inConduitCaption(*r.ampacity), c.ampacit);
        EXPECT_EQ(r.ampacity->inConduitVerdict, Verdict::Green);
        EXPECT_DOUBLE_EQ(r.ampacity->loadCorrection, 1);
        EXPECT_EQ(drop(r).volts, c.vdl);
        EXPECT_EQ(drop(r).percent, c.vdpr);
        const ConduitTexts shown = conduit(c.in, r);
        EXPECT_EQ(shown.circuitWires, c.label12);
        EXPECT_EQ(shown.circuitSize, c.label8);
        EXPECT_EQ(shown.oneMoreWires, c.label13);
        EXPECT_EQ(shown.oneMoreSize, c.label11);
    }
    EXPECT_EQ(computeFeeder(singlePhase120).system, System::SinglePhase);
}

// Copper 6 AWG at 75 °C (NEC): 65 A in conduit, 95 A in free air.
TEST(Feeder, AmpacityVerdicts)
{
    // Both limits belong to the milder verdict: with 65 A in conduit, 52 A (80 %) is still green
    // and 65 A (100 %) is not yet red. Free air is judged separately against 95 A, but the note
    // follows the in-conduit verdict alone, so it stays the same from 66 A to 96 A.
    struct Case {
        double current;
        Verdict inConduit, freeAir;
        const char* note;
    };
    const Case cases[] = {
        {52, Verdict::Green, Verdict::Green, ""},  // exactly 80 %
        {65, Verdict::WindowText, Verdict::Green, nearNote},  // exactly 100 %
        {66, Verdict::Red, Verdict::Green, warning},
        {76, Verdict::Red, Verdict::Green, warning},       // free air exactly 80 %
        {77, Verdict::Red, Verdict::WindowText, warning},
        {95, Verdict::Red, Verdict::WindowText, warning},  // free air exactly 100 %
        {96, Verdict::Red, Verdict::Red, warning},
    };
    for (const Case& c : cases) {
        Feeder in = copperAt(4);
        in.state.rating = Rating::C75;
        in.state.current = c.current;
        const FeederResult r = computeFeeder(in);
        ASSERT_TRUE(r.ampacity);
        EXPECT_EQ(r.ampacity->inConduitVerdict, c.inConduit) << c.current;
        EXPECT_EQ(r.ampacity->freeAirVerdict, c.freeAir) << c.current;
        EXPECT_EQ(lines(in).ampacityNote, c.note) << c.current;
    }
}

// 14 AWG copper and 12 AWG aluminium both carry 15 A by CEC at 90 °C in conduit.
TEST(Feeder, LoadCorrectionBands)
{
    // The factor is chosen by current / 15 A, and each band includes its upper limit: 12 A is
    // exactly 0.8 and gives 1, 12.01 A gives the next factor. The other limits are 9 A (0.6), 7.5
    // A (0.5) and 6 A (0.4). Above 0.8 copper and aluminium have different factors.
    struct Case {
        double current;
        bool copper;
        double factor;
    };
    const Case cases[] = {
        {12.01, true, 1.102}, {12.01, false, 1.105}, {12, true, 1},     {9.01, true, 1},    {9, true, 0.961},
        {7.51, true, 0.961},  {7.5, true, 0.943},    {6.01, true, 0.943}, {6, true, 0.925}, {1, false, 0.925},
    };
    for (const Case& c : cases) {
        Feeder in = c.copper ? Feeder{} : aluminiumAt(0);
        in.state.current = c.current;
        const FeederResult r = computeFeeder(in);
        ASSERT_TRUE(r.ampacity);
        EXPECT_DOUBLE_EQ(r.ampacity->loadCorrection, c.factor) << c.current << (c.copper ? " Cu" : " Al");
    }
}

TEST(Feeder, ParallelRuns)
{
    Feeder in;
    const FeederResult one = computeFeeder(in);
    in.state.parallelRuns = 2;
    const FeederResult two = computeFeeder(in);
    ASSERT_TRUE(two.ampacity);
    EXPECT_EQ(inConduitCaption(*two.ampacity), "In conduit 50 A");
    EXPECT_EQ(freeAirCaption(*two.ampacity), "(In Free Air 70 A)");
    // Exactly half, because the correction is 1 in both results: it does not change with the
    // number of runs.
    EXPECT_DOUBLE_EQ(two.voltageDrop, one.voltageDrop / 2);
    EXPECT_EQ(drop(two).volts, "0.27");

    // The correction compares the whole current with one run's CEC ampacity.
    in.state.current = 14;
    const FeederResult loaded = computeFeeder(in);
    ASSERT_TRUE(loaded.ampacity);
    EXPECT_EQ(loaded.ampacity->inConduitVerdict, Verdict::Green);
    // 14 / 15 = 0.93 is above 0.8, although two runs carry 50 A and the verdict is green. The drop
    // is then 0.2721 V * 1.4 * 1.102 = 0.42 V.
    EXPECT_DOUBLE_EQ(loaded.ampacity->loadCorrection, 1.102);
    EXPECT_EQ(drop(loaded).volts, "0.42");
    EXPECT_EQ(drop(loaded).percent, "0.20");

    // Fewer than one run counts as one.
    for (int runs : {0, -3}) {
        in = {};
        // The reset above also removes the 14 A load, so the start state's 25 A and 0.54 V are
        // expected again.
        in.state.parallelRuns = runs;
        const FeederResult r = computeFeeder(in);
        EXPECT_EQ(inConduitCaption(*r.ampacity), "In conduit 25 A") << runs;
        EXPECT_EQ(drop(r).volts, "0.54") << runs;
    }
}

TEST(Feeder, CecTable)
{
    Feeder in;
    in.state.code = AmpacityCode::CEC;
    const FeederResult r = computeFeeder(in);
    ASSERT_TRUE(r.ampacity);
    EXPECT_EQ(inConduitCaption(*r.ampacity), "In conduit 15 A");
    EXPECT_EQ(freeAirCaption(*r.ampacity), "(In Free Air 20 A)");
}

TEST(Feeder, DropDisplayBands)
{
    struct Case {
        double length;
        double voltage;
        const char *vdl, *vdpr;
    };
    // At a fixed 10 A on 14 AWG the drop grows with length alone, 0.05442 V per foot, and fewer
    // decimals are shown as it grows. The dash does not depend on volts alone: 544 V is shown at
    // 3.94 %, while 2000 feet at 208 V, 108.8 V or 52 %, is refused.
    const Case cases[] = {
        {10, 208, "0.54", "0.26"},    {100, 24, "5.44", "22.7"},    {500, 208, "27.2", "13.1"},
        {9999, 13800, "544", "3.94"}, {1000, 208, "54", "26.2"},    {2000, 208, "-", "To high"},
    };
    for (const Case& c : cases) {
        Feeder in;
        in.length = c.length;
        in.state.supplyVoltage = c.voltage;
        const FeederResult r = computeFeeder(in);
        EXPECT_EQ(drop(r).volts, c.vdl) << c.length << " at " << c.voltage;
        EXPECT_EQ(drop(r).percent, c.vdpr) << c.length << " at " << c.voltage;
    }
}

TEST(Feeder, ZeroCurrentOrVoltageSkipsTheAmpacity)
{
    // Either zero leaves the ampacity unset and both drop figures at 0, so a zero voltage yields
    // no quotient. The index is still clamped and the conduit still looked up.
    for (bool zeroCurrent : {true, false}) {
        Feeder in = copperAt(20);
        in.state.wireSizeIndex = 30;  // clamped to the last entry
        (zeroCurrent ? in.state.current : in.state.supplyVoltage) = 0;
        const FeederResult r = computeFeeder(in);
        EXPECT_FALSE(r.ampacity);
        EXPECT_EQ(r.voltageDrop, 0);
        EXPECT_EQ(r.voltageDropPercent, 0);
        EXPECT_EQ(drop(r).volts, "0.00");
        EXPECT_EQ(drop(r).percent, "0.00");
        EXPECT_EQ(r.wireSizeIndex, 20);
        EXPECT_EQ(conduit(in, r).heading, "Minimum Conduit Size for #1000 MCM");
        EXPECT_EQ(conduit(in, r).circuitSize, "4½\"");
        EXPECT_EQ(conduit(in, r).oneMoreSize, " 5\"");
    }
}

TEST(Feeder, WireSizeIndexAndConduitIndex)
{
    struct Case {
        bool copper;
        int selected, wireSizeIndex, conduitSizeIndex;
    };
    // The index is clamped in the material's own list first and only then shifted to the copper
    // list: aluminium -1 becomes 0, then 1. Shifting first would give 0, the conduit of 14 AWG.
    const Case cases[] = {
        {true, -1, 0, 0}, {true, 25, 20, 20}, {true, 7, 7, 7}, {false, -1, 0, 1}, {false, 20, 19, 20}, {false, 4, 4, 5},
    };
    for (const Case& c : cases) {
        Feeder in;
        in.state.material = c.copper ? Material::Copper : Material::Aluminium;
        in.state.wireSizeIndex = c.selected;
        const FeederResult r = computeFeeder(in);
        EXPECT_EQ(r.wireSizeIndex, c.wireSizeIndex) << c.copper << "/" << c.selected;
        EXPECT_EQ(r.conduitSizeIndex, c.conduitSizeIndex) << c.copper << "/" << c.selected;
    }

    // Aluminium 4 AWG: its own ampacity, the conduit of copper 4 AWG.
    const Feeder al4 = aluminiumAt(4);
    const FeederResult r = computeFeeder(al4);
    EXPECT_EQ(inConduitCaption(*r.ampacity), "In conduit 75 A");
    // The table holds floats, so the expected value must be widened from a float too; the double
    // 1.658 differs by more than this comparison allows.
    EXPECT_DOUBLE_EQ(r.ampacity->impedance, double(1.658f));
    EXPECT_EQ(conduit(al4, r).circuitSize, "1¼\"");
}

TEST(Feeder, ConduitDataNotAvailable)
{
    Feeder in = copperAt(17);  // 500 MCM
    in.state.insulation = Insulation::ThinPvcNylonJacket;

    // Single-phase needs the sizes for 2 and 3 wires. The three-phase circuit below shows that 3
    // wires have one, so the missing 2-wire size alone withholds both.
    const Feeder single = singlePhase(in);
    const FeederResult na = computeFeeder(single);
    EXPECT_FALSE(na.conduit);
    const ConduitTexts naShown = conduit(single, na);
    EXPECT_EQ(naShown.heading, "Minimum Conduit Size - Data not available.");
    EXPECT_EQ(naShown.circuitWires, "");
    EXPECT_EQ(naShown.circuitSize, "");
    EXPECT_EQ(naShown.oneMoreWires, "");
    EXPECT_EQ(naShown.oneMoreSize, "");
    const RecordLines naRecord = lines(single);
    // The record lines do not become empty like the window texts but hold this token, and the
    // insulation line goes with them.
    EXPECT_EQ(naRecord.conduit1, "{BS}");
    EXPECT_EQ(naRecord.conduit2, "{BS}");
    EXPECT_EQ(naRecord.insulation, "{BS}");

    const FeederResult three = computeFeeder(in);
    EXPECT_EQ(conduit(in, three).heading, "Minimum Conduit Size for # 500 MCM");
    EXPECT_EQ(conduit(in, three).circuitSize, " 3\"");
    EXPECT_EQ(conduit(in, three).oneMoreSize, " 3\"");
    EXPECT_EQ(lines(in).insulation, "For thin PVC insulation with nylon jacket wires.");
}

TEST(Feeder, MotorPickDropsTheSecondConduitLine)
{
    struct Case {
        MotorLine motorLine;
        bool lineShown;
    };
    const Case cases[] = {{MotorLine::BeforeFirstList, true}, {MotorLine::None, true}, {MotorLine::Picked, false}};
    for (const Case& c : cases) {
        Feeder in;
        in.state.motorLineState = c.motorLine;
        // Set in all cases, so only motorLineState can make the difference.
        in.state.motorPicked = " 50 HP";
        const FeederResult r = computeFeeder(in);
        EXPECT_EQ(lines(in).conduit1, "Minimum Conduit Size for 3 #  14 AWG is  ½\"") << int(c.motorLine);
        EXPECT_EQ(lines(in).conduit2, c.lineShown ? "Minimum Conduit Size for 4 #  14 AWG is  ¾\"" : "{BS}")
            << int(c.motorLine);
        // The window goes on showing the size for one more wire; only the record line is dropped.
        EXPECT_EQ(conduit(in, r).oneMoreSize, " ¾\"") << int(c.motorLine);
    }
}
