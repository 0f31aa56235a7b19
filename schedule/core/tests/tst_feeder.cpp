// The feeder core: the figures against the window's whole computation, the
// worked rows of the sizing rules as typed results, and the longest-length
// search against the drop it searches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/core/lengthunit.h"
#include "schedule/core/feeder.h"

using namespace schedule;

namespace {

std::string_view withoutPadding(std::string_view size) { return size.substr(size.find_first_not_of(' ')); }

// The figures of size k straight from the tables and the wire figures.
FeederFigures tableFigures(const Feeder& f, int k)
{
    using namespace ohmfall;
    const Material material = f.copper ? Material::Copper : Material::Aluminium;
    const WireChoice wire{f.nec ? AmpacityCode::NEC : AmpacityCode::CEC, material, f.rated90 ? Rating::C90 : Rating::C75,
                          f.magnetic ? Conduit::Magnetic : Conduit::NonMagnetic, f.powerFactor, k};
    const int runs = std::max(f.parallelRuns, 1);
    // The drop's band by the current of one run.
    const WireFigures figures = ohmfall::wireFigures(wire, f.current, runs, CorrectionCurrent::OneRun);
    FeederFigures out;
    out.voltageDrop = ohmfall::voltageDrop(figures, f.threePhase ? 1.73 : 2, f.current, runs,
                                           units::metresPer(f.metres ? units::LengthUnit::Metres : units::LengthUnit::Feet),
                                           f.length);
    out.dropPercent = ohmfall::voltageDropPercent(out.voltageDrop, f.supplyVoltage);
    out.ampacityInConduit = figures.ampacityInConduit;
    out.ampacityFreeAir = figures.ampacityFreeAir;
    out.verdict = ohmfall::verdictFor(figures.loadRatio);
    if (f.nec && !f.edition1996) {
        // The in-conduit column of NEC 2023 Table 310.16; free air stays the window's.
        out.ampacityInConduit = *conduitAmpacity(AmpacityTable::NEC2023, material, wire.rating, k) * runs;
        out.verdict = ohmfall::verdictFor(f.current / out.ampacityInConduit);
    }
    const int wires = f.threePhase ? 3 : 2;
    const Insulation insulation = f.thinPvc ? Insulation::ThinPvcNylonJacket : Insulation::XlpeOrStandardPvc;
    const auto circuit = conduitSize(insulation, wires, copperIndex(material, k));
    const auto oneMore = conduitSize(insulation, wires + 1, copperIndex(material, k));
    if (circuit && oneMore) {
        out.conduit = withoutPadding(*circuit);
        out.conduitPlusOne = withoutPadding(*oneMore);
    }
    return out;
}

}  // namespace

// The numbers the schedules compute with (the window's computation, with the drop's
// band by the current of one run and the NEC 2023 in-conduit column) are
// those of the tables and the wire figures, bit for bit, over every option,
// every size and the load-correction bands.
TEST(FeederCore, FiguresAreTheWindowsComputation)
{
    long compared = 0;
    for (const bool copper : {true, false})
        for (const bool magnetic : {true, false})
            for (const auto pf : {ohmfall::PowerFactor::PF08, ohmfall::PowerFactor::PF09,
                                      ohmfall::PowerFactor::PF10})
                for (const bool rated90 : {false, true})
                    for (const int table : {0, 1, 2})  // NEC 2023, NEC 1996, CEC
                        for (const bool thin : {false, true})
                            for (const bool threePhase : {true, false})
                                for (const int runs : {1, 2, 6})
                                    for (int k = 0; k < wireSizeCount(copper); ++k)
                                        for (const double current : {0.3, 7.5, 15.0, 30.0, 100.0, 333.3, 1234.0}) {
                                            Feeder f;
                                            f.copper = copper;
                                            f.magnetic = magnetic;
                                            f.powerFactor = pf;
                                            f.rated90 = rated90;
                                            f.nec = table < 2;
                                            f.edition1996 = table == 1;
                                            f.thinPvc = thin;
                                            f.threePhase = threePhase;
                                            f.parallelRuns = runs;
                                            f.current = current;
                                            f.supplyVoltage = threePhase ? 480 : 277;
                                            f.length = 123.4;
                                            f.metres = k % 2 == 1;
                                            ASSERT_EQ(feederFigures(f, k), tableFigures(f, k))
                                                << "size " << k << " current " << current;
                                            ++compared;
                                        }
    EXPECT_EQ(compared, 41 * 2 * 3 * 2 * 3 * 2 * 2 * 3 * 7);
}

namespace {

// 480 V three-phase copper in magnetic conduit, rated 90 °C with 75 °C terminals, NEC 2023, by default.
FeederInputs nec(double current, double length = 0)
{
    FeederInputs in;
    in.feeder.supplyVoltage = 480;
    in.feeder.current = current;
    in.feeder.length = length;
    return in;
}

int copperSize(std::string_view name)
{
    for (int k = 0; k < wireSizeCount(true); ++k)
        if (wireSizeName(true, k) == name)
            return k;
    ADD_FAILURE() << name;
    return 0;
}

std::string_view egcName(const FeederResult& r) { return r.egc ? ohmfall::conductorSize(*r.egc).name : ""; }

}  // namespace

// The worked rows of the sizing rules (NEC 2023 unless a row says otherwise), derived in each case.
TEST(FeederCore, WorkedRows)
{
    // 148 A general at 90 °C terminals: NEC 2023 1 AWG holds 145 A, so 1/0 AWG; the 1996 table's 1 AWG 150 A.
    FeederInputs row = nec(148, 50);
    row.feeder.terminals = ohmfall::Rating::C90;
    FeederResult r = computeFeeder(row);
    ASSERT_TRUE(r.wire);
    EXPECT_EQ(wireSizeName(true, *r.wire), "1/0 AWG");
    EXPECT_EQ(r.table, ohmfall::AmpacityTable::NEC2023);
    row.feeder.edition1996 = true;
    r = computeFeeder(row);
    EXPECT_EQ(wireSizeName(true, *r.wire), "1 AWG");
    EXPECT_EQ(r.table, ohmfall::AmpacityTable::NEC1996);

    // 3 A motor: ocpd the next standard rating at or above 2.5 x 3 = 7.5 A: 10 A.
    row = nec(3);
    row.feeder.load = ohmfall::LoadKind::Motor;
    EXPECT_EQ(computeFeeder(row).ocpd, 10);

    // 28 A motor on 10 AWG: sizing 35 A, At 35 >= 35, Ad 40 >= 35, no small-conductor limit: ok;
    // ocpd at or above 70 A: 70; Table 250.122 gives 8 AWG, never more than the phase: 10 AWG.
    row = nec(28);
    row.feeder.load = ohmfall::LoadKind::Motor;
    row.wire = copperSize("10 AWG");
    row.runs = 1;
    r = computeFeeder(row);
    EXPECT_EQ(statusText(r), "ok");
    EXPECT_DOUBLE_EQ(r.sizingCurrent, 35);
    EXPECT_EQ(r.ocpd, 70);
    EXPECT_EQ(egcName(r), "10 AWG");

    // 40 A continuous, 90 °C with 75 °C terminals, 40 °C, 6 conductors, 208 V, 20 ft: sizing 50, ocpd 50;
    // 8 AWG fails 240.4(B) (50 above 45, the next rating over 40.04); 6 AWG: Ad 75 x 0.91 x 0.8 = 54.6: ok.
    row = nec(40, 20);
    row.feeder.supplyVoltage = 208;
    row.feeder.load = ohmfall::LoadKind::Continuous;
    row.feeder.ambient = 40;
    row.feeder.conductors = 6;
    r = computeFeeder(row);
    EXPECT_EQ(wireSizeName(true, *r.wire), "6 AWG");
    EXPECT_EQ(r.ocpd, 50);
    EXPECT_NEAR(r.ampacity.conductor, 54.6, 1e-9);
    EXPECT_NEAR(r.ampacity.derated, 54.6, 1e-9);
    EXPECT_EQ(egcName(r), "10 AWG");
    EXPECT_EQ(r.failed, 0u);
    row.wire = copperSize("8 AWG");
    row.runs = 1;
    EXPECT_EQ(computeFeeder(row).failed, unsigned(ohmfall::ampacityCheck));
    EXPECT_EQ(statusText(computeFeeder(row)), "ampacity");

    // 100 A with 1/0 AWG given: 3 AWG (100 A) is the smallest that passes; ocpd 100, table egc 8 AWG,
    // x 105600 / 52620 = 33,133 cmil: 4 AWG.
    row = nec(100, 100);
    row.wire = copperSize("1/0 AWG");
    r = computeFeeder(row);
    EXPECT_EQ(r.ocpd, 100);
    EXPECT_EQ(egcName(r), "4 AWG");
    EXPECT_EQ(r.runs, 1);
}

// Without a wire ("none") only the load, its sizing current and the breaker are set; CEC rows have no
// breaker or ground.
TEST(FeederCore, NoneAndCec)
{
    FeederInputs row = nec(546);
    row.runs = 1;
    row.feeder.terminals = ohmfall::Rating::C75;
    FeederResult r = computeFeeder(row);
    EXPECT_FALSE(r.wire);
    EXPECT_EQ(statusText(r), "none");
    EXPECT_DOUBLE_EQ(r.sizingCurrent, 546);
    EXPECT_EQ(r.ocpd, 600);
    EXPECT_FALSE(dropCurveOf(row, r));

    row = nec(16);
    row.feeder.nec = false;
    r = computeFeeder(row);
    EXPECT_EQ(r.table, ohmfall::AmpacityTable::CEC);
    EXPECT_FALSE(r.ocpd);
    EXPECT_FALSE(r.egc);
    EXPECT_EQ(wireSizeName(true, *r.wire), "12 AWG");
}

// The longest length is the last tenth whose drop (on the sized wire and runs) is within maxdrop; a
// tenth more is beyond it; a drop that allows the length limit gives none. The drop curve of the
// result is the one the length was searched on.
TEST(FeederCore, MaxLengthIsTheLastTenthWithin)
{
    struct Case {
        double voltage, current, length, maxDrop;
        bool threePhase, metres;
        int runs;
    };
    const Case cases[] = {
        {208, 10, 10, 3, true, false, 1},   {120, 16, 50, 2, false, false, 1}, {600, 400, 100, 3, true, true, 2},
        {480, 0.5, 10, 5, true, false, 1},  {13800, 600, 10, 0.5, true, true, 6}, {240, 40, 30, 1, false, false, 1},
    };
    for (const Case& c : cases) {
        FeederInputs row;
        row.feeder.supplyVoltage = c.voltage;
        row.feeder.current = c.current;
        row.feeder.length = c.length;
        row.feeder.threePhase = c.threePhase;
        row.feeder.metres = c.metres;
        row.runs = c.runs;
        row.maxDropPercent = c.maxDrop;
        const FeederResult r = computeFeeder(row);
        ASSERT_TRUE(r.wire) << c.current;
        const auto curve = dropCurveOf(row, r);
        ASSERT_TRUE(curve);
        EXPECT_EQ(curve->at(c.length).percent, r.dropPercent);
        EXPECT_FALSE(computeFeeder(row, false).maxLength);
        if (!r.maxLength) {
            EXPECT_LE(curve->at(ohmfall::lengthLimit).percent, c.maxDrop) << c.current;
            continue;
        }
        const double tenths = std::round(*r.maxLength * 10);
        EXPECT_LE(curve->at(tenths / 10).percent, c.maxDrop) << c.current;
        EXPECT_GT(curve->at((tenths + 1) / 10).percent, c.maxDrop) << c.current;
        // The estimate from the drop per unit only speeds the search up.
        Feeder sized = row.feeder;
        sized.parallelRuns = r.runs;
        EXPECT_EQ(maxLengthTenths(sized, *r.wire, c.maxDrop), tenths);
        EXPECT_EQ(maxLengthTenths(sized, *r.wire, c.maxDrop, 1e-6), tenths);
        EXPECT_EQ(maxLengthTenths(sized, *r.wire, c.maxDrop, 1e6), tenths);
    }
}
