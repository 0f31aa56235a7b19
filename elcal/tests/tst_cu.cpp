// elcal cu: the luminaire and its CU table from our own shaped files.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "elcal/tests/runelcal.h"

namespace {

// The build must define the macro as a string literal. Callers append "/spot.ies" and the like, so
// it is expected without a trailing slash.
const std::string kDir = PHOTOMETRY_TEST_DIR;

// A path that cannot be opened gives an empty string and no error here. The caller then runs the
// command on empty standard input and fails at its own checks.
std::string fileText(const std::string& path)
{
    // Binary mode keeps the line endings, so the piped bytes are those the command would read from
    // disk.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text after the luminaire's lines.
std::string tablePart(const std::string& out)
{
    // The lines before the table depend on the file and its format, so runs on different inputs
    // are compared from here on. Without the word in the output, find gives npos and substr throws
    // std::out_of_range, which fails the test.
    return out.substr(out.find("Coefficients"));
}

// The spot (1000 cd to 30 degrees, linear to 0 at 40, 2 x 1000 lm): phi d
// 0.571416 (zonal lumens worked in lumora/core/tests/tst_photometry.cpp).
// The table was computed apart from this program, from the formulas with
// the zonal lumens integrated numerically; e.g. RCR 0: 0.571416 / (1 - 0.8 x
// 0.2) = 0.680 -> 68, and 0/0: 0.571 -> 57.
constexpr const char* kSpotTable = R"(Coefficients of utilization (percent), floor cavity 20 %
ceiling   80  80  80  80  70  70  70  70  50  50  50  30  30  30  10  10  10   0
walls     70  50  30  10  70  50  30  10  50  30  10  50  30  10  50  30  10   0
rcr
  0       68  68  68  68  66  66  66  66  63  63  63  61  61  61  58  58  58  57
  1       65  63  62  61  64  62  61  60  60  59  58  58  57  56  56  55  55  54
  2       62  59  57  55  61  58  56  54  56  55  53  55  53  52  53  52  51  50
  3       59  55  52  50  58  54  52  50  53  51  49  51  50  48  50  49  47  47
  4       56  52  48  46  55  51  48  46  50  47  45  49  46  45  48  46  44  43
  5       53  48  45  43  52  48  45  42  47  44  42  46  43  42  45  43  41  40
  6       50  45  42  39  49  45  42  39  44  41  39  43  41  39  42  40  39  38
  7       48  43  39  37  47  42  39  37  41  39  36  41  38  36  40  38  36  35
  8       45  40  37  34  45  40  36  34  39  36  34  38  36  34  38  36  34  33
  9       43  38  34  32  43  37  34  32  37  34  32  36  34  32  36  33  32  31
 10       41  36  32  30  40  35  32  30  35  32  30  34  32  30  34  31  30  29
)";

TEST(CuCommand, PrintsTheLuminaireAndItsTable)
{
    // The File line echoes the path as given, so the expected text is built from the same string.
    const std::string file = kDir + "/spot.ies";
    const ElcalRun run = runElcal({"cu", file});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // An exact comparison of the whole output: a changed label, column width or line order fails
    // here, as does anything printed after the last table row.
    EXPECT_EQ(run.out, "File:               " + file + "\n"
                       "Manufacturer:       Lumora test shapes\n"
                       "Luminaire:          Spot, 1000 cd to 30 degrees, dark from 40\n"
                       "Catalog number:     SPOT-40\n"
                       "Lamp:               two 1000 lm lamps\n"
                       "Test report:        LUM-0001 spot\n"
                       "Lamps:              2\n"
                       "Lumens per lamp:    1000\n"
                       "Input watts:        36\n"
                       "Downward (phi d):   0.571\n"
                       "Upward (phi u):     0.000\n"
                       "Light output ratio: 0.571\n"
                       "\n" +
                           std::string(kSpotTable));

    // The same spot as EULUMDAT, and from standard input.
    EXPECT_EQ(tablePart(runElcal({"cu", kDir + "/spot.ldt"}).out), kSpotTable);
    // With "-" there is no file extension to go by, so this passes only if EULUMDAT is recognised
    // from the text itself.
    const ElcalRun piped = runElcal({"cu", "-"}, fileText(kDir + "/spot.ldt"));
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(tablePart(piped.out), kSpotTable);
}

TEST(CuCommand, AbsolutePhotometryShowsTheLuminaireLumens)
{
    // 100 cd over 0-90 only, lumens -1: 2 pi 100 = 628 lm, all of them downward.
    const ElcalRun run = runElcal(
        {"cu", "-"}, "IESNA:LM-63-2002\nTILT=NONE\n1 -1 1 2 1 1 2 0 0 0\n1 1 0\n0 90\n0\n100 100\n");
    // The 0 that ends the "1 1 0" line is the input watts, shown as "not given". With absolute
    // photometry the ratio is taken to the luminaire's own lumens: 628 / 628 = 1.000.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Lumens per lamp:    absolute\nLuminaire lumens:   628\nInput watts:        not given\n"
                           "Downward (phi d):   1.000\nUpward (phi u):     0.000\nLight output ratio: 1.000\n"),
              std::string::npos)
        << run.out;
}

TEST(CuCommand, CsvRowsForEveryRcrAndPair)
{
    const ElcalRun run = runElcal({"cu", "--csv", kDir + "/spot.ies"});
    EXPECT_EQ(run.status, 0);
    // 26 characters of column names and the CRLF make 28.
    EXPECT_EQ(run.out.substr(0, 28), "rcr,ceiling,walls,floor,cu\r\n");
    const auto records = csvRecords(run.out);
    // 11 cavity ratios (0 to 10) by 18 reflectance pairs make 198 rows. This is an ASSERT because
    // the indexing below would run past a shorter vector.
    ASSERT_EQ(records.size(), 11u * 18u);
    // Computed apart from this program as the table above.
    const std::vector<std::string> rcr3{"0.5875", "0.5516", "0.5237", "0.5015", "0.5762", "0.5437",
                                        "0.5181", "0.4975", "0.5287", "0.5072", "0.4895", "0.5150",
                                        "0.4970", "0.4819", "0.5022", "0.4873", "0.4745", "0.4657"};
    for (int i = 0; i < 18; ++i) {
        // Rows are grouped by RCR, with the pairs in the text table's column order. RCR 3
        // therefore starts at record 54, and its first value, 0.5875, is the table's 59.
        const auto& record = records[3 * 18 + i];
        EXPECT_EQ(record[0], "3");
        EXPECT_EQ(record[3], "20");
        EXPECT_EQ(record[4], rcr3[i]) << record[1] << "/" << record[2];
    }
    // 0.571416 / (1 - 0.8 x 0.2) = 0.68026, so 0.6803 to four places.
    EXPECT_EQ(records[0], (std::vector<std::string>{"0", "80", "70", "20", "0.6803"}));
    EXPECT_EQ(records.back(), (std::vector<std::string>{"10", "0", "0", "20", "0.2893"}));
}

// A broken file: its table with a warning naming the ratio; a dark one is
// refused as the window refuses it.
TEST(CuCommand, BrokenFileWarnsAndDarkFileIsRefused)
{
    const std::string broken = kDir + "/broken.ies";
    const ElcalRun run = runElcal({"cu", broken});
    EXPECT_EQ(run.status, 0);
    // The warning goes to the error stream and leaves the exit status at 0, because the table is
    // still printed.
    EXPECT_EQ(run.err, broken + ": warning: the candela values give more light than the lamps emit (light output "
                                "ratio 1.889, above 1): a broken file, whose CU is too high\n");
    // The leading newline ties the match to the start of the RCR 0 row. Its first two values agree
    // because wall reflectance has no effect at RCR 0.
    EXPECT_NE(run.out.find("Light output ratio: 1.889\n"), std::string::npos) << run.out;
    // RCR 0, 80/70: 1.888977 / (1 - .8 x .2) = 2.249 -> 225.
    EXPECT_NE(run.out.find("\n  0      225 225"), std::string::npos) << run.out;
    const ElcalRun csv = runElcal({"cu", "--csv", broken});
    EXPECT_EQ(csv.err, run.err);

    for (const auto& [text, message] :
         {std::pair{std::string("IESNA:LM-63-2002\nTILT=NONE\n1 1000 1 2 1 1 1 0 0 0\n1 1 0\n0 90\n0\n0 0\n"),
                    "-:7: every candela value is 0: the luminaire gives no light\n"},
          {"IESNA:LM-63-2002\nTILT=lamp.tlt\n1 1000 1 2 1 1 1 0 0 0\n1 1 0\n0 90\n0\n9 9\n",
           "-:2: TILT=lamp.tlt: a tilt file is only found beside a photometric file on disk\n"}}) {
        const ElcalRun refused = runElcal({"cu", "-"}, text);
        EXPECT_EQ(refused.status, 1);
        // A refused file must leave standard output empty, with no partial luminaire lines.
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(refused.err, message);
    }
}

TEST(CuCommand, BadFilesAndUsage)
{
    // The text stops after its third line, yet the message is about the photometric type. The type
    // must therefore be checked before the missing lines are noticed.
    const ElcalRun bad = runElcal({"cu", "-"}, "IESNA:LM-63-2002\nTILT=NONE\n1 1000 1 3 1 2 2 0 0 0\n");
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, "-:3: photometric type B (2) cannot be used; only type C (1) can\n");

    const ElcalRun missing = runElcal({"cu", kDir + "/none.ldt"});
    EXPECT_EQ(missing.status, 1);
    // The words after "cannot read:" are the system's text for ENOENT, so they depend on the
    // platform and locale.
    EXPECT_EQ(missing.err, kDir + "/none.ldt: cannot read: No such file or directory\n");

    // Usage errors exit with 2, while a file that cannot be read or used exits with 1. An unknown
    // option must be caught before x.ies is opened, or the missing file would give 1.
    EXPECT_EQ(runElcal({"cu"}).status, 2);
    EXPECT_EQ(runElcal({"cu", "--nonsense", "x.ies"}).status, 2);
    const ElcalRun help = runElcal({"cu", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("rcr,ceiling,walls,floor,cu"), std::string::npos);
}

}  // namespace
