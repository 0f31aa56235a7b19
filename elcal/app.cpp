/*
 * Turns a command line into one run of the feeders, rooms or cu command and returns the exit
 * status. CLI11 writes the arguments into one Command record per subcommand, and help, version and
 * bad usage end the run right after parsing. A cu run is handed straight to runCu. For the other
 * two the list is opened, the matching Schedule is chosen, the flags become ScheduleOptions, and
 * runSchedule does the rest. The long strings are the help footers, which state the input and
 * output rules users rely on.
 */
#include "elcal/app.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "elcal/cu.h"
#include "elcal/feeders.h"
#include "elcal/rooms.h"
#include "elcal/schedule.h"

#ifndef ELCAL_VERSION
// A build that defines this itself has to give a string, quotes included, since it is appended to
// text for --version.
#define ELCAL_VERSION "2.0"
#endif

namespace elcal {
namespace {

// Shown below the options in the help of feeders. The raw string needs its "text" delimiter: the
// header examples contain a closing parenthesis followed by a quote, which would end a plain raw
// string early. Nothing ties the columns, defaults and limits listed here to the code that applies
// them, so a change to either has to be made in both. In the example the continuous load turns 15
// A into 15 x 1.25 = 18.75 A, and 20 A is the next standard breaker.
constexpr const char* feedersFooter = R"text(
Reads a feeder list (CSV with a header row; FILE - is standard input) and
prints one row per good feeder, computed as the ohmfall window computes it,
sized by the code's rules. Fields are separated by commas, semicolons or
tabs (the one that makes the most known names of the header), or as a
first line sep=X says.

Columns, in any order, names matched without case, blanks, _ and -, a unit
in parentheses or brackets, a trailing % or pct and a list of values
("Max VD %", "Material (Cu/Al)"), or by other names ("Wire Size",
"Phases", "VD limit"; see elcal(1)) [default]:
  name        any text []
  system      3 or 1 (phases) [3]
  voltage     volts, above 0 and below 1000000 (required)
  current     amperes, or
  power       watts (VA at PF 1); exactly one of the two per row
  pf          0.8, 0.9 or 1 [1]
  material    cu or al [cu]
  conduit     magnetic or nonmagnetic [magnetic]
  rating      conductor rating, 75 or 90 (degrees C) [90]
  terminals   equipment terminal rating, 60, 75 or 90 [75] (60: edition 2023)
  load        general, continuous or motor [general]
  code        nec or cec (ampacity table) [nec]
  edition     of the NEC's Table 310.16, 2023 or 1996 (the window's) [2023]
  ambient     degrees C, -40 to 85, rounded up to a whole degree [30]
  conductors  current-carrying per raceway, 1 to 100 [3, single-phase 2]
  insulation  xlpe, or thin (PVC with nylon jacket) [xlpe]
  runs        equal parallel runs, 1 to 6, or auto [1]
  length      one way, 0 or more and below 10000 (required)
  unit        ft or m [ft]
  wire        a size (14 AWG, #4, 4/0, 250 kcmil, 250 MCM, ...) or auto [auto]
  maxdrop     allowed drop, percent of the supply voltage, above 0 and
              below 100 [3]
A length unit in the header ("Length (m)") is the unit of the rows that
give none. Other columns are carried to the output unchanged, right after
name, and named once on standard error.

Sizing (NEC rows, by the rules of NEC 2023): the sizing current is the
current x 1.25 for continuous and motor loads. ocpd, the breaker, is the
smallest standard rating (Table 240.6(A)) at or above it; for a motor 250 %
of the full-load current raised to the next rating (430.52(C)(1) Exc. 1).
Per size and runs: At the in-conduit ampacity (Table 310.16 of the edition)
at the lower of rating and terminals; Ad the one at the rating x the
ambient factor (Table 310.15(B)(1)(1)) x the adjustment (Table 310.15(C)(1));
ampacity_sizing = min(At, Ad) x runs. The ampacity check fails when At x
runs is below the sizing current, Ad x runs below the current (a motor: the
sizing current), or, but for motors (240.4(G)), when ocpd is above
ampacity_sizing and above 800 A or above the next standard rating up
(240.4(B)), or above 15 A on 14 AWG cu, 20 A on 12 cu, 30 A on 10 cu, 15 A
on 12 al, 25 A on 10 al (240.4(D)). egc, the equipment grounding conductor
in each raceway: Table 250.122 by ocpd, sized up in proportion where the
wire is larger than the smallest that carries the load (250.122(B)), never
larger than the phase conductors of one phase (250.122(A)). CEC rows: the
window's CEC table at the lower of rating and terminals with the same small
conductor limits as caps, no ocpd, egc or conditions of use. Checks:
ampacity, drop (drop above maxdrop; the load correction is banded by the
current of one run), parallel (more than one run below 1/0 AWG). wire auto
takes the smallest size that passes all three; runs auto the fewest runs
that pass. No breaker above 6000 A: status none.

Results: name, wire, runs, current, sizing_current (A), power (W or VA),
drop_v, drop_pct, ampacity_conduit (A at the rating, all runs, in the
edition's table), ampacity_air (the window's free-air column in every
edition), ampacity_sizing, ampacity_derated (Ad x runs), ocpd (A), egc,
load_pct, verdict (ok up to 80 %, near up to 100 %, over above), status
(ok, the failed checks joined by + as ampacity+drop, or none when nothing
passes: the wire and runs given and the load stay, the results of a size
are empty), max_length (longest run within maxdrop, in the row's unit;
>=10000 when the limit itself is within it), unit, conduit, conduit_plus1
(inches in ASCII, 1-1/4, or NA), table (NEC 2023, NEC 1996 or CEC). The
table shows name, wire, runs, ocpd, egc, drop_pct, max_length, unit and
status, then a summary line.

Example: the row
  name,system,voltage,current,load,length,wire
  lights,1,120,15,continuous,80,12 AWG
is sized at 18.75 A on a 20 A breaker, within 12 AWG's 25 A at 75 C and
its 20 A limit, but drops 3.96 %: status drop.

Output: the table (a summary line last), --csv (a text starting with = + -
@, a tab or CR gets a leading ' for spreadsheets; --bom first writes a
byte order mark for spreadsheets) or --json (JSON Lines,
numbers as numbers, empty results null); --columns chooses and orders the
columns of every format, carried ones by their names.

A bad row is reported on standard error as FILE:LINE: COLUMN: problem and
left out. Exit status: 0 all rows good, 1 some rows bad (with --strict
also a status other than ok or a column not used), 2 usage error. See
elcal(1) for the details.)text";

// The default of 646 lux is 60 fc converted: 60 x 10.764 = 645.8, rounded. In the example the
// spacing limit is 1.5 x 8 = 12 ft. Taking spacing as room side over number of fixtures, 13 can
// only be laid out as a single line, which leaves 20 or 30 ft across, so 14 is the first count
// that fits: two rows at 20 / 2 = 10 ft and seven columns at 30 / 7 = 4.3 ft.
constexpr const char* roomsFooter = R"text(
Reads a room list (CSV with a header row; FILE - is standard input) and
prints one row per good room, computed as the lumora window computes it.
Fields are separated as for feeders.

Columns, in any order, names matched as for feeders or by other names
("lux" or "fc" for level in that unit, "W", "Lamp Lumens"; see elcal(1))
[default]:
  name        any text []
  length      room length, above 0, at most 9999 (required)
  width       room width, above 0, at most 9999 (required)
  height      room cavity height, above 0 (required)
  unit        ft or m [ft]
  lumens      lumens per lamp, above 0 [2850]
  lamps       lamps per fixture, a whole number from 1 to 999 [2]
  cu          coefficient of utilization, 0.01 to 1 [.55]
  lld         lamp lumen depreciation, 0.01 to 1 [.90]
  ldd         luminaire dirt depreciation, 0.01 to 1 [.85]
  level       lighting level, above 0 [60 fc, as lux 646]
  levelunit   fc or lux [fc with ft, lux with m]
  watts       watts per fixture, 0 or more (optional)
  maxwatts    allowed watts per ft2 or m2 of the row's unit (optional,
              with watts)
  sc          spacing criterion: largest spacing / height, above 0 [1.5]
  photometry  the luminaire's IES or EULUMDAT file instead of cu: a path
              relative to the list's folder (to the current folder for
              standard input); its lumens, lamps and watts unless given
  ceiling     effective ceiling cavity reflectance, percent [80]
  walls       wall reflectance, percent [50]
  floor       effective floor cavity reflectance, percent [20]
              (0.8 is taken for a fraction and refused: write 80)
Other columns are carried to the output unchanged, right after name, and
named once on standard error.

Results: name, unit, area, rcr, llf, cu (the one used; from a file: at
the rcr shown, to 3 decimals), fixtures (needed, 1 decimal), grid
(ROWSxCOLS, rows along the width), installed, level_achieved, levelunit,
spacing_length, spacing_width, watts_per_area (empty without watts),
status (ok, power when watts_per_area is above maxwatts, rcr when the
room cavity ratio is above 10, the method's range, or rcr+power).
The grid has the fewest fixtures with both spacings at most sc x height;
among equal counts the closest spacings win, then fewer rows. The table
shows name, unit, grid, installed, level_achieved, levelunit,
watts_per_area and status, then a summary line.

Example: the row
  name,length,width,height,level,watts,maxwatts
  office,30,20,8,50,64,1.1
needs 12.6 fixtures, installs 2x7 = 14 and gives 14 x 64 W / 600 ft2 =
1.493 W/ft2, above the 1.1 allowed: status power.

Output: the table, --csv or --json as for feeders; --columns chooses and
orders the columns.

A bad row is reported on standard error as FILE:LINE: COLUMN: problem and
left out. Exit status: 0 all rows good, 1 some rows bad (with --strict
also a status other than ok or a column not used), 2 usage error. See
elcal(1) for the details.)text";

// The exit statuses differ from those of the list commands: here 1 means that the file could not
// be read, while feeders and rooms use 1 for bad rows and end with the usage status when their
// list cannot be opened.
constexpr const char* cuFooter = R"text(
Reads a luminaire's photometric file, IES LM-63 (any edition, photometric
type C) or EULUMDAT (FILE - is standard input), and prints the luminaire
(names, lamps, lumens per lamp or absolute, input watts, phi d, phi u, light
output ratio) and its coefficients of utilization by the IES zonal cavity
method: RCR 0 to 10, floor cavity 20 %, the usual ceiling/wall pairs, in
percent. With --csv one row per RCR and pair: rcr,ceiling,walls,floor,cu
(reflectances in percent, cu a fraction with 4 decimals).

A file that cannot be read (or whose candela values are all 0) is reported
on standard error as FILE:LINE: problem. One whose candela values give more
light than its lamps emit (light output ratio above 1) is broken: its table
is written with a warning there naming the ratio. Exit status: 0 table
written, 1 file not read, 2 usage error. See elcal(1) for the details.)text";

// Writes the bytes as they are, with no format string, so the percent signs in the help texts and
// in user input have no special meaning.
void print(std::FILE* to, const std::string& text) { std::fwrite(text.data(), 1, text.size(), to); }

}  // namespace

// Input and output go through the three streams passed in, so a caller can run the command on
// files of its own. They stay the caller's: this function closes only the list file it opened
// itself. The return value is meant as the exit status of the process.
int runElcal(int argc, const char* const* argv, std::FILE* in, std::FILE* out, std::FILE* err)
{
    CLI::App app("elcal - feeder and room schedules computed as ohmfall and lumora compute them", "elcal");
    app.set_version_flag("--version", std::string("elcal ") + ELCAL_VERSION);
    // Exactly one subcommand has to be given. The code after parsing relies on it: once cu and
    // feeders are ruled out, the command is rooms.
    app.require_subcommand(1);
    app.footer("Run 'elcal feeders --help', 'elcal rooms --help' or 'elcal cu --help' for the details; see elcal(1).");

    // Holds the variables CLI11 writes to. The options are bound to these members by reference, so
    // a Command must stay where it is, neither copied nor moved, from the time its options are
    // added until parsing is done. For cu only app, csv and file are used.
    struct Command {
        CLI::App* app = nullptr;
        bool csv = false, json = false, strict = false, bom = false;
        std::string columns;
        std::string file;
    };
    Command feeders, rooms, cu;
    feeders.app = app.add_subcommand("feeders", "Voltage drop, ampacity, conduit and wire sizing of feeders");
    rooms.app = app.add_subcommand("rooms", "Zonal cavity lighting of rooms, with the grid of fixtures");
    cu.app = app.add_subcommand("cu", "Coefficients of utilization from a luminaire's IES or EULUMDAT file");
    feeders.app->footer(feedersFooter);
    rooms.app->footer(roomsFooter);
    cu.app->footer(cuFooter);
    // The loop goes over pointers because the options bind to the members of the record itself;
    // with copies the parsed values would be lost.
    for (Command* c : {&feeders, &rooms}) {
        CLI::Option* csv = c->app->add_flag("--csv", c->csv, "Write RFC 4180 CSV instead of an aligned table");
        // Giving both --json and --csv is a parse error, so the choice of format further down
        // never has to weigh one against the other.
        c->app->add_flag("--json", c->json, "Write JSON Lines: one object per row")->excludes(csv);
        // The byte order mark belongs to CSV alone: --bom without --csv is refused while parsing.
        c->app->add_flag("--bom", c->bom, "Begin the CSV with a UTF-8 byte order mark")->needs(csv);
        c->app->add_flag("--strict", c->strict, "Exit status 1 also for a status not ok or a column not used");
        // Kept as one string here and split after parsing, where an empty list gets a message of
        // its own.
        c->app->add_option("--columns", c->columns, "The result columns to write, in this order (comma-separated)")
            ->type_name("LIST");
        c->app->add_option("FILE", c->file, "The list (CSV); - for standard input")->required();
    }
    // Registered apart from the loop, since cu has no JSON output, no strict mode and no choice of
    // columns.
    cu.app->add_flag("--csv", cu.csv, "Write one CSV row per RCR and reflectance pair");
    cu.app->add_option("FILE", cu.file, "The photometric file (.ies, .ldt); - for standard input")->required();

    // CLI11 would take an unknown command for a missing one.
    if (argc > 1 && argv[1][0] != '-' && std::string_view(argv[1]) != "feeders" &&
        std::string_view(argv[1]) != "rooms" && std::string_view(argv[1]) != "cu") {
        // Reached only when the first argument does not begin with a dash, so --help and --version
        // still go to the parser. The command names are repeated in the test and in this message:
        // a new subcommand has to be added to both, or it is rejected here before CLI11 sees it.
        print(err, std::string("elcal: unknown command \"") + argv[1] +
                       "\" (commands: feeders, rooms, cu)\nRun 'elcal --help' for more information.\n");
        return usageError;
    }
    // CLI11 reports requests for help and the version as exceptions derived from ParseError. Their
    // handlers have to come before the general one, which would print them as errors and return
    // the usage status.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // With a subcommand selected, help() gives that subcommand's text, so "elcal feeders
        // --help" shows the feeders options and footer. Requested help goes to out with status 0,
        // usage errors go to err.
        print(out, app.help());
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        print(out, app.help("", CLI::AppFormatMode::All));
        return 0;
    } catch (const CLI::CallForVersion& e) {
        // For this exception what() is the version text set above, without a line end.
        print(out, std::string(e.what()) + "\n");
        return 0;
    } catch (const CLI::ParseError& e) {
        print(err, std::string("elcal: ") + e.what() + "\nRun 'elcal --help' for more information.\n");
        return usageError;
    }

    if (cu.app->parsed())
        return runCu(cu.file, cu.csv, in, out, err);
    // The reference avoids a copy and gives the code below one name for either list command.
    const Command& command = feeders.app->parsed() ? feeders : rooms;
    std::FILE* list = in;
    // Closes the file on every return path. It stays empty when the list is standard input, so the
    // caller's stream is never closed; list only borrows whichever of the two is read.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> opened(nullptr, std::fclose);
    if (command.file != "-") {
        // Binary mode hands the bytes on unchanged, line ends included, on platforms where text
        // mode would convert them.
        opened.reset(std::fopen(command.file.c_str(), "rb"));
        if (!opened) {
            print(err, "elcal: " + command.file + ": " + std::strerror(errno) + "\n");
            // A list that cannot be opened counts as wrong usage, which keeps status 1 for lists
            // that were read but have bad rows.
            return usageError;
        }
        list = opened.get();
    }
    FeederSchedule feederSchedule;
    RoomSchedule roomSchedule;
    // Lets photometry paths in the rows be taken relative to the list's folder, so it has to be
    // set before the rows are read. For standard input the name is "-".
    roomSchedule.setListFile(command.file);
    roomSchedule.setWarnings(err);
    // Both schedules exist but only one is used. The cast gives the two branches a common type;
    // two unrelated derived classes would not compile in one conditional expression.
    Schedule& schedule = feeders.app->parsed() ? static_cast<Schedule&>(feederSchedule) : roomSchedule;
    ScheduleOptions options;
    // The aligned table is what remains when neither flag is given.
    options.format = command.csv ? OutputFormat::Csv : command.json ? OutputFormat::Json : OutputFormat::Table;
    options.strict = command.strict;
    options.bom = command.bom;
    // The count tells an absent option from an empty one. Without --columns, options.columns keeps
    // its initial value; with --columns "" or only blanks the run ends with a usage error.
    if (command.app->get_option("--columns")->count() > 0) {
        if (trim(command.columns).empty()) {
            print(err, "elcal: --columns: no column named (the list is empty)\n");
            return usageError;
        }
        std::vector<std::string> names;
        std::string_view rest = command.columns;
        // Splits at each comma and trims the parts: "name, wire" gives "name" and "wire". Empty
        // parts are kept, so "name,,wire" gives three names with an empty one in the middle, and a
        // trailing comma adds an empty last name.
        for (;;) {
            const auto comma = rest.find(',');
            // When no comma is left, find returns npos and substr takes the whole rest, so the
            // last name is stored before the loop ends.
            names.emplace_back(trim(rest.substr(0, comma)));
            if (comma == std::string_view::npos)
                break;
            rest.remove_prefix(comma + 1);
        }
        options.columns = std::move(names);
    }
    // The name goes along with the open stream because problems are reported as FILE:LINE. A file
    // opened above is closed once this call has returned.
    return runSchedule(schedule, list, command.file, options, out, err);
}

}  // namespace elcal
