/*
 * Turns one row of a lighting schedule into a computed result row. The tables at the top describe
 * the input columns, their other spellings, the units a header may carry and the output columns.
 * For each row, computeRow has readRow check the fields and fill in defaults, passes the inputs to
 * schedule::computeRoom, and lets writeCells format the outcome or report why there is none.
 * Luminaires looked up for the photometry column belong to luminaires_, and the inputs only point
 * at them. The list file's folder and the wanted cells are settings kept in the object and used by
 * the rows computed afterwards.
 */
#include "elcal/rooms.h"

#include <array>
#include <charconv>
#include <cmath>

#include "elcal/fields.h"
#include "lumora/core/lighting.h"
#include "lumora/core/luminairefile.h"
#include "common/core/numbertext.h"

namespace elcal {
namespace {

// Indexed by the column enum of RoomSchedule, so the order must match it. The assertion below
// compares only the counts and would not notice two names swapped.
constexpr std::string_view inputNames[] = {"name",   "length", "width", "height", "unit",
                                           "lumens", "lamps",  "cu",    "lld",    "ldd",
                                           "level",  "levelunit", "watts", "sc",  "maxwatts",
                                           "photometry", "ceiling", "walls", "floor"};
static_assert(std::size(inputNames) == RoomSchedule::ColumnCount);

// Other spellings of the columns, as designers write them (normalised).
using R = RoomSchedule;
// A third text is the unit that the heading itself implies: a column headed "lux" is the level
// column and also says that its values are lux.
constexpr ColumnAlias aliases[] = {
    {"room", R::Name},                {"roomname", R::Name},          {"roomlength", R::Length},
    {"roomwidth", R::Width},          {"cavityheight", R::Height},    {"roomcavityheight", R::Height},
    {"units", R::Unit},               {"lengthunit", R::Unit},        {"lamplumens", R::Lumens},
    {"lumensperlamp", R::Lumens},     {"lm", R::Lumens},              {"lampsperfixture", R::Lamps},
    {"lampsperluminaire", R::Lamps},  {"coefficientofutilization", R::Cu}, {"utilization", R::Cu},
    {"lamplumendepreciation", R::Lld}, {"luminairedirtdepreciation", R::Ldd}, {"dirtdepreciation", R::Ldd},
    {"lux", R::Level, "lux"},         {"lx", R::Level, "lux"},        {"fc", R::Level, "fc"},
    {"footcandles", R::Level, "fc"},  {"illuminance", R::Level},      {"lightinglevel", R::Level},
    {"levelunits", R::LevelUnit},     {"w", R::Watts},                {"fixturewatts", R::Watts},
    {"wattsperfixture", R::Watts},    {"luminairewatts", R::Watts},   {"lpd", R::MaxWatts},
    {"maxlpd", R::MaxWatts},          {"powerdensity", R::MaxWatts},  {"spacingcriterion", R::Sc},
    {"photometricfile", R::Photometry}, {"iesfile", R::Photometry},   {"ceilingreflectance", R::Ceiling},
    {"wallreflectance", R::Walls},    {"wall", R::Walls},             {"floorreflectance", R::Floor},
};

// Units the headers may give; a length unit (or the area of maxwatts) is
// the unit of the rows, a level unit their levelunit.
constexpr HeaderUnit headerUnitList[] = {
    {R::Length, "ft", R::Unit, "ft"},   {R::Length, "feet", R::Unit, "ft"},  {R::Length, "m", R::Unit, "m"},
    {R::Length, "metres", R::Unit, "m"}, {R::Length, "meters", R::Unit, "m"}, {R::Width, "ft", R::Unit, "ft"},
    {R::Width, "feet", R::Unit, "ft"},  {R::Width, "m", R::Unit, "m"},       {R::Width, "metres", R::Unit, "m"},
    {R::Width, "meters", R::Unit, "m"}, {R::Height, "ft", R::Unit, "ft"},    {R::Height, "feet", R::Unit, "ft"},
    {R::Height, "m", R::Unit, "m"},     {R::Height, "metres", R::Unit, "m"}, {R::Height, "meters", R::Unit, "m"},
    {R::MaxWatts, "w/ft2", R::Unit, "ft"}, {R::MaxWatts, "w/ft²", R::Unit, "ft"}, {R::MaxWatts, "w/sqft", R::Unit, "ft"},
    {R::MaxWatts, "w/m2", R::Unit, "m"}, {R::MaxWatts, "w/m²", R::Unit, "m"}, {R::MaxWatts, "w/sqm", R::Unit, "m"},
    {R::Level, "fc", R::LevelUnit, "fc"}, {R::Level, "lux", R::LevelUnit, "lux"}, {R::Level, "lx", R::LevelUnit, "lux"},
    {R::Lumens, "lm"},                  {R::Watts, "w"},                     {R::Ceiling, "%"},
    {R::Walls, "%"},                    {R::Floor, "%"},
};

// The results, by their place in the cells.
enum Result { RName, RUnit, RArea, RRcr, RLlf, RCu, RFixtures, RGrid, RInstalled, RLevelAchieved, RLevelUnit,
              RSpacingLength, RSpacingWidth, RWattsPerArea, RStatus, ResultCount };
// In the order of Result, because the cells are filled by that index. The grid counts as text
// since its cell reads like 3x4.
constexpr OutputColumn outputs[] = {{"name", false},           {"unit", false},          {"area", true},
                                    {"rcr", true},             {"llf", true},            {"cu", true},
                                    {"fixtures", true},
                                    {"grid", false},           {"installed", true},      {"level_achieved", true},
                                    {"levelunit", false},      {"spacing_length", true}, {"spacing_width", true},
                                    {"watts_per_area", true},  {"status", false}};
// Guards the count only; a new result needs its entry at the same place in both lists.
static_assert(std::size(outputs) == ResultCount);

// The text table's columns unless --columns says otherwise.
constexpr std::string_view tableNames[] = {"name",      "unit",           "grid",  "installed", "level_achieved",
                                           "levelunit", "watts_per_area", "status"};

}  // namespace

// Keeps the folder with its trailing slash: "jobs/rooms.csv" gives "jobs/", while "rooms.csv" or
// "-" gives an empty folder.
void RoomSchedule::setListFile(std::string_view file)
{
    const std::size_t slash = file.find_last_of('/');
    luminaires_.setFolder(file == "-" || slash == std::string_view::npos ? std::string()
                                                                         : std::string(file.substr(0, slash + 1)));
}

std::span<const std::string_view> RoomSchedule::inputColumns() const { return inputNames; }

std::span<const OutputColumn> RoomSchedule::outputColumns() const { return outputs; }

std::span<const std::string_view> RoomSchedule::tableColumns() const { return tableNames; }

std::span<const ColumnAlias> RoomSchedule::columnAliases() const { return aliases; }

std::span<const HeaderUnit> RoomSchedule::headerUnits() const { return headerUnitList; }

// Only the three dimensions are required; other columns have a default or may stay unset. The
// first one absent is named, in the order length, width, height, and present is indexed by input
// column.
std::optional<std::string> RoomSchedule::missingColumns(std::span<const char> present) const
{
    for (int column : {Length, Width, Height})
        if (!present[std::size_t(column)])
            return "column " + std::string(inputNames[column]) + " is missing (required)";
    return std::nullopt;
}

// Reads on after a bad field, so that one pass collects the problems of the whole row, and returns
// inputs only if there were none. A value that could not be read is an empty optional, which the
// range checks skip.
std::optional<schedule::RoomInputs> RoomSchedule::readRow(const RowFields& fields, std::vector<FieldProblem>& problems)
{
    static constexpr std::string_view units[] = {"ft", "m"}, levelUnits[] = {"fc", "lux"};
    // The range texts and start values are static, so they are built on the first row and reused
    // by the later ones.
    static const std::string sideRange = "above 0 and at most " + plainNumber(lumora::kLargestLength),
                             factorRange = plainNumber(lumora::kSmallestFactor) + " to " +
                                           plainNumber(lumora::kLargestFactor),
                             levelRange = "above 0 and below " + plainNumber(lumora::kLevelLimit);
    static const std::string fcLevel = schedule::defaultLevel(false), luxLevel = schedule::defaultLevel(true);
    // The window's start values, read once.
    static const auto startValue = [](lumora::Box box) { return numtext::textToNumber(lumora::startText(box)); };
    static const double lumensStart = startValue(lumora::Box::LL), lampsStart = startValue(lumora::Box::NOL),
                        fcLevelValue = numtext::textToNumber(fcLevel), luxLevelValue = numtext::textToNumber(luxLevel);
    // In the order cu, lld, ldd, since the loop below finds each start value at column - Cu.
    static const std::array<double, 3> factorStarts = {startValue(lumora::Box::COU), startValue(lumora::Box::LLD),
                                                       startValue(lumora::Box::LDD)};

    FieldReader r(fields, problems);
    // An empty value has already failed in its read and is not reported twice. The test is negated
    // so that a NaN, for which each comparison is false, fails too. The upper limit is always
    // included, the lower one only with lowIncluded.
    const auto checkRange = [&](int column, std::optional<double> value, double low, double high,
                                bool lowIncluded, std::string_view range) {
        if (value && !((lowIncluded ? *value >= low : *value > low) && *value <= high))
            r.fail(column, r.mustBe(column, range));
    };
    constexpr double unbounded = HUGE_VAL;
    const auto length = r.number(Length);
    checkRange(Length, length, 0, lumora::kLargestLength, false, sideRange);
    const auto width = r.number(Width);
    checkRange(Width, width, 0, lumora::kLargestLength, false, sideRange);
    const auto height = r.number(Height);
    checkRange(Height, height, 0, unbounded, false, "above 0");
    // The choice is an index into units, with 0 (ft) for an empty field; further down, 1 means
    // metres.
    const auto unit = r.choice(Unit, units, 0);
    const auto lumens = r.number(Lumens, lumensStart);
    checkRange(Lumens, lumens, 0, unbounded, false, "above 0");
    const auto lamps = r.number(Lamps, lampsStart);
    // Comparing with the floor rejects fractions: 2.5 has the floor 2 and fails, 3 passes.
    if (lamps && !(*lamps >= 1 && *lamps <= lumora::kMostLamps && *lamps == std::floor(*lamps)))
        r.fail(Lamps, r.mustBe(Lamps, "a whole number from 1 to " + plainNumber(lumora::kMostLamps)));
    std::array<double, 3> factors{};  // cu, lld, ldd
    // Relies on Cu, Lld and Ldd being consecutive in the column enum. The 0 stored for an
    // unreadable value only fills the place, as such a row is refused below.
    for (const int column : {Cu, Lld, Ldd}) {
        const auto value = r.number(column, factorStarts[std::size_t(column - Cu)]);
        checkRange(column, value, lumora::kSmallestFactor, lumora::kLargestFactor, true, factorRange);
        factors[std::size_t(column - Cu)] = value.value_or(0);
    }
    // Without a levelunit the level follows the length unit. This works because both lists share
    // their order: index 0 pairs ft with fc, index 1 pairs m with lux. It has to be read before
    // the level, whose default depends on it: an empty level in a metre room becomes the lux
    // default.
    const auto levelUnit = r.choice(LevelUnit, levelUnits, unit.value_or(0));
    const auto level = r.number(Level, levelUnit == 1 ? luxLevelValue : fcLevelValue);
    // Not done by checkRange, because here the upper limit itself is excluded.
    if (level && !(*level > 0 && *level < lumora::kLevelLimit))
        r.fail(Level, r.mustBe(Level, levelRange));
    // These two have no default: a row without them leaves the optionals empty, which is different
    // from a given 0, and 0 is accepted.
    std::optional<double> watts, maxWatts;
    if (fields.has(Watts)) {
        watts = r.number(Watts);
        checkRange(Watts, watts, 0, unbounded, true, "0 or more");
    }
    if (fields.has(MaxWatts)) {
        maxWatts = r.number(MaxWatts);
        checkRange(MaxWatts, maxWatts, 0, unbounded, true, "0 or more");
    }
    const auto sc = r.number(Sc, 1.5);
    checkRange(Sc, sc, 0, unbounded, false, "above 0");
    // Reflectances in percent, for the CU from a photometric file.
    std::array<double, 3> reflectances{};
    // A value above 0 and up to 1 is refused rather than read as a percentage: 0.8 is reported as
    // a fraction with 80 as the suggestion. A plain 0 is allowed. The defaults are 80, 50 and 20
    // percent.
    for (const auto& [column, fallback] : {std::pair{Ceiling, 80.0}, std::pair{Walls, 50.0}, std::pair{Floor, 20.0}}) {
        const auto value = r.number(column, fallback);
        if (value && *value > 0 && *value <= 1)
            r.fail(column, std::string(trim(fields[column])) + " looks like a fraction; reflectances are percent, " +
                               plainNumber(*value * 100));
        else if (value && !(*value >= 0 && *value < 100))
            r.fail(column, r.mustBe(column, "0 or more and below 100 (percent)"));
        // Stored as a fraction, so 80 becomes 0.8. The index needs Ceiling, Walls and Floor to be
        // consecutive in the enum.
        reflectances[std::size_t(column - Ceiling)] = value.value_or(0) / 100;
    }
    // Stays null when the row names no file or gives a cu as well. Otherwise it points into
    // luminaires_, so the entry must stay in place until writeCells is done with the row.
    const schedule::Luminaire* fromFile = nullptr;
    if (fields.has(Photometry)) {
        if (fields.has(Cu)) {
            r.fail(Photometry, "a row gives either cu or photometry, not both");
        } else {
            // The lookup sets first, and the warning about a broken file depends on it, so that
            // rows sharing a file need not repeat it. A warning does not refuse the row, unlike an
            // error, which is reported for each row naming the file.
            bool first = false;
            fromFile = &luminaires_.find(trim(fields[Photometry]), &first);
            if (fromFile->error)
                r.fail(Photometry, *fromFile->error);
            else if (first && !fromFile->broken.empty() && warnings_)
                std::fprintf(warnings_, "%s: warning: %s\n", fromFile->path.c_str(), fromFile->broken.c_str());
        }
    }
    // The row's own watts win over the file's, and a file value of 0 counts as not known. This has
    // to come before the maxwatts check, so that a file can supply the watts which that check asks
    // for.
    if (fromFile && !fields.has(Watts) && fromFile->inputWatts > 0)
        watts = fromFile->inputWatts;
    if (maxWatts && !watts)
        r.fail(MaxWatts, "maxwatts needs watts (the watts per fixture), to compare watts_per_area with");
    if (!r.good())
        return std::nullopt;

    // The optionals are dereferenced unchecked from here on, which relies on r.good() being false
    // whenever a read came back empty.
    schedule::RoomInputs in;
    in.length = *length;
    in.width = *width;
    in.height = *height;
    in.metres = *unit == 1;
    in.lumens = *lumens;
    in.lamps = *lamps;
    // The lumens and lamps above hold the start values when their fields are empty, so these flags
    // keep the difference between typed and assumed. They are set only for rows with a photometric
    // file.
    in.lumensGiven = fromFile && fields.has(Lumens);
    in.lampsGiven = fromFile && fields.has(Lamps);
    in.cu = factors[0];
    in.lld = factors[1];
    in.ldd = factors[2];
    in.level = *level;
    in.lux = *levelUnit == 1;
    in.watts = watts;
    in.maxWatts = maxWatts;
    in.sc = *sc;
    in.reflectances = reflectances;
    in.luminaire = fromFile;
    return in;
}

namespace {

// The problem of a row the core could not compute.
void tellError(const RowFields& fields, const schedule::RoomInputs& in, const schedule::RoomResult& res,
               std::vector<FieldProblem>& problems)
{
    using R = RoomSchedule;
    using schedule::RoomError;
    // The messages quote an empty field as the default the row took.
    FieldReader r(fields, problems);
    for (const auto& [column, value] : {std::pair{R::Lld, in.lld}, std::pair{R::Ldd, in.ldd},
                                        std::pair{R::Level, in.level}, std::pair{R::Sc, in.sc}})
        r.usedDefault(column, value);
    switch (res.error) {
    case RoomError::None:
        return;
    case RoomError::ZeroArea:
        r.fail(R::Width, "the room area is 0");
        return;
    case RoomError::LightLoss:
        // Each factor can be within its own range while the product is too small: 0.06 x 0.08 is
        // 0.0048, which rounds to 0.00.
        r.fail(R::Lld, r.quoted(R::Lld) + " with ldd " + r.quoted(R::Ldd) +
                           " gives a light loss factor that rounds to 0.00 (lld x ldd must be at least 0.005)");
        return;
    case RoomError::FileCu:
        // Reads the path through in.luminaire, so this error must only come from a row that has a
        // file.
        r.fail(R::Photometry, in.luminaire->path + ": the luminaire gives a CU of " + plainNumber(res.fileCu) +
                                  " at RCR " + plainDecimal(res.rcrText) + " (below " +
                                  plainNumber(lumora::kSmallestFactor) + ")");
        return;
    case RoomError::OutOfRange:
        // The whole product is at fault, but a problem belongs to one column, so it is put on
        // lumens.
        r.fail(R::Lumens, "lumens x lamps x cu x llf x level is beyond the range of a number");
        return;
    case RoomError::FixtureLimit:
        r.fail(R::Level, r.mustBe(R::Level, "a level that needs fewer than " +
                                                plainNumber(lumora::kFixtureLimit) + " fixtures"));
        return;
    case RoomError::NoGrid:
        r.fail(R::Sc, r.mustBe(R::Sc, "a criterion that allows a grid of fewer than " +
                                          plainNumber(lumora::kFixtureLimit) + " fixtures"));
        return;
    case RoomError::AchievedLimit:
        r.fail(R::Level, r.mustBe(R::Level, "a level the installed fixtures give below " +
                                                plainNumber(lumora::kLevelLimit)));
        return;
    }
}

}  // namespace

// Writes either a problem or the cells, never both. The cells must already number ResultCount,
// since they are reached by index; the name cell is not touched here. An empty wanted means all of
// them.
void RoomSchedule::writeCells(const RowFields& fields, const schedule::RoomInputs& in,
                              const schedule::RoomResult& res, std::vector<FieldProblem>& problems,
                              std::vector<std::string>& cells, std::span<const char> wanted)
{
    static constexpr std::string_view units[] = {"ft", "m"}, levelUnits[] = {"fc", "lux"};
    if (res.error != schedule::RoomError::None) {
        tellError(fields, in, res, problems);
        return;
    }
    // Only the cells outside the default text table are skipped when unwanted; the others are
    // written for each good row.
    const auto want = [&](Result r) { return wanted.empty() || wanted[r]; };
    setText(cells[RUnit], units[in.metres ? 1 : 0]);
    if (want(RArea))
        plainDecimalInto(cells[RArea], res.areaText);
    if (want(RRcr))
        plainDecimalInto(cells[RRcr], res.rcrText);
    if (want(RLlf))
        plainDecimalInto(cells[RLlf], res.llfText);
    // The cu comes from one of three places: the value worked out from the file, the text typed in
    // the row, shown with its own digits, or the start text when neither is given.
    if (want(RCu))
        plainDecimalInto(cells[RCu], in.luminaire      ? std::string_view(res.cuText)
                                     : fields.has(Cu) ? trim(fields[Cu])
                                                      : lumora::startText(lumora::Box::COU));
    if (want(RFixtures))
        fixedInto(cells[RFixtures], res.fixtures, 1);  // NOF's "0.0"
    {
        // Limiting the rows to the first 20 characters leaves room for the x and the columns: 3
        // rows of 4 give 3x4.
        char text[48];
        char* end = std::to_chars(text, text + 20, res.grid.rows).ptr;
        *end++ = 'x';
        end = std::to_chars(end, text + sizeof text, res.grid.cols).ptr;
        setText(cells[RGrid], std::string_view(text, std::size_t(end - text)));
        // Uses the same buffer again, which is fine only after the grid text has been stored in
        // its cell.
        setText(cells[RInstalled],
                std::string_view(text, std::size_t(std::to_chars(text, text + sizeof text, res.installed).ptr - text)));
    }
    fixedInto(cells[RLevelAchieved], res.levelAchieved, 1);
    setText(cells[RLevelUnit], levelUnits[in.lux ? 1 : 0]);
    if (want(RSpacingLength))
        fixedInto(cells[RSpacingLength], res.spacingLength, 2);
    if (want(RSpacingWidth))
        fixedInto(cells[RSpacingWidth], res.spacingWidth, 2);
    // Without watts the cell is cleared explicitly, or a text left from an earlier row could
    // remain when the caller reuses the cells.
    if (res.wattsPerArea)
        fixedInto(cells[RWattsPerArea], *res.wattsPerArea, 3);
    else
        cells[RWattsPerArea].clear();
    setText(cells[RStatus], schedule::statusText(res));
}

// Takes a copy, so the caller's flags need not outlive the call. They are indexed by Result, and
// an empty span asks for all cells.
void RoomSchedule::wantCells(std::span<const char> wanted) { wanted_.assign(wanted.begin(), wanted.end()); }

void RoomSchedule::computeRow(const RowFields& fields, std::vector<FieldProblem>& problems,
                              std::vector<std::string>& cells)
{
    const std::optional<schedule::RoomInputs> room = readRow(fields, problems);
    // Reset before the early return, so that a refused row does not leave the status of the row
    // before it. It is set again only when the computation succeeds.
    lastStatus_.reset();
    if (!room)
        return;
    const schedule::RoomResult result = schedule::computeRoom(*room);
    writeCells(fields, *room, result, problems, cells, wanted_);
    if (result.error == schedule::RoomError::None)
        lastStatus_ = result.status;
}

}  // namespace elcal
