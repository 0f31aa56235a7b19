// Reading lists and writing results: every kind of bad row with its line,
// usage errors, standard input, quoting, the two output forms, streaming.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <tuple>

#include "elcal/feeders.h"
#include "elcal/rooms.h"
#include "lumora/core/lighting.h"
#include "elcal/fields.h"
#include "elcal/output.h"
#include "elcal/tests/runelcal.h"
#include "elcal/schedule.h"

namespace {

// Puts a CR before each LF byte, those inside quoted fields included, so a quoted line break
// changes too. The text passed in must use plain LF: one that already has CRLF would get a second
// CR.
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
    // Takes the first field of each record, so the run must have name as its first output column;
    // the default order and the --columns lists used with this helper both put it there. The
    // header is no record: the expected lists hold row names alone.
    std::vector<std::string> list;
    for (const auto& record : csvRecords(out))
        list.push_back(record[0]);
    return list;
}

}  // namespace

// One list on standard input, named "-" in the messages, mixes good and bad rows. A bad row costs
// status 1 and its messages, but the good rows around it are still written. Both line-end forms
// must give the same messages, so a CRLF has to count as one line.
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
        // The line break inside the quoted name is data and must come out as it went in, so the
        // expected name differs between the two runs while the messages do not.
        const std::string twoLines = crlf ? "two\r\nlines" : "two\nlines";
        EXPECT_EQ(names(run.out), (std::vector<std::string>{"good", twoLines, "last"}));
    }
    // "3 AWG" is a size of the list, without its padding; "3  AWG" is not.
    EXPECT_EQ(runElcal({"feeders", "-"}, "voltage,current,length,wire\n208,10,10,3  AWG\n").status, 1);
}

TEST(Lists, BadRoomRows)
{
    // The rows sit on both sides of the limits. 9999 is accepted as a length in "huge" and 10000
    // is refused in "side", while a level of 9999999 is refused because that bound is exclusive.
    // The level of "huge" is within its own range and fails later, on the fixture count: 9999 x
    // 9999 is nearly 100 million square feet at 1000000 fc.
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
              "-:4: cu: \"1.2\" must be 0.01 to 1\n"
              "-:4: lld: \"0\" must be 0.01 to 1\n"
              "-:5: unit: \"yd\" must be ft or m\n"
              "-:5: levelunit: \"candela\" must be fc or lux\n"
              "-:6: watts: \"-5\" must be 0 or more\n"
              "-:6: sc: \"0\" must be above 0\n"
              "-:7: level: \"9999999\" must be above 0 and below 9999999\n"
              "-:8: level: \"1000000\" must be a level that needs fewer than 999999 fixtures\n"
              "-:9: length: \"10000\" must be above 0 and at most 9999\n");
    // A height above the area is no bad row: its cavity ratio, 5 x 30 x 10 / 25 = 60, gets the status rcr.
    EXPECT_EQ(names(run.out), (std::vector<std::string>{"ok", "tall"}));
}

// Faults in the arguments, the file or the header stop the run before a result is written: status
// 2, nothing on standard output, and a message that starts with "elcal:". That sets them apart
// from bad rows, which give status 1 and leave the other rows in the output.
TEST(Lists, UsageErrors)
{
    // The input goes to standard input. It stays empty where the run must fail on its arguments or
    // on a file it cannot read.
    struct Case {
        std::vector<std::string> args;
        std::string input, err;
    };
    const Case cases[] = {
        {{"feeders", "-"},
         "name,curent,voltage\n",
         "elcal: -:1: unknown column \"curent\" (did you mean current?) (columns: name, system, voltage, current, "
         "power, pf, material, conduit, rating, code, insulation, runs, length, unit, wire, maxdrop, load, "
         "terminals, edition, ambient, conductors)\n"},
        {{"feeders", "-"}, "voltage,length,current,Voltage\n", "elcal: -:1: column voltage given twice\n"},
        {{"feeders", "-"}, "name,current,length\n1,2,3\n",
         "elcal: -:1: column voltage is missing (required); the header, read with comma separators, is "
         "\"name,current,length\"\n"},
        {{"feeders", "-"}, "voltage,length\n",
         "elcal: -:1: column current or power is missing (one is required); the header, read with comma "
         "separators, is \"voltage,length\"\n"},
        {{"rooms", "-"}, "\n\n", "elcal: -:1: no header row\n"},
        {{"rooms", "-"}, "length,\"wid\"th\nlength,width,height\n1,1,1\n",
         "elcal: -:1: header row, field 2: bad quoting (a quote inside an unquoted field, or text after a closing "
         "quote)\n"},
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
    // A few key words are looked for instead of the whole text, so the help can be reworded as
    // long as these stay in it.
    for (const char* text : {"--csv", "maxdrop", "auto", "FILE:LINE: COLUMN", "Exit status"})
        EXPECT_NE(help.out.find(text), std::string::npos) << text;
    EXPECT_NE(runElcal({"rooms", "--help"}).out.find("levelunit"), std::string::npos);
    EXPECT_NE(runElcal({"--help"}).out.find("feeders"), std::string::npos);
    const ElcalRun version = runElcal({"--version"});
    EXPECT_EQ(version.status, 0);
    // rfind with position 0 can match at the very start alone, which makes it a test for a prefix.
    // The version after "elcal " is left open.
    EXPECT_EQ(version.out.rfind("elcal ", 0), 0u);
}

// Columns in any order and case, a byte order mark, a file by name.
TEST(Lists, FileAndHeaderForms)
{
    const std::string path = testing::TempDir() + "elcal_list.csv";
    {
        // The inner block closes the file, and so flushes it, before elcal reads it. Binary mode
        // keeps the bytes as given on each platform.
        std::ofstream file(path, std::ios::binary);
        // The first three bytes are the UTF-8 byte order mark. If the reader kept them they would
        // become part of the first column's name, and "Wire" would no longer be known as wire.
        file << "\xEF\xBB\xBFWire,LENGTH,current,Voltage,Name\n14 awg,10,10,208,a\n14 AWG,10,x,208,b\n";
    }
    // The option stands after the file here, where the other tests put it before. With a file
    // given by name, the messages start with its path instead of "-".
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
    // Each name needs its own care: a comma, quotes, a line break, blanks at the edges. Blanks
    // inside quotes belong to the name and are kept; those around the unquoted "plain" are
    // dropped.
    const std::string list = "name,voltage,current,length,wire\n"
                             "\"a, b\",208,10,10,14 AWG\n"
                             "\"say \"\"hi\"\"\",208,10,10,14 AWG\n"
                             "\"two\nlines\",208,10,10,14 AWG\n"
                             "\" padded \",208,10,10,14 AWG\n"
                             "  plain  ,208,100,100,1/0 AWG\n";
    const ElcalRun csv = runElcal({"feeders", "--csv", "-"}, list);
    EXPECT_EQ(csv.status, 0) << csv.err;
    // What follows the name is the same for the four 14 AWG rows. The figures can be checked
    // against each other: the power is 208 x 1.73 x 10 = 3598.40, the load is 10 of the derated
    // 25.00 A = 40.00 %, and a drop of 0.54 V of 208 V is 0.26 %.
    const std::string tail =
        ",14 AWG,1,10.00,10.00,3598.40,0.54,0.26,25,35,20,25.00,10,14 AWG,40.00,ok,ok,114.6,ft,1/2,3/4,NEC 2023\r\n";
    // Records end in CRLF, but the break inside "two\nlines" stays the LF it was. The name with
    // blanks at its edges is quoted as well, so that a reader does not trim them.
    EXPECT_EQ(csv.out,
              "name,wire,runs,current,sizing_current,power,drop_v,drop_pct,ampacity_conduit,ampacity_air,"
              "ampacity_sizing,ampacity_derated,ocpd,egc,load_pct,verdict,status,max_length,unit,conduit,"
              "conduit_plus1,table\r\n"
              "\"a, b\"" + tail + "\"say \"\"hi\"\"\"" + tail + "\"two\nlines\"" + tail + "\" padded \"" + tail +
              "plain,1/0 AWG,1,100.00,100.00,35984.00,2.13,1.02,170,260,150,170.00,100,4 AWG,58.82,ok,ok,292.9,ft,2,2,"
              "NEC 2023\r\n");

    const ElcalRun table = runElcal({"feeders", "-"}, list);
    EXPECT_EQ(table.status, 0);
    // The line break in a name becomes a blank, because a row of the table must stay on one line.
    // The widest name, "two lines", has 9 columns, so with the gap of 2 the wire column starts
    // after 11. Numbers are set to the right and texts to the left.
    EXPECT_EQ(table.out,
              "name       wire     runs  ocpd  egc     drop_pct  max_length  unit  status\n"
              "a, b       14 AWG      1    10  14 AWG      0.26       114.6  ft    ok\n"
              "say \"hi\"   14 AWG      1    10  14 AWG      0.26       114.6  ft    ok\n"
              "two lines  14 AWG      1    10  14 AWG      0.26       114.6  ft    ok\n"
              " padded    14 AWG      1    10  14 AWG      0.26       114.6  ft    ok\n"
              "plain      1/0 AWG     1   100  4 AWG       1.02       292.9  ft    ok\n"
              "5 rows: 5 ok; largest drop 1.02 % (plain)\n");
    // An empty list still has its header; no rows is no error.
    const ElcalRun empty = runElcal({"rooms", "-"}, "length,width,height\n");
    EXPECT_EQ(empty.status, 0);
    // The list has no name column, yet the table starts with one. With no rows to widen it, the
    // column is as wide as its heading: 4 characters and the gap of 2.
    EXPECT_EQ(empty.out.substr(0, 10), "name  unit");
}

// Memory stays that of one row, whatever the length of the list.
TEST(Lists, StreamsInConstantMemory)
{
#ifdef ELCAL_ASAN
    GTEST_SKIP() << "AddressSanitizer holds freed memory back, so the peak grows with every allocation";
#endif
    // ru_maxrss is the highest resident size the process has had so far, in KiB on Linux. It never
    // falls again, so a single reading says little; the test compares one reading before the long
    // list with one after it.
    const auto peakKiB = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    };
    // Calls runSchedule in this process and sends the output to /dev/null, so that the peak
    // measured is that of the schedule and not of a collected output text. The list lies in a
    // temporary file for the same reason.
    const auto runList = [](long rows, bool csv) {
        std::FILE* list = std::tmpfile();
        std::fputs("name,voltage,current,length,wire\n", list);
        // The currents run from 1 to 500 and the lengths from 0 to 899, so the rows need different
        // sizes and the results vary. Each row is still a valid one, which the status 0 expected
        // below relies on.
        for (long i = 0; i < rows; ++i)
            std::fprintf(list, "feeder number %ld with a long name,480,%ld,%ld,auto\n", i, 1 + i % 500, i % 900);
        // The stream was written and is now to be read. C requires a repositioning call between
        // the two, and the reading has to begin at the header.
        std::rewind(list);
        std::FILE* out = std::fopen("/dev/null", "w");
        // A new schedule for each run, so that nothing kept from the short list can help or burden
        // the long one.
        elcal::FeederSchedule schedule;
        const int status = elcal::runSchedule(schedule, list, "list", csv, out, stderr);
        std::fclose(out);
        std::fclose(list);
        return status;
    };
    for (const bool csv : {true, false}) {
        // The short run comes first to get the one-time allocations, such as stream buffers, into
        // the peak. Without it they would count as growth of the long run.
        ASSERT_EQ(runList(2000, csv), 0);
        const long before = peakKiB();
        // A hundred times the rows may add less than 2048 KiB, which is about 10 bytes a row.
        // Keeping the list, or even one small record for each row, would go beyond that.
        ASSERT_EQ(runList(200000, csv), 0);  // about 10 MB of list
        EXPECT_LT(peakKiB() - before, 2048) << (csv ? "csv" : "table");
    }
}

namespace {

// The lines of `text`; a last line end starts no empty line.
std::vector<std::string> splitLines(const std::string& text)
{
    // An empty output has no lines at all. The check must also come first because back() may not
    // be called on an empty string.
    if (text.empty())
        return {};
    // Takes off a single LF. A CR before it would stay on the line, so this is meant for the
    // table, the JSON and the help, and the CSV goes through csvRecords.
    return split(text.back() == '\n' ? text.substr(0, text.size() - 1) : text, '\n');
}

// A line as its code points (the test texts are all one display column each).
std::u32string codePoints(const std::string& s)
{
    // Decodes without checking, so the text must be valid UTF-8: a sequence cut short at the end
    // would make the inner loop read past the string.
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The first byte gives the length of the sequence: below 0x80 one byte, below 0xE0 two,
        // below 0xF0 three, otherwise four.
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // Shifting 0x7F by the length leaves the payload bits of the first byte: 0x1F for two
        // bytes, 0x0F for three, 0x07 for four. Each later byte adds six bits. For C2 BD, 0xC2 &
        // 0x1F is 2, and 2 << 6 with 0x3D gives 0xBD, the sign ½.
        char32_t code = n == 1 ? c : c & (0x7F >> n);
        for (std::size_t j = 1; j < n; ++j)
            code = (code << 6) | (static_cast<unsigned char>(s[i + j]) & 0x3F);
        out.push_back(code);
        i += n;
    }
    return out;
}

// The way back from codePoints, for cells cut out of a line. The longest form written is three
// bytes, so the code points must be below 0x10000.
std::string utf8(const std::u32string& s)
{
    std::string out;
    for (const char32_t c : s) {
        if (c < 0x80) {
            out.push_back(char(c));
        } else if (c < 0x800) {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else {
            // Four bits, then six, then six. U+2026, the sign …, gives 2, 0 and 0x26, and so the
            // bytes E2 80 A6.
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// The cells of a text table (header first, without the summary line): the
// columns are split where every line has two or more blanks.
std::vector<std::vector<std::string>> tableCells(const std::string& out)
{
    // Works on code points because the columns line up by character; in bytes, one ½ would push
    // the rest of its line out of place.
    std::vector<std::u32string> lines;
    for (const std::string& l : splitLines(out))
        lines.push_back(codePoints(l));
    // The summary is running text and would put characters into the gaps between columns, which
    // would then no longer be found as blank. It must go before the widths are taken.
    lines.pop_back();  // the summary
    std::size_t width = 0;
    for (const auto& l : lines)
        width = std::max(width, l.size());
    // A position stays blank when no line has a character there. A line that ends earlier counts
    // as blank from its end on.
    std::vector<bool> blank(width, true);
    for (const auto& l : lines)
        for (std::size_t i = 0; i < l.size(); ++i)
            if (l[i] != U' ')
                blank[i] = false;
    std::vector<std::pair<std::size_t, std::size_t>> spans;  // [start, end) of each column
    std::size_t start = 0;
    // Two blanks side by side make a gap; a single one, as in "14 AWG", is part of a cell even if
    // every line has it. For "name  wire" the blanks are at 4 and 5, so the first span is [0, 4)
    // and the next starts at 6.
    for (std::size_t i = 0; i + 1 < width; ++i)
        if (blank[i] && blank[i + 1]) {
            std::size_t end = i;
            while (i < width && blank[i])
                ++i;
            spans.emplace_back(start, end);
            start = i;
        }
    // No gap follows the last column, so the loop has not stored it yet.
    spans.emplace_back(start, width);
    std::vector<std::vector<std::string>> cells;
    for (const auto& l : lines) {
        std::vector<std::string> row;
        for (const auto& [from, to] : spans) {
            // A line may end before this column when its last cells are empty. substr throws for a
            // start beyond the end, so such a cell is made empty here.
            std::u32string cell = from < l.size() ? l.substr(from, to - from) : std::u32string();
            // Padding can be on either side, as texts and numbers are aligned differently. Blanks
            // that belong to a value at its edges are lost too, so lists read through this
            // function must not have any.
            while (!cell.empty() && cell.back() == U' ')
                cell.pop_back();
            while (!cell.empty() && cell.front() == U' ')
                cell.erase(0, 1);
            row.push_back(utf8(cell));
        }
        cells.push_back(row);
    }
    return cells;
}

// The objects of JSON Lines as key -> value text; numbers as written, strings
// unescaped, null as "". Flat objects only, as elcal writes them.
std::vector<std::vector<std::pair<std::string, std::string>>> jsonObjects(const std::string& out, bool& numbersOk)
{
    std::vector<std::vector<std::pair<std::string, std::string>>> objects;
    for (const std::string& line : splitLines(out)) {
        std::vector<std::pair<std::string, std::string>> object;
        // Starts behind the opening brace. The steps below follow the compact form that elcal
        // writes, with no blanks between the parts, and do not check for other forms.
        std::size_t i = 1;
        // Shares the position i with the loop around it: it must be called with i on the opening
        // quote and leaves i just behind the closing one. A string without a closing quote would
        // run past the line.
        const auto readString = [&] {
            std::string s;
            ++i;  // opening quote
            while (line[i] != '"') {
                if (line[i] == '\\') {
                    ++i;
                    s.push_back(line[i] == 'n' ? '\n' : line[i] == 't' ? '\t' : line[i] == 'r' ? '\r' : line[i]);
                } else {
                    s.push_back(line[i]);
                }
                ++i;
            }
            ++i;
            return s;
        };
        // After a value comes a comma, which is skipped, or the closing brace. The brace is no
        // quote and ends the loop.
        while (i < line.size() && line[i] == '"') {
            const std::string key = readString();
            ++i;  // colon
            std::string value;
            if (line[i] == '"') {
                value = readString();
            } else {
                // An unquoted value reaches to the next comma or brace, and neither can be part of
                // a number or of null.
                const std::size_t end = line.find_first_of(",}", i);
                value = line.substr(i, end - i);
                // An empty text is what CSV has for a missing result, so the two can be compared
                // directly. For other unquoted values the flag is set to false when one is no
                // number and is never set back, so the caller must start it as true.
                if (value == "null")
                    value.clear();
                else if (!elcal::parseNumber(value))
                    numbersOk = false;
                i = end;
            }
            object.emplace_back(key, value);
            if (line[i] == ',')
                ++i;
        }
        objects.push_back(object);
    }
    return objects;
}

}  // namespace

// The table, CSV and JSON of the same list hold the same values: every
// column, carried ones, mixed units, a row without a size and a length
// beyond the limit.
TEST(Lists, TableCsvAndJsonReadBackTheSame)
{
    // From and To are no columns of elcal and are carried. "far" is so lightly loaded that its
    // longest length passes the limit, "lights" leaves runs empty, and "huge" has a current for
    // which no size is found.
    const std::string feeders = "name,From,voltage,current,length,unit,wire,runs,maxdrop,To\n"
                                "pump P-1,MCC-1,480,65,200,ft,auto,1,3,P-1\n"
                                "far,MCC-1,480,0.5,10,m,1000 MCM,1,5,\n"
                                "lights,LP-2,120,16,80,ft,12 AWG,,3,L 1\n"
                                "service,MSB,600,1500,100,m,auto,auto,2,TX-1\n"
                                "huge,MSB,480,5000,10,ft,auto,1,3,X\n";
    const std::string rooms = "name,length,width,height,unit,lumens,cu,level,watts,maxwatts,Area code\n"
                              "office,30,20,8,ft,3200,.6,50,64,1.1,A1\n"
                              "classroom,9,7,2.2,m,3350,.62,300,58,,B2\n";
    for (const auto& [command, list] : {std::pair{"feeders", feeders}, std::pair{"rooms", rooms}}) {
        SCOPED_TRACE(command);
        const ElcalRun csv = runElcal({command, "--csv", "-"}, list);
        ASSERT_EQ(csv.status, 0) << csv.err;
        // The CSV header is passed on as --columns, because the table shows fewer columns by
        // default. JSON runs without the option, so its default columns have to match those of CSV
        // by themselves.
        const std::string columns = csv.out.substr(0, csv.out.find("\r\n"));
        const ElcalRun table = runElcal({command, "--columns", columns, "-"}, list);
        const ElcalRun json = runElcal({command, "--json", "-"}, list);
        ASSERT_EQ(table.status, 0);
        ASSERT_EQ(json.status, 0);

        const auto records = csvRecords(csv.out);
        const auto cells = tableCells(table.out);
        bool numbersOk = true;
        const auto objects = jsonObjects(json.out, numbersOk);
        EXPECT_TRUE(numbersOk);
        // The table's cells include the heading row, while the CSV records do not; hence the 1
        // here and the r + 1 below.
        ASSERT_EQ(cells.size(), records.size() + 1);
        ASSERT_EQ(objects.size(), records.size());
        // Hides the helper of the same name up to the end of the loop body. The keys of the first
        // object serve as the column names, for the comparison and for the failure messages.
        std::vector<std::string> names;
        for (const auto& [key, value] : objects[0])
            names.push_back(key);
        EXPECT_EQ(cells[0], names);  // the same columns in the same order
        for (std::size_t r = 0; r < records.size(); ++r) {
            ASSERT_EQ(objects[r].size(), records[r].size());
            ASSERT_EQ(cells[r + 1].size(), records[r].size());
            for (std::size_t c = 0; c < records[r].size(); ++c) {
                // The values are compared as text, so the number of decimals must agree as well.
                // Table and JSON are each held against CSV, which makes all three equal.
                EXPECT_EQ(cells[r + 1][c], records[r][c]) << names[c];
                EXPECT_EQ(objects[r][c].second, records[r][c]) << names[c];
            }
        }
    }
    // What the rows above show: the units, the carried columns after name, none, the limit.
    const auto records = csvRecords(runElcal({"feeders", "--csv", "--columns",
                                              "name,from,to,wire,runs,status,max_length,unit", "-"},
                                             feeders)
                                        .out);
    // Must stop the test when it fails, as the lines below index the records directly. The fields
    // stand in the order of --columns, which makes field 5 the status.
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0], (std::vector<std::string>{"pump P-1", "MCC-1", "P-1", "6 AWG", "1", "ok", "234.6", "ft"}));
    EXPECT_EQ(records[1], (std::vector<std::string>{"far", "MCC-1", "", "1000 MCM", "1", "ok", ">=10000", "m"}));
    EXPECT_EQ(records[2][5], "drop");
    EXPECT_EQ(records[4], (std::vector<std::string>{"huge", "MSB", "X", "none", "1", "none", "", "ft"}));
    // JSON writes the limit as a text, a missing result as null.
    const ElcalRun json = runElcal({"feeders", "--json", "--columns", "name,max_length,runs", "-"}, feeders);
    EXPECT_NE(json.out.find("{\"name\":\"far\",\"max_length\":\">=10000\",\"runs\":1}\n"), std::string::npos);
    EXPECT_NE(json.out.find("{\"name\":\"huge\",\"max_length\":null,\"runs\":1}\n"), std::string::npos);
}

// --columns chooses and orders the columns of every format; an unknown name
// is a usage error naming the columns there are.
TEST(Lists, ChosenColumns)
{
    const std::string list = "name,voltage,current,length,Circuit\nA,208,10,10,7\n";
    // Blanks after a comma in the option are ignored and case does not matter. The heading keeps
    // the spelling of the list, so "circuit" comes out as "Circuit".
    EXPECT_EQ(runElcal({"feeders", "--csv", "--columns", "status, wire,circuit", "-"}, list).out,
              "status,wire,Circuit\r\nok,14 AWG,7\r\n");
    EXPECT_EQ(runElcal({"feeders", "--json", "--columns", "drop_pct", "-"}, list).out, "{\"drop_pct\":0.26}\n");
    EXPECT_EQ(runElcal({"feeders", "--columns", "name,wire", "-"}, list).out,
              "name  wire\nA     14 AWG\n1 row: 1 ok; largest drop 0.26 % (A)\n");
    const ElcalRun unknown = runElcal({"feeders", "--columns", "name,colour", "-"}, list);
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.out, "");
    // Pins the start of the column list, where the carried Circuit stands right after name. The
    // rest is left open, so that a new result column does not break the test.
    EXPECT_EQ(unknown.err.rfind("elcal: --columns: unknown column \"colour\" (columns: name, Circuit, wire, runs,", 0),
              0u)
        << unknown.err;
    EXPECT_EQ(runElcal({"feeders", "--json", "--csv", "-"}, list).status, 2);
}

// Unknown columns are carried unless they are one edit from a known one (two
// from six characters on; a swap of neighbours is one edit).
TEST(Lists, CarriedColumnsAndTypos)
{
    struct Case {
        const char* column;
        const char* resembles;  // nullptr: carried
    };
    // "temrinal" is two edits from terminals, a swap and a missing letter, and is long enough for
    // two to count. "rn" is also two edits from runs, but too short for that, so it is carried.
    const Case cases[] = {
        {"curent", "current"},  {"Curent", "current"}, {"lenght", "length"},   {"votlage", "voltage"},
        {"temrinal", "terminals"}, {"wires", "wire"},  {"pff", "pf"},          {"To", nullptr},
        {"From", nullptr},      {"rn", nullptr},       {"Circuit", nullptr},   {"Panel", nullptr},
        {"maxdorp", "maxdrop"}, {"insulaton", "insulation"}, {"Remarks", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // The field below the tested column is "x", which no check touches if the column is
        // carried. The run then succeeds, and its status tells the two outcomes apart.
        const std::string list = std::string("name,voltage,current,length,") + c.column + "\nA,208,10,10,x\n";
        const ElcalRun run = runElcal({"feeders", "--csv", "--columns", "name,wire", "-"}, list);
        if (c.resembles) {
            EXPECT_EQ(run.status, 2);
            EXPECT_NE(run.err.find(std::string("unknown column \"") + c.column + "\" (did you mean " + c.resembles +
                                   "?)"),
                      std::string::npos)
                << run.err;
        } else {
            EXPECT_EQ(run.status, 0) << run.err;
        }
    }
    // A carried column keeps its name and its text, right after name, in input order.
    const ElcalRun run = runElcal({"feeders", "--csv", "-"}, "To,voltage,name,current,From,length\n"
                                                             "\" B \",208,A,10,=1+1,10\n");
    // To stands before name in the input, but name always leads the output. The carried columns
    // follow in their own input order, ahead of the first result.
    EXPECT_EQ(run.out.substr(0, run.out.find("\r\n")).rfind("name,To,From,wire,", 0), 0u);
    EXPECT_EQ(csvRecords(run.out)[0][1], " B ");
    EXPECT_EQ(csvRecords(run.out)[0][2], "'=1+1");  // marked for spreadsheets, see below
    // A carried column may not take a result's name.
    EXPECT_EQ(runElcal({"feeders", "-"}, "voltage,current,length,status\n").status, 2);
    // Two carried columns that differ in case alone count as the same name, just as known columns
    // do.
    EXPECT_EQ(runElcal({"feeders", "-"}, "voltage,current,length,note,Note\n").status, 2);
}

// A spreadsheet's export: empty trailing fields, and empty trailing column
// names whose fields are all empty.
TEST(Lists, SpreadsheetTrailingEmpties)
{
    // The three empty names at the end of the header are dropped, which leaves 4 columns. Row "b"
    // without the extra commas is as good as "a" with them, and the row of commas alone counts as
    // blank.
    const ElcalRun run = runElcal({"feeders", "--csv", "--columns", "name,wire", "-"},
                                  "name,voltage,current,length,,,\r\n"
                                  "a,208,10,10,,,\r\n"
                                  "b,208,10,10\r\n"
                                  "c,208,10,10,,x,\r\n"
                                  ",,,,,,\r\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "-:4: field 6: 6 fields, the header has 4\n");
    EXPECT_EQ(names(run.out), (std::vector<std::string>{"a", "b"}));
    // An empty name before other columns is still an error.
    EXPECT_EQ(runElcal({"feeders", "-"}, "name,,voltage,current,length\n").status, 2);
}

// Texts that a spreadsheet would evaluate get a leading ' in CSV only.
TEST(Lists, CsvSafeForSpreadsheets)
{
    // The leading characters =, +, -, @, tab and CR are each tried once. The last row has its =
    // inside the text, where it does no harm and must stay unmarked.
    const std::string list = "name,voltage,current,length\n"
                             "=SUM(A1:A9),208,10,10\n+1,208,10,10\n-2,208,10,10\n@x,208,10,10\n"
                             "\"\tx\",208,10,10\n\"\rx\",208,10,10\nplain = ok,208,10,10\n";
    EXPECT_EQ(names(runElcal({"feeders", "--csv", "-"}, list).out),
              (std::vector<std::string>{"'=SUM(A1:A9)", "'+1", "'-2", "'@x", "'\tx", "'\rx", "plain = ok"}));
    const std::string json = runElcal({"feeders", "--json", "--columns", "name", "-"}, list).out;
    EXPECT_EQ(json, "{\"name\":\"=SUM(A1:A9)\"}\n{\"name\":\"+1\"}\n{\"name\":\"-2\"}\n{\"name\":\"@x\"}\n"
                    "{\"name\":\"\\tx\"}\n{\"name\":\"\\rx\"}\n{\"name\":\"plain = ok\"}\n");
}

// The default table fits 100 columns for names of up to 16 characters, even
// with the widest statuses and numbers a list gives; widths are display
// columns; long names are cut in the table only; the summary line counts.
TEST(Lists, TheTextTable)
{
    const std::string feeders = "name,voltage,current,length,unit,wire,runs,maxdrop\n"
                                "Sixteen chars ab,208,40,100,ft,14 AWG,2,1\n"      // ampacity+drop+parallel
                                "feeder 2,120,16,80,ft,12 AWG,1,3\n"
                                "feeder 3,480,0.5,10,ft,1000 MCM,1,5\n"             // >=10000
                                "feeder 4,480,5000,10,ft,auto,1,3\n";              // none
    const ElcalRun f = runElcal({"feeders", "-"}, feeders);
    const std::string rooms = "name,length,width,height,unit,level,watts,maxwatts\n"
                              "Sixteen chars ab,400,300,9,ft,300,1000,0.5\n"
                              "small,10,10,6,m,500,58,\n";
    const ElcalRun r = runElcal({"rooms", "-"}, rooms);
    for (const ElcalRun* run : {&f, &r})
        for (const std::string& line : splitLines(run->out))
            EXPECT_LE(elcal::displayWidth(line), 100u) << line;
    // The statuses are counted with ok in front, although the row that is ok is the third one. The
    // row with status none still counts among the 4 rows.
    EXPECT_EQ(splitLines(f.out).back(),
              "4 rows: 1 ok, 1 ampacity+drop+parallel, 1 drop, 1 none; largest drop 5.77 % (Sixteen chars ab)")
        << f.out;
    EXPECT_EQ(splitLines(r.out).back(), "2 rows: 1 ok, 1 power");

    // Wide characters take two columns, combining marks none: the next column starts at the same place.
    const ElcalRun wide = runElcal({"feeders", "--columns", "name,wire", "-"},
                                   "name,voltage,current,length\n配電盤,208,10,10\nCafe\xCC\x81,208,10,10\nabcdefg,208,10,10\n");
    EXPECT_EQ(wide.out, "name     wire\n配電盤   14 AWG\nCafe\xCC\x81     14 AWG\nabcdefg  14 AWG\n3 rows: 3 ok; largest drop 0.26 % (配電盤)\n");
    EXPECT_EQ(elcal::displayWidth("配電盤"), 6u);
    EXPECT_EQ(elcal::displayWidth("Cafe\xCC\x81"), 4u);

    // A name longer than 24 columns is cut to 23 and "…" in the table; CSV keeps it whole. The summary
    // counts bad rows too.
    const std::string longName = "Main switchboard MSB-1 to panel LP-2";
    const std::string list = "name,voltage,current,length\n" + longName + ",208,10,10\nbad,x,10,10\n";
    const ElcalRun cut = runElcal({"feeders", "--columns", "name,wire", "-"}, list);
    // The first 23 columns of the name end with the blank after "MSB-1", which is why a blank
    // stands before the "…". The summary cuts the name the same way. The bad row is counted apart
    // and is not part of "1 row".
    EXPECT_EQ(cut.out, "name                      wire\nMain switchboard MSB-1 …  14 AWG\n"
                       "1 row: 1 ok; largest drop 0.26 % (Main switchboard MSB-1 …); 1 bad row left out\n");
    EXPECT_EQ(names(runElcal({"feeders", "--csv", "-"}, list).out), std::vector<std::string>{longName});
}

// Wire sizes as people write them, spelled as the window's list spells them.
TEST(Lists, WireNamesAsPeopleWriteThem)
{
    struct Case {
        const char* wire;
        const char* size;  // nullptr: not a size
    };
    // A bare number gets the unit under which the list has it: 4 is an AWG size, 250 an MCM size.
    // A # marks a gauge, so "#250" is refused. One blank or none may stand before the unit, but
    // not two, and a unit that does not fit the number is an error.
    const Case cases[] = {
        {"4/0", "4/0 AWG"},     {"4/0 AWG", "4/0 AWG"},   {"4/0 awg", "4/0 AWG"},   {"#4", "4 AWG"},
        {"4", "4 AWG"},         {"#14", "14 AWG"},        {"250", "250 MCM"},       {"250 MCM", "250 MCM"},
        {"250 kcmil", "250 MCM"}, {"250kcmil", "250 MCM"}, {"250 KCMIL", "250 MCM"}, {"1000mcm", "1000 MCM"},
        {"1/0AWG", "1/0 AWG"},  {"12awg", "12 AWG"},      {"5", nullptr},           {"#250", nullptr},
        {"4/0 MCM", nullptr},   {"300 AWG", nullptr},     {"4  AWG", nullptr},      {"0", nullptr},
        {"AWG 4", nullptr},     {"4/0 kcmil", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wire);
        const ElcalRun run = runElcal({"feeders", "--csv", "--columns", "wire", "-"},
                                      std::string("voltage,current,length,wire\n208,10,10,\"") + c.wire + "\"\n");
        if (c.size) {
            EXPECT_EQ(run.out, std::string("wire\r\n") + c.size + "\r\n") << run.err;
        } else {
            EXPECT_EQ(run.status, 1);
        }
    }
}

// Messages name the column that is really wrong, show a default that was
// used, escape what cannot be shown, and tell a number out of range.
TEST(Lists, Messages)
{
    const ElcalRun rooms = runElcal({"rooms", "--csv", "-"}, "name,length,width,height,lld,ldd,material\n"
                                                              "dim,10,10,6,0.05,0.05,\n"
                                                              "huge,9999,9999,1,,,\n"
                                                              "far,1e400,10,6,,,\n");
    // The factors 0.05 are each within their range, but 0.05 x 0.05 = 0.0025 rounds to 0.00; 0.005
    // is the least that rounds up to 0.01. The list has no level column, so the message for "huge"
    // must say that the 60 is a default. 1e400 is beyond what a double can hold, which is a
    // different error from text that is no number.
    EXPECT_EQ(rooms.err,
              "-:1: column \"material\" is not used and is carried to the output\n"
              "-:2: lld: \"0.05\" with ldd \"0.05\" gives a light loss factor that rounds to 0.00 (lld x ldd "
              "must be at least 0.005)\n"
              "-:3: level: the default 60 must be a level that needs fewer than 999999 fixtures\n"
              "-:4: length: \"1e400\" is out of range (too large or too small)\n");
    // U+202E reverses the direction of the text after it and U+0085 is a control character. Shown
    // as they are, they would make the message unreadable or look like a plain "cu" or "al", so
    // their code points are written out.
    const ElcalRun feeders = runElcal({"feeders", "--csv", "-"}, "name,voltage,current,length,material\n"
                                                                  "bidi,208,10,10,\"cu\xE2\x80\xAE\"\n"
                                                                  "c1,208,10,10,\"al\xC2\x85\"\n");
    EXPECT_EQ(feeders.err, "-:2: material: \"cu\\u{202E}\" must be cu or al\n"
                           "-:3: material: \"al\\u{0085}\" must be cu or al\n");
    const ElcalRun header = runElcal({"feeders", "-"}, "voltage,current,length,\"x\xBD\"\n");
    EXPECT_EQ(header.err, "elcal: -:1: column name \"x\\xBD\" is not valid UTF-8\n");
    // Bytes that are not valid UTF-8 are written one by one as \x and two digits, and the valid
    // "t" between them stays as it is.
    EXPECT_EQ(elcal::inQuotes("\xE9t\xE9"), "\"\\xE9t\\xE9\"");
}

// The examples of --help give what the help says they give.
TEST(Lists, HelpExamplesHold)
{
    // For each command: the status its help claims for the example, and the result column whose
    // value the help quotes.
    for (const auto& [command, status, column] :
         {std::tuple{"feeders", "drop", "sizing_current"}, std::tuple{"rooms", "power", "watts_per_area"}}) {
        SCOPED_TRACE(command);
        const std::string help = runElcal({command, "--help"}).out;
        const auto at = help.find("Example: the row\n");
        ASSERT_NE(at, std::string::npos);
        const auto lines = splitLines(help.substr(at));
        // The line after the marker is the header and the next one the row. Both are trimmed, so
        // the help may indent them.
        const std::string list = std::string(elcal::trim(lines[1])) + "\n" + std::string(elcal::trim(lines[2])) + "\n";
        EXPECT_NE(help.find(std::string("status ") + status + "."), std::string::npos);
        const auto records =
            csvRecords(runElcal({command, "--csv", "--columns", std::string("status,") + column, "-"}, list).out);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0][0], status);
        // The value comes from running the example now and must occur somewhere in the help. When
        // a calculation or the example changes, the text of the help has to follow.
        EXPECT_NE(help.find(records[0][1]), std::string::npos) << records[0][1];  // 18.75, 1.493
    }
}

// The limits the help names are the cores' own (a changed window limit
// must change the help too).
TEST(Lists, HelpNamesTheCoresLimits)
{
    const std::string feeders = runElcal({"feeders", "--help"}).out, rooms = runElcal({"rooms", "--help"}).out;
    // The limits come from the headers of the calculation, so none is written out here a second
    // time. "below" stands for an exclusive bound; the room length further down is "at most", as
    // 9999 itself is accepted.
    for (const double limit : {ohmfall::voltageLimit, ohmfall::lengthLimit})
        EXPECT_NE(feeders.find("below " + elcal::plainNumber(limit)), std::string::npos) << limit;
    EXPECT_NE(feeders.find(elcal::lengthLimitText), std::string::npos);
    EXPECT_NE(feeders.find("1 to " + std::to_string(ohmfall::mostParallelRuns)), std::string::npos);
    EXPECT_NE(rooms.find("at most " + elcal::plainNumber(lumora::kLargestLength)), std::string::npos);
    EXPECT_NE(rooms.find(elcal::plainNumber(lumora::kSmallestFactor) + " to " +
                         elcal::plainNumber(lumora::kLargestFactor)),
              std::string::npos);
    EXPECT_NE(rooms.find("[60 fc, as lux " + schedule::defaultLevel(true) + "]"), std::string::npos);
}

// The reader's line count: LF, CRLF and a lone CR each end a line (a CR,
// blanks, then an LF are two), line breaks inside quotes count, a bad
// quote skips to the next LF, and a field beyond 1 MiB is refused.
TEST(Lists, ReaderLinesAndLimits)
{
    // The name is shown when a case fails. written holds the names of the rows that must still
    // come out beside the messages in err.
    struct Case {
        const char* name;
        std::string list;
        std::string err;
        std::vector<std::string> written;
    };
    const std::string head = "name,voltage,current,length\n";
    const Case cases[] = {
        {"lone CRs", head + "a,208,10,10\rb,x,10,10\rc,208,10,10", "-:3: voltage: \"x\" is not a number\n", {"a", "c"}},
        {"CR, blanks, LF", head + "a,208,10,10\r \t\nb,x,10,10\n", "-:4: voltage: \"x\" is not a number\n", {"a"}},
        {"blank lines before a whole row", head + "a,208,10,10\n\n  \r\nb,208,10,x\n",
         "-:5: length: \"x\" is not a number\n", {"a"}},
        {"quoted breaks", head + "\"a\r\nb\rc\",208,10,10\nd,x,10,10\n", "-:5: voltage: \"x\" is not a number\n",
         {"a\r\nb\rc"}},
        {"bad quote skips to LF",
         head + "\"a\nb\"x,208\nc,208,10,10\nd,x,10,10\n",
         "-:2: name: bad quoting (a quote inside an unquoted field, or text after a closing quote)\n"
         "-:5: voltage: \"x\" is not a number\n",
         {"c"}},
        {"blanks around quotes", head + "  \"a\"  ,208,10,10\n\"b\" x,208,10,10\n",
         "-:3: name: bad quoting (a quote inside an unquoted field, or text after a closing quote)\n", {"a"}},
        {"escaped quotes", head + "\"say \"\"hi\"\"\",208,10,10\n", "", {"say \"hi\""}},
        {"no line break at the end", head + "a,208,10,10", "", {"a"}},
        {"unclosed at the end", head + "a,208,10,10\n\"b,208\n\n", "-:3: name: quoted field not closed\n", {"a"}},
        {"too long", head + std::string((1 << 20) + 1, 'x') + ",208,10,10\nb,208,10,10\n",
         "-:2: name: field longer than 1 MiB\n", {"b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ElcalRun run = runElcal({"feeders", "--csv", "--columns", "name", "-"}, c.list);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(names(run.out), c.written);
    }
}
