/*
 * Turns one row of a room list into the lighting results for that room. The fields are first
 * checked as numbers and choices, with their problems collected together; only a row without
 * problems goes on to the calculation. There the lumora functions are chained through their texts:
 * room cavity, light loss factor, fixtures needed for the level, then a whole grid from
 * chooseGrid, and last the level which that grid gives. A failure in any of these steps is
 * reported against the input column most able to cure it, and the output cells are filled only
 * after the last such exit.
 */
#include "elcal/rooms.h"

#include <cmath>

#include "elcal/fields.h"
#include "lumora/core/lighting.h"
#include "common/core/numbertext.h"

namespace elcal {
namespace {

// The lumora window's limits.
constexpr double largestRoomSide = 9999, levelLimit = 9999999;
// Exclusive: chooseGrid refuses a grid of this many, so 999998 is the largest.
constexpr long long fixtureLimit = 999999;

// The position of a name is its column number, so the order must follow RoomSchedule::Column; the
// assertion below checks only the count.
constexpr std::string_view inputNames[] = {"name", "length", "width", "height", "unit",      "lumens", "lamps",
                                           "cu",   "lld",    "ldd",   "level",  "levelunit", "watts",  "sc"};
static_assert(std::size(inputNames) == RoomSchedule::ColumnCount);

// In the order in which computeRow fills cells[0] to cells[10].
constexpr OutputColumn outputs[] = {{"name", false},           {"area", true},           {"rcr", true},
                                    {"llf", true},             {"fixtures", true},       {"grid", false},
                                    {"installed", true},       {"level_achieved", true}, {"spacing_length", true},
                                    {"spacing_width", true},   {"watts_per_area", true}};

// Fewest parts of `side` each at most `largest` long.
std::optional<long long> fewestParts(double side, double largest, long long limit)
{
    // The quotient is only a first guess, since rounding can put it one off; the two loops settle
    // it with the very test that defines a fit. A side of 10 with at most 3 gives 4 parts, as 10 /
    // 3 is still above 3.
    const double estimate = std::ceil(side / largest);
    // Tested before the conversion, because a double too large for long long must not be cast; the
    // negated form turns away NaN too.
    if (!(estimate < double(limit)))
        return std::nullopt;
    long long parts = std::max(1LL, (long long)estimate);
    while (parts > 1 && side / double(parts - 1) <= largest)
        --parts;
    while (side / double(parts) > largest)
        ++parts;
    return parts;
}

// For a of 0 or more and b above 0: ceilDiv(13, 4) is 16 / 4 = 4.
long long ceilDiv(long long a, long long b) { return (a + b - 1) / b; }

// A text the window would hold for a field: the list's own, or the
// window's start text.
std::string textOr(const RowFields& row, int column, lumora::Box box)
{
    const std::string_view text = trim(row[column]);
    return std::string(text.empty() ? lumora::startText(box) : text);
}

}  // namespace

long long fixturesNeeded(double count)
{
    // The factor takes off a trillionth, so 12.000000000001 gives 12 and not 13, while 12.1 still
    // gives 13.
    return (long long)std::ceil(count * (1 - 1e-12));
}

// Works in two passes, first the smallest count, then the best shape of that count. For 30 by 20
// with spacing 8 and 13 fixtures, at least 3 rows and 4 columns are needed; 3 rows take 5 columns
// (15), 4 rows take 4 (16), so the result is 3 x 5.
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
    // More rows than lastRows can't help: the columns are then already at their minimum, and each
    // further row only adds fixtures.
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
    // With the same room and 24 fixtures, 3 x 8, 4 x 6 and 6 x 4 all qualify; 4 x 6 wins with
    // spacings of 5 and 5. The count came from a grid within these bounds, so at least one is
    // found.
    for (long long rows = *minRows; rows <= best / *minCols; ++rows) {
        if (best % rows != 0 || best / rows < *minCols)
            continue;
        const long long cols = best / rows;
        const double gap = std::fabs(length / double(cols) - width / double(rows));
        // A later grid must be better by more than the tolerance, so rounding can't break a tie:
        // in a square room 2 x 3 and 3 x 2 have equal gaps, and 2 x 3 stays.
        if (chosen.rows == 0 || gap < chosenGap - tolerance) {
            chosen = {rows, cols};
            chosenGap = gap;
        }
    }
    return chosen;
}

std::span<const std::string_view> RoomSchedule::inputColumns() const { return inputNames; }

std::span<const OutputColumn> RoomSchedule::outputColumns() const { return outputs; }

// Names only the first column missing. The others may be left out, as computeRow has a default for
// them or accepts a blank.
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
    // The index of unit is also the default index of the level unit, so the two lists must stay in
    // step: ft goes with fc, m with lux.
    static constexpr std::string_view units[] = {"ft", "m"}, levelUnits[] = {"fc", "lux"};
    FieldReader r(fields, problems);

    // An absent value is skipped because the reader has already reported it. The condition is
    // written as "not inside", so NaN counts as out of range.
    const auto checkRange = [&](int column, std::optional<double> value, double low, double high,
                                bool lowIncluded, std::string_view range) {
        if (value && !((lowIncluded ? *value >= low : *value > low) && *value <= high))
            r.fail(column, r.mustBe(column, range));
    };
    constexpr double unbounded = HUGE_VAL;
    const auto length = r.number(Length);
    checkRange(Length, length, 0, largestRoomSide, false, "above 0 and at most 9999");
    const auto width = r.number(Width);
    checkRange(Width, width, 0, largestRoomSide, false, "above 0 and at most 9999");
    const auto height = r.number(Height);
    checkRange(Height, height, 0, unbounded, false, "above 0");
    const auto unit = r.choice(Unit, units, 0);
    // For the fields from here to the level, the fallback number serves just the range check; the
    // calculation takes its default from textOr.
    const auto lumens = r.number(Lumens, 2850);
    checkRange(Lumens, lumens, 0, unbounded, false, "above 0");
    const auto lamps = r.number(Lamps, 2);
    checkRange(Lamps, lamps, 0, unbounded, false, "above 0");
    for (const auto& [column, fallback] : {std::pair{Cu, 0.55}, std::pair{Lld, 0.9}, std::pair{Ldd, 0.85}})
        checkRange(column, r.number(column, fallback), 0.01, 1, true, "0.01 to 1");
    const auto level = r.number(Level, 60);
    checkRange(Level, level, 0, levelLimit, false, "above 0 and below 9999999");
    // checkRange includes its upper end, but the level must stay below this one, so the exact
    // limit is caught here.
    if (level && *level == levelLimit)
        r.fail(Level, r.mustBe(Level, "above 0 and below 9999999"));
    // Without a valid unit there is no default to fall back on, so the level unit is then not
    // looked at.
    const auto levelUnit = unit ? r.choice(LevelUnit, levelUnits, *unit) : std::nullopt;
    std::optional<double> watts;
    // Watts may be blank, which leaves the last cell empty; calling number on a blank would report
    // it as required.
    if (fields.has(Watts)) {
        watts = r.number(Watts);
        checkRange(Watts, watts, 0, unbounded, true, "0 or more");
    }
    const auto sc = r.number(Sc, 1.5);
    checkRange(Sc, sc, 0, unbounded, false, "above 0");
    // Past this point unit, levelUnit and sc are known to hold a value, which the dereferences
    // below rely on.
    if (!r.good())
        return;

    // The window's texts, computed from as it computes: room cavity, light
    // loss factor, then a tick in each direction.
    const std::string lengthText(trim(fields[Length])), widthText(trim(fields[Width])),
        heightText(trim(fields[Height]));
    const lumora::RoomCavityResult room = lumora::recalcRoomCavity(lengthText, widthText, heightText);
    if (room.message) {
        r.fail(Height, r.mustBe(Height, "at most the room area, " + plainDecimal(room.areaText) +
                                            " (the room cavity ratio is unrealistically high)"));
        return;
    }
    if (!room.ratioText) {
        r.fail(Width, "the room area is 0");
        return;
    }
    const std::string lldText = textOr(fields, Lld, lumora::Box::LLD);
    const lumora::LightLossResult llf =
        lumora::recalcLightLossFactor(numtext::leadingNumber(lldText), textOr(fields, Ldd, lumora::Box::LDD));

    lumora::TickInputs tick;
    tick.lampLumens = textOr(fields, Lumens, lumora::Box::LL);
    tick.lampsPerFixture = textOr(fields, Lamps, lumora::Box::NOL);
    tick.utilization = textOr(fields, Cu, lumora::Box::COU);
    tick.lightLossFactor = llf.text;
    tick.roomArea = room.areaText;
    tick.lightingLevel = textOr(fields, Level, lumora::Box::LLV);
    tick.cavityHeight = heightText;
    tick.levelUnit = *levelUnit == 0 ? lumora::LevelUnit::FC : lumora::LevelUnit::Lux;
    tick.lengthSystem = *unit == 0 ? lumora::LengthSystem::Imperial : lumora::LengthSystem::Metric;
    const lumora::TickResult needed = lumora::recalcFixturesFromLevel(tick);
    if (needed.flow != lumora::Flow::None || !needed.outputText) {
        r.fail(Level, r.mustBe(Level, "a level that needs fewer than 999999 fixtures"));
        return;
    }

    // The largest spacing is the criterion times the cavity height: 1.5 times 8 allows 12.
    const std::optional<Grid> grid =
        chooseGrid(room.roomLength, room.roomWidth, *sc * room.cavityHeight, fixturesNeeded(needed.outputValue),
                   fixtureLimit);
    if (!grid) {
        r.fail(Sc, r.mustBe(Sc, "a criterion that allows a grid of fewer than 999999 fixtures"));
        return;
    }
    const long long installed = grid->rows * grid->cols;
    // The second calculation reuses the inputs of the first with the whole grid as its count, so
    // the level matches what is installed, not the computed fraction.
    tick.fixtureCount = std::to_string(installed);
    const lumora::TickResult achieved = lumora::recalcLevelFromFixtures(tick);
    if (achieved.flow != lumora::Flow::None) {
        r.fail(Level, r.mustBe(Level, "a level the installed fixtures give below 9999999"));
        return;
    }

    // Per unit of the area the window computes with (its RA caption).
    const double area = numtext::leadingNumber(room.areaText);
    cells[0] = std::string(fields[Name]);
    cells[1] = plainDecimal(room.areaText);
    cells[2] = plainDecimal(*room.ratioText);
    cells[3] = plainDecimal(llf.text);
    cells[4] = *needed.outputText;
    cells[5] = std::to_string(grid->rows) + "x" + std::to_string(grid->cols);
    cells[6] = std::to_string(installed);
    fixedInto(cells[7], achieved.outputValue, 1);
    fixedInto(cells[8], room.roomLength / double(grid->cols), 2);
    fixedInto(cells[9], room.roomWidth / double(grid->rows), 2);
    // 12 fixtures of 50 watts over an area of 600 give 1.000. The empty text has to be assigned,
    // since cells may still hold the previous row's value.
    cells[10] = watts ? fixed(double(installed) * *watts / area, 3) : std::string();
}

}  // namespace elcal
