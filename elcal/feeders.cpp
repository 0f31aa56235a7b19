/*
 * Computes a feeder list row by row: text fields become checked inputs, the schedule core sizes
 * and rates the feeder, and the result becomes output cells. computeRow drives this through
 * readRow and writeCells, and keeps the last result for summaryValue. The tables at the top tie
 * column names, aliases and header units to the Column and Result enums, whose values index the
 * fields and cells everywhere else. wantCells has to come before the rows it should affect, since
 * its flags decide what is computed and written.
 */
#include "elcal/feeders.h"

#include <algorithm>
#include <cmath>

#include "elcal/fields.h"

namespace elcal {
namespace {

// lengthLimitText spells the limit out as ">=10000", so a changed limit must stop the build here
// until that text is changed too.
static_assert(ohmfall::lengthLimit == 10000, "lengthLimitText names the length limit");

constexpr std::string_view inputNames[] = {"name",    "system",   "voltage", "current",    "power", "pf",
                                           "material", "conduit", "rating",  "code",       "insulation",
                                           "runs",    "length",   "unit",    "wire",       "maxdrop",
                                           "load",    "terminals", "edition", "ambient", "conductors"};
// Only the count is checked. The names must also stand in the order of FeederSchedule::Column,
// because a column's value is its index here; swapping two names would compile and read the wrong
// fields.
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
// Must follow the order of Result, since writeCells fills cells by those values. The assertion
// below catches a missing entry but not two swapped ones.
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

namespace {

// ASCII only and independent of the locale; bytes of multi-byte characters pass through unchanged.
char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// A size as people write it, spelled as the lists spell it ("4/0 AWG",
// "250 MCM") into `out`; false when the text is no size at all.
bool canonicalSize(std::string_view text, std::string& out)
{
    text = trim(text);
    // Guards the fixed buffer below, which holds exactly 16 characters.
    if (text.size() > 16)
        return false;
    char s[16];
    for (std::size_t j = 0; j < text.size(); ++j)
        s[j] = lower(text[j]);
    const std::string_view t(s, text.size());
    std::size_t i = 0;
    const bool hash = !t.empty() && t[0] == '#';
    if (hash)
        ++i;
    const std::size_t digitsStart = i;
    int value = 0;
    // Stops after four digits, which keeps value far from overflow. A fifth digit is left over as
    // the unit and rejected there: "25000" gives 2500 and the unit "0".
    while (i < t.size() && t[i] >= '0' && t[i] <= '9' && i - digitsStart < 4)
        value = value * 10 + (t[i++] - '0');
    if (i == digitsStart)
        return false;
    const std::string_view number = t.substr(digitsStart, i - digitsStart);
    const bool aught = t.substr(i, 2) == "/0";
    if (aught)
        i += 2;
    std::string_view unit = t.substr(i);
    // Takes off a single blank, so "4  awg" with two blanks is refused.
    if (!unit.empty() && unit[0] == ' ')
        unit.remove_prefix(1);
    const bool awg = unit == "awg", mcm = unit == "mcm" || unit == "kcmil";
    if (!unit.empty() && !awg && !mcm)
        return false;
    // A bare number is read as a gauge up to 14 and as MCM above: "12" becomes "12 AWG" and "250"
    // becomes "250 MCM". A "#", "/0" or "awg" makes it a gauge whatever its value; combining "#"
    // or "/0" with an MCM unit contradicts itself and fails below.
    const bool gauge = aught || awg || hash || (!mcm && value <= 14);
    if (gauge && mcm)
        return false;
    // The digits are copied as typed, and nothing here checks that such a size exists: "99 awg"
    // passes as "99 AWG" and it is the lookup in findWireSize that decides.
    out.assign(number);
    out.append(aught ? "/0 AWG" : gauge ? " AWG" : " MCM");
    return true;
}

}  // namespace

std::optional<int> findWireSize(bool copper, std::string_view name)
{
    // The index returned counts in this material's own list, so it means nothing without the same
    // copper flag; writeCells passes that flag again to get the name back.
    const auto names = schedule::wireSizeNames(copper);
    const auto at = [&](std::string_view size) -> std::optional<int> {
        for (std::size_t k = 0; k < names.size(); ++k)
            if (names[k] == size)
                return int(k);
        return std::nullopt;
    };
    name = trim(name);
    // Spelled as the list spells it, the usual case.
    if (const auto k = at(name))
        return k;
    std::string size;
    if (!canonicalSize(name, size))
        return std::nullopt;
    return at(size);
}
std::span<const std::string_view> FeederSchedule::inputColumns() const { return inputNames; }

std::span<const OutputColumn> FeederSchedule::outputColumns() const { return outputs; }

std::span<const std::string_view> FeederSchedule::tableColumns() const { return tableNames; }

std::span<const ColumnAlias> FeederSchedule::columnAliases() const { return aliases; }

std::span<const HeaderUnit> FeederSchedule::headerUnits() const { return headerUnitList; }

// Judges the header alone and returns the first lack it finds. Having both current and power
// columns is fine here, as one list may mix the two; readRow demands exactly one of them in each
// row. `present` is indexed by Column.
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

std::optional<schedule::FeederInputs> FeederSchedule::readRow(const RowFields& fields, std::vector<FieldProblem>& problems)
{
    // numberChoice and choice give a position in these arrays, not the value, and their last
    // argument is a position too. The order therefore carries meaning: *rating == 1 below means
    // 90, *unit == 1 means metres, and the pf and load positions are cast directly to enums.
    // Reordering a list changes results without any error.
    static constexpr double systems[] = {3, 1}, powerFactors[] = {0.8, 0.9, 1}, ratings[] = {75, 90},
                            terminalRatings[] = {60, 75, 90}, editions[] = {2023, 1996};
    static constexpr std::string_view materials[] = {"cu", "al"}, conduits[] = {"magnetic", "nonmagnetic"},
                                      codes[] = {"nec", "cec"}, insulations[] = {"xlpe", "thin"},
                                      units[] = {"ft", "m"}, loads[] = {"general", "continuous", "motor"};
    static const std::string voltageRange = "above 0 and below " + plainNumber(ohmfall::voltageLimit),
                             lengthRange = "0 or more and below " + plainNumber(ohmfall::lengthLimit),
                             currentRange = "above 0 and at most " + plainNumber(ohmfall::currentLimit),
                             powerRange = "above 0 and below " + plainNumber(ohmfall::powerLimit);
    // Collects problems instead of stopping at the first, so one pass reports everything wrong
    // with a row. Until good() is checked, each optional may be empty and is tested before use.
    FieldReader r(fields, problems);
    schedule::FeederInputs row;
    schedule::Feeder& f = row.feeder;

    const auto system = r.numberChoice(System, systems, "3 or 1", 0);
    const auto voltage = r.number(Voltage);
    // Range checks are written as the negation of the valid range, so a NaN, for which every
    // comparison is false, fails them as well.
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
    // For "auto" the 1 only satisfies the check below; row.runs stays empty further down, which
    // marks the runs as not given.
    const auto runs = autoRuns ? std::optional<double>(1) : r.number(Runs, 1);
    // Comparing with its floor refuses fractions such as 2.5, which the later conversion to int
    // would silently cut to 2.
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
    // Two conductors for single phase, otherwise three; three also serves when the system itself
    // could not be read, so that the remaining checks can go on.
    const double defaultConductors = system && *system == 1 ? 2 : 3;
    const auto conductors = r.number(Conductors, defaultConductors);
    if (conductors && !(*conductors >= 1 && *conductors <= ohmfall::mostConductors &&
                        *conductors == std::floor(*conductors)))
        r.fail(Conductors,
               r.mustBe(Conductors, "a whole number from 1 to " + std::to_string(ohmfall::mostConductors)));
    // The conditions of use and the 60 °C column are the NEC 2023 tables'.
    if (code && *code == 1) {
        // Compares with the default instead of asking whether the field was filled in, so a CEC
        // row that spells out 30 is accepted and 40 is refused. The conductors are treated the
        // same way against defaultConductors.
        if (ambient && *ambient != 30)
            r.fail(Ambient, r.quoted(Ambient) + " applies to code nec");
        if (conductors && *conductors != defaultConductors)
            r.fail(Conductors, r.quoted(Conductors) + " applies to code nec");
        if (terminals && *terminals == 0)
            r.fail(Terminals, r.quoted(Terminals) + " applies to code nec (the CEC table has no 60 °C column)");
    } else if (terminals && *terminals == 0 && edition && *edition == 1) {
        // Reached only when the code is not CEC, so a CEC row asking for 60 °C gets the message
        // about its own table and not a second one about the edition.
        r.fail(Terminals, r.quoted(Terminals) + " needs edition 2023 (the 1996 table has no 60 °C column)");
    }

    std::optional<double> current, power;
    if (fields.has(Current) && fields.has(Power)) {
        // With both given neither is parsed, so the row gets this one message about its load and
        // no range errors on top.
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

    // The wire can be looked up only when the material is known, as each material has its own size
    // list. After a bad material the wire is left unchecked, so it draws no misleading second
    // message.
    if (material) {
        f.copper = *material == 0;
        const std::string_view wire = trim(fields[Wire]);
        if (!wire.empty() && !equalsIgnoreCase(wire, "auto")) {
            row.wire = findWireSize(f.copper, wire);
            // The second lookup, in the other material's list, only picks the wording: a size
            // found there is real but wrong for this material, while one found in neither is no
            // known size.
            if (!row.wire)
                r.fail(Wire, findWireSize(!f.copper, wire)
                                 ? r.mustBe(Wire, f.copper ? "a copper size" : "an aluminium size (from 12 AWG)")
                                 : r.mustBe(Wire, "a wire size such as 12 AWG, 1/0 AWG, 250 MCM, or auto"));
        }
    }
    // The lines below dereference the optionals without testing them and rely on this return: a
    // value that could not be read must have left a problem behind.
    if (!r.good())
        return std::nullopt;

    f.threePhase = *system == 0;
    f.supplyVoltage = *voltage;
    // Casts the position in powerFactors, so the enumerators of PowerFactor must run in the order
    // 0.8, 0.9, 1. The cast to LoadKind below depends on the order of loads in the same way.
    f.powerFactor = ohmfall::PowerFactor(*pf);
    f.magnetic = *conduit == 0;
    f.rated90 = *rating == 1;
    f.terminals = *terminals == 0 ? ohmfall::Rating::C60 : *terminals == 1 ? ohmfall::Rating::C75 : ohmfall::Rating::C90;
    f.edition1996 = *edition == 1;
    // A fraction of a degree goes up to the next whole one, so 30.2 counts as 31 and the feeder is
    // never rated for cooler air than the row gives.
    f.ambient = int(std::ceil(*ambient));
    f.conductors = int(*conductors);
    f.load = ohmfall::LoadKind(*load);
    f.nec = *code == 0;
    f.thinPvc = *insulation == 1;
    // row.runs is set only for a given number; empty tells the schedule core that the runs are
    // open. f.parallelRuns still needs a value and takes 1 meanwhile.
    if (!autoRuns)
        row.runs = int(runs.value_or(1));
    f.parallelRuns = row.runs.value_or(1);
    f.length = *length;
    f.metres = *unit == 1;
    row.maxDropPercent = *maxDrop;

    // The derived load must stay inside the window's range too.
    if (current) {
        // These conversions take the whole feeder, so they must stay after the assignments above.
        // A current within its own limit can still mean too much power at a high voltage, and a
        // power within its limit too much current at a low one; the problem is put on the field
        // the user filled in.
        f.current = *current;
        if (schedule::powerFromCurrent(f, f.current) > ohmfall::powerLimit)
            r.fail(Current, r.mustBe(Current, "a load of at most " + plainNumber(ohmfall::powerLimit) +
                                                  " W at this voltage"));
    } else {
        row.power = *power;
        f.current = schedule::currentFromPower(f, *power);
        if (f.current > ohmfall::currentLimit)
            r.fail(Power, r.mustBe(Power, "a load of at most " + plainNumber(ohmfall::currentLimit) +
                                              " A at this voltage"));
    }
    // Checked again because the load limits just above can add problems after the first check.
    if (!r.good())
        return std::nullopt;
    return row;
}

void FeederSchedule::writeCells(const schedule::FeederInputs& row, const schedule::FeederResult& a,
                                std::vector<std::string>& cells, std::span<const char> wanted)
{
    // An empty `wanted` means every cell. The flags are indexed by Result, and `cells` must
    // already have ResultCount entries, as nothing here resizes it. The name cell is not written
    // here.
    const auto want = [&](Result r) { return wanted.empty() || wanted[r]; };
    cells[RUnit] = row.feeder.metres ? "m" : "ft";
    cells[RStatus] = schedule::statusText(a);
    cells[RTable] = tableText(a.table);
    if (a.ocpd)
        cells[ROcpd] = plainNumber(*a.ocpd);
    else
        cells[ROcpd].clear();
    // Without a wire the remaining results have no meaning, so their cells are cleared and the
    // function returns early. Clearing matters when the caller reuses `cells`, as text from the
    // row before would otherwise show through.
    if (!a.wire) {
        // The wire and runs given, and the load, stay; what needs a size is empty.
        for (const int i : {RDropV, RDropPct, RAmpacityConduit, RAmpacityAir, RAmpacitySizing, RAmpacityDerated, REgc,
                            RLoadPct, RVerdict, RMaxLength, RConduit, RConduitPlus1})
            cells[std::size_t(i)].clear();
        // A size the user gave is shown even though the result has none; "none" appears only when
        // the choice was left open. Likewise the runs are empty when they were "auto".
        if (row.wire)
            cells[RWire] = schedule::wireSizeName(row.feeder.copper, *row.wire);
        else
            cells[RWire] = "none";
        cells[RRuns] = row.runs ? std::to_string(*row.runs) : std::string();
        fixedInto(cells[RCurrent], a.current, 2);
        fixedInto(cells[RSizingCurrent], a.sizingCurrent, 2);
        fixedInto(cells[RPower], a.power, 2);
        return;
    }
    if (want(RWire))
        cells[RWire] = schedule::wireSizeName(row.feeder.copper, *a.wire);
    if (want(RRuns))
        cells[RRuns] = std::to_string(a.runs);
    // The braced list needs all its pairs to have one type, which is why dropPercent is converted
    // to double.
    for (const auto& [cell, value] : {std::pair{RCurrent, a.current}, std::pair{RSizingCurrent, a.sizingCurrent},
                                      std::pair{RPower, a.power}, std::pair{RDropV, a.dropVolts},
                                      std::pair{RDropPct, double(a.dropPercent)},
                                      std::pair{RLoadPct, a.loadPercent}})
        if (want(cell))
            fixedInto(cells[cell], value, 2);
    // The numbers of the window's "In conduit 25 A" and "(In Free Air 35 A)".
    if (want(RAmpacityConduit))
        cells[RAmpacityConduit] = plainNumber(a.ampacityInConduit);
    if (want(RAmpacityAir))
        cells[RAmpacityAir] = plainNumber(a.ampacityFreeAir);
    if (want(RAmpacitySizing))
        cells[RAmpacitySizing] = plainNumber(a.ampacity.conductor);
    // Cleared for CEC rows even when the column is not wanted, so that no derated figure from an
    // earlier NEC row stays in the cell.
    if (!row.feeder.nec)
        cells[RAmpacityDerated].clear();
    else if (want(RAmpacityDerated))
        fixedInto(cells[RAmpacityDerated], a.ampacity.derated, 2);
    if (a.egc)
        cells[REgc] = ohmfall::conductorSize(*a.egc).name;
    else
        cells[REgc].clear();
    cells[RVerdict] = verdictText(a.verdict);
    // Unlike other unwanted cells this one is cleared, because computeRow then does not ask for
    // the length at all. An empty maxLength would otherwise fall through to the last branch and
    // claim ">=10000".
    if (!want(RMaxLength))
        cells[RMaxLength].clear();
    else if (a.maxLength)
        fixedInto(cells[RMaxLength], *a.maxLength, 1);
    else
        cells[RMaxLength] = lengthLimitText;
    // Both cells depend on a.conduit alone, so a result that sets conduit must set conduitPlusOne
    // too; the second is dereferenced without a test of its own.
    asciiTradeSizeInto(cells[RConduit], a.conduit ? *a.conduit : "NA");
    asciiTradeSizeInto(cells[RConduitPlus1], a.conduit ? *a.conduitPlusOne : "NA");
}

// Copies the flags, so the caller's array need not outlive the call. An empty span brings back
// every column.
void FeederSchedule::wantCells(std::span<const char> wanted) { wanted_.assign(wanted.begin(), wanted.end()); }

void FeederSchedule::computeRow(const RowFields& fields, std::vector<FieldProblem>& problems,
                                std::vector<std::string>& cells)
{
    // Reset before reading, so that after a bad row lastResult and summaryValue give nothing
    // instead of the previous feeder's figures. On that path `cells` is left untouched as well.
    last_.reset();
    const std::optional<schedule::FeederInputs> row = readRow(fields, problems);
    if (!row)
        return;
    // The longest run is asked for only when its column is shown. The same flags go on to
    // writeCells, which must agree with this choice about max_length.
    last_ = schedule::computeFeeder(*row, wanted_.empty() || wanted_[RMaxLength]);
    writeCells(*row, *last_, cells, wanted_);
}

std::optional<double> FeederSchedule::summaryValue() const
{
    // A feeder for which no wire was found has no drop to compare, so it is left out of the
    // summary instead of counting with a meaningless figure.
    if (!last_ || !last_->wire)
        return std::nullopt;
    // Uses the same two decimals as the drop_pct cell, so the summary cannot differ from the row
    // it refers to.
    return fixedValue(double(last_->dropPercent), 2);
}

}  // namespace elcal
