// elcal feeders: worked feeders, the wire choice at its boundaries and the
// longest length against the window's computation, read and written as the
// command does.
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

schedule::Feeder settings(const std::string& row)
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
    return read ? read->feeder : schedule::Feeder{};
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
    schedule::Feeder start = settings("start,3,208,10,,1,cu,magnetic,90,nec,xlpe,1,10,ft,auto,3");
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
        schedule::Feeder f = settings(row);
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
            const schedule::FeederFigures w = feederFigures(f, k);
            if (t == tenths)
                EXPECT_LE(w.dropPercent, maxDrop) << typed;
            else
                EXPECT_GT(w.dropPercent, maxDrop) << typed;
        }
    }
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


// The code's sizing rules, case by case, each with its derivation. 480 V three-phase, copper, magnetic
// conduit, no length (no drop) unless a row says otherwise. NEC 2023 Table 310.16 in conduit, amperes:
//   copper 60 °C: 14 AWG 15, 12 20, 10 30, 8 40, 6 55
//   copper 75 °C: 14 20, 12 25, 10 35, 8 50, 6 65, 3 100, 1 130, 1/0 150, 2/0 175, 4/0 230, 300 285,
//                 350 310, 500 380, 750 475, 1000 545
//   copper 90 °C: 14 25, 12 30, 10 40, 8 55, 6 75, 1 145, 1/0 170, 2/0 195, 350 350, 1000 615
//   aluminium 90 °C: 6 55, 4 75 (the 1996 table: copper 1 AWG 150, aluminium 6 AWG 60)
// ampacity_sizing A = min(At, Ad) * runs with At the column of the lower of rating and terminals and
// Ad the rating's column * ambient factor * adjustment; ocpd the next standard rating at or above the
// sizing current (a motor: 2.5 * the full-load current); egc by Table 250.122 (to 60 A 10 AWG, to 100 A
// 8 AWG, to 200 A 6 AWG, to 500 A 2 AWG, to 600 A 1 AWG, to 6000 A 800 MCM), capped at the phase
// conductors, sized up by 250.122(B).
TEST(Feeders, CodeRules)
{
    const std::string head = "name,system,voltage,current,material,rating,terminals,load,runs,length,wire,maxdrop,"
                             "code,edition,ambient,conductors\n";
    struct Case {
        const char* row;
        const char* wire;
        const char* runs;
        const char* ampacitySizing;
        const char* derated;
        const char* ocpd;
        const char* egc;
        const char* status;
    };
    const Case cases[] = {
        // Continuous and motor loads are sized at 125 %: 40 A gives 50 A, 8 AWG's 50 A at 75 °C. The motor's
        // breaker is 2.5 * 40 = 100 A, whose 8 AWG grounding conductor is the phase conductor's size.
        {"continuous,3,480,40,cu,75,75,continuous,1,0,auto,3,,,,", "8 AWG", "1", "50", "50.00", "50", "10 AWG", "ok"},
        {"motor,3,480,40,cu,75,75,motor,1,0,auto,3,,,,", "8 AWG", "1", "50", "50.00", "100", "8 AWG", "ok"},
        // 40.01 A: 50.0125 A is above 8 AWG's 50 A; 6 AWG; breaker 2.5 * 40.01 = 100.03 -> 110 A, egc 6 AWG.
        {"motor above,3,480,40.01,cu,75,75,motor,1,0,auto,3,,,,", "6 AWG", "1", "65", "65.00", "110", "6 AWG", "ok"},
        // 90 °C wire on 75 °C terminals: 52 A is above 8 AWG's 50 A at 75 °C; 6 AWG: At 65, Ad 75, breaker
        // 60 <= 65. With 90 °C terminals 8 AWG's 55 A does: breaker 60 A is the next rating up from 55 A.
        {"90 wire 75 lugs,3,480,52,cu,90,75,general,1,0,auto,3,,,,", "6 AWG", "1", "65", "75.00", "60", "10 AWG", "ok"},
        {"90 wire 90 lugs,3,480,52,cu,90,90,general,1,0,auto,3,,,,", "8 AWG", "1", "55", "55.00", "60", "10 AWG", "ok"},
        {"75 wire 90 lugs,3,480,52,cu,75,90,general,1,0,auto,3,,,,", "6 AWG", "1", "65", "65.00", "60", "10 AWG", "ok"},
        // 60 °C terminals: 50 A is above 8 AWG's 40 A at 60 °C; 6 AWG's 55 A (at 75 °C 8 AWG would do).
        {"60 lugs,3,480,50,cu,90,60,general,1,0,auto,3,,,,", "6 AWG", "1", "55", "75.00", "50", "10 AWG", "ok"},
        {"75 lugs,3,480,50,cu,90,75,general,1,0,auto,3,,,,", "8 AWG", "1", "50", "55.00", "50", "10 AWG", "ok"},
        // The four changed cells: 148 A at 90 °C: 1 AWG holds 145 A in 2023, 150 A in 1996 (breaker 150 A
        // <= 150). 58 A on 6 AWG aluminium: 55 A in 2023 fails, 60 A in 1996 passes; auto 2023 gives 4 AWG.
        // Aluminium to 60 A: 8 AWG grounding conductor.
        {"148 2023,3,480,148,cu,90,90,general,1,50,auto,3,,,,", "1/0 AWG", "1", "170", "170.00", "150", "6 AWG", "ok"},
        {"148 1996,3,480,148,cu,90,90,general,1,50,auto,3,,1996,,", "1 AWG", "1", "150", "150.00", "150", "6 AWG", "ok"},
        {"al 2023,3,480,58,al,90,90,general,1,0,6 AWG,3,,,,", "6 AWG", "1", "55", "55.00", "60", "8 AWG", "ampacity"},
        {"al 1996,3,480,58,al,90,90,general,1,0,6 AWG,3,,1996,,", "6 AWG", "1", "60", "60.00", "60", "8 AWG", "ok"},
        {"al auto,3,480,58,al,90,90,general,1,0,auto,3,,,,", "4 AWG", "1", "75", "75.00", "60", "8 AWG", "ok"},
        // Motors (240.4(G)): 3 A, breaker 2.5 * 3 = 7.5 -> 10 A. 28 A on 10 AWG: sizing 35 A, At 35, Ad 40;
        // breaker 70 A, Table 250.122 8 AWG but never above the 10 AWG phase conductor. 16 A on 14 AWG:
        // sizing 20, At 20, Ad 25, breaker 40 A (10 AWG by the table, capped to 14 AWG).
        {"motor 3,3,480,3,cu,90,75,motor,1,0,auto,3,,,,", "14 AWG", "1", "20", "25.00", "10", "14 AWG", "ok"},
        {"motor 28,3,480,28,cu,90,75,motor,1,0,10 AWG,3,,,,", "10 AWG", "1", "35", "40.00", "70", "10 AWG", "ok"},
        {"motor 16,3,480,16,cu,90,75,motor,1,0,14 AWG,3,,,,", "14 AWG", "1", "20", "25.00", "40", "14 AWG", "ok"},
        // 240.4(D) on general loads: 16 A on 14 AWG needs a 20 A breaker, above its 15 A (its 12 AWG
        // grounding conductor capped to the phase conductor, 250.122(A)).
        {"general 16,3,480,16,cu,90,75,general,1,0,14 AWG,3,,,,", "14 AWG", "1", "20", "25.00", "20", "14 AWG",
         "ampacity"},
        // 40 A continuous, 90 °C wire on 75 °C terminals, 40 °C, 6 conductors, 208 V, 20 ft: sizing 50 A, breaker
        // 50 A. 8 AWG: At 50, Ad 55 * 0.91 * 0.8 = 40.04, but 50 A is above 45 A, the next rating up from
        // 40.04: fails. 6 AWG: At 65, Ad 75 * 0.91 * 0.8 = 54.6 >= 50. The drop: 40 / 65 (CEC) -> 1;
        // 1.625 * 1.73 * 40 * 0.3048 * 20 / 1000 = 0.69 V, 0.33 %.
        {"derated,3,208,40,cu,90,75,continuous,1,20,auto,3,,,40,6", "6 AWG", "1", "54.6", "54.60", "50", "10 AWG", "ok"},
        {"derated 8,3,208,40,cu,90,75,continuous,1,20,8 AWG,3,,,40,6", "8 AWG", "1", "40.04", "40.04", "50", "10 AWG",
         "ampacity"},
        // The ambient is rounded up: 30.1 °C is 31 °C, 55 * 0.96 = 52.8 A on 8 AWG, below 53 A.
        {"30 C,3,480,53,cu,90,90,general,1,0,8 AWG,3,,,30,", "8 AWG", "1", "55", "55.00", "60", "10 AWG", "ok"},
        {"30.1 C,3,480,53,cu,90,90,general,1,0,8 AWG,3,,,30.1,", "8 AWG", "1", "52.8", "52.80", "60", "10 AWG",
         "ampacity"},
        // 4 conductors: 55 * 0.8 = 44 A carries 44 A, breaker 45 A the next rating up; 7: 55 * 0.7 = 38.5 A.
        {"4 conductors,3,480,44,cu,90,90,general,1,0,8 AWG,3,,,,4", "8 AWG", "1", "44", "44.00", "45", "10 AWG", "ok"},
        {"7 conductors,3,480,44,cu,90,90,general,1,0,8 AWG,3,,,,7", "8 AWG", "1", "38.5", "38.50", "45", "10 AWG",
         "ampacity"},
        // Single-phase rows count 2 conductors unless told: 55 A on 8 AWG at 90 °C, not 80 % of it.
        {"single,1,240,55,cu,90,90,general,1,0,8 AWG,3,,,,", "8 AWG", "1", "55", "55.00", "60", "10 AWG", "ok"},
        // 250.122(B): 100 A, 1/0 AWG given where 3 AWG carries it (At 100, Ad 115, breaker 100): 8 AWG *
        // 105600 / 52620 = 33133 cmil -> 4 AWG. 480 V, 100 ft: drop well within 3 %.
        {"sized up,3,480,100,cu,90,75,general,1,100,1/0 AWG,3,,,,", "1/0 AWG", "1", "150", "170.00", "100", "4 AWG",
         "ok"},
        // Parallel: 200 A in 2 runs: 3 AWG would carry 2 * 100 A, but a parallel set starts at 1/0 AWG, so
        // 1/0 AWG is not sized up: the 6 AWG of a 200 A breaker, in each raceway (250.122(F)). 2/0 AWG:
        // 26240 * 133100 / 105600 = 33073 cmil -> 4 AWG. Two runs of 1 AWG fail only on that rule.
        {"two of 1/0,3,480,200,cu,75,75,general,2,0,1/0 AWG,3,,,,", "1/0 AWG", "2", "300", "300.00", "200", "6 AWG", "ok"},
        {"two of 2/0,3,480,200,cu,75,75,general,2,0,2/0 AWG,3,,,,", "2/0 AWG", "2", "350", "350.00", "200", "4 AWG", "ok"},
        {"two of 1,3,480,200,cu,75,75,general,2,0,1 AWG,3,,,,", "1 AWG", "2", "260", "260.00", "200", "6 AWG",
         "parallel"},
        // runs auto with a given wire: 500 A on 4/0 AWG (230 A a run) needs 3 runs (690 A). In 3 runs 2/0 AWG
        // carries it (3 * 175 = 525), so the 2 AWG of a 500 A breaker grows: 66360 * 211600 / 133100 =
        // 105498 cmil -> 1/0 AWG.
        {"runs auto,3,480,500,cu,75,75,general,auto,0,4/0 AWG,3,,,,", "4/0 AWG", "3", "690", "690.00", "500", "1/0 AWG",
         "ok"},
        // Both auto: 600 A is more than 1000 MCM carries at 75 °C (545 A); in two runs 300 MCM gives 570 A,
        // 350 MCM 620 A; breaker 600 A, 1 AWG.
        {"both auto,3,480,600,cu,75,75,general,auto,0,auto,3,,,,", "350 MCM", "2", "620", "620.00", "600", "1 AWG", "ok"},
        // A 2400 A motor: sizing 3000 A, six runs of 1000 MCM (6 * 545 = 3270 A; 750 MCM 2850 A); breaker
        // 2.5 * 2400 = 6000 A, 800 MCM in each raceway.
        {"big motor,3,480,2400,cu,90,75,motor,auto,0,auto,3,,,,", "1000 MCM", "6", "3270", "3690.00", "6000",
         "800 MCM", "ok"},
        // Every combination of failed checks, with 14 AWG given (At 20, Ad 25; 10 A: breaker 10 A; 16 A: 20 A,
        // above 14 AWG's 15 A; 40 A: 40 A, whose 10 AWG grounding conductor is capped to 12 AWG, the largest
        // size within the 2 * 4110 cmil of the two runs). The drop at 100 ft, with the band by the current of one run:
        //   10 A, 1 run: 10 / 15 (CEC) = 0.67 -> 1; 1 * 10.32 * 1.73 * 10 * 0.3048 * 100 / 1000 = 5.44 V, 2.62 %
        //   16 A, 1 run: 16 / 15 -> 1.102; 1.102 * 10.32 * 1.73 * 16 * 0.3048 * 100 / 1000 = 9.60 V, 4.61 %
        //   10 A, 2 runs: 5 / 15 -> 0.925; 0.925 * 10.32 * 1.73 * 10 / 2 * 0.3048 * 0.1 = 2.52 V, 1.21 %
        //   40 A, 2 runs: 20 / 15 -> 1.102; 1.102 * 10.32 * 1.73 * 40 / 2 * 0.3048 * 0.1 = 11.99 V, 5.77 %
        // all above the 1 % allowed at 208 V.
        {"ok,3,208,10,cu,90,75,general,1,0,14 AWG,1,,,,", "14 AWG", "1", "20", "25.00", "10", "14 AWG", "ok"},
        {"a,3,208,16,cu,90,75,general,1,0,14 AWG,1,,,,", "14 AWG", "1", "20", "25.00", "20", "14 AWG", "ampacity"},
        {"d,3,208,10,cu,90,75,general,1,100,14 AWG,1,,,,", "14 AWG", "1", "20", "25.00", "10", "14 AWG", "drop"},
        {"p,3,208,10,cu,90,75,general,2,0,14 AWG,1,,,,", "14 AWG", "2", "40", "50.00", "10", "14 AWG", "parallel"},
        {"ad,3,208,16,cu,90,75,general,1,100,14 AWG,1,,,,", "14 AWG", "1", "20", "25.00", "20", "14 AWG",
         "ampacity+drop"},
        {"ap,3,208,40,cu,90,75,general,2,0,14 AWG,1,,,,", "14 AWG", "2", "40", "50.00", "40", "12 AWG",
         "ampacity+parallel"},
        {"dp,3,208,10,cu,90,75,general,2,100,14 AWG,1,,,,", "14 AWG", "2", "40", "50.00", "10", "14 AWG",
         "drop+parallel"},
        {"adp,3,208,40,cu,90,75,general,2,100,14 AWG,1,,,,", "14 AWG", "2", "40", "50.00", "40", "12 AWG",
         "ampacity+drop+parallel"},
        // Nothing passes: 546 A in one run is more than 1000 MCM's 545 A at 75 °C; the breaker is shown. Above
        // 6000 A there is no breaker.
        {"none,3,480,546,cu,90,75,general,1,0,auto,3,,,,", "none", "1", "", "", "600", "", "none"},
        {"no breaker,3,480,6000.5,cu,90,75,general,auto,0,auto,3,,,,", "none", "", "", "", "", "", "none"},
        {"no motor breaker,3,480,2400.1,cu,90,75,motor,auto,0,auto,3,,,,", "none", "", "", "", "", "", "none"},
        // CEC rows keep the window's CEC table (14 AWG 20 A at 90 °C) with the small-conductor caps, and have
        // no breaker, no grounding conductor and no derating.
        {"cec cap,3,208,15,cu,90,90,general,1,0,14 AWG,3,cec,,,", "14 AWG", "1", "15", "", "", "", "ok"},
        {"cec above,3,208,15.01,cu,90,90,general,1,0,14 AWG,3,cec,,,", "14 AWG", "1", "15", "", "", "", "ampacity"},
        {"cec defaults,3,208,15,cu,90,90,general,1,0,14 AWG,3,cec,2023,30,3", "14 AWG", "1", "15", "", "", "", "ok"},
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
        EXPECT_EQ(r.at("ampacity_sizing"), c.ampacitySizing);
        EXPECT_EQ(r.at("ampacity_derated"), c.derated);
        EXPECT_EQ(r.at("ocpd"), c.ocpd);
        EXPECT_EQ(r.at("egc"), c.egc);
        EXPECT_EQ(r.at("status"), c.status);
        const std::string row = c.row;
        EXPECT_EQ(r.at("table"), row.find(",cec,") != std::string::npos ? "CEC"
                                 : row.find(",1996,") != std::string::npos ? "NEC 1996"
                                                                          : "NEC 2023");
        if (std::string(c.status) == "none") {
            for (const char* empty : {"drop_pct", "ampacity_conduit", "max_length", "conduit"})
                EXPECT_EQ(r.at(empty), "") << empty;
            // The load stays: 546 A, 6000.5 A, and the motor's 2400.1 A sized at 3000.13 A.
            EXPECT_NE(r.at("current"), "");
            EXPECT_NE(r.at("sizing_current"), "");
            EXPECT_EQ(r.at("unit"), "ft");
        }
    }

    // The window's columns stay the rating's: 52 A on 6 AWG at 90 °C shows 75 A in conduit and a load of
    // 52 / 75 = 69.33 % (ok), not the 75 °C sizing ampacity. In 2023 1 AWG copper at 90 °C shows 145 A.
    const auto r = namedRecords(runElcal({"feeders", "--csv", "-"},
                                         head + "w,3,208,52,cu,90,75,general,1,0,auto,3,,,,\n"
                                                "one,3,480,100,cu,90,75,general,1,0,1 AWG,3,,,,\n"
                                                "one 1996,3,480,100,cu,90,75,general,1,0,1 AWG,3,,1996,,\n"));
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].at("ampacity_conduit"), "75");
    EXPECT_EQ(r[0].at("load_pct"), "69.33");
    EXPECT_EQ(r[0].at("verdict"), "ok");
    EXPECT_EQ(r[1].at("ampacity_conduit"), "145");
    EXPECT_EQ(r[1].at("load_pct"), "68.97");  // 100 / 145
    EXPECT_EQ(r[2].at("ampacity_conduit"), "150");
    EXPECT_EQ(r[2].at("load_pct"), "66.67");

    // --strict: a status other than ok makes the exit status 1, the rows are still written.
    const std::string mixed = head + "ok,3,208,10,cu,90,75,general,1,0,14 AWG,1,,,,\n"
                                     "a,3,208,16,cu,90,75,general,1,0,14 AWG,1,,,,\n";
    const ElcalRun strict = runElcal({"feeders", "--strict", "--csv", "-"}, mixed);
    EXPECT_EQ(strict.status, 1);
    EXPECT_EQ(strict.err, "");
    EXPECT_EQ(csvRecords(strict.out).size(), 2u);
    EXPECT_EQ(runElcal({"feeders", "--csv", "-"}, mixed).status, 0);
    EXPECT_EQ(
        runElcal({"feeders", "--strict", "--csv", "-"}, head + "ok,3,208,10,cu,90,75,general,1,0,14 AWG,1,,,,\n").status,
        0);
    EXPECT_EQ(
        runElcal({"feeders", "--strict", "--csv", "-"}, head + "none,3,480,546,cu,90,75,general,1,0,auto,3,,,,\n").status,
        1);
}

// The conditions of use are NEC 2023's: in a CEC row they are a bad row, and so are 60 °C terminals
// outside the 2023 table; the values out of range.
TEST(Feeders, ConditionsOfUseRead)
{
    const std::string head = "name,voltage,current,length,code,edition,terminals,ambient,conductors,system\n";
    struct Case {
        const char* row;
        const char* err;  // empty: the row is good
    };
    const Case cases[] = {
        {"cec 40,480,10,0,cec,,,40,,", "-:2: ambient: \"40\" applies to code nec\n"},
        {"cec 4,480,10,0,cec,,,,4,", "-:2: conductors: \"4\" applies to code nec\n"},
        {"cec 3,480,10,0,cec,,,30,3,", ""},
        {"cec single 2,480,10,0,cec,,,,2,1", ""},
        {"cec single 3,480,10,0,cec,,,,3,1", "-:2: conductors: \"3\" applies to code nec\n"},
        {"cec 60,480,10,0,cec,,60,,,", "-:2: terminals: \"60\" applies to code nec (the CEC table has no 60 °C column)\n"},
        {"1996 60,480,10,0,nec,1996,60,,,",
         "-:2: terminals: \"60\" needs edition 2023 (the 1996 table has no 60 °C column)\n"},
        {"2023 60,480,10,0,nec,2023,60,,,", ""},
        {"edition,480,10,0,,2020,,,,", "-:2: edition: \"2020\" must be 2023 or 1996\n"},
        {"terminals,480,10,0,,,80,,,", "-:2: terminals: \"80\" must be 60, 75 or 90\n"},
        {"cold,480,10,0,,,,-40,,", ""},
        {"too cold,480,10,0,,,,-40.5,,", "-:2: ambient: \"-40.5\" must be from -40 to 85 (°C)\n"},
        {"hot,480,10,0,,,,85,,", ""},
        {"too hot,480,10,0,,,,85.5,,", "-:2: ambient: \"85.5\" must be from -40 to 85 (°C)\n"},
        {"zero,480,10,0,,,,,0,", "-:2: conductors: \"0\" must be a whole number from 1 to 100\n"},
        {"half,480,10,0,,,,,4.5,", "-:2: conductors: \"4.5\" must be a whole number from 1 to 100\n"},
        {"many,480,10,0,,,,,100,", ""},
        {"too many,480,10,0,,,,,101,", "-:2: conductors: \"101\" must be a whole number from 1 to 100\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const ElcalRun run = runElcal({"feeders", "--csv", "-"}, head + c.row + "\n");
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.status, c.err[0] ? 1 : 0);
    }
}

// The drop's load correction is banded by the current of one run: two runs of 250 MCM at 400 A drop as
// one at 200 A (200 / 255 (CEC 90 °C) = 0.78 -> 1 for both; the window would take 400 / 255 -> 1.102).
TEST(Feeders, ParallelRunsDropAsOneRun)
{
    const std::string head = "name,voltage,current,runs,length,wire\n";
    const auto r = namedRecords(runElcal({"feeders", "--csv", "--columns", "name,drop_v,max_length", "-"},
                                         head + "two,480,400,2,200,250 MCM\none,480,200,1,200,250 MCM\n"));
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].at("drop_v"), r[1].at("drop_v"));
    EXPECT_EQ(r[0].at("max_length"), r[1].at("max_length"));
    // 1 * 0.172 * 1.73 * 200 * 0.3048 * 200 / 1000 = 3.63 V
    EXPECT_EQ(r[1].at("drop_v"), "3.63");
}
