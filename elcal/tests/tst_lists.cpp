// Reading lists and writing results: every kind of bad row with its line,
// usage errors, standard input, quoting, the two output forms, streaming.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>
#include <fstream>

#include "elcal/feeders.h"
#include "elcal/tests/runelcal.h"
#include "elcal/schedule.h"

#if defined(__SANITIZE_ADDRESS__)
#define ELCAL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ELCAL_ASAN 1
#endif
#endif

namespace {

std::string withCrlf(std::string text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// Names of the records written.
std::vector<std::string> names(const std::string& out)
{
    std::vector<std::string> list;
    for (const auto& record : csvRecords(out))
        list.push_back(record[0]);
    return list;
}

}  // namespace

TEST(Lists, EveryBadRowWithItsLine)
{
    const std::string list =
        "name,voltage,current,power,material,length,wire\n"  // 1
        "good,208,10,,cu,10,14 AWG\n"                           // 2
        "nonum,abc,10,,cu,10,\n"                                // 3
        "option,208,10,,gold,10,\n"                             // 4
        "both,208,10,2000,cu,10,\n"                             // 5
        "neither,208,,,cu,10,\n"                                // 6
        "range,208,10,,cu,-1,\n"                                // 7
        "many,208,10,,cu,10,,extra\n"                           // 8
        "\"two\n"                                               // 9
        "lines\",208,10,,cu,10,\n"                              // 10
        "\"bad on\n"                                            // 11
        "two\",208 V,10,,cu,10,\n"                              // 12: the voltage begins here
        "\n"                                                    // 13: blank
        "wire,208,10,,al,10,14 AWG\n"                           // 14
        "quote,208,10,,cu,10,1\"2\n"                            // 15
        "unsized,208,10,,cu,10,5 AWG\n"                         // 16
        "\xBD,208,10,,cu,10,\n"                                 // 17: Latin-1, not UTF-8
        "several,0,10,,cu,10,12 awg,x\n"                        // 18: too many fields wins
        "ranges,0,0,,cu,99999,\n"                               // 19
        "last,208,10,,cu,10,\n"                                 // 20
        "\"open,208\n";                                         // 21
    const std::string expected =
        "-:3: voltage: \"abc\" is not a number\n"
        "-:4: material: \"gold\" must be cu or al\n"
        "-:5: power: current and power are both given (one only)\n"
        "-:6: current: neither current nor power is given (one is required)\n"
        "-:7: length: \"-1\" must be 0 or more and below 10000\n"
        "-:8: field 8: 8 fields, the header has 7\n"
        "-:12: voltage: \"208 V\" is not a number\n"
        "-:14: wire: \"14 AWG\" must be an aluminium size (from 12 AWG)\n"
        "-:15: wire: bad quoting (a quote inside an unquoted field, or text after a closing quote)\n"
        "-:16: wire: \"5 AWG\" must be a wire size such as 12 AWG, 1/0 AWG, 250 MCM, or auto\n"
        "-:17: name: not valid UTF-8\n"
        "-:18: field 8: 8 fields, the header has 7\n"
        "-:19: voltage: \"0\" must be above 0 and below 1000000\n"
        "-:19: current: \"0\" must be above 0 and at most 100000000\n"
        "-:19: length: \"99999\" must be 0 or more and below 10000\n"
        "-:21: name: quoted field not closed\n";
    for (const bool crlf : {false, true}) {
        SCOPED_TRACE(crlf ? "CRLF" : "LF");
        const ElcalRun run = runElcal({"feeders", "--csv", "-"}, crlf ? withCrlf(list) : list);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, expected);
        const std::string twoLines = crlf ? "two\r\nlines" : "two\nlines";
        EXPECT_EQ(names(run.out), (std::vector<std::string>{"good", twoLines, "last"}));
    }
    // "3 AWG" is a size of the list, without its padding; "3  AWG" is not.
    EXPECT_EQ(runElcal({"feeders", "-"}, "voltage,current,length,wire\n208,10,10,3  AWG\n").status, 1);
}

TEST(Lists, BadRoomRows)
{
    const std::string list =
        "name,length,width,height,unit,cu,lld,level,levelunit,watts,sc\n"
        "ok,10,10,6,,,,,,,\n"
        "tall,5,5,30,,,,,,,\n"
        "factor,10,10,6,,1.2,0,,,,\n"
        "unit,10,10,6,yd,,,,candela,,\n"
        "watts,10,10,6,,,,,,-5,0\n"
        "level,10,10,6,,,,9999999,,,\n"
        "huge,9999,9999,0.1,,,,1000000,,,\n"
        "side,10000,10,6,,,,,,,\n";
    const ElcalRun run = runElcal({"rooms", "--csv", "-"}, list);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "-:3: height: \"30\" must be at most the room area, 25 (the room cavity ratio is unrealistically "
              "high)\n"
              "-:4: cu: \"1.2\" must be 0.01 to 1\n"
              "-:4: lld: \"0\" must be 0.01 to 1\n"
              "-:5: unit: \"yd\" must be ft or m\n"
              "-:5: levelunit: \"candela\" must be fc or lux\n"
              "-:6: watts: \"-5\" must be 0 or more\n"
              "-:6: sc: \"0\" must be above 0\n"
              "-:7: level: \"9999999\" must be above 0 and below 9999999\n"
              "-:8: level: \"1000000\" must be a level that needs fewer than 999999 fixtures\n"
              "-:9: length: \"10000\" must be above 0 and at most 9999\n");
    EXPECT_EQ(names(run.out), std::vector<std::string>{"ok"});
}

TEST(Lists, UsageErrors)
{
    struct Case {
        std::vector<std::string> args;
        std::string input, err;
    };
    const Case cases[] = {
        {{"feeders", "-"},
         "name,curent,voltage\n",
         "elcal: -:1: unknown column \"curent\" (did you mean current?) (columns: name, system, voltage, current, "
         "power, pf, material, conduit, rating, code, insulation, runs, length, unit, wire, maxdrop, load, "
         "terminals)\n"},
        {{"feeders", "-"}, "voltage,length,current,Voltage\n", "elcal: -:1: column voltage given twice\n"},
        {{"feeders", "-"}, "name,current,length\n1,2,3\n", "elcal: -:1: column voltage is missing (required)\n"},
        {{"feeders", "-"}, "voltage,length\n", "elcal: -:1: column current or power is missing (one is required)\n"},
        {{"rooms", "-"}, "\n\n", "elcal: -:1: no header row\n"},
        {{"rooms", "-"}, "length,\"wid\"th\nlength,width,height\n1,1,1\n",
         "elcal: -:1: header row: bad quoting (a quote inside an unquoted field, or text after a closing quote)\n"},
        {{"feeders", "--bogus", "-"}, "", "elcal: The following argument was not expected: --bogus\n"
                                          "Run 'elcal --help' for more information.\n"},
        {{"feeders"}, "", "elcal: FILE is required\nRun 'elcal --help' for more information.\n"},
        {{"lights", "-"}, "", "elcal: unknown command \"lights\" (commands: feeders, rooms, cu)\n"
                              "Run 'elcal --help' for more information.\n"},
        {{"feeders", "/nonexistent/list.csv"}, "", "elcal: /nonexistent/list.csv: No such file or directory\n"},
        {{"rooms", "/"}, "", "elcal: /: Is a directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const ElcalRun run = runElcal(c.args, c.input);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
    }
}

TEST(Lists, HelpAndVersion)
{
    const ElcalRun help = runElcal({"feeders", "--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* text : {"--csv", "maxdrop", "auto", "FILE:LINE: COLUMN", "Exit status"})
        EXPECT_NE(help.out.find(text), std::string::npos) << text;
    EXPECT_NE(runElcal({"rooms", "--help"}).out.find("levelunit"), std::string::npos);
    EXPECT_NE(runElcal({"--help"}).out.find("feeders"), std::string::npos);
    const ElcalRun version = runElcal({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("elcal ", 0), 0u);
}

// Columns in any order and case, a byte order mark, a file by name.
TEST(Lists, FileAndHeaderForms)
{
    const std::string path = testing::TempDir() + "elcal_list.csv";
    {
        std::ofstream file(path, std::ios::binary);
        file << "\xEF\xBB\xBFWire,LENGTH,current,Voltage,Name\n14 awg,10,10,208,a\n14 AWG,10,x,208,b\n";
    }
    const ElcalRun run = runElcal({"feeders", path, "--csv"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, path + ":3: current: \"x\" is not a number\n");
    EXPECT_EQ(names(run.out), std::vector<std::string>{"a"});
    std::remove(path.c_str());
}

// A name comes out as it went in: quoted in CSV where it must be, on one line
// in the table.
TEST(Lists, QuotingAndTheTwoOutputs)
{
    const std::string list = "name,voltage,current,length,wire\n"
                             "\"a, b\",208,10,10,14 AWG\n"
                             "\"say \"\"hi\"\"\",208,10,10,14 AWG\n"
                             "\"two\nlines\",208,10,10,14 AWG\n"
                             "\" padded \",208,10,10,14 AWG\n"
                             "  plain  ,208,100,100,1/0 AWG\n";
    const ElcalRun csv = runElcal({"feeders", "--csv", "-"}, list);
    EXPECT_EQ(csv.status, 0) << csv.err;
    const std::string tail = ",14 AWG,1,10.00,10.00,3598.40,0.54,0.26,25,35,15,40.00,ok,ok,114.6,ft,½,¾\r\n";
    EXPECT_EQ(csv.out,
              "name,wire,runs,current,sizing_current,power,drop_v,drop_pct,ampacity_conduit,ampacity_air,"
              "ampacity_sizing,load_pct,verdict,status,max_length,unit,conduit,conduit_plus1\r\n"
              "\"a, b\"" + tail + "\"say \"\"hi\"\"\"" + tail + "\"two\nlines\"" + tail + "\" padded \"" + tail +
              "plain,1/0 AWG,1,100.00,100.00,35984.00,2.13,1.02,170,260,150,58.82,ok,ok,292.9,ft,2,2\r\n");

    const ElcalRun table = runElcal({"feeders", "-"}, list);
    EXPECT_EQ(table.status, 0);
    EXPECT_EQ(table.out,
              "name       wire     runs  current  drop_pct  max_length  unit  status\n"
              "a, b       14 AWG      1    10.00      0.26       114.6  ft    ok\n"
              "say \"hi\"   14 AWG      1    10.00      0.26       114.6  ft    ok\n"
              "two lines  14 AWG      1    10.00      0.26       114.6  ft    ok\n"
              " padded    14 AWG      1    10.00      0.26       114.6  ft    ok\n"
              "plain      1/0 AWG     1   100.00      1.02       292.9  ft    ok\n"
              "5 rows: 5 ok; largest drop 1.02 % (plain)\n");
    // An empty list still has its header; no rows is no error.
    const ElcalRun empty = runElcal({"rooms", "-"}, "length,width,height\n");
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out.substr(0, 10), "name  unit");
}

// Memory stays that of one row, whatever the length of the list.
TEST(Lists, StreamsInConstantMemory)
{
#ifdef ELCAL_ASAN
    GTEST_SKIP() << "AddressSanitizer holds freed memory back, so the peak grows with every allocation";
#endif
    const auto peakKiB = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    };
    const auto runList = [](long rows, bool csv) {
        std::FILE* list = std::tmpfile();
        std::fputs("name,voltage,current,length,wire\n", list);
        for (long i = 0; i < rows; ++i)
            std::fprintf(list, "feeder number %ld with a long name,480,%ld,%ld,auto\n", i, 1 + i % 500, i % 900);
        std::rewind(list);
        std::FILE* out = std::fopen("/dev/null", "w");
        elcal::FeederSchedule schedule;
        const int status = elcal::runSchedule(schedule, list, "list", csv, out, stderr);
        std::fclose(out);
        std::fclose(list);
        return status;
    };
    for (const bool csv : {true, false}) {
        ASSERT_EQ(runList(2000, csv), 0);
        const long before = peakKiB();
        ASSERT_EQ(runList(200000, csv), 0);  // about 10 MB of list
        EXPECT_LT(peakKiB() - before, 2048) << (csv ? "csv" : "table");
    }
}
