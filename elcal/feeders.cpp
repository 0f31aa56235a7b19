#include "elcal/feeders.h"

#include <algorithm>
#include <cmath>

#include "elcal/fields.h"

namespace elcal {
namespace {

static_assert(ohmfall::lengthLimit == 10000, "lengthLimitText names the length limit");
// Tenths of the length limit: the search for the longest length stops there.
constexpr double limitTenths = ohmfall::lengthLimit * 10;

constexpr std::string_view inputNames[] = {"name",    "system",   "voltage", "current",    "power", "pf",
                                           "material", "conduit", "rating",  "code",       "insulation",
                                           "runs",    "length",   "unit",    "wire",       "maxdrop",
                                           "load",    "terminals", "edition", "ambient", "conductors"};
static_assert(std::size(inputNames) == FeederSchedule::ColumnCount);

// Other spellings of the columns, as designers write them (normalised).
using F = FeederSchedule;
constexpr ColumnAlias aliases[] = {
    {"feeder", F::Name},          {"feedername", F::Name},        {"phases", F::System},
    {"phase", F::System},         {"ph", F::System},              {"volts", F::Voltage},
    {"volt", F::Voltage},         {"v", F::Voltage},              {"amps", F::Current},
    {"amperes", F::Current},      {"loadcurrent", F::Current},    {"fla", F::Current},
    {"flc", F::Current},          {"watts", F::Power},            {"w", F::Power},
    {"va", F::Power},             {"powerfactor", F::Pf},         {"conductormaterial", F::Material},
    {"metal", F::Material},       {"raceway", F::Conduit},        {"conduittype", F::Conduit},
    {"temperaturerating", F::Rating}, {"temprating", F::Rating},  {"conductorrating", F::Rating},
    {"insulationrating", F::Rating}, {"terminalrating", F::Terminals}, {"loadtype", F::Load},
    {"ampacitytable", F::Code},   {"insulationtype", F::Insulation}, {"sets", F::Runs},
    {"parallelruns", F::Runs},    {"parallelsets", F::Runs},      {"onewaylength", F::Length},
    {"distance", F::Length},      {"runlength", F::Length},       {"units", F::Unit},
    {"lengthunit", F::Unit},      {"size", F::Wire},              {"wiresize", F::Wire},
    {"conductor", F::Wire},       {"conductorsize", F::Wire},     {"cablesize", F::Wire},
    {"maxvd", F::MaxDrop},        {"droplimit", F::MaxDrop},      {"vdlimit", F::MaxDrop},
    {"vd", F::MaxDrop},           {"maxvoltagedrop", F::MaxDrop}, {"allowabledrop", F::MaxDrop},
    {"necedition", F::Edition},   {"codeedition", F::Edition},    {"ambienttemperature", F::Ambient},
    {"ambienttemp", F::Ambient},  {"currentcarryingconductors", F::Conductors}, {"ccc", F::Conductors},
    {"conductorsperraceway", F::Conductors},
};

// Units the headers may give; a length unit is the unit of the rows.
constexpr HeaderUnit headerUnitList[] = {
    {F::Voltage, "v"},   {F::Voltage, "volts"}, {F::Current, "a"},   {F::Current, "amps"},
    {F::Power, "w"},     {F::Power, "watts"},   {F::Power, "va"},    {F::MaxDrop, "%"},
    {F::MaxDrop, "percent"}, {F::Rating, "°c"}, {F::Rating, "c"},    {F::Terminals, "°c"},
    {F::Terminals, "c"}, {F::Ambient, "°c"},  {F::Ambient, "c"},  {F::Length, "ft", F::Unit, "ft"},  {F::Length, "feet", F::Unit, "ft"},
    {F::Length, "m", F::Unit, "m"}, {F::Length, "metres", F::Unit, "m"}, {F::Length, "meters", F::Unit, "m"},
};

// The results, by their place in the cells.
enum Result { RName, RWire, RRuns, RCurrent, RSizingCurrent, RPower, RDropV, RDropPct, RAmpacityConduit,
              RAmpacityAir, RAmpacitySizing, RAmpacityDerated, ROcpd, REgc, RLoadPct, RVerdict, RStatus,
              RMaxLength, RUnit, RConduit, RConduitPlus1, RTable, ResultCount };
constexpr OutputColumn outputs[] = {
    {"name", false},            {"wire", false},           {"runs", true},          {"current", true},
    {"sizing_current", true},   {"power", true},           {"drop_v", true},        {"drop_pct", true},
    {"ampacity_conduit", true}, {"ampacity_air", true},    {"ampacity_sizing", true}, {"ampacity_derated", true},
    {"ocpd", true},             {"egc", false},            {"load_pct", true},      {"verdict", false},
    {"status", false},          {"max_length", true},      {"unit", false},         {"conduit", false},
    {"conduit_plus1", false},   {"table", false}};
static_assert(std::size(outputs) == ResultCount);

// The text table's columns unless --columns says otherwise: within 100
// characters for names of up to 16 (the current is the row's own, or
// follows from its power: CSV and JSON have it).
constexpr std::string_view tableNames[] = {"name", "wire", "runs", "ocpd", "egc", "drop_pct", "max_length", "unit",
                                           "status"};

std::string_view tableText(ohmfall::AmpacityTable table)
{
    return table == ohmfall::AmpacityTable::NEC2023 ? "NEC 2023"
           : table == ohmfall::AmpacityTable::NEC1996 ? "NEC 1996"
                                                      : "CEC";
}

std::string_view verdictText(ohmfall::Verdict v)
{
    return v == ohmfall::Verdict::Green ? "ok" : v == ohmfall::Verdict::Red ? "over" : "near";
}

}  // namespace

std::optional<double> maxLengthTenths(const FeederSettings& feeder, int k, double maxDropPercent,
                                      double voltsPerUnit)
{
    return maxLengthTenths(feeder, DropCurve(feeder, k), maxDropPercent, voltsPerUnit);
}

std::optional<double> maxLengthTenths(const FeederSettings& feeder, const DropCurve& drop, double maxDropPercent,
                                      double voltsPerUnit)
{
    const auto fits = [&](double t) { return double(drop.at(t / 10).percent) <= maxDropPercent; };
    if (fits(limitTenths))
        return std::nullopt;
    // The drop grows in proportion to the length; the estimate is then
    // settled against the drop exactly as the window computes it.
    if (!(voltsPerUnit > 0))
        voltsPerUnit = drop.at(1000).volts / 1000;
    double tenths = std::floor(maxDropPercent / 100 * feeder.supplyVoltage / voltsPerUnit * 10);
    tenths = std::clamp(std::isfinite(tenths) ? tenths : 0.0, 0.0, limitTenths - 1);
    // The drop never falls as the length grows: search by doubling steps,
    // then halve them. The limit itself does not fit.
    if (fits(tenths)) {
        double step = 1;
        while (tenths + step < limitTenths && fits(tenths + step)) {
            tenths += step;
            step *= 2;
        }
        // tenths + step does not fit (or is beyond the limit): the answer is below it.
        for (step /= 2; step >= 1; step /= 2)
            if (tenths + step < limitTenths && fits(tenths + step))
                tenths += step;
    } else {
        double step = 1;
        while (tenths - step > 0 && !fits(tenths - step))
            step *= 2;
        double low = std::max(tenths - step, 0.0);  // fits (a length of 0 always does)
        double high = tenths;                         // does not
        while (high - low > 1) {
            const double mid = std::floor((low + high) / 2);
            (fits(mid) ? low : high) = mid;
        }
        tenths = low;
    }
    return tenths;
}

FeederAnswer computeFeederRow(FeederRow& row, bool withMaxLength)
{
    FeederAnswer a;
    FeederSettings& f = row.feeder;
    a.current = f.current;
    a.power = row.power ? *row.power : powerFromCurrent(f, f.current);
    a.sizingCurrent = sizingCurrent(f);
    const FeederSizing sized = sizeFeeder(f, row.wire, row.runs, row.maxDropPercent);
    a.ocpd = sized.ocpd;
    if (!sized.choice)
        return a;  // "none"
    a.wire = sized.choice->k;
    a.runs = sized.choice->runs;
    f.parallelRuns = a.runs;
    a.failed = sized.failed;
    a.ampacity = sized.ampacity;
    a.egc = sized.egc;
    const DropCurve drop(f, *a.wire);
    a.figures = feederFigures(f, *a.wire, drop);
    a.loadPercent = f.current / a.figures.ampacityInConduit * 100;
    const double voltsPerUnit = f.length > 0 ? a.figures.voltageDrop / f.length : 0;
    if (!withMaxLength)
        return a;
    if (const auto tenths = maxLengthTenths(f, drop, row.maxDropPercent, voltsPerUnit))
        a.maxLength = *tenths / 10;
    return a;
}

std::string_view statusText(const FeederAnswer& a)
{
    // By the bits of the failed checks: ampacity 1, drop 2, parallel 4, joined in that order.
    static constexpr std::string_view texts[] = {"ok",       "ampacity",          "drop",          "ampacity+drop",
                                                 "parallel", "ampacity+parallel", "drop+parallel",
                                                 "ampacity+drop+parallel"};
    static_assert(ohmfall::ampacityCheck == 1 && ohmfall::dropCheck == 2 && ohmfall::parallelCheck == 4);
    return a.wire ? texts[a.failed & 7u] : "none";
}

std::span<const std::string_view> FeederSchedule::inputColumns() const { return inputNames; }

std::span<const OutputColumn> FeederSchedule::outputColumns() const { return outputs; }

std::span<const std::string_view> FeederSchedule::tableColumns() const { return tableNames; }

std::span<const ColumnAlias> FeederSchedule::columnAliases() const { return aliases; }

std::span<const HeaderUnit> FeederSchedule::headerUnits() const { return headerUnitList; }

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

std::optional<FeederRow> FeederSchedule::readRow(const RowFields& fields, std::vector<FieldProblem>& problems)
{
    static constexpr double systems[] = {3, 1}, powerFactors[] = {0.8, 0.9, 1}, ratings[] = {75, 90},
                            terminalRatings[] = {60, 75, 90}, editions[] = {2023, 1996};
    static constexpr std::string_view materials[] = {"cu", "al"}, conduits[] = {"magnetic", "nonmagnetic"},
                                      codes[] = {"nec", "cec"}, insulations[] = {"xlpe", "thin"},
                                      units[] = {"ft", "m"}, loads[] = {"general", "continuous", "motor"};
    static const std::string voltageRange = "above 0 and below " + plainNumber(ohmfall::voltageLimit),
                             lengthRange = "0 or more and below " + plainNumber(ohmfall::lengthLimit),
                             currentRange = "above 0 and at most " + plainNumber(ohmfall::currentLimit),
                             powerRange = "above 0 and below " + plainNumber(ohmfall::powerLimit);
    FieldReader r(fields, problems);
    FeederRow row;
    FeederSettings& f = row.feeder;

    const auto system = r.numberChoice(System, systems, "3 or 1", 0);
    const auto voltage = r.number(Voltage);
    if (voltage && !(*voltage > 0 && *voltage < ohmfall::voltageLimit))
        r.fail(Voltage, r.mustBe(Voltage, voltageRange));
    const auto pf = r.numberChoice(Pf, powerFactors, "0.8, 0.9 or 1", 2);
    const auto material = r.choice(Material, materials, 0);
    const auto conduit = r.choice(Conduit, conduits, 0);
    const auto rating = r.numberChoice(Rating, ratings, "75 or 90", 1);
    const auto terminals = r.numberChoice(Terminals, terminalRatings, "60, 75 or 90", 1);
    const auto edition = r.numberChoice(Edition, editions, "2023 or 1996", 0);
    const auto load = r.choice(Load, loads, 0);
    const auto code = r.choice(Code, codes, 0);
    const auto insulation = r.choice(Insulation, insulations, 0);
    const bool autoRuns = equalsIgnoreCase(trim(fields[Runs]), "auto");
    const auto runs = autoRuns ? std::optional<double>(1) : r.number(Runs, 1);
    if (runs && !(*runs >= 1 && *runs <= ohmfall::mostParallelRuns && *runs == std::floor(*runs)))
        r.fail(Runs, r.mustBe(Runs, "1 to " + std::to_string(ohmfall::mostParallelRuns) + " or auto"));
    const auto length = r.number(Length);
    if (length && !(*length >= 0 && *length < ohmfall::lengthLimit))
        r.fail(Length, r.mustBe(Length, lengthRange));
    const auto unit = r.choice(Unit, units, 0);
    const auto maxDrop = r.number(MaxDrop, 3);
    if (maxDrop && !(*maxDrop > 0 && *maxDrop < 100))
        r.fail(MaxDrop, r.mustBe(MaxDrop, "above 0 and below 100 (percent)"));
    const auto ambient = r.number(Ambient, 30);
    if (ambient && !(*ambient >= ohmfall::lowestAmbient && *ambient <= ohmfall::highestAmbient))
        r.fail(Ambient, r.mustBe(Ambient, "from " + std::to_string(ohmfall::lowestAmbient) + " to " +
                                              std::to_string(ohmfall::highestAmbient) + " (°C)"));
    const double defaultConductors = system && *system == 1 ? 2 : 3;
    const auto conductors = r.number(Conductors, defaultConductors);
    if (conductors && !(*conductors >= 1 && *conductors <= ohmfall::mostConductors &&
                        *conductors == std::floor(*conductors)))
        r.fail(Conductors,
               r.mustBe(Conductors, "a whole number from 1 to " + std::to_string(ohmfall::mostConductors)));
    // The conditions of use and the 60 °C column are the NEC 2023 tables'.
    if (code && *code == 1) {
        if (ambient && *ambient != 30)
            r.fail(Ambient, r.quoted(Ambient) + " applies to code nec");
        if (conductors && *conductors != defaultConductors)
            r.fail(Conductors, r.quoted(Conductors) + " applies to code nec");
        if (terminals && *terminals == 0)
            r.fail(Terminals, r.quoted(Terminals) + " applies to code nec (the CEC table has no 60 °C column)");
    } else if (terminals && *terminals == 0 && edition && *edition == 1) {
        r.fail(Terminals, r.quoted(Terminals) + " needs edition 2023 (the 1996 table has no 60 °C column)");
    }

    std::optional<double> current, power;
    if (fields.has(Current) && fields.has(Power)) {
        r.fail(Power, "current and power are both given (one only)");
    } else if (fields.has(Current)) {
        current = r.number(Current);
        if (current && !(*current > 0 && *current <= ohmfall::currentLimit))
            r.fail(Current, r.mustBe(Current, currentRange));
    } else if (fields.has(Power)) {
        power = r.number(Power);
        if (power && !(*power > 0 && *power < ohmfall::powerLimit))
            r.fail(Power, r.mustBe(Power, powerRange));
    } else {
        r.fail(Current, "neither current nor power is given (one is required)");
    }

    if (material) {
        f.copper = *material == 0;
        const std::string_view wire = trim(fields[Wire]);
        if (!wire.empty() && !equalsIgnoreCase(wire, "auto")) {
            row.wire = findWireSize(f.copper, wire);
            if (!row.wire)
                r.fail(Wire, findWireSize(!f.copper, wire)
                                 ? r.mustBe(Wire, f.copper ? "a copper size" : "an aluminium size (from 12 AWG)")
                                 : r.mustBe(Wire, "a wire size such as 12 AWG, 1/0 AWG, 250 MCM, or auto"));
        }
    }
    if (!r.good())
        return std::nullopt;

    f.threePhase = *system == 0;
    f.supplyVoltage = *voltage;
    f.powerFactor = ohmfall::PowerFactor(*pf);
    f.magnetic = *conduit == 0;
    f.rated90 = *rating == 1;
    f.terminals = *terminals == 0 ? ohmfall::Rating::C60 : *terminals == 1 ? ohmfall::Rating::C75 : ohmfall::Rating::C90;
    f.edition1996 = *edition == 1;
    f.ambient = int(std::ceil(*ambient));
    f.conductors = int(*conductors);
    f.load = ohmfall::LoadKind(*load);
    f.nec = *code == 0;
    f.thinPvc = *insulation == 1;
    if (!autoRuns)
        row.runs = int(runs.value_or(1));
    f.parallelRuns = row.runs.value_or(1);
    f.length = *length;
    f.metres = *unit == 1;
    row.maxDropPercent = *maxDrop;

    // The derived load must stay inside the window's range too.
    if (current) {
        f.current = *current;
        if (powerFromCurrent(f, f.current) > ohmfall::powerLimit)
            r.fail(Current, r.mustBe(Current, "a load of at most " + plainNumber(ohmfall::powerLimit) +
                                                  " W at this voltage"));
    } else {
        row.power = *power;
        f.current = currentFromPower(f, *power);
        if (f.current > ohmfall::currentLimit)
            r.fail(Power, r.mustBe(Power, "a load of at most " + plainNumber(ohmfall::currentLimit) +
                                              " A at this voltage"));
    }
    if (!r.good())
        return std::nullopt;
    return row;
}

void FeederSchedule::writeCells(const FeederRow& row, const FeederAnswer& a, std::vector<std::string>& cells,
                                std::span<const char> wanted)
{
    const auto want = [&](Result r) { return wanted.empty() || wanted[r]; };
    cells[RUnit] = row.feeder.metres ? "m" : "ft";
    cells[RStatus] = statusText(a);
    cells[RTable] = tableText(ampacityTableOf(row.feeder));
    if (a.ocpd)
        cells[ROcpd] = std::to_string(*a.ocpd);
    else
        cells[ROcpd].clear();
    if (!a.wire) {
        // The wire and runs given, and the load, stay; what needs a size is empty.
        for (const int i : {RDropV, RDropPct, RAmpacityConduit, RAmpacityAir, RAmpacitySizing, RAmpacityDerated, REgc,
                            RLoadPct, RVerdict, RMaxLength, RConduit, RConduitPlus1})
            cells[std::size_t(i)].clear();
        cells[RWire] = row.wire ? wireSizeName(row.feeder.copper, *row.wire) : "none";
        cells[RRuns] = row.runs ? std::to_string(*row.runs) : std::string();
        fixedInto(cells[RCurrent], a.current, 2);
        fixedInto(cells[RSizingCurrent], a.sizingCurrent, 2);
        fixedInto(cells[RPower], a.power, 2);
        return;
    }
    if (want(RWire))
        cells[RWire] = wireSizeName(row.feeder.copper, *a.wire);
    if (want(RRuns))
        cells[RRuns] = std::to_string(a.runs);
    for (const auto& [cell, value] : {std::pair{RCurrent, a.current}, std::pair{RSizingCurrent, a.sizingCurrent},
                                      std::pair{RPower, a.power}, std::pair{RDropV, a.figures.voltageDrop},
                                      std::pair{RDropPct, double(a.figures.dropPercent)},
                                      std::pair{RLoadPct, a.loadPercent}})
        if (want(cell))
            fixedInto(cells[cell], value, 2);
    if (want(RAmpacityConduit))
        cells[RAmpacityConduit] = a.figures.ampacityConduit;
    if (want(RAmpacityAir))
        cells[RAmpacityAir] = a.figures.ampacityAir;
    if (want(RAmpacitySizing))
        cells[RAmpacitySizing] = plainNumber(a.ampacity.conductor);
    if (!row.feeder.nec)
        cells[RAmpacityDerated].clear();
    else if (want(RAmpacityDerated))
        fixedInto(cells[RAmpacityDerated], a.ampacity.derated, 2);
    cells[REgc] = a.egc ? *a.egc : std::string_view();
    cells[RVerdict] = verdictText(a.figures.verdict);
    if (!want(RMaxLength))
        cells[RMaxLength].clear();
    else if (a.maxLength)
        fixedInto(cells[RMaxLength], *a.maxLength, 1);
    else
        cells[RMaxLength] = lengthLimitText;
    asciiTradeSizeInto(cells[RConduit], a.figures.conduit);
    asciiTradeSizeInto(cells[RConduitPlus1], a.figures.conduitPlusOne);
}

void FeederSchedule::wantCells(std::span<const char> wanted) { wanted_.assign(wanted.begin(), wanted.end()); }

void FeederSchedule::computeRow(const RowFields& fields, std::vector<FieldProblem>& problems,
                                std::vector<std::string>& cells)
{
    std::optional<FeederRow> row = readRow(fields, problems);
    if (!row)
        return;
    const FeederAnswer answer = computeFeederRow(*row, wanted_.empty() || wanted_[RMaxLength]);
    writeCells(*row, answer, cells, wanted_);
}

}  // namespace elcal
