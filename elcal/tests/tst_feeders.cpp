// elcal feeders: worked feeders, the wire choice at its boundaries, the
// longest length against the window's computation, and the fast figures
// against the window's whole computation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "elcal/feeders.h"
#include "elcal/fields.h"
#include "elcal/tests/runelcal.h"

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
    // Read the row as the command does (a list of one row, fields by name).
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        std::string h = header;
        h.pop_back();
        std::size_t from = 0;
        for (;;) {
            const auto comma = h.find(',', from);
            n.push_back(h.substr(from, comma - from));
            if (comma == std::string::npos)
                break;
            from = comma + 1;
        }
        return n;
    }();
    RowFields fields;
    std::vector<std::string> values;
    std::size_t from = 0;
    for (;;) {
        const auto comma = row.find(',', from);
        values.push_back(row.substr(from, comma - from));
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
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
         {"start", "14 AWG", "10.00", "3598.40", "0.54", "0.26", "25", "35", "40.00", "ok", "114.6", "½", "¾"}},
        // 480 V, 65 A, PF 0.8, Cu 4 AWG 75 °C: 85 / 125 A; 65 / 85 = 0.76 -> 1; Z 0.882;
        // drop = 0.882 * 1.73 * 65 * 0.3048 * 200 / 1000 = 6.046 V, 1.26 %; P = 1.73 * 480 * 65 * 0.8 = 43180.80;
        // load 76.47 % (ok); max = 14.4 / 0.030231 = 476.33; conduit 1¼ and 1½.
        {"motor feeder,3,480,65,,0.8,cu,magnetic,75,nec,xlpe,1,200,ft,4 AWG,3",
         {"motor feeder", "4 AWG", "65.00", "43180.80", "6.05", "1.26", "85", "125", "76.47", "ok", "476.3", "1¼",
          "1½"}},
        // Single-phase 120 V, 16 A, PF 0.8, Cu 12 AWG 75 °C: 16 / 20 (CEC) = 0.8 exactly -> 1; Z 5.265;
        // drop = 5.265 * 2 * 16 * 0.3048 * 50 / 1000 = 2.568 V, 2.14 %; P = 120 * 16 * 0.8 = 1536.00;
        // NEC 25 / 35 A, load 64 %; max = 3.6 / 0.051353 = 70.10; 2 wires ½, 3 wires ½.
        {"branch,1,120,16,,0.8,cu,magnetic,75,nec,xlpe,1,50,ft,12 AWG,3",
         {"branch", "12 AWG", "16.00", "1536.00", "2.57", "2.14", "25", "35", "64.00", "ok", "70.1", "½", "½"}},
        // 600 V, 400 A in two runs, PF 0.9, Al 250 MCM non-magnetic, 90 °C CEC, 100 m: 215 * 2 = 430 A in
        // conduit, 330 * 2 = 660 A in air; 400 / 215 = 1.86 -> 1.105 (aluminium); Z 0.293;
        // drop = 1.105 * 0.293 * 1.73 * 400 / 2 * 1 * 100 / 1000 = 11.202 V, 1.87 %; load 93.02 % (near);
        // P = 1.73 * 600 * 400 * 0.9 = 373680.00; max = 18 / 0.11202 = 160.68 m; conduit of the copper
        // 250 MCM row: 2½ and 3.
        {"service,3,600,400,,0.9,al,nonmagnetic,90,cec,xlpe,2,100,m,250 MCM,3",
         {"service", "250 MCM", "400.00", "373680.00", "11.20", "1.87", "430", "660", "93.02", "near", "160.6",
          "2½", "3"}},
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
         {"overloaded", "14 AWG", "30.00", "10795.20", "9.00", "4.32", "25", "35", "120.00", "over", "34.6", "½",
          "¾"}},
        // Thin PVC/nylon, single-phase, Cu 500 MCM: no conduit size for 2 wires, so both are NA;
        // 100 / 395 (CEC) = 0.25 -> 0.925; Z 0.093; drop = 0.925 * 0.093 * 2 * 100 * 0.3048 * 100 / 1000 = 0.524 V,
        // 0.44 %; 430 / 700 A, load 23.26 %; max = 3.6 / 0.0052441 = 686.49.
        {"thin,1,120,100,,1,cu,magnetic,90,nec,thin,1,100,ft,500 MCM,3",
         {"thin", "500 MCM", "100.00", "12000.00", "0.52", "0.44", "430", "700", "23.26", "ok", "686.4", "NA", "NA"}},
        // auto, 65 A at 75 °C: 8 AWG carries 50 A, 6 AWG 65 A (100 %, near), within 3 % at 200 ft:
        // 65 / 65 (CEC) = 1 -> 1.102; drop = 1.102 * 1.368 * 1.73 * 65 * 0.3048 * 200 / 1000 = 10.334 V, 2.15 %;
        // max = 14.4 / 0.05167 = 278.69.
        {"sized,3,480,65,,0.8,cu,magnetic,75,nec,xlpe,1,200,ft,auto,3",
         {"sized", "6 AWG", "65.00", "43180.80", "10.33", "2.15", "65", "95", "100.00", "near", "278.6", "1¼", "1¼"}},
        // 700 A is more than 1000 MCM carries in one run (615 A): no size, the results are empty.
        {"too big,3,480,700,,1,cu,magnetic,90,nec,xlpe,1,100,ft,auto,3",
         {"too big", "none", "", "", "", "", "", "", "", "", "", "", ""}},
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
            f.lengthText = "9999.9";
            EXPECT_LE(windowFigures(f, k).dropPercent, maxDrop);
            EXPECT_LE(dropAt(f, k, ohmfall::lengthLimit).percent, maxDrop);
            continue;
        }
        const double tenths = std::round(std::stod(record[10]) * 10);
        for (const double t : {tenths, tenths + 1}) {
            f.lengthText = fixed(t / 10, 1);
            const FeederFigures w = windowFigures(f, k);
            if (t == tenths)
                EXPECT_LE(w.dropPercent, maxDrop) << f.lengthText;
            else
                EXPECT_GT(w.dropPercent, maxDrop) << f.lengthText;
        }
    }
}

// The numbers elcal computes with (the wire figures and the conduit table)
// are those of the window's whole computation, bit for bit, over every
// option, every size and the load-correction bands.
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
                                            f.lengthText = "123.4";
                                            f.metres = k % 2 == 1;
                                            ASSERT_EQ(feederFigures(f, k), windowFigures(f, k))
                                                << "size " << k << " current " << current;
                                            ++compared;
                                        }
    EXPECT_EQ(compared, 41 * 2 * 3 * 2 * 2 * 2 * 2 * 3 * 7);
}
