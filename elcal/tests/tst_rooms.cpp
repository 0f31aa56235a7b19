// elcal rooms: worked rooms read and written as the command does.
#include <gtest/gtest.h>

#include "elcal/rooms.h"
#include "elcal/tests/runelcal.h"

using namespace elcal;

// Worked by hand as the lumora window computes:
//   A = L W; RCR = 5 h (L + W) / A to hundredths; LLF = LLD * LDD to hundredths (ties to even);
//   D = lumens * lamps * CU * LLF; fixtures N = A E / D for FC with ft and lux with m,
//   N = 10.7643 A E / D for FC with m, N = A E / 1.07643 / D / 10 for lux with ft;
//   the level of n fixtures is the same formula solved for E.
TEST(Rooms, WorkedRooms)
{
    const std::string header = "name,length,width,height,unit,lumens,lamps,cu,lld,ldd,level,levelunit,watts,sc\n";
    struct Case {
        const char* row;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // The window's defaults: A 100, RCR 5 * 6 * 20 / 100 = 6, LLF 76.5 -> .76, D = 2382.6,
        // N = 6000 / 2382.6 = 2.52 -> 3; largest spacing 1.5 * 6 = 9 needs 2 rows and 2 columns:
        // 2x2 = 4, level 4 * 2382.6 / 100 = 95.30.
        {"default,10,10,6,,,,,,,,,,",
         {"default", "ft", "100", "6", "0.76", "0.55", "2.5", "2x2", "4", "95.3", "fc", "5.00", "5.00", "", "ok"}},
        // 30 x 20 x 8 ft, CU .6, 50 FC: A 600, RCR 3.33, D = 2599.2, N = 30000 / 2599.2 = 11.54 -> 12;
        // spacing at most 12: 2 rows, 3 columns at least; 12 as 2x6 (5 and 10 apart), 3x4 (7.5, 6.67),
        // 4x3 (10, 5): 3x4; level 12 * 2599.2 / 600 = 51.98; 12 * 64 W / 600 ft² = 1.280.
        {"office,30,20,8,ft,2850,2,.6,.9,.85,50,fc,64,1.5",
         {"office", "ft", "600", "3.33", "0.76", "0.6", "11.5", "3x4", "12", "52.0", "fc", "7.50", "6.67", "1.280", "ok"}},
        // 10 x 8 x 2.5 m, 3350 lm, LLF .72, 500 lux (the default unit with m): A 80, RCR 2.8125 -> 2.81,
        // D = 2894.4, N = 40000 / 2894.4 = 13.82 -> 14; spacing at most 1.2 * 2.5 = 3: 3 rows, 4 columns
        // at least; 3 rows need 5 columns (15), 4 rows 4 (16): 3x5; level 15 * 2894.4 / 80 = 542.7;
        // 15 * 58 / 80 = 10.875 W/m².
        {"metric,10,8,2.5,m,3350,2,0.6,0.9,0.8,500,,58,1.2",
         {"metric", "m", "80", "2.81", "0.72", "0.6", "13.8", "3x5", "15", "542.7", "lux", "2.00", "2.67", "10.875", "ok"}},
        // Lux with feet: 20 x 20 x 10, 300 lux: N = 400 * 300 / 1.07643 / 2382.6 / 10 = 4.68 -> 5; spacing
        // at most 15: 2 x 2 at least; 2 rows need 3 columns, 3 rows 2: both 6, equally close (6.67 and
        // 10 apart), so fewer rows: 2x3; level 107.643 * 2382.6 * 6 / 400 / 10 = 384.7.
        {"lux in feet,20,20,10,ft,,,,,,300,lux,,",
         {"lux in feet", "ft", "400", "5", "0.76", "0.55", "4.7", "2x3", "6", "384.7", "lux", "6.67", "10.00", "", "ok"}},
        // FC with metres: 6 x 4 x 2 m, 30 FC: A 24, RCR 100 / 24 = 4.17, N = 107.643 * 24 * 30 / 2382.6 / 10
        // = 3.25 -> 4; spacing at most 3: 6 / 3 = 2 columns exactly, 2 rows: 2x2; level
        // 10 * 2382.6 * 4 / (10.7643 * 24) / 10 = 36.89.
        {"fc in metres,6,4,2,m,,,,,,30,fc,0,",
         {"fc in metres", "m", "24", "4.17", "0.76", "0.55", "3.3", "2x2", "4", "36.9", "fc", "3.00", "2.00", "0.000", "ok"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const ElcalRun run = runElcal({"rooms", "--csv", "-"}, header + c.row + "\n");
        EXPECT_EQ(run.status, 0) << run.err;
        const auto records = csvRecords(run.out);
        ASSERT_EQ(records.size(), 1u) << run.out << run.err;
        EXPECT_EQ(records[0], c.expected);
    }
}

// The default level gives the same light in either unit: 60 fc, or in lux as
// the window's FC/Lux button converts 60 fc (10.7643 x 60 = 645.9, 646).
TEST(Rooms, DefaultLevelIsTheSameLight)
{
    const std::string header = "name,length,width,height,unit,level,levelunit\n";
    const ElcalRun run = runElcal({"rooms", "--csv", "--columns", "fixtures,level_achieved,levelunit", "-"},
                                  header + "a,10,8,2.5,m,,\nb,10,8,2.5,m,646,lux\nc,10,8,2.5,m,60,fc\n");
    const auto records = csvRecords(run.out);
    ASSERT_EQ(records.size(), 3u) << run.err;
    EXPECT_EQ(records[0], records[1]);
    EXPECT_EQ(records[0][2], "lux");
    // 80 m², D = 2850 x 2 x 0.55 x 0.76 = 2382.6: 60 fc need 107.643 x 80 x 60 / 2382.6 / 10 = 21.68,
    // 646 lux 80 x 646 / 2382.6 = 21.69.
    EXPECT_EQ(records[2][0], "21.7");
    EXPECT_EQ(records[0][0], "21.7");
}

// maxwatts is the allowed power density: status power above it (12 x 64 W / 600 ft² = 1.28 W/ft²).
TEST(Rooms, PowerDensityStatus)
{
    const std::string header = "name,length,width,height,unit,lumens,cu,level,watts,maxwatts\n";
    const ElcalRun run = runElcal({"rooms", "--csv", "--columns", "name,watts_per_area,status", "-"},
                                  header + "at,30,20,8,ft,2850,.6,50,64,1.28\n"
                                           "above,30,20,8,ft,2850,.6,50,64,1.279\n"
                                           "no allowance,30,20,8,ft,2850,.6,50,64,\n"
                                           "no watts,30,20,8,ft,2850,.6,50,,1\n");
    // An allowance without watts has nothing to compare with: a bad row.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "-:5: maxwatts: maxwatts needs watts (the watts per fixture), to compare watts_per_area with\n");
    EXPECT_EQ(csvRecords(run.out), (std::vector<std::vector<std::string>>{{"at", "1.280", "ok"},
                                                                         {"above", "1.280", "power"},
                                                                         {"no allowance", "1.280", "ok"}}));
    EXPECT_EQ(runElcal({"rooms", "--strict", "--csv", "-"}, header + "above,30,20,8,ft,2850,.6,50,64,1.279\n").status,
              1);
}
