/*
 * Computes one row of the feeder list. computeRow runs the row through three steps: readRow checks
 * the fields and builds the settings, computeFeederRow picks the wire and works out the figures,
 * and writeCells formats them. Problems are collected field by field, so one pass can report
 * several, and a row with a problem goes no further than readRow. The electrical figures
 * themselves come from the helpers dropAt, wireSizeFits and feederFigures; what is added here is
 * the search for a wire and for the longest run.
 */
#include "elcal/feeders.h"

#include <cmath>

#include "elcal/fields.h"

namespace elcal {
namespace {

// The root of 3 kept to two decimals, which makes three-phase powers about 0.1 percent lower than
// the full root would.
constexpr double threePhaseFactor = 1.73;
// The window's limits: beyond them it answers "out of this calculator range".
constexpr double largestCurrent = 100000000, powerLimit = 1e12, voltageLimit = 1000000, lengthLimit = 10000;
// Tenths beyond this are no longer whole in a double; no feeder gets there.
constexpr double largestTenths = 1e15;

// The order must follow the column constants used as indexes into the fields; the assertion below
// catches a wrong count but not two names swapped.
constexpr std::string_view inputNames[] = {"name",    "system",   "voltage", "current",    "power", "pf",
                                           "material", "conduit", "rating",  "code",       "insulation",
                                           "runs",    "length",   "unit",    "wire",       "maxdrop"};
static_assert(std::size(inputNames) == FeederSchedule::ColumnCount);

// writeCells fills the cells by position in this list, for example 5 for drop_pct and 10 for
// max_length, so a column added or moved here must be moved there too.
constexpr OutputColumn outputs[] = {{"name", false},          {"wire", false},         {"current", true},
                                    {"power", true},          {"drop_v", true},        {"drop_pct", true},
                                    {"ampacity_conduit", true}, {"ampacity_air", true}, {"load_pct", true},
                                    {"verdict", false},       {"max_length", true},    {"conduit", false},
                                    {"conduit_plus1", false}};

double phaseMultiplier(bool threePhase) { return threePhase ? threePhaseFactor : 1; }

double powerFactorValue(PowerFactor pf) { return pf == PowerFactor::PF08 ? 0.8 : pf == PowerFactor::PF09 ? 0.9 : 1; }

std::string_view verdictText(LoadVerdict v) { return v == LoadVerdict::Ok ? "ok" : v == LoadVerdict::Near ? "near" : "over"; }

}  // namespace

// For example 100 A at 480 V, three-phase, power factor 0.8: 1.73 x 480 x 100 x 0.8 = 66432 W.
double powerFromCurrent(double current, double supplyVoltage, PowerFactor pf, bool threePhase)
{
    return phaseMultiplier(threePhase) * supplyVoltage * current * powerFactorValue(pf);
}

// The inverse of powerFromCurrent, so 66432 W in that example gives 100 A again. The voltage must
// not be 0; readRow refuses such a row beforehand.
double currentFromPower(double power, double supplyVoltage, PowerFactor pf, bool threePhase)
{
    return power / (phaseMultiplier(threePhase) * supplyVoltage * powerFactorValue(pf));
}

// Returns the first index that fits, which is the smallest wire only as long as the size table
// runs from small to large.
std::optional<int> chooseWireSize(const FeederSettings& feeder, double maxDropPercent)
{
    for (int k = 0; k < wireSizeCount(feeder.copper); ++k)
        if (wireSizeFits(feeder, k, maxDropPercent))
            return k;
    return std::nullopt;
}

// Works in whole tenths of a length unit, so that the result is exact at the one decimal printed.
// A voltsPerUnit of 0 means not known, and the drop is then measured over 1000 units.
double maxLengthTenths(const FeederSettings& feeder, int k, double maxDropPercent, double voltsPerUnit)
{
    // The drop grows in proportion to the length; the estimate is then
    // settled against the drop exactly as the window computes it.
    if (!(voltsPerUnit > 0))
        voltsPerUnit = dropAt(feeder, k, 1000).volts / 1000;
    // For example 3 percent of 480 V is 14.4 V; at 0.05 V per foot that allows about 288 ft, or
    // 2880 tenths.
    double tenths = std::floor(maxDropPercent / 100 * feeder.supplyVoltage / voltsPerUnit * 10);
    // Written as a negation so that infinity, from a drop of 0 per unit, and NaN end here too.
    if (!(tenths < largestTenths))
        return largestTenths;
    const auto fits = [&](double t) { return double(dropAt(feeder, k, t / 10).percent) <= maxDropPercent; };
    tenths = std::max(tenths, 0.0);
    // The drop never falls as the length grows: search by doubling steps,
    // then halve them.
    if (fits(tenths)) {
        // From 2880 with a true limit of 2890, steps of 1, 2 and 4 reach 2887 and 8 fails; on the
        // way back 4 fails, then 2 and 1 fit and give 2890.
        double step = 1;
        while (tenths + step < largestTenths && fits(tenths + step)) {
            tenths += step;
            step *= 2;
        }
        // tenths + step does not fit: the answer is below it.
        for (step /= 2; step >= 1; step /= 2)
            if (tenths + step < largestTenths && fits(tenths + step))
                tenths += step;
    } else {
        // The steps are taken back from the fixed estimate: from 2880 with a true limit of 2870,
        // steps 1 to 8 still fail and 16 lands on 2864, which fits.
        double step = 1;
        while (tenths - step > 0 && !fits(tenths - step))
            step *= 2;
        double low = std::max(tenths - step, 0.0);  // fits (a length of 0 always does)
        double high = tenths;                         // does not
        // Halves the gap while low fits and high does not, until they are neighbours; 2864 and
        // 2880 close in on 2870 and 2871.
        while (high - low > 1) {
            const double mid = std::floor((low + high) / 2);
            (fits(mid) ? low : high) = mid;
        }
        tenths = low;
    }
    return tenths;
}

FeederAnswer computeFeederRow(const FeederRow& row)
{
    FeederAnswer a;
    const FeederSettings& f = row.feeder;
    a.current = f.current;
    // A power given in the row is shown as given and not recomputed from the current, which would
    // add rounding.
    a.power = row.power ? *row.power : powerFromCurrent(f.current, f.supplyVoltage, f.powerFactor, f.threePhase);
    a.wire = row.wire ? row.wire : chooseWireSize(f, row.maxDropPercent);
    // Without a wire there is nothing to compute, and the figures keep their initial values;
    // writeCells tests for this before it reads them.
    if (!a.wire)
        return a;
    a.figures = feederFigures(f, *a.wire);
    a.loadPercent = f.current / a.figures.ampacityInConduit * 100;
    // A length of 0 has no drop to divide, so 0 is passed on and maxLengthTenths measures for
    // itself.
    const double voltsPerUnit = f.length > 0 ? a.figures.voltageDrop / f.length : 0;
    a.maxLength = maxLengthTenths(f, *a.wire, row.maxDropPercent, voltsPerUnit) / 10;
    return a;
}

std::span<const std::string_view> FeederSchedule::inputColumns() const { return inputNames; }

std::span<const OutputColumn> FeederSchedule::outputColumns() const { return outputs; }

// Looks only at the header. Whether a particular row fills in current or power is checked in
// readRow, as both columns may exist.
std::optional<std::string> FeederSchedule::missingColumns(std::span<const char> present) const
{
    if (!present[Voltage])
        return "column voltage is missing (required)";
    if (!present[Length])
        return "column length is missing (required)";
    if (!present[Current] && !present[Power])
        return "column current or power is missing (one is required)";
    return std::nullopt;
}

// Reads each field before giving up, so the user sees all the bad ones together. The choice
// readers return the index of the match, and their last argument is the index taken as the
// default.
std::optional<FeederRow> FeederSchedule::readRow(const RowFields& fields, std::vector<FieldProblem>& problems)
{
    // The positions carry meaning below: the index in powerFactors is cast straight to
    // PowerFactor, and index 1 of ratings sets rated90.
    static constexpr double systems[] = {3, 1}, powerFactors[] = {0.8, 0.9, 1}, ratings[] = {75, 90};
    static constexpr std::string_view materials[] = {"cu", "al"}, conduits[] = {"magnetic", "nonmagnetic"},
                                      codes[] = {"nec", "cec"}, insulations[] = {"xlpe", "thin"},
                                      units[] = {"ft", "m"};
    FieldReader r(fields, problems);
    FeederRow row;
    FeederSettings& f = row.feeder;
    row.name = std::string(fields[Name]);

    const auto system = r.numberChoice(System, systems, "3 or 1", 0);
    const auto voltage = r.number(Voltage);
    if (voltage && !(*voltage > 0 && *voltage < voltageLimit))
        r.fail(Voltage, r.mustBe(Voltage, "above 0 and below 1000000"));
    const auto pf = r.numberChoice(Pf, powerFactors, "0.8, 0.9 or 1", 2);
    const auto material = r.choice(Material, materials, 0);
    const auto conduit = r.choice(Conduit, conduits, 0);
    const auto rating = r.numberChoice(Rating, ratings, "75 or 90", 1);
    const auto code = r.choice(Code, codes, 0);
    const auto insulation = r.choice(Insulation, insulations, 0);
    const auto runs = r.number(Runs, 1);
    // The comparison with floor refuses fractions such as 2.5.
    if (runs && !(*runs >= 1 && *runs <= 6 && *runs == std::floor(*runs)))
        r.fail(Runs, r.mustBe(Runs, "1 to 6"));
    const auto length = r.number(Length);
    if (length && !(*length >= 0 && *length < lengthLimit))
        r.fail(Length, r.mustBe(Length, "0 or more and below 10000"));
    const auto unit = r.choice(Unit, units, 0);
    const auto maxDrop = r.number(MaxDrop, 3);
    if (maxDrop && !(*maxDrop > 0))
        r.fail(MaxDrop, r.mustBe(MaxDrop, "above 0"));

    std::optional<double> current, power;
    if (fields.has(Current) && fields.has(Power)) {
        r.fail(Power, "current and power are both given (one only)");
    } else if (fields.has(Current)) {
        current = r.number(Current);
        if (current && !(*current > 0 && *current <= largestCurrent))
            r.fail(Current, r.mustBe(Current, "above 0 and at most 100000000"));
    } else if (fields.has(Power)) {
        power = r.number(Power);
        if (power && !(*power > 0 && *power < powerLimit))
            r.fail(Power, r.mustBe(Power, "above 0 and below 1000000000000"));
    } else {
        r.fail(Current, "neither current nor power is given (one is required)");
    }

    // The sizes depend on the metal, so the wire is left unchecked when the material itself was
    // bad.
    if (material) {
        f.copper = *material == 0;
        const std::string_view wire = trim(fields[Wire]);
        if (!wire.empty() && !equalsIgnoreCase(wire, "auto")) {
            row.wire = findWireSize(f.copper, wire);
            // A size known only for the other metal gets its own message: 14 AWG with al is told
            // that aluminium starts at 12 AWG.
            if (!row.wire)
                r.fail(Wire, findWireSize(!f.copper, wire)
                                 ? r.mustBe(Wire, f.copper ? "a copper size" : "an aluminium size (from 12 AWG)")
                                 : r.mustBe(Wire, "a wire size such as 12 AWG, 1/0 AWG, 250 MCM, or auto"));
        }
    }
    // The optionals are read without a test from here on, so each failed read must have been
    // recorded as a problem by now.
    if (!r.good())
        return std::nullopt;

    f.threePhase = *system == 0;
    f.supplyVoltage = *voltage;
    f.powerFactor = PowerFactor(*pf);
    f.magnetic = *conduit == 0;
    f.rated90 = *rating == 1;
    f.nec = *code == 0;
    f.thinPvc = *insulation == 1;
    f.parallelRuns = int(*runs);
    f.lengthText = std::string(trim(fields[Length]));
    f.length = *length;
    f.metres = *unit == 1;
    row.maxDropPercent = *maxDrop;

    // The derived load must stay inside the window's range too.
    if (current) {
        f.current = *current;
        // Both inputs can be in range and their product not: 100000000 A at 100000 V, three-phase
        // at power factor 1, is 1.73e13 W.
        if (powerFromCurrent(f.current, f.supplyVoltage, f.powerFactor, f.threePhase) > powerLimit)
            r.fail(Current, r.mustBe(Current, "a load below 1000000000000 W at this voltage"));
    } else {
        row.power = *power;
        f.current = currentFromPower(*power, f.supplyVoltage, f.powerFactor, f.threePhase);
        if (f.current > largestCurrent)
            r.fail(Power, r.mustBe(Power, "a load of at most 100000000 A at this voltage"));
    }
    if (!r.good())
        return std::nullopt;
    return row;
}

void FeederSchedule::writeCells(const FeederRow& row, const FeederAnswer& a, std::vector<std::string>& cells)
{
    cells[0] = row.name;
    // The cells are assigned by index, so the vector must already have one per output column;
    // clearing the rest keeps earlier text out of a row without a wire.
    if (!a.wire) {
        cells[1] = "none";
        for (std::size_t i = 2; i < cells.size(); ++i)
            cells[i].clear();
        return;
    }
    cells[1] = wireSizeName(row.feeder.copper, *a.wire);
    fixedInto(cells[2], a.current, 2);
    fixedInto(cells[3], a.power, 2);
    fixedInto(cells[4], a.figures.voltageDrop, 2);
    fixedInto(cells[5], a.figures.dropPercent, 2);
    cells[6] = a.figures.ampacityConduit;
    cells[7] = a.figures.ampacityAir;
    fixedInto(cells[8], a.loadPercent, 2);
    cells[9] = verdictText(a.figures.verdict);
    fixedInto(cells[10], a.maxLength, 1);
    cells[11] = a.figures.conduit;
    cells[12] = a.figures.conduitPlusOne;
}

void FeederSchedule::computeRow(const RowFields& fields, std::vector<FieldProblem>& problems,
                                std::vector<std::string>& cells)
{
    const std::optional<FeederRow> row = readRow(fields, problems);
    // For a bad row the cells stay as they were, and the entries in problems are the only sign of
    // the failure.
    if (!row)
        return;
    writeCells(*row, computeFeederRow(*row), cells);
}

}  // namespace elcal
