// The room core: the grid rule with its ties, the fixture count, rooms
// computed from typed inputs, and the CU of a photometric file.
#include <gtest/gtest.h>

#include <cmath>

#include "schedule/core/cutable.h"
#include "schedule/core/room.h"

using namespace schedule;

TEST(RoomCore, GridRuleAndItsTies)
{
    struct Case {
        const char* name;
        double length, width, spacing;
        long long fixtures;
        std::optional<Grid> grid;
    };
    const Case cases[] = {
        // 6 as 2x3 or 3x2 on a square: spacings 4 and 6 either way, fewer rows wins.
        {"square tie", 12, 12, 12, 6, Grid{2, 3}},
        // 4 on a square: 2x2 (equal spacings) beats 1x4 and 4x1.
        {"closest", 8, 8, 8, 4, Grid{2, 2}},
        // Rows run along the width: 2 on a 20 x 10 room is 1x2 (10 and 10 apart), not 2x1 (20 and 5).
        {"rows along the width", 20, 10, 20, 2, Grid{1, 2}},
        // Fewest fixtures first: 5 has only 1x5 and 5x1 (a tie, fewer rows), 2x3 would be closer.
        {"fewest first", 10, 10, 10, 5, Grid{1, 5}},
        // The criterion adds fixtures: 30 x 10 with at most 6 apart needs 2 rows and 5 columns.
        {"criterion", 30, 10, 6, 3, Grid{2, 5}},
        // A spacing of exactly the criterion is allowed: 12 / 2 = 6.
        {"criterion exactly", 12, 12, 6, 1, Grid{2, 2}},
        // 7 is prime: 7 as 1x7 or 7x1 (1.4 / 7 apart either way), fewer rows; 8 would be closer but more.
        {"prime", 7, 7, 7, 7, Grid{1, 7}},
        // More rows than the count would need: 100 long, 1 wide, 1 apart: 1 row of 100.
        {"long and narrow", 100, 1, 1, 3, Grid{1, 100}},
        // A spacing equal to the criterion in decimal: 1.5 x 1.2 is 1.7999999999999998 in binary, and
        // 9 / 5 = 1.8 still meets it: 5 x 5, not 6 x 6.
        {"decimal criterion", 9, 9, 1.5 * 1.2, 1, Grid{5, 5}},
        // No grid under the limit.
        {"beyond the limit", 9999, 9999, 0.001, 1, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseGrid(c.length, c.width, c.spacing, c.fixtures, 999999), c.grid) << c.name;
}

TEST(RoomCore, FixturesNeeded)
{
    EXPECT_EQ(fixturesNeeded(2.518), 3);
    EXPECT_EQ(fixturesNeeded(3), 3);
    EXPECT_EQ(fixturesNeeded(3.0000000000000004), 3);  // rounding noise of a whole count
    EXPECT_EQ(fixturesNeeded(3.0000001), 4);
    EXPECT_EQ(fixturesNeeded(0.2), 1);
}

// The default level gives the same light in either unit: 60 fc, or in lux as
// the window's FC/Lux button converts 60 fc (10.7643 x 60 = 645.9, 646).
TEST(RoomCore, DefaultLevel)
{
    EXPECT_EQ(defaultLevel(false), "60");
    EXPECT_EQ(defaultLevel(true), "646");
}

namespace {

// The window's start values: 2850 lm, 2 lamps, CU .55, LLD .9, LDD .85, 60 fc.
RoomInputs startRoom(double length, double width, double height)
{
    RoomInputs in;
    in.length = length;
    in.width = width;
    in.height = height;
    in.lumens = 2850;
    in.lamps = 2;
    in.cu = 0.55;
    in.lld = 0.9;
    in.ldd = 0.85;
    in.level = 60;
    return in;
}

}  // namespace

// Worked by hand as the lumora window computes (the same rooms as elcal's):
//   A = L W; RCR = 5 h (L + W) / A; LLF = LLD * LDD to hundredths; D = lumens * lamps * CU * LLF;
//   N = A E / D (fc with ft); the level of n fixtures is the same formula solved for E.
TEST(RoomCore, WorkedRooms)
{
    // The defaults: A 100, RCR 6, LLF .76, D = 2382.6, N = 6000 / 2382.6 = 2.52 -> 3; largest spacing
    // 1.5 * 6 = 9 needs 2 x 2: 4, level 4 * 2382.6 / 100 = 95.30.
    const RoomResult start = computeRoom(startRoom(10, 10, 6));
    ASSERT_EQ(start.error, RoomError::None);
    EXPECT_EQ(start.areaText, "100");
    EXPECT_EQ(start.rcrText, "6");
    EXPECT_EQ(start.llfText, ".76");
    EXPECT_NEAR(start.fixtures, 2.518, 0.001);
    EXPECT_EQ(start.grid, (Grid{2, 2}));
    EXPECT_EQ(start.installed, 4);
    EXPECT_NEAR(start.levelAchieved, 95.30, 0.005);
    EXPECT_DOUBLE_EQ(start.spacingLength, 5);
    EXPECT_FALSE(start.wattsPerArea);
    EXPECT_EQ(start.status, 0u);
    EXPECT_EQ(statusText(start), "ok");

    // 30 x 20 x 8 ft, CU .6, 50 fc, 64 W: 3x4 = 12 fixtures, 12 * 64 / 600 = 1.28 W/ft²; an
    // allowance of 1.28 passes, 1.279 is exceeded.
    RoomInputs office = startRoom(30, 20, 8);
    office.cu = 0.6;
    office.level = 50;
    office.watts = 64;
    office.maxWatts = 1.28;
    const RoomResult at = computeRoom(office);
    EXPECT_EQ(at.grid, (Grid{3, 4}));
    ASSERT_TRUE(at.wattsPerArea);
    EXPECT_NEAR(*at.wattsPerArea, 1.28, 1e-12);
    EXPECT_EQ(statusText(at), "ok");
    office.maxWatts = 1.279;
    EXPECT_EQ(statusText(computeRoom(office)), "power");

    // A cavity ratio above 10 (5 * 10 * 20 / 100 = 10 is in; 10.5 is out) is computed and flagged,
    // with power as well.
    RoomInputs deep = startRoom(10, 10, 10.5);
    EXPECT_EQ(computeRoom(deep).status, roomRcrOutside);
    deep.watts = 1000;
    deep.maxWatts = 1;
    EXPECT_EQ(statusText(computeRoom(deep)), "rcr+power");
    EXPECT_EQ(computeRoom(startRoom(10, 10, 10)).status, 0u);
}

// Each way a room has no result, with the numbers its message needs.
TEST(RoomCore, Errors)
{
    RoomInputs lowLoss = startRoom(10, 10, 6);
    lowLoss.lld = 0.07;
    lowLoss.ldd = 0.07;  // 0.0049 rounds to 0.00
    EXPECT_EQ(computeRoom(lowLoss).error, RoomError::LightLoss);
    RoomInputs bright = startRoom(10, 10, 6);
    bright.level = 1e9;
    EXPECT_EQ(computeRoom(bright).error, RoomError::FixtureLimit);
    RoomInputs tight = startRoom(100, 100, 6);
    tight.sc = 0.0001;
    EXPECT_EQ(computeRoom(tight).error, RoomError::NoGrid);
}

// The CU a room takes from a photometric file is the file's CU table at the room's cavity ratio:
// 10 x 10 x 2 ft has RCR 5 * 2 * 20 / 100 = 2, the table's rcr 2 at 80/50 over a 20 % floor.
TEST(RoomCore, CuFromAPhotometricFile)
{
    Luminaires files;
    files.setFolder(std::string(PHOTOMETRY_TEST_DIR) + "/");
    bool first = false;
    const Luminaire& spot = files.find("spot.ies", &first);
    EXPECT_TRUE(first);
    ASSERT_FALSE(spot.error) << *spot.error;
    EXPECT_TRUE(spot.broken.empty());
    EXPECT_EQ(&files.find("spot.ies", &first), &spot);  // read once
    EXPECT_FALSE(first);
    // The same relative name in another folder is another file.
    files.setFolder("/nonexistent/");
    const Luminaire& elsewhere = files.find("spot.ies", &first);
    EXPECT_TRUE(first);
    EXPECT_TRUE(elsewhere.error);
    EXPECT_EQ(elsewhere.path, "/nonexistent/spot.ies");
    files.setFolder(std::string(PHOTOMETRY_TEST_DIR) + "/");
    EXPECT_EQ(&files.find("spot.ies", &first), &spot);

    RoomInputs room = startRoom(10, 10, 2);
    room.luminaire = &spot;
    const RoomResult result = computeRoom(room);
    ASSERT_EQ(result.error, RoomError::None);
    double tableCu = -1;
    for (const CuEntry& e : cuTable(spot.zonal))
        if (e.rcr == 2 && e.reflectances.ceiling == 80 && e.reflectances.walls == 50)
            tableCu = e.cu;
    EXPECT_NEAR(result.fileCu, tableCu, 0.0005);
    EXPECT_FALSE(result.cuText.empty());

    // The table: rcr 0 to 10 by every reflectance pair; a deeper room takes less of the light.
    const std::vector<CuEntry> table = cuTable(spot.zonal);
    ASSERT_EQ(table.size(), std::size_t(photometry::kTableMaxRcr + 1) * photometry::kTablePairs.size());
    EXPECT_EQ(table.front().rcr, 0);
    EXPECT_EQ(table.back().rcr, photometry::kTableMaxRcr);
    EXPECT_GT(table[0].cu, table[table.size() - photometry::kTablePairs.size()].cu);

    EXPECT_TRUE(files.find("none.ies").error);
    EXPECT_FALSE(files.find("broken.ies").broken.empty());
}
