#include "elcal/rooms.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "elcal/fields.h"
#include "lumora/core/lighting.h"
#include "lumora/core/luminairefile.h"
#include "common/core/numbertext.h"

namespace elcal {
namespace {

constexpr long long fixtureLimit = (long long)lumora::kFixtureLimit;
// Spacings, and watts against the allowance, compare within this (relative).
constexpr double tolerance = 1e-9;

constexpr std::string_view inputNames[] = {"name",   "length", "width", "height", "unit",
                                           "lumens", "lamps",  "cu",    "lld",    "ldd",
                                           "level",  "levelunit", "watts", "sc",  "maxwatts",
                                           "photometry", "ceiling", "walls", "floor"};
static_assert(std::size(inputNames) == RoomSchedule::ColumnCount);

// Other spellings of the columns, as designers write them (normalised).
using R = RoomSchedule;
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
constexpr OutputColumn outputs[] = {{"name", false},           {"unit", false},          {"area", true},
                                    {"rcr", true},             {"llf", true},            {"cu", true},
                                    {"fixtures", true},
                                    {"grid", false},           {"installed", true},      {"level_achieved", true},
                                    {"levelunit", false},      {"spacing_length", true}, {"spacing_width", true},
                                    {"watts_per_area", true},  {"status", false}};
static_assert(std::size(outputs) == ResultCount);

// The text table's columns unless --columns says otherwise.
constexpr std::string_view tableNames[] = {"name",      "unit",           "grid",  "installed", "level_achieved",
                                           "levelunit", "watts_per_area", "status"};

// Fewest parts of `side` each at most `largest` long.
std::optional<long long> fewestParts(double side, double largest, long long limit)
{
    const double estimate = std::ceil(side / largest);
    if (!(estimate < double(limit)))
        return std::nullopt;
    const double allowed = largest * (1 + tolerance);
    long long parts = std::max(1LL, (long long)estimate);
    while (parts > 1 && side / double(parts - 1) <= allowed)
        --parts;
    while (side / double(parts) > allowed)
        ++parts;
    return parts;
}

// Counts (below the fixture limit of a list) divide faster in 32 bits.
bool small(long long a, long long b) { return a < (1LL << 31) && b < (1LL << 31); }
long long ceilDiv(long long a, long long b)
{
    return small(a, b) ? (std::uint32_t(a) + std::uint32_t(b) - 1) / std::uint32_t(b) : (a + b - 1) / b;
}
long long quotient(long long a, long long b) { return small(a, b) ? std::uint32_t(a) / std::uint32_t(b) : a / b; }
bool divides(long long b, long long a) { return (small(a, b) ? std::uint32_t(a) % std::uint32_t(b) : a % b) == 0; }

}  // namespace

std::string defaultLevel(bool lux)
{
    const std::string_view fc = lumora::startText(lumora::Box::LLV);
    return lux ? lumora::toggleLevelUnit(lumora::LevelUnit::FC, fc).level.text : std::string(fc);
}

long long fixturesNeeded(double count)
{
    return (long long)std::ceil(count * (1 - 1e-12));
}

std::optional<Grid> chooseGrid(double length, double width, double largestSpacing, long long fixtures,
                               long long limit)
{
    const auto minRows = fewestParts(width, largestSpacing, limit);
    const auto minCols = fewestParts(length, largestSpacing, limit);
    if (!minRows || !minCols || *minRows * *minCols >= limit)
        return std::nullopt;
    // Fewest fixtures: for each row count the fewest columns.
    const long long lastRows = std::max(*minRows, ceilDiv(fixtures, *minCols));
    long long best = 0;
    for (long long rows = *minRows; rows <= lastRows; ++rows) {
        const long long count = rows * std::max(*minCols, ceilDiv(fixtures, rows));
        if (best == 0 || count < best)
            best = count;
    }
    if (best >= limit)
        return std::nullopt;
    // Every grid of that count; spacings closer wins, then fewer rows.
    const double tolerance = 1e-9 * std::max(length, width);
    Grid chosen;
    double chosenGap = 0;
    for (long long rows = *minRows, last = quotient(best, *minCols); rows <= last; ++rows) {
        if (!divides(rows, best))
            continue;
        const long long cols = quotient(best, rows);
        if (cols < *minCols)
            continue;
        const double gap = std::fabs(length / double(cols) - width / double(rows));
        if (chosen.rows == 0 || gap < chosenGap - tolerance) {
            chosen = {rows, cols};
            chosenGap = gap;
        }
    }
    return chosen;
}

void RoomSchedule::setListFile(std::string_view file)
{
    const std::size_t slash = file.find_last_of('/');
    folder_ = file == "-" || slash == std::string_view::npos ? std::string() : std::string(file.substr(0, slash + 1));
}

const RoomSchedule::Luminaire& RoomSchedule::luminaire(std::string_view path)
{
    if (const auto found = luminaires_.find(path); found != luminaires_.end())
        return found->second;
    Luminaire& entry = luminaires_[std::string(path)];
    entry.path = path.front() == '/' ? std::string(path) : folder_ + std::string(path);
    try {
        const photometry::Luminaire lum = photometry::readPhotometryFile(entry.path);
        entry.zonal = photometry::zonalLumens(lum);
        entry.lamps = photometry::calculationLamps(lum, entry.zonal);
        entry.inputWatts = lum.inputWatts;
        if (const std::string broken = photometry::exceedsLampLumensText(entry.zonal); !broken.empty() && warnings_)
            std::fprintf(warnings_, "%s: warning: %s\n", entry.path.c_str(), broken.c_str());
    } catch (const photometry::ReadError& e) {
        entry.error = e.what();
    }
    return entry;
}

std::span<const std::string_view> RoomSchedule::inputColumns() const { return inputNames; }

std::span<const OutputColumn> RoomSchedule::outputColumns() const { return outputs; }

std::span<const std::string_view> RoomSchedule::tableColumns() const { return tableNames; }

std::span<const ColumnAlias> RoomSchedule::columnAliases() const { return aliases; }

std::span<const HeaderUnit> RoomSchedule::headerUnits() const { return headerUnitList; }

std::optional<std::string> RoomSchedule::missingColumns(std::span<const char> present) const
{
    for (int column : {Length, Width, Height})
        if (!present[std::size_t(column)])
            return "column " + std::string(inputNames[column]) + " is missing (required)";
    return std::nullopt;
}

void RoomSchedule::computeRow(const RowFields& fields, std::vector<FieldProblem>& problems,
                              std::vector<std::string>& cells)
{
    static constexpr std::string_view units[] = {"ft", "m"}, levelUnits[] = {"fc", "lux"};
    static const std::string sideRange = "above 0 and at most " + plainNumber(lumora::kLargestLength),
                             factorRange = plainNumber(lumora::kSmallestFactor) + " to " +
                                           plainNumber(lumora::kLargestFactor),
                             levelRange = "above 0 and below " + plainNumber(lumora::kLevelLimit);
    static const std::string fcLevel = defaultLevel(false), luxLevel = defaultLevel(true);
    // The window's start values, read once.
    static const auto startValue = [](lumora::Box box) { return numtext::textToNumber(lumora::startText(box)); };
    static const double lumensStart = startValue(lumora::Box::LL), lampsStart = startValue(lumora::Box::NOL),
                        fcLevelValue = numtext::textToNumber(fcLevel), luxLevelValue = numtext::textToNumber(luxLevel);
    static const std::array<double, 3> factorStarts = {startValue(lumora::Box::COU), startValue(lumora::Box::LLD),
                                                       startValue(lumora::Box::LDD)};
    FieldReader r(fields, problems);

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
    const auto unit = r.choice(Unit, units, 0);
    const auto lumens = r.number(Lumens, lumensStart);
    checkRange(Lumens, lumens, 0, unbounded, false, "above 0");
    const auto lamps = r.number(Lamps, lampsStart);
    if (lamps && !(*lamps >= 1 && *lamps <= lumora::kMostLamps && *lamps == std::floor(*lamps)))
        r.fail(Lamps, r.mustBe(Lamps, "a whole number from 1 to " + plainNumber(lumora::kMostLamps)));
    std::array<double, 3> factors{};  // cu, lld, ldd
    for (const int column : {Cu, Lld, Ldd}) {
        const auto value = r.number(column, factorStarts[std::size_t(column - Cu)]);
        checkRange(column, value, lumora::kSmallestFactor, lumora::kLargestFactor, true, factorRange);
        factors[std::size_t(column - Cu)] = value.value_or(0);
    }
    const auto levelUnit = r.choice(LevelUnit, levelUnits, unit.value_or(0));
    const auto level = r.number(Level, levelUnit == 1 ? luxLevelValue : fcLevelValue);
    if (level && !(*level > 0 && *level < lumora::kLevelLimit))
        r.fail(Level, r.mustBe(Level, levelRange));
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
    for (const auto& [column, fallback] : {std::pair{Ceiling, 80.0}, std::pair{Walls, 50.0}, std::pair{Floor, 20.0}}) {
        const auto value = r.number(column, fallback);
        if (value && *value > 0 && *value <= 1)
            r.fail(column, std::string(trim(fields[column])) + " looks like a fraction; reflectances are percent, " +
                               plainNumber(*value * 100));
        else if (value && !(*value >= 0 && *value < 100))
            r.fail(column, r.mustBe(column, "0 or more and below 100 (percent)"));
        reflectances[std::size_t(column - Ceiling)] = value.value_or(0) / 100;
    }
    const Luminaire* fromFile = nullptr;
    if (fields.has(Photometry)) {
        if (fields.has(Cu)) {
            r.fail(Photometry, "a row gives either cu or photometry, not both");
        } else {
            fromFile = &luminaire(trim(fields[Photometry]));
            if (fromFile->error)
                r.fail(Photometry, *fromFile->error);
        }
    }
    if (fromFile && !fields.has(Watts) && fromFile->inputWatts > 0)
        watts = fromFile->inputWatts;
    if (maxWatts && !watts)
        r.fail(MaxWatts, "maxwatts needs watts (the watts per fixture), to compare watts_per_area with");
    if (!r.good())
        return;

    // The window's texts, computed from as it computes: room cavity, light
    // loss factor, then a tick in each direction.
    // Any height: a room cavity ratio above the method's range gets the status rcr.
    const lumora::RoomCavityResult room = lumora::recalcRoomCavity(*length, *width, *height, false);
    if (!room.ratioText) {
        r.fail(Width, "the room area is 0");
        return;
    }
    const lumora::LightLossResult llf = lumora::recalcLightLossFactor(factors[1], factors[2]);
    if (!(llf.lightLossFactor > 0)) {
        r.fail(Lld, r.quoted(Lld) + " with ldd " + r.quoted(Ldd) +
                        " gives a light loss factor that rounds to 0.00 (lld x ldd must be at least 0.005)");
        return;
    }

    // The numbers of the texts the window's boxes and captions would hold;
    // a row's own number is read as its box reads it.
    const auto read = [](const std::string& text) { return lumora::readBoxText(text).value; };
    lumora::TickValues tick;
    tick.lampLumens = *lumens;
    tick.lampsPerFixture = *lamps;
    tick.utilization = factors[0];
    std::string cuText;
    if (fromFile) {
        // The file's lamps unless the row gives them; the CU at the RCR the
        // rcr result shows, as the window's box would hold it.
        if (!fields.has(Lumens))
            tick.lampLumens = read(numtext::generalText(fromFile->lamps.lumensPerLamp));
        if (!fields.has(Lamps))
            tick.lampsPerFixture = double(fromFile->lamps.lamps);
        // A CU above 1 is used as 1, as the window uses it.
        const lumora::FileUtilization cu = lumora::fileUtilization(
            fromFile->zonal, *room.ratioText, {reflectances[0], reflectances[1], reflectances[2]});
        if (!(cu.computed >= lumora::kSmallestFactor)) {
            r.fail(Photometry, fromFile->path + ": the luminaire gives a CU of " + plainNumber(cu.computed) +
                                   " at RCR " + plainDecimal(*room.ratioText) + " (below " +
                                   plainNumber(lumora::kSmallestFactor) + ")");
            return;
        }
        cuText = cu.cu.text;
        tick.utilization = read(cuText);
    }
    // The numbers of the LLF and RA captions; per unit of this area the watts are counted too.
    tick.lightLossFactor = numtext::generalTextValue(llf.lightLossFactor);
    tick.roomArea = numtext::generalTextValue(room.roomArea);
    tick.lightingLevel = *level;
    tick.cavityHeight = room.cavityHeight;
    tick.levelUnit = levelUnit.value_or(0) == 0 ? lumora::LevelUnit::FC : lumora::LevelUnit::Lux;
    tick.lengthSystem = unit.value_or(0) == 0 ? lumora::LengthSystem::Imperial : lumora::LengthSystem::Metric;
    tick.captions = false;
    const lumora::TickResult needed = lumora::recalcFixturesFromLevel(tick);
    if (needed.flow == lumora::Flow::DataError) {
        r.fail(Lumens, "lumens x lamps x cu x llf x level is beyond the range of a number");
        return;
    }
    if (needed.flow != lumora::Flow::None) {
        r.fail(Level, r.mustBe(Level, "a level that needs fewer than " + plainNumber(lumora::kFixtureLimit) +
                                          " fixtures"));
        return;
    }

    const std::optional<Grid> grid =
        chooseGrid(room.roomLength, room.roomWidth, *sc * room.cavityHeight, fixturesNeeded(needed.outputValue),
                   fixtureLimit);
    if (!grid) {
        r.fail(Sc, r.mustBe(Sc, "a criterion that allows a grid of fewer than " +
                                    plainNumber(lumora::kFixtureLimit) + " fixtures"));
        return;
    }
    const long long installed = grid->rows * grid->cols;
    tick.fixtureCount = double(installed);
    const lumora::TickResult achieved = lumora::recalcLevelFromFixtures(tick);
    if (achieved.flow != lumora::Flow::None) {
        r.fail(Level, r.mustBe(Level, "a level the installed fixtures give below " +
                                          plainNumber(lumora::kLevelLimit)));
        return;
    }

    // Per unit of the area the window computes with (its RA caption).
    const double area = tick.roomArea;
    const bool hasWatts = watts.has_value();
    const double wattsPerArea = hasWatts ? double(installed) * *watts / area : 0;
    const int unitIndex = unit.value_or(0), levelUnitIndex = levelUnit.value_or(0);
    cells[RUnit] = units[std::size_t(unitIndex)];
    plainDecimalInto(cells[RArea], room.areaText);
    plainDecimalInto(cells[RRcr], *room.ratioText);
    plainDecimalInto(cells[RLlf], llf.text);
    plainDecimalInto(cells[RCu], fromFile          ? std::string_view(cuText)
                                 : fields.has(Cu) ? trim(fields[Cu])
                                                  : lumora::startText(lumora::Box::COU));
    fixedInto(cells[RFixtures], needed.outputValue, 1);  // NOF's "0.0"
    {
        char text[48];
        char* end = std::to_chars(text, text + 20, grid->rows).ptr;
        *end++ = 'x';
        end = std::to_chars(end, text + sizeof text, grid->cols).ptr;
        cells[RGrid].assign(text, std::size_t(end - text));
        cells[RInstalled].assign(text, std::size_t(std::to_chars(text, text + sizeof text, installed).ptr - text));
    }
    fixedInto(cells[RLevelAchieved], achieved.outputValue, 1);
    cells[RLevelUnit] = levelUnits[std::size_t(levelUnitIndex)];
    fixedInto(cells[RSpacingLength], room.roomLength / double(grid->cols), 2);
    fixedInto(cells[RSpacingWidth], room.roomWidth / double(grid->rows), 2);
    if (hasWatts)
        fixedInto(cells[RWattsPerArea], wattsPerArea, 3);
    else
        cells[RWattsPerArea].clear();
    const bool rcr = *room.cavityRatio > lumora::kLargestRatio, power =
        hasWatts && maxWatts && wattsPerArea > *maxWatts * (1 + tolerance);
    cells[RStatus] = rcr ? (power ? "rcr+power" : "rcr") : power ? "power" : "ok";
}

}  // namespace elcal
