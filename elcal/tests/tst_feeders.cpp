// elcal feeders: worked feeders, the wire choice at its boundaries, the
// longest length against the window's computation, and the fast figures
// against the window's whole computation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>

#include "elcal/feeders.h"
#include "elcal/fields.h"
#include "elcal/tests/runelcal.h"
#include "common/core/lengthunit.h"
#include "common/core/numbertext.h"
#include "ohmfall/core/tables.h"
#include "ohmfall/core/wirefigures.h"

using namespace elcal;

namespace {

constexpr const char* header =
    "name,system,voltage,current,power,pf,material,conduit,rating,code,insulation,runs,length,unit,wire,maxdrop\n";

// The window's columns, in the order the window comparison reads them.
constexpr const char* windowColumns =
    "name,wire,current,power,drop_v,drop_pct,ampacity_conduit,ampacity_air,load_pct,verdict,max_length,conduit,"
    "conduit_plus1";

// The one result record of a one-row feeder list, in the window's columns.
std::vector<std::string> feeder(const std::string& row)
{
    const ElcalRun run = runElcal({"feeders", "--csv", "--columns", windowColumns, "-"}, header + row + "\n");
    EXPECT_EQ(run.status, 0) << run.err;
    const auto records = csvRecords(run.out);
    EXPECT_EQ(records.size(), 1u) << run.out << run.err;
    return records.empty() ? std::vector<std::string>() : records[0];
}

FeederSettings settings(const std::string& row)
{
    // Read the row as the command does (the header's columns are the
    // schedule's first ones, in its order).
    RowFields fields;
    std::vector<std::string> values = split(row, ',');
    values.resize(FeederSchedule::ColumnCount);  // the columns the header leaves out are empty
    for (const std::string& v : values)
        fields.values_.push_back(v);
    std::vector<FieldProblem> problems;
    const auto read = FeederSchedule::readRow(fields, problems);
    EXPECT_TRUE(read && problems.empty()) << row;
    return read ? read->feeder : FeederSettings{};
}

}  // namespace

// Worked by hand from the tables (impedance Z in ohm/km, ampacities in A):
//   drop = loadCorrection * Z * phaseFactor * I / runs * metresPerUnit * length / 1000
//   loadCorrection from I / (CEC in-conduit ampacity of one run): above 0.8 1.102
//   (copper) or 1.105 (aluminium), above 0.6 1, above 0.5 0.961, above 0.4 0.943,
//   else 0.925; max_length = maxdrop% * U / (drop per unit length), cut to tenths.
TEST(Feeders, WorkedFeeders)
{
    struct Case {
        const char* row;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // 3-phase 208 V, 10 A, Cu 14 AWG, 90 °C NEC: ampacity 25 / 35; 10 / 15 (CEC) = 0.67 -> 1;
        // drop = 10.32 * 1.73 * 10 * 0.3048 * 10 / 1000 = 0.5442 V, 0.26 %; P = 1.73 * 208 * 10 = 3598.40;
        // load 10 / 25 = 40 % (ok); max = 6.24 V / 0.05442 V/ft = 114.67 ft; conduit 3 wires ½, 4 wires ¾.
        {"start,3,208,10,,1,cu,magnetic,90,nec,xlpe,1,10,ft,14 AWG,3",
         {"start", "14 AWG", "10.00", "3598.40", "0.54", "0.26", "25", "35", "40.00", "ok", "114.6", "1/2", "3/4"}},
        // 480 V, 65 A, PF 0.8, Cu 4 AWG 75 °C: 85 / 125 A; 65 / 85 = 0.76 -> 1; Z 0.882;
        // drop = 0.882 * 1.73 * 65 * 0.3048 * 200 / 1000 = 6.046 V, 1.26 %; P = 1.73 * 480 * 65 * 0.8 = 43180.80;
        // load 76.47 % (ok); max = 14.4 / 0.030231 = 476.33; conduit 1¼ and 1½.
        {"motor feeder,3,480,65,,0.8,cu,magnetic,75,nec,xlpe,1,200,ft,4 AWG,3",
         {"motor feeder", "4 AWG", "65.00", "43180.80", "6.05", "1.26", "85", "125", "76.47", "ok", "476.3", "1-1/4",
          "1-1/2"}},
        // Single-phase 120 V, 16 A, PF 0.8, Cu 12 AWG 75 °C: 16 / 20 (CEC) = 0.8 exactly -> 1; Z 5.265;
        // drop = 5.265 * 2 * 16 * 0.3048 * 50 / 1000 = 2.568 V, 2.14 %; P = 120 * 16 * 0.8 = 1536.00;
        // NEC 25 / 35 A, load 64 %; max = 3.6 / 0.051353 = 70.10; 2 wires ½, 3 wires ½.
        {"branch,1,120,16,,0.8,cu,magnetic,75,nec,xlpe,1,50,ft,12 AWG,3",
         {"branch", "12 AWG", "16.00", "1536.00", "2.57", "2.14", "25", "35", "64.00", "ok", "70.1", "1/2", "1/2"}},
        // 600 V, 400 A in two runs, PF 0.9, Al 250 MCM non-magnetic, 90 °C CEC, 100 m: 215 * 2 = 430 A in
        // conduit, 330 * 2 = 660 A in air; 400 / 215 = 1.86 -> 1.105 (aluminium); Z 0.293;
        // drop = 1.105 * 0.293 * 1.73 * 400 / 2 * 1 * 100 / 1000 = 11.202 V, 1.87 %; load 93.02 % (near);
        // P = 1.73 * 600 * 400 * 0.9 = 373680.00; max = 18 / 0.11202 = 160.68 m; conduit of the copper
        // 250 MCM row: 2½ and 3.
        {"service,3,600,400,,0.9,al,nonmagnetic,90,cec,xlpe,2,100,m,250 MCM,3",
         {"service", "250 MCM", "400.00", "373680.00", "11.20", "1.87", "430", "660", "93.02", "near", "160.6",
          "2-1/2", "3"}},
        // Power given: I = 50000 / (1.73 * 208) = 138.95 A; Cu 1/0 AWG 90 °C: 170 / 260 A, load 81.74 % (near);
        // 138.95 / 155 = 0.90 -> 1.102; drop = 1.102 * 0.404 * 1.73 * 138.95 * 0.3048 * 100 / 1000 = 3.262 V,
        // 1.57 %; max = 6.24 / 0.03262 = 191.29; conduit 2 for 3 wires and for 4.
        {"by power,3,208,,50000,1,cu,magnetic,90,nec,xlpe,1,100,ft,1/0 AWG,3",
         {"by power", "1/0 AWG", "138.95", "50000.00", "3.26", "1.57", "170", "260", "81.74", "near", "191.2", "2",
          "2"}},
        // 30 A on 14 AWG (25 A): load 120 % (over); 30 / 15 = 2 -> 1.102;
        // drop = 1.102 * 10.32 * 1.73 * 30 * 0.3048 * 50 / 1000 = 8.995 V, 4.32 %; P = 1.73 * 208 * 30 = 10795.20;
        // max = 6.24 / 0.17991 = 34.68.
        {"overloaded,3,208,30,,1,cu,magnetic,90,nec,xlpe,1,50,ft,14 AWG,3",
         {"overloaded", "14 AWG", "30.00", "10795.20", "9.00", "4.32", "25", "35", "120.00", "over", "34.6", "1/2",
          "3/4"}},
        // Thin PVC/nylon, single-phase, Cu 500 MCM: no conduit size for 2 wires, so both are NA;
        // 100 / 395 (CEC) = 0.25 -> 0.925; Z 0.093; drop = 0.925 * 0.093 * 2 * 100 * 0.3048 * 100 / 1000 = 0.524 V,
        // 0.44 %; 430 / 700 A, load 23.26 %; max = 3.6 / 0.0052441 = 686.49.
        {"thin,1,120,100,,1,cu,magnetic,90,nec,thin,1,100,ft,500 MCM,3",
         {"thin", "500 MCM", "100.00", "12000.00", "0.52", "0.44", "430", "700", "23.26", "ok", "686.4", "NA", "NA"}},
        // auto, 65 A at 75 °C: 8 AWG carries 50 A, 6 AWG 65 A (100 %, near), within 3 % at 200 ft:
        // 65 / 65 (CEC) = 1 -> 1.102; drop = 1.102 * 1.368 * 1.73 * 65 * 0.3048 * 200 / 1000 = 10.334 V, 2.15 %;
        // max = 14.4 / 0.05167 = 278.69.
        {"sized,3,480,65,,0.8,cu,magnetic,75,nec,xlpe,1,200,ft,auto,3",
         {"sized", "6 AWG", "65.00", "43180.80", "10.33", "2.15", "65", "95", "100.00", "near", "278.6", "1-1/4",
          "1-1/4"}},
        // 700 A is more than 1000 MCM carries in one run (615 A): no size; the load stays, the results of a
        // size are empty.
        {"too big,3,480,700,,1,cu,magnetic,90,nec,xlpe,1,100,ft,auto,3",
         {"too big", "none", "700.00", "581280.00", "", "", "", "", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(feeder(c.row), c.expected);
    }
}

// auto takes the first size that carries the current and whose drop is at most
// maxdrop; equality passes on both counts.
TEST(Feeders, AutoAtItsBoundaries)
{
    // The exact percent 14 AWG gives for the start feeder, as a decimal text
    // that reads back as exactly that number.
    FeederSettings start = settings("start,3,208,10,,1,cu,magnetic,90,nec,xlpe,1,10,ft,auto,3");
    const double percent = dropAt(start, 0, 10).percent;
    char exact[40], below[40];
    std::snprintf(exact, sizeof exact, "%.17g", percent);
    std::snprintf(below, sizeof below, "%.17g", std::nextafter(percent, 0.0));

    struct Case {
        std::string row;
        const char* wire;
    };
    // The sizing ampacity (terminals 75 °C by default) is the 75 °C column, capped for 14 to 10 AWG.
    const Case cases[] = {
        // 14 AWG copper is capped at 15 A (its 75 °C ampacity is 20 A); a hundredth more needs 12 AWG (cap 20 A).
        {"a,3,208,15,,1,cu,magnetic,90,nec,xlpe,1,0,ft,auto,3", "14 AWG"},
        {"a,3,208,15.01,,1,cu,magnetic,90,nec,xlpe,1,0,ft,auto,3", "12 AWG"},
        // Three runs triple the ampacity, and parallel runs start at 1/0 AWG: 3 * 150 = 450 A.
        {"a,3,208,450,,1,cu,magnetic,90,nec,xlpe,3,0,ft,auto,3", "1/0 AWG"},
        // CEC gives 14 AWG 15 A.
        {"a,3,208,16,,1,cu,magnetic,90,cec,xlpe,1,0,ft,auto,3", "12 AWG"},
        // A drop of exactly maxdrop fits; a hair less and the next size is taken.
        {std::string("a,3,208,10,,1,cu,magnetic,90,nec,xlpe,1,10,ft,auto,") + exact, "14 AWG"},
        {std::string("a,3,208,10,,1,cu,magnetic,90,nec,xlpe,1,10,ft,auto,") + below, "12 AWG"},
        // The aluminium list starts at 12 AWG.
        {"a,3,208,10,,1,al,magnetic,90,nec,xlpe,1,0,ft,auto,3", "12 AWG"},
        // The largest copper size in one run carries 545 A at 75 °C; 546 A needs two runs: 250 MCM gives
        // 2 * 255 = 510 A, 300 MCM 2 * 285 = 570 A.
        {"a,3,480,545,,1,cu,magnetic,90,nec,xlpe,1,0,ft,auto,3", "1000 MCM"},
        {"a,3,480,546,,1,cu,magnetic,90,nec,xlpe,1,0,ft,auto,3", "none"},
        {"a,3,480,546,,1,cu,magnetic,90,nec,xlpe,2,0,ft,auto,3", "300 MCM"},
        // Ampacity alone would take 14 AWG. 1000 ft at 1 % of 208 V allows 2.08 V, so
        // loadCorrection * Z <= 2.08 / (1.73 * 10 * 0.3048) = 0.3945 (10 A is 40 % or less of every
        // size's CEC ampacity from 10 AWG: 0.925): 1 AWG 0.925 * 0.509 = 0.471, 1/0 AWG 0.925 * 0.404 = 0.374.
        {"a,3,208,10,,1,cu,magnetic,90,nec,xlpe,1,1000,ft,auto,1", "1/0 AWG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const auto record = feeder(c.row);
        ASSERT_GE(record.size(), 2u);
        EXPECT_EQ(record[1], c.wire);
    }
}

// max_length typed into the length field gives a drop of at most maxdrop in
// the window's computation; a tenth more gives more than maxdrop.
TEST(Feeders, MaxLengthAgainstTheWindowsDrop)
{
    const char* rows[] = {
        "a,3,208,10,,1,cu,magnetic,90,nec,xlpe,1,10,ft,14 AWG,3",
        "b,1,120,16,,0.8,cu,magnetic,75,nec,xlpe,1,50,ft,12 AWG,2",
        "c,3,600,400,,0.9,al,nonmagnetic,90,cec,xlpe,2,100,m,250 MCM,3",
        "d,3,480,0.5,,1,cu,magnetic,90,nec,xlpe,1,10,ft,1000 MCM,5",
        "e,3,13800,600,,0.8,al,magnetic,75,nec,thin,6,10,m,auto,0.5",
        "f,1,240,40,,1,cu,nonmagnetic,90,nec,xlpe,1,30,ft,8 AWG,0.01",
    };
    for (const char* row : rows) {
        SCOPED_TRACE(row);
        const auto record = feeder(row);
        ASSERT_EQ(record.size(), 13u);
        FeederSettings f = settings(row);
        const int k = *findWireSize(f.copper, record[1]);
        const std::string maxDropText = std::string(row).substr(std::string(row).rfind(',') + 1);
        const double maxDrop = std::stod(maxDropText);
        if (record[10] == lengthLimitText) {
            // The drop allows the length limit: the longest length the window takes is within maxdrop.
            f.length = 9999.9;
            EXPECT_LE(feederFigures(f, k).dropPercent, maxDrop);
            EXPECT_LE(dropAt(f, k, ohmfall::lengthLimit).percent, maxDrop);
            continue;
        }
        const double tenths = std::round(std::stod(record[10]) * 10);
        for (const double t : {tenths, tenths + 1}) {
            // The length as the window reads it typed in.
            const std::string typed = fixed(t / 10, 1);
            f.length = numtext::textToNumber(typed);
            const FeederFigures w = feederFigures(f, k);
            if (t == tenths)
                EXPECT_LE(w.dropPercent, maxDrop) << typed;
            else
                EXPECT_GT(w.dropPercent, maxDrop) << typed;
        }
    }
}

namespace {

std::string withoutPadding(std::string_view size) { return std::string(size.substr(size.find_first_not_of(' '))); }

// The figures of size k straight from the tables and the wire figures.
FeederFigures tableFigures(const FeederSettings& f, int k)
{
    using namespace ohmfall;
    const Material material = f.copper ? Material::Copper : Material::Aluminium;
    const WireChoice wire{f.nec ? AmpacityCode::NEC : AmpacityCode::CEC, material, f.rated90 ? Rating::C90 : Rating::C75,
                          f.magnetic ? Conduit::Magnetic : Conduit::NonMagnetic, f.powerFactor, k};
    const int runs = std::max(f.parallelRuns, 1);
    const WireFigures figures = ohmfall::wireFigures(wire, f.current, runs);
    FeederFigures out;
    out.voltageDrop = ohmfall::voltageDrop(figures, f.threePhase ? 1.73 : 2, f.current, runs,
                                           units::metresPer(f.metres ? units::LengthUnit::Metres : units::LengthUnit::Feet),
                                           f.length);
    out.dropPercent = ohmfall::voltageDropPercent(out.voltageDrop, f.supplyVoltage);
    out.ampacityConduit = plainNumber(figures.ampacityInConduit);
    out.ampacityAir = plainNumber(figures.ampacityFreeAir);
    out.ampacityInConduit = figures.ampacityInConduit;
    out.verdict = ohmfall::verdictFor(figures.loadRatio);
    const int wires = f.threePhase ? 3 : 2;
    const Insulation insulation = f.thinPvc ? Insulation::ThinPvcNylonJacket : Insulation::XlpeOrStandardPvc;
    const auto circuit = conduitSize(insulation, wires, copperIndex(material, k));
    const auto oneMore = conduitSize(insulation, wires + 1, copperIndex(material, k));
    out.conduit = circuit ? withoutPadding(*circuit) : "NA";
    out.conduitPlusOne = circuit && oneMore ? withoutPadding(*oneMore) : "NA";
    return out;
}

}  // namespace

// The numbers elcal computes with (the window's computation) are those of
// the tables and the wire figures, bit for bit, over every option, every
// size and the load-correction bands.
TEST(Feeders, FiguresAreTheWindowsComputation)
{
    long compared = 0;
    for (const bool copper : {true, false})
        for (const bool magnetic : {true, false})
            for (const auto pf : {ohmfall::PowerFactor::PF08, ohmfall::PowerFactor::PF09,
                                      ohmfall::PowerFactor::PF10})
                for (const bool rated90 : {false, true})
                    for (const bool nec : {true, false})
                        for (const bool thin : {false, true})
                            for (const bool threePhase : {true, false})
                                for (const int runs : {1, 2, 6})
                                    for (int k = 0; k < wireSizeCount(copper); ++k)
                                        for (const double current : {0.3, 7.5, 15.0, 30.0, 100.0, 333.3, 1234.0}) {
                                            FeederSettings f;
                                            f.copper = copper;
                                            f.magnetic = magnetic;
                                            f.powerFactor = pf;
                                            f.rated90 = rated90;
                                            f.nec = nec;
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
    EXPECT_EQ(compared, 41 * 2 * 3 * 2 * 2 * 2 * 2 * 3 * 7);
}

namespace {

// The records of a CSV run, each as column name -> value.
std::vector<std::map<std::string, std::string>> namedRecords(const ElcalRun& run)
{
    std::vector<std::map<std::string, std::string>> out;
    const std::vector<std::string> names = split(run.out.substr(0, run.out.find("\r\n")), ',');
    for (const auto& record : csvRecords(run.out)) {
        std::map<std::string, std::string> m;
        for (std::size_t i = 0; i < names.size() && i < record.size(); ++i)
            m[names[i]] = record[i];
        out.push_back(m);
    }
    return out;
}

}  // namespace

// The code's sizing rules, case by case. Three-phase 208 V (480 V for the large loads), copper, magnetic
// conduit, NEC; the sizing ampacity is the in-conduit column of the lower of rating and terminals:
//   copper 75 °C: 14 AWG 20, 12 25, 10 35, 8 50, 6 65, 1 130, 1/0 150, 4/0 230, 300 MCM 285, 350 MCM 310,
//   1000 MCM 545; copper 90 °C: 14 25, 12 30, 10 40, 8 55, 6 75; aluminium 90 °C: 12 25, 10 35;
// capped at 15 (14 cu), 20 (12 cu), 30 (10 cu), 15 (12 al), 25 (10 al); times the runs.
TEST(Feeders, CodeRules)
{
    const std::string head = "name,voltage,current,material,rating,terminals,load,runs,length,wire,maxdrop\n";
    struct Case {
        const char* row;
        const char* wire;
        const char* runs;
        const char* sizingCurrent;
        const char* ampacitySizing;
        const char* status;
    };
    const Case cases[] = {
        // Continuous and motor loads are sized at 125 %: 40 A gives 50 A, which 8 AWG (50 A) carries;
        // 40.01 A gives 50.0125 A: 8 AWG fails, 6 AWG (65 A).
        {"continuous,208,40,cu,75,75,continuous,1,0,auto,3", "8 AWG", "1", "50.00", "50", "ok"},
        {"motor,208,40,cu,75,75,motor,1,0,auto,3", "8 AWG", "1", "50.00", "50", "ok"},
        {"motor above,208,40.01,cu,75,75,motor,1,0,auto,3", "6 AWG", "1", "50.01", "65", "ok"},
        {"general,208,50,cu,75,75,general,1,0,auto,3", "8 AWG", "1", "50.00", "50", "ok"},
        // 90 °C wire on 75 °C terminals is sized at 75 °C: 52 A exceeds 8 AWG's 50 A, 6 AWG's 65 A carries
        // it; with 90 °C terminals 8 AWG's 55 A does. A 75 °C wire on 90 °C terminals stays at 75 °C.
        {"90 wire 75 lugs,208,52,cu,90,75,general,1,0,auto,3", "6 AWG", "1", "52.00", "65", "ok"},
        {"90 wire 90 lugs,208,52,cu,90,90,general,1,0,auto,3", "8 AWG", "1", "52.00", "55", "ok"},
        {"75 wire 90 lugs,208,52,cu,75,90,general,1,0,auto,3", "6 AWG", "1", "52.00", "65", "ok"},
        // Each cap at its boundary, with 90 °C wire and terminals so that only the cap limits.
        {"14 cu cap,208,15,cu,90,90,general,1,0,14 AWG,3", "14 AWG", "1", "15.00", "15", "ok"},
        {"14 cu above,208,15.01,cu,90,90,general,1,0,14 AWG,3", "14 AWG", "1", "15.01", "15", "ampacity"},
        {"12 cu cap,208,20,cu,90,90,general,1,0,12 AWG,3", "12 AWG", "1", "20.00", "20", "ok"},
        {"12 cu above,208,20.01,cu,90,90,general,1,0,12 AWG,3", "12 AWG", "1", "20.01", "20", "ampacity"},
        {"10 cu cap,208,30,cu,90,90,general,1,0,10 AWG,3", "10 AWG", "1", "30.00", "30", "ok"},
        {"10 cu above,208,30.01,cu,90,90,general,1,0,10 AWG,3", "10 AWG", "1", "30.01", "30", "ampacity"},
        {"12 al cap,208,15,al,90,90,general,1,0,12 AWG,3", "12 AWG", "1", "15.00", "15", "ok"},
        {"12 al above,208,15.01,al,90,90,general,1,0,12 AWG,3", "12 AWG", "1", "15.01", "15", "ampacity"},
        {"10 al cap,208,25,al,90,90,general,1,0,10 AWG,3", "10 AWG", "1", "25.00", "25", "ok"},
        {"10 al above,208,25.01,al,90,90,general,1,0,10 AWG,3", "10 AWG", "1", "25.01", "25", "ampacity"},
        // 8 AWG has no cap: its 55 A at 90 °C.
        {"8 cu no cap,208,55,cu,90,90,general,1,0,8 AWG,3", "8 AWG", "1", "55.00", "55", "ok"},
        // Parallel conductors from 1/0 AWG: 200 A in two runs of 1 AWG (2 x 130 = 260 A) fails only on
        // that rule; auto takes 1/0 AWG (2 x 150 = 300 A).
        {"two of 1,208,200,cu,75,75,general,2,0,1 AWG,3", "1 AWG", "2", "200.00", "260", "parallel"},
        {"two of 1/0,208,200,cu,75,75,general,2,0,1/0 AWG,3", "1/0 AWG", "2", "200.00", "300", "ok"},
        {"two auto,208,200,cu,75,75,general,2,0,auto,3", "1/0 AWG", "2", "200.00", "300", "ok"},
        // runs auto with a given wire: 500 A on 4/0 AWG (230 A a run) needs 3 runs (690 A).
        {"runs auto,480,500,cu,75,75,general,auto,0,4/0 AWG,3", "4/0 AWG", "3", "500.00", "690", "ok"},
        // runs auto with auto: 600 A is more than 1000 MCM carries (545 A); in two runs 300 MCM gives
        // 570 A, 350 MCM 620 A.
        {"both auto,480,600,cu,75,75,general,auto,0,auto,3", "350 MCM", "2", "600.00", "620", "ok"},
        // 1 AWG carries 130 A alone and may not be paralleled: 200 A finds no runs.
        // A row without a size keeps the wire it was given and its sizing current.
        {"no runs,208,200,cu,75,75,general,auto,0,1 AWG,3", "1 AWG", "", "200.00", "", "none"},
        // Every combination of failed checks, with 14 AWG (15 A) given. The drop at 100 ft:
        //   10 A, 1 run: 10 / 15 (CEC) = 0.67 -> 1; 1 * 10.32 * 1.73 * 10 * 0.3048 * 100 / 1000 = 5.44 V, 2.62 %
        //   16 A, 1 run: 16 / 15 -> 1.102; 1.102 * 10.32 * 1.73 * 16 * 0.3048 * 100 / 1000 = 9.60 V, 4.61 %
        //   10 A, 2 runs: 5 / 15 -> 0.925; 0.925 * 10.32 * 1.73 * 10 / 2 * 0.3048 * 0.1 = 2.52 V, 1.21 %
        //   40 A, 2 runs: 20 / 15 -> 1.102; 1.102 * 10.32 * 1.73 * 40 / 2 * 0.3048 * 0.1 = 11.99 V, 5.77 %
        // all above the 1 % allowed; at 0 ft there is no drop. Two runs carry 2 x 15 = 30 A.
        {"ok,208,10,cu,90,75,general,1,0,14 AWG,1", "14 AWG", "1", "10.00", "15", "ok"},
        {"a,208,16,cu,90,75,general,1,0,14 AWG,1", "14 AWG", "1", "16.00", "15", "ampacity"},
        {"d,208,10,cu,90,75,general,1,100,14 AWG,1", "14 AWG", "1", "10.00", "15", "drop"},
        {"p,208,10,cu,90,75,general,2,0,14 AWG,1", "14 AWG", "2", "10.00", "30", "parallel"},
        {"ad,208,16,cu,90,75,general,1,100,14 AWG,1", "14 AWG", "1", "16.00", "15", "ampacity+drop"},
        {"ap,208,40,cu,90,75,general,2,0,14 AWG,1", "14 AWG", "2", "40.00", "30", "ampacity+parallel"},
        {"dp,208,10,cu,90,75,general,2,100,14 AWG,1", "14 AWG", "2", "10.00", "30", "drop+parallel"},
        {"adp,208,40,cu,90,75,general,2,100,14 AWG,1", "14 AWG", "2", "40.00", "30", "ampacity+drop+parallel"},
        // Nothing passes auto: 546 A in one run is more than 1000 MCM's 545 A.
        {"none,480,546,cu,90,75,general,1,0,auto,3", "none", "1", "546.00", "", "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const ElcalRun run = runElcal({"feeders", "--csv", "-"}, head + c.row + "\n");
        EXPECT_EQ(run.status, 0) << run.err;  // a status does not change the exit status without --strict
        const auto records = namedRecords(run);
        ASSERT_EQ(records.size(), 1u) << run.out << run.err;
        const auto& r = records[0];
        EXPECT_EQ(r.at("wire"), c.wire);
        EXPECT_EQ(r.at("runs"), c.runs);
        EXPECT_EQ(r.at("sizing_current"), c.sizingCurrent);
        EXPECT_EQ(r.at("ampacity_sizing"), c.ampacitySizing);
        EXPECT_EQ(r.at("status"), c.status);
        if (std::string(c.status) == "none") {
            for (const char* empty : {"drop_pct", "ampacity_conduit", "max_length", "conduit"})
                EXPECT_EQ(r.at(empty), "") << empty;
            EXPECT_EQ(r.at("current"), r.at("sizing_current"));  // general loads
            EXPECT_EQ(r.at("unit"), "ft");
        }
    }

    // The window's columns stay the rating's: 52 A on 6 AWG at 90 °C shows 75 A in conduit and a load of
    // 52 / 75 = 69.33 % (ok), not the 75 °C sizing ampacity.
    const auto r = namedRecords(runElcal({"feeders", "--csv", "-"}, head + "w,208,52,cu,90,75,general,1,0,auto,3\n"));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].at("ampacity_conduit"), "75");
    EXPECT_EQ(r[0].at("load_pct"), "69.33");
    EXPECT_EQ(r[0].at("verdict"), "ok");

    // --strict: a status other than ok makes the exit status 1, the rows are still written.
    const std::string mixed = head + "ok,208,10,cu,90,75,general,1,0,14 AWG,1\n"
                                     "a,208,16,cu,90,75,general,1,0,14 AWG,1\n";
    const ElcalRun strict = runElcal({"feeders", "--strict", "--csv", "-"}, mixed);
    EXPECT_EQ(strict.status, 1);
    EXPECT_EQ(strict.err, "");
    EXPECT_EQ(csvRecords(strict.out).size(), 2u);
    EXPECT_EQ(runElcal({"feeders", "--csv", "-"}, mixed).status, 0);
    EXPECT_EQ(runElcal({"feeders", "--strict", "--csv", "-"}, head + "ok,208,10,cu,90,75,general,1,0,14 AWG,1\n").status,
              0);
    EXPECT_EQ(runElcal({"feeders", "--strict", "--csv", "-"}, head + "none,480,546,cu,90,75,general,1,0,auto,3\n").status,
              1);
}
