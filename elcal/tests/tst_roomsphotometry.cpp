// elcal rooms with photometric files: the CU from the file at the room's
// shown RCR, lamps and watts from the file, paths, and the bad rows.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "elcal/tests/runelcal.h"

namespace {

namespace fs = std::filesystem;

const std::string kDir = PHOTOMETRY_TEST_DIR;

void write(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// A folder with a list beside a folder lum/ of photometric files.
class RoomsWithFiles : public testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("elcal-photometry-" + std::to_string(::getpid()));
        fs::create_directories(dir / "lum");
        fs::copy_file(kDir + "/spot.ies", dir / "lum/spot.ies", fs::copy_options::overwrite_existing);
        fs::copy_file(kDir + "/spot.ldt", dir / "lum/spot.ldt", fs::copy_options::overwrite_existing);
        // The spot in absolute photometry (3 lamps named, lumens -1).
        write(dir / "lum/absolute.ies",
              "IESNA:LM-63-2002\nTILT=NONE\n3 -1 1 4 1 1 1 0 0 0\n1 1 0\n0 30 40 90\n0\n1000 1000 0 0\n");
        write(dir / "lum/typeb.ies", "IESNA:LM-63-2002\nTILT=NONE\n1 1000 1 3 1 2 2 0 0 0\n");
        // An uplight: no light reaches a black room's floor.
        write(dir / "lum/up.ies", "IESNA:LM-63-2002\nTILT=NONE\n1 1000 1 2 1 1 1 0 0 0\n1 1 0\n90 180\n0\n100 100\n");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Records by name.
    static std::map<std::string, std::map<std::string, std::string>> byName(const std::string& out)
    {
        const std::string header = out.substr(0, out.find('\r'));
        std::vector<std::string> columns;
        for (std::size_t start = 0;;) {
            const std::size_t comma = header.find(',', start);
            columns.push_back(header.substr(start, comma - start));
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        std::map<std::string, std::map<std::string, std::string>> rows;
        for (const auto& record : csvRecords(out))
            for (std::size_t i = 0; i < record.size() && i < columns.size(); ++i)
                rows[record[0]][columns[i]] = record[i];
        return rows;
    }

    fs::path dir;
};

// Hand-derived (zonal lumens of the spot in lumora/core/tests/tst_photometry.cpp,
// phi d = 0.571416; D the direct ratio, f, C1..C3 by the formulas):
//  - spot, 30 x 20 x 8 ft: RCR 5 x 8 x 50 / 600 = 3.33; at 3.33, 80/50/20:
//    f 0.546916, C1 0.653135, C2 0.215218, C3 1.115515, D 0.796109 -> CU 0.539378 -> .539.
//    2 lamps of 1000 lm from the file, LLF .76: D = 2000 x .539 x .76 = 819.28;
//    50 fc: N = 30000 / 819.28 = 36.6 -> 37; spacing at most 12: 2 rows, 3 columns at
//    least; 38 = 2x19 is the fewest; level 38 x 819.28 / 600 = 51.9; 38 x 36 W / 600 = 2.280.
//  - spot.ldt, 10 x 8 x 2.5 m, 50/30/10, 1200 lm given: RCR 2.8125 -> 2.81; f 0.597956,
//    C1 0.762173, C2 0.615082, C3 1.357017, D 0.825985 -> CU 0.500529 -> .501;
//    D = 1200 x 2 x .501 x .76 = 913.82; the default 646 lux: N = 80 x 646 / 913.82 = 56.6.
//  - absolute: one lamp of 1142.83 -> 1143 lm, phi d = 1: CU 0.943933 -> .944;
//    D = 1143 x .944 x .76 = 820.03, N = 30000 / 820.03 = 36.6.
TEST_F(RoomsWithFiles, TypedCusAndFilesMix)
{
    write(dir / "rooms.csv",
          "name,length,width,height,unit,lumens,cu,level,photometry,ceiling,walls,floor\n"  // 1
          "typed,30,20,8,ft,2850,.6,50,,,,\n"                                               // 2
          "spot,30,20,8,ft,,,50,lum/spot.ies,,,\n"                                          // 3
          "metric,10,8,2.5,m,1200,,,lum/spot.ldt,50,30,10\n"                                // 4
          "absolute,30,20,8,ft,,,50,lum/absolute.ies,,,\n"                                  // 5
          "again,30,20,8,ft,,,50,lum/spot.ies,,,\n"                                         // 6
          "both,30,20,8,ft,,.6,50,lum/spot.ies,,,\n"                                        // 7
          "missing,30,20,8,ft,,,50,lum/none.ies,,,\n"                                       // 8
          "type b,30,20,8,ft,,,50,lum/typeb.ies,,,\n"                                       // 9
          "white walls,30,20,8,ft,,,50,lum/spot.ies,80,100,20\n"                            // 10
          "black,30,20,8,ft,,,50,lum/up.ies,0,0,0\n");                                      // 11
    const std::string list = (dir / "rooms.csv").string();
    const ElcalRun run = runElcal({"rooms", "--csv", list});
    EXPECT_EQ(run.status, 1);
    const std::string lum = (dir / "lum").string();
    EXPECT_EQ(run.err, list + ":7: photometry: a row gives either cu or photometry, not both\n" +
                           list + ":8: photometry: " + lum + "/none.ies: cannot read: No such file or directory\n" +
                           list + ":9: photometry: " + lum +
                           "/typeb.ies:3: photometric type B (2) cannot be used; only type C (1) can\n" + list +
                           ":10: walls: \"100\" must be 0 or more and below 100 (percent)\n" + list +
                           ":11: photometry: " + lum +
                           "/up.ies: the luminaire gives a CU of 0 at RCR 3.33 (below 0.01)\n");
    auto rows = byName(run.out);
    ASSERT_EQ(rows.size(), 5u) << run.out;
    EXPECT_EQ(rows["typed"]["cu"], "0.6");
    EXPECT_EQ(rows["typed"]["fixtures"], "11.5");
    EXPECT_EQ(rows["typed"]["watts_per_area"], "");

    EXPECT_EQ(rows["spot"]["rcr"], "3.33");
    EXPECT_EQ(rows["spot"]["cu"], "0.539");
    EXPECT_EQ(rows["spot"]["fixtures"], "36.6");
    EXPECT_EQ(rows["spot"]["grid"], "2x19");
    EXPECT_EQ(rows["spot"]["level_achieved"], "51.9");
    EXPECT_EQ(rows["spot"]["watts_per_area"], "2.280");
    auto again = rows["spot"];
    again["name"] = "again";
    EXPECT_EQ(rows["again"], again);

    EXPECT_EQ(rows["metric"]["rcr"], "2.81");
    EXPECT_EQ(rows["metric"]["cu"], "0.501");
    EXPECT_EQ(rows["metric"]["fixtures"], "56.6");

    EXPECT_EQ(rows["absolute"]["cu"], "0.944");
    EXPECT_EQ(rows["absolute"]["fixtures"], "36.6");
}

// A CU above 1 is used as 1, as the window's CU box holds it. spike10.ies
// (one 700 lm lamp, all light within 10 degrees of nadir) gives 1.079 at
// RCR .1 with 80/50/20 (lumora/core/tests/tst_luminairefile.cpp); a room of
// 100 x 100 x 1 ft has RCR 5 x 1 x 200 / 10000 = .1. With CU 1 and LLF .76,
// D = 700 x 1 x .76 = 532 lm per fixture; 50 fc over 10,000 sq ft needs
// 500,000 / 532 = 939.85 -> 939.8 fixtures (with 1.079 it would be 871.0).
TEST_F(RoomsWithFiles, ACuAboveOneIsUsedAsOne)
{
    fs::copy_file(kDir + "/spike10.ies", dir / "lum/spike10.ies", fs::copy_options::overwrite_existing);
    write(dir / "rooms.csv", "name,length,width,height,level,photometry\nwide,100,100,1,50,lum/spike10.ies\n");
    const ElcalRun run = runElcal({"rooms", "--csv", (dir / "rooms.csv").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    auto rows = byName(run.out);
    EXPECT_EQ(rows["wide"]["rcr"], "0.1");
    EXPECT_EQ(rows["wide"]["cu"], "1");
    EXPECT_EQ(rows["wide"]["fixtures"], "939.8");
}

// A broken file (more light than its lamps emit) is used, with one warning
// on standard error however many rows use it; a dark file is refused as
// every reader refuses it.
TEST_F(RoomsWithFiles, BrokenFilesWarnAndDarkFilesAreRefused)
{
    fs::copy_file(kDir + "/broken.ies", dir / "lum/broken.ies", fs::copy_options::overwrite_existing);
    write(dir / "lum/dark.ies", "IESNA:LM-63-2002\nTILT=NONE\n1 1000 1 2 1 1 1 0 0 0\n1 1 0\n0 90\n0\n0 0\n");
    write(dir / "rooms.csv", "name,length,width,height,level,photometry\n"
                             "a,30,20,8,50,lum/broken.ies\n"
                             "b,30,20,8,50,lum/broken.ies\n"
                             "dark,30,20,8,50,lum/dark.ies\n");
    const std::string list = (dir / "rooms.csv").string(), lum = (dir / "lum").string();
    const ElcalRun run = runElcal({"rooms", "--csv", list});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, lum + "/broken.ies: warning: the candela values give more light than the lamps emit (light "
                             "output ratio 1.889, above 1): a broken file, whose CU is too high\n" +
                           list + ":4: photometry: " + lum +
                           "/dark.ies:7: every candela value is 0: the luminaire gives no light\n");
    auto rows = byName(run.out);
    ASSERT_EQ(rows.size(), 2u) << run.out;
    EXPECT_EQ(rows["a"]["cu"], "1");  // 1.xxx at RCR 3.33, held as the window holds it
    EXPECT_EQ(rows["b"]["cu"], "1");
}

TEST_F(RoomsWithFiles, PathsFromStandardInputAreRelativeToTheCurrentFolder)
{
    const std::string list = "name,length,width,height,level,photometry\nspot,30,20,8,50,lum/spot.ies\n";
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    const ElcalRun run = runElcal({"rooms", "--csv", "-"}, list);
    fs::current_path(before);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(byName(run.out)["spot"]["cu"], "0.539");

    // An absolute path is taken as it is.
    const ElcalRun absolute = runElcal(
        {"rooms", "--csv", "-"}, "name,length,width,height,level,photometry\nspot,30,20,8,50," + kDir + "/spot.ldt\n");
    EXPECT_EQ(absolute.status, 0) << absolute.err;
    EXPECT_EQ(byName(absolute.out)["spot"]["cu"], "0.539");
}

}  // namespace
