// Lists read as designers write them: header spellings, units in the
// header, separators, the value rules, control characters, and a header's
// cost that grows with its length only.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "elcal/feeders.h"
#include "elcal/rooms.h"
#include "elcal/schedule.h"
#include "elcal/tests/runelcal.h"

namespace {

// The commas of a list outside quotes as another separator.
std::string withSeparator(std::string text, char separator)
{
    bool quoted = false;
    for (char& c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            c = separator;
    }
    return text;
}

}  // namespace

// Each spelling of a column, with a value that changes the results, reads
// as the column's own name does, and says nothing on standard error.
TEST(Reading, HeaderSpellings)
{
    struct Case {
        const char* command;
        const char* written;  // the header's name
        const char* value;
        const char* column;   // what elcal must read: the column's own name ...
        const char* as;       // ... with this value (the header's unit given as the rows' unit)
    };
    const Case cases[] = {
        // Feeders: the synonyms.
        {"feeders", "size", "4/0", "wire", "4/0"},
        {"feeders", "Wire Size", "4/0", "wire", "4/0"},
        {"feeders", "conductor", "250", "wire", "250"},
        {"feeders", "Conductor Size", "250", "wire", "250"},
        {"feeders", "Phases", "1", "system", "1"},
        {"feeders", "phase", "1", "system", "1"},
        {"feeders", "Max VD", "1", "maxdrop", "1"},
        {"feeders", "max drop", "1", "maxdrop", "1"},
        {"feeders", "VD limit", "1", "maxdrop", "1"},
        {"feeders", "vd", "1", "maxdrop", "1"},
        {"feeders", "one-way length", "150", "length", "150"},
        {"feeders", "Distance", "150", "length", "150"},
        {"feeders", "amps", "45", "current", "45"},
        {"feeders", "Load Current", "45", "current", "45"},
        {"feeders", "volts", "208", "voltage", "208"},
        {"feeders", "Ambient (°C)", "40", "ambient", "40"},
        {"feeders", "Ambient Temperature", "40", "ambient", "40"},
        {"feeders", "CCC", "6", "conductors", "6"},
        {"feeders", "Current-Carrying Conductors", "6", "conductors", "6"},
        {"feeders", "NEC Edition", "1996", "edition", "1996"},
        // Case, blanks, "_" and "-"; units in parentheses or brackets; "%" and "pct"; a list of values.
        {"feeders", "MAX_DROP", "1", "maxdrop", "1"},
        {"feeders", "Max-Drop", "1", "maxdrop", "1"},
        {"feeders", "Max VD %", "1", "maxdrop", "1"},
        {"feeders", "vd%", "1", "maxdrop", "1"},
        {"feeders", "maxdrop pct", "1", "maxdrop", "1"},
        {"feeders", "Max Drop (%)", "1", "maxdrop", "1"},
        {"feeders", "Voltage (V)", "208", "voltage", "208"},
        {"feeders", "current [A]", "45", "current", "45"},
        {"feeders", "Material (Cu/Al)", "al", "material", "al"},
        {"feeders", "length (m)", "150", "length,unit", "150,m"},
        {"feeders", "Length [ft]", "150", "length,unit", "150,ft"},
        // Rooms: the name of a level unit sets levelunit.
        {"rooms", "lux", "500", "level,levelunit", "500,lux"},
        {"rooms", "FC", "50", "level,levelunit", "50,fc"},
        {"rooms", "level (lux)", "500", "level,levelunit", "500,lux"},
        {"rooms", "W", "58", "watts", "58"},
        {"rooms", "Fixture Watts", "58", "watts", "58"},
        {"rooms", "Lamp Lumens", "3200", "lumens", "3200"},
        {"rooms", "Lamps per Fixture", "3", "lamps", "3"},
        {"rooms", "Width (m)", "7", "width,unit", "7,m"},
        {"rooms", "maxwatts (W/m2)", "11", "maxwatts,unit", "11,m"},
        {"rooms", "Ceiling %", "70", "ceiling", "70"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + ": " + c.written);
        const bool feeders = std::string(c.command) == "feeders";
        // The other columns, without the one written.
        std::string header = feeders ? "name,voltage,current,length" : "name,length,width,height,watts";
        std::string row = feeders ? "a,480,100,200" : "a,30,20,8,64";
        const std::string own = std::string(c.column).substr(0, std::string(c.column).find(','));
        const auto drop = [&](std::string& text, std::size_t field) {
            std::vector<std::string> parts = split(text, ',');
            parts.erase(parts.begin() + long(field));
            text.clear();
            for (const std::string& p : parts)
                text += (text.empty() ? "" : ",") + p;
        };
        const auto names = split(header, ',');
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == own) {
                drop(header, i);
                drop(row, i);
                break;
            }
        const std::string written = header + ",\"" + c.written + "\"\n" + row + "," + c.value + "\n";
        const std::string meant = header + "," + c.column + "\n" + row + "," + c.as + "\n";
        const std::string without = header + "\n" + row + "\n";
        const ElcalRun got = runElcal({c.command, "--csv", "-"}, written);
        const ElcalRun expected = runElcal({c.command, "--csv", "-"}, meant);
        EXPECT_EQ(got.err, "");
        EXPECT_EQ(got.status, 0);
        ASSERT_EQ(expected.err, "");
        EXPECT_EQ(got.out, expected.out);
        // Required columns make no list without them; a reflectance counts with a photometric file only.
        if (own != "voltage" && own != "length" && own != "width" && own != "ceiling") {
            EXPECT_NE(got.out, runElcal({c.command, "--csv", "-"}, without).out) << "the value changes nothing";
        }
    }
}

// A header's problems are usage errors naming what is wrong; a unit a row
// contradicts makes that row bad.
TEST(Reading, HeaderProblems)
{
    struct Case {
        const char* command;
        std::string list;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {"feeders", "voltage,Volts,current,length\n", 2, "elcal: -:1: columns \"voltage\" and \"Volts\" are both voltage\n"},
        {"feeders", "voltage,current,Length (m),distance\n", 2,
         "elcal: -:1: columns \"Length (m)\" and \"distance\" are both length\n"},
        {"rooms", "length,width,height,lux,level\n", 2, "elcal: -:1: columns \"lux\" and \"level\" are both level\n"},
        {"feeders", "voltage,power (kW),length\n", 2,
         "elcal: -:1: column \"power (kW)\" gives a unit that is not one of power's (w, watts, va)\n"},
        {"rooms", "length (m),width (ft),height\n", 2,
         "elcal: -:1: columns \"length (m)\" and \"width (ft)\" give different units (m and ft)\n"},
        // The row's unit against the header's, the level unit against lux.
        {"feeders", "name,voltage,current,length (m),unit\na,480,100,200,\nb,480,100,200,ft\nc,480,100,200,M\n", 1,
         "-:3: unit: \"ft\" differs from the header's m (\"length (m)\")\n"},
        {"rooms", "name,length,width,height,lux,levelunit\na,30,20,8,500,fc\n", 1,
         "-:2: levelunit: \"fc\" differs from the header's lux (\"lux\")\n"},
        // Every column carried and not used is named once, with the column it may stand for.
        {"feeders", "name,voltage,current,length,Wire Sz,Remarks\na,480,100,200,4/0,x\nb,480,100,200,4/0,y\n", 0,
         "-:1: column \"Wire Sz\" is not used and is carried to the output (did you mean wire?)\n"
         "-:1: column \"Remarks\" is not used and is carried to the output\n"},
        // What is wrong with a header that is no header.
        {"feeders", std::string("\0\0\0\0\n", 5), 2,
         "elcal: -:1: header field 1 holds NUL bytes (a list is text: CSV in UTF-8)\n"},
        {"feeders", "voltage,\"cur\x07rent\",length\n", 2,
         "elcal: -:1: header field 2 holds the control character U+0007 (a list is text: CSV in UTF-8)\n"},
        {"feeders", "voltage," + std::string((1 << 20) + 1, 'x') + ",length\n", 2,
         "elcal: -:1: header row, field 2: field longer than 1 MiB\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list.substr(0, 60));
        const ElcalRun run = runElcal({c.command, "--csv", "-"}, c.list);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
    }
    // With --strict a column not used is exit status 1.
    EXPECT_EQ(runElcal({"feeders", "--strict", "--csv", "-"}, "voltage,current,length,Panel\n480,100,200,x\n").status,
              1);
}

// The separator is the one of comma, semicolon and tab that gives the most
// known columns, or the one a first line "sep=X" names (that line is no row).
TEST(Reading, Separators)
{
    const std::string list = "name,voltage,current,length,wire\n\"a, b\",480,100,200,4/0\nc,480,x,200,\n";
    const ElcalRun comma = runElcal({"feeders", "--csv", "-"}, list);
    ASSERT_EQ(comma.err, "-:3: current: \"x\" is not a number\n");
    struct Case {
        const char* name;
        std::string list;
        std::string err;
    };
    const Case cases[] = {
        {"semicolon", withSeparator(list, ';'), comma.err},
        {"tab", withSeparator(list, '\t'), comma.err},
        {"sep=;", "sep=;\r\n" + withSeparator(list, ';'), "-:4: current: \"x\" is not a number\n"},
        {"sep=|", "sep=|\n" + withSeparator(list, '|'), "-:4: current: \"x\" is not a number\n"},
        // A semicolon list whose names hold commas still reads by semicolons.
        {"commas in names", "name;voltage;current;length;wire;\"From, To\"\n\"a, b\";480;100;200;4/0;\nc;480;x;200;;\n",
         "-:1: column \"From, To\" is not used and is carried to the output\n" + comma.err},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ElcalRun run = runElcal({"feeders", "--csv", "--columns", "name,wire,status,drop_pct", "-"}, c.list);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, runElcal({"feeders", "--csv", "--columns", "name,wire,status,drop_pct", "-"}, list).out);
    }
    // Where a column is still missing, the message names the separator and quotes the header.
    EXPECT_EQ(runElcal({"feeders", "-"}, "name|voltage|current|length\n").err,
              "elcal: -:1: column voltage is missing (required); the header, read with comma separators, is "
              "\"name|voltage|current|length\"\n");
    EXPECT_EQ(runElcal({"feeders", "-"}, "sep=;\nname,voltage,current,length\n").err,
              "elcal: -:2: column voltage is missing (required); the header, read with semicolon separators, is "
              "\"name,voltage,current,length\"\n");
}

// Values read as meant: each row with what the user wrote and what elcal
// must do with it.
TEST(Reading, ValueRules)
{
    struct Case {
        const char* command;
        std::string list;
        const char* columns;
        std::string out;  // CSV records without the header
        std::string err;
    };
    const std::string room = "name,length,width,height,unit,watts,maxwatts,ceiling,walls,floor\n";
    const Case cases[] = {
        // Reflectances above 0 and at most 1 are fractions written for percent.
        {"rooms", room + "a,30,20,8,ft,64,,0.8,0.5,0.2\n", "name", "",
         "-:2: ceiling: 0.8 looks like a fraction; reflectances are percent, 80\n"
         "-:2: walls: 0.5 looks like a fraction; reflectances are percent, 50\n"
         "-:2: floor: 0.2 looks like a fraction; reflectances are percent, 20\n"},
        {"rooms", room + "a,30,20,8,ft,64,,80,50,0\n", "name,status", "a,ok\r\n", ""},
        // The same room in feet and in metres (height 16.4 ft on 6.56 ft squared): the window's
        // height-against-area check is not applied; RCR 5 x 5 x (2 + 2) / 4 = 25: status rcr,
        // joined with power where both apply.
        {"rooms", room + "m,2,2,5,m,10,,,,\nft,6.56,6.56,16.4,ft,10,,,,\nboth,2,2,5,m,100,1,,,\n", "name,rcr,status",
         "m,25,rcr\r\nft,25,rcr\r\nboth,25,rcr+power\r\n", ""},
        // RCR 10 is within the method's range.
        {"rooms", room + "ten,10,10,10,ft,,,,,\n", "name,rcr,status", "ten,10,ok\r\n", ""},
        // maxwatts without watts has nothing to compare with.
        {"rooms", room + "a,30,20,8,ft,,1.1,,,\n", "name", "",
         "-:2: maxwatts: maxwatts needs watts (the watts per fixture), to compare watts_per_area with\n"},
        // lamps: a whole number the window takes.
        {"rooms", "name,length,width,height,lamps\na,30,20,8,1.5\nb,30,20,8,0\nc,30,20,8,1000\nd,30,20,8,999\n",
         "name", "d\r\n",
         "-:2: lamps: \"1.5\" must be a whole number from 1 to 999\n"
         "-:3: lamps: \"0\" must be a whole number from 1 to 999\n"
         "-:4: lamps: \"1000\" must be a whole number from 1 to 999\n"},
        // maxdrop above 0 and below 100.
        {"feeders", "name,voltage,current,length,maxdrop\na,480,100,200,100\nb,480,100,200,99.9\n", "name", "b\r\n",
         "-:2: maxdrop: \"100\" must be above 0 and below 100 (percent)\n"},
        // A row without a size keeps the wire it was given and its sizing current.
        {"feeders", "name,voltage,current,length,wire,runs,load\na,208,200,10,1 AWG,auto,continuous\n",
         "name,wire,runs,current,sizing_current,drop_pct,status", "a,1 AWG,,200.00,250.00,,none\r\n", ""},
        // Conduit sizes in ASCII.
        {"feeders", "name,voltage,current,length,wire\na,480,65,200,4 AWG\n", "name,conduit,conduit_plus1",
         "a,1-1/4,1-1/2\r\n", ""},
        // A NUL or another control character in a field (a tab is none) makes the row bad.
        {"feeders", std::string("name,voltage,current,length\na\0b,480,100,200\n\"c\x1B\",480,100,200\nd\te,480,100,200\n", 74),
         "name", "d\te\r\n",
         "-:2: name: holds a NUL byte\n"
         "-:3: name: holds the control character U+001B (only tabs, and line breaks in quotes, may be in a field)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const ElcalRun run = runElcal({c.command, "--csv", "--columns", c.columns, "-"}, c.list);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.status, c.err.empty() ? 0 : 1);
        EXPECT_EQ(run.out.substr(run.out.find("\r\n") + 2), c.out);
    }
    EXPECT_EQ(runElcal({"feeders", "--columns", "", "-"}, "voltage,current,length\n").err,
              "elcal: --columns: no column named (the list is empty)\n");
}

// --bom puts a byte order mark before the CSV only; the table escapes the
// bidirectional controls that CSV and JSON keep.
TEST(Reading, ByteOrderMarkAndBidirectionalControls)
{
    const std::string list = "name,voltage,current,length\n\"LP\xE2\x80\xAE" "2-1\",480,100,200\n";
    EXPECT_EQ(runElcal({"feeders", "--csv", "--bom", "--columns", "name", "-"}, list).out,
              "\xEF\xBB\xBFname\r\nLP\xE2\x80\xAE" "2-1\r\n");
    EXPECT_EQ(runElcal({"feeders", "--bom", "-"}, list).status, 2);
    EXPECT_EQ(runElcal({"feeders", "--json", "--columns", "name", "-"}, list).out,
              "{\"name\":\"LP\xE2\x80\xAE" "2-1\"}\n");
    EXPECT_EQ(runElcal({"feeders", "--columns", "name", "-"}, list).out,
              "name\nLP\\u{202E}2-1\n1 row: 1 ok; largest drop 1.97 % (LP\\u{202E}2-1)\n");
    const std::string isolated =
        runElcal({"feeders", "--columns", "name", "-"}, "name,voltage,current,length\n\"\xE2\x81\xA6x\xE2\x81\xA9\",480,100,200\n")
            .out;
    EXPECT_EQ(isolated.substr(0, isolated.find("\n1 row")), "name\n\\u{2066}x\\u{2069}");
}

// A header of 200,000 columns, a header of 20 MB after a sep= line, and a
// row after a megabyte of blanks are read in time that grows with their
// length: well within a second (the sanitizers slow it down some tenfold).
TEST(Reading, LongLinesInLinearTime)
{
    std::string many = "name,voltage,current,length";
    for (int i = 0; i < 200000; ++i)
        many += ",c" + std::to_string(i);
    std::string wide = "sep=,\nname,voltage,current,length";
    for (int i = 0; i < 40; ++i)
        wide += ",x" + std::to_string(i) + std::string(500000, 'y');
    const std::string blanks = "name,voltage,current,length\n" + std::string(1 << 20, ' ') + "\"b\",480,100,200";
    for (const std::string& header : {many, wide, blanks}) {
        const std::string list = header + "\na,480,100,200\n";
        std::FILE* in = std::tmpfile();
        std::fwrite(list.data(), 1, list.size(), in);
        std::rewind(in);
        std::FILE* out = std::fopen("/dev/null", "w");
        std::FILE* err = std::fopen("/dev/null", "w");
        elcal::FeederSchedule schedule;
        elcal::ScheduleOptions options;
        options.format = elcal::OutputFormat::Csv;
        const auto start = std::chrono::steady_clock::now();
        const int status = elcal::runSchedule(schedule, in, "list", options, out, err);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fclose(in);
        std::fclose(out);
        std::fclose(err);
        EXPECT_EQ(status, 0) << header.substr(0, 40);
#ifdef ELCAL_ASAN
        EXPECT_LT(seconds, 10.0) << header.substr(0, 40);
#else
        EXPECT_LT(seconds, 1.0) << header.substr(0, 40);
#endif
    }
}

// The man page lists every other name of every column, under that column.
TEST(Reading, ManPageListsEveryColumnName)
{
    std::ifstream file(ELCAL_MAN_PAGE);
    const std::string page((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto from = page.find(".SH COLUMN NAMES"), to = page.find(".SH FEEDER COLUMNS");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    // Each column's entry: ".TP", its names in bold, then its other names, separated by commas and
    // semicolons (roff's "\-" is a hyphen).
    std::string section = page.substr(from, to - from);
    for (std::size_t at; (at = section.find("\\-")) != std::string::npos;)
        section.replace(at, 2, "-");
    const elcal::FeederSchedule feeders;
    const elcal::RoomSchedule rooms;
    const auto roomsAt = section.find("\nRooms:");
    ASSERT_NE(roomsAt, std::string::npos);
    for (const elcal::Schedule* schedule : {static_cast<const elcal::Schedule*>(&feeders),
                                            static_cast<const elcal::Schedule*>(&rooms)}) {
        const std::string part = schedule == &feeders ? section.substr(0, roomsAt) : section.substr(roomsAt);
        // column name -> the other names listed under it
        std::vector<std::pair<std::string, std::string>> listed;
        std::istringstream lines(part);
        std::string line, columns;
        bool names = false;
        while (std::getline(lines, line)) {
            if (line == ".TP") {
                names = true;
                continue;
            }
            if (names) {
                columns = line;  // ".B wire" or ".BR cu \", \" lld ..."
                names = false;
                continue;
            }
            if (!columns.empty() && !line.empty() && line[0] != '.')
                for (const std::string& piece : split(line, ',')) {
                    for (const std::string& name : split(piece, ';')) {
                        std::string unit;
                        listed.emplace_back(columns, elcal::normaliseColumnName(name, unit));
                    }
                }
        }
        for (const elcal::ColumnAlias& alias : schedule->columnAliases()) {
            SCOPED_TRACE(std::string(alias.alias));
            const std::string column(schedule->inputColumns()[std::size_t(alias.column)]);
            const bool found = std::any_of(listed.begin(), listed.end(), [&](const auto& entry) {
                return entry.second == alias.alias && entry.first.find(column) != std::string::npos;
            });
            EXPECT_TRUE(found) << "not listed under " << column;
        }
    }
}
