/*
 * Translates the plain settings of elcal into arguments for the ohmfall core, and the core's
 * answers back into elcal's types. The helpers at the top turn the flags of FeederSettings into
 * core enums, and the figures, drop and sizing calls go through them, so a flag means the same
 * throughout. A size index belongs to the list of one material: findWireSize makes it from text,
 * and it must then be used with the same copper setting. The shared state is the pair of name
 * lists, built once and then just read.
 */
#include "elcal/ohmfalladapter.h"

#include <algorithm>
#include <vector>

#include "elcal/fields.h"
#include "ohmfall/core/coderules.h"
#include "ohmfall/core/tables.h"
#include "ohmfall/core/wirefigures.h"

namespace elcal {
namespace {

std::string_view trimmed(std::string_view s)
{
    const auto first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : s.substr(first);
}

ohmfall::Material materialOf(bool copper) { return copper ? ohmfall::Material::Copper : ohmfall::Material::Aluminium; }
ohmfall::System systemOf(const FeederSettings& f)
{
    return f.threePhase ? ohmfall::System::ThreePhase : ohmfall::System::SinglePhase;
}
units::LengthUnit unitOf(const FeederSettings& f) { return f.metres ? units::LengthUnit::Metres : units::LengthUnit::Feet; }

// The table choices of the feeder for size k.
ohmfall::WireChoice choiceOf(const FeederSettings& f, int k)
{
    // The values fill WireChoice by position, so their order matters. edition1996 has no place
    // here; ampacityTableOf brings it in separately.
    return {f.nec ? ohmfall::AmpacityCode::NEC : ohmfall::AmpacityCode::CEC, materialOf(f.copper),
            f.rated90 ? ohmfall::Rating::C90 : ohmfall::Rating::C75,
            f.magnetic ? ohmfall::Conduit::Magnetic : ohmfall::Conduit::NonMagnetic, f.powerFactor, k};
}

int runsOf(const FeederSettings& f) { return std::max(f.parallelRuns, 1); }

ohmfall::SizingInputs sizingOf(const FeederSettings& f, double maxDropPercent)
{
    ohmfall::SizingInputs in;
    // Index 0 just fills the field: sizeFeeder passes size and runs to the core as separate
    // arguments, which is also why f.parallelRuns is not used here.
    in.wire = choiceOf(f, 0);
    in.table = ampacityTableOf(f);
    in.terminals = f.terminals;
    in.load = f.load;
    in.ambient = f.ambient;
    in.conductors = f.conductors;
    in.current = f.current;
    in.sizingCurrent = ohmfall::sizingCurrent(f.current, f.load);
    if (f.nec)
        in.ocpd = ohmfall::overcurrentRating(f.current, f.load);
    in.phaseFactor = ohmfall::phaseFactorOf(systemOf(f));
    in.lengthFactor = units::metresPer(unitOf(f));
    in.length = f.length;
    in.supplyVoltage = f.supplyVoltage;
    in.maxDropPercent = maxDropPercent;
    return in;
}

// The list entries without their padding, by material and index.
const std::vector<std::string_view>& sizeNames(bool copper)
{
    static const auto names = [](bool cu) {
        std::vector<std::string_view> list;
        for (int k = 0; k < wireSizeCount(cu); ++k)
            list.push_back(trimmed(ohmfall::wireSize(materialOf(cu), k)));
        return list;
    };
    // Both lists are built on the first call, for either material, and kept for the rest of the
    // run. They hold views of the core's table text, not copies, so that text must stay in place
    // as long.
    static const std::vector<std::string_view> copperNames = names(true), aluminiumNames = names(false);
    return copper ? copperNames : aluminiumNames;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// A size as people write it, spelled as the lists spell it ("4/0 AWG",
// "250 MCM") into `out`; false when the text is no size at all.
bool canonicalSize(std::string_view text, std::string& out)
{
    text = trim(text);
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
    // At most four digits are taken, which bounds value; a fifth stays in the text, matches no
    // unit and gets the text refused.
    while (i < t.size() && t[i] >= '0' && t[i] <= '9' && i - digitsStart < 4)
        value = value * 10 + (t[i++] - '0');
    if (i == digitsStart)
        return false;
    const std::string_view number = t.substr(digitsStart, i - digitsStart);
    const bool aught = t.substr(i, 2) == "/0";
    if (aught)
        i += 2;
    std::string_view unit = t.substr(i);
    if (!unit.empty() && unit[0] == ' ')
        unit.remove_prefix(1);
    const bool awg = unit == "awg", mcm = unit == "mcm" || unit == "kcmil";
    if (!unit.empty() && !awg && !mcm)
        return false;
    // A bare number is a gauge up to 14 and MCM above: "4" becomes "4 AWG", "250" becomes "250
    // MCM". A "#", "/0" or "awg" makes it a gauge whatever the value, so "4/0 mcm" contradicts
    // itself and is refused. The result is just a spelling; findWireSize decides whether the
    // material has that size.
    const bool gauge = aught || awg || hash || (!mcm && value <= 14);
    if (gauge && mcm)
        return false;
    out.assign(number);
    out.append(aught ? "/0 AWG" : gauge ? " AWG" : " MCM");
    return true;
}

}  // namespace

ohmfall::AmpacityTable ampacityTableOf(const FeederSettings& f)
{
    return !f.nec ? ohmfall::AmpacityTable::CEC
                  : f.edition1996 ? ohmfall::AmpacityTable::NEC1996 : ohmfall::AmpacityTable::NEC2023;
}

int wireSizeCount(bool copper) { return ohmfall::wireSizeCount(materialOf(copper)); }

std::optional<int> findWireSize(bool copper, std::string_view name)
{
    const auto& names = sizeNames(copper);
    name = trim(name);
    // Spelled as the list spells it, the usual case.
    for (std::size_t k = 0; k < names.size(); ++k)
        if (names[k] == name)
            return int(k);
    std::string size;
    if (!canonicalSize(name, size))
        return std::nullopt;
    for (std::size_t k = 0; k < names.size(); ++k)
        if (names[k] == size)
            return int(k);
    return std::nullopt;
}

// k is used unchecked and must be from 0 to wireSizeCount(copper) - 1.
std::string wireSizeName(bool copper, int k) { return std::string(sizeNames(copper)[std::size_t(k)]); }

FeederFigures feederFigures(const FeederSettings& f, int k) { return feederFigures(f, k, DropCurve(f, k)); }

FeederFigures feederFigures(const FeederSettings& f, int k, const DropCurve& drop)
{
    // The window's computation (computeFeeder) of the same numbers.
    const ohmfall::WireChoice c = choiceOf(f, k);
    const int runs = runsOf(f);
    const ohmfall::WireFigures& w = drop.figures();
    FeederFigures out;
    const Drop atLength = drop.at(f.length);
    out.voltageDrop = atLength.volts;
    out.dropPercent = atLength.percent;
    // Both branches give amperes for all runs: the table value is for one run and is multiplied
    // here, the other figure got the run count in the DropCurve constructor. Two runs of 100 A
    // give 200 A, and a current of 150 A then goes to the verdict as 0.75. k must be a size the
    // 2023 table lists for this material and rating.
    out.ampacityInConduit =
        ampacityTableOf(f) == ohmfall::AmpacityTable::NEC2023
            ? double(*ohmfall::conduitAmpacity(ohmfall::AmpacityTable::NEC2023, c.material, c.rating, k)) * runs
            : w.ampacityInConduit;
    out.verdict = ohmfall::verdictFor(f.current / out.ampacityInConduit);
    // The numbers of "In conduit 25 A" and "(In Free Air 35 A)".
    out.ampacityConduit = plainNumber(out.ampacityInConduit);
    out.ampacityAir = plainNumber(w.ampacityFreeAir);
    // The circuit's wires and one more; wherever the table lists a size it lists one for a wire more too.
    const auto insulation =
        f.thinPvc ? ohmfall::Insulation::ThinPvcNylonJacket : ohmfall::Insulation::XlpeOrStandardPvc;
    // The conduit lookup goes by the copper list, so an aluminium index is converted first; k
    // itself would be an index into a different list.
    const int wires = f.threePhase ? 3 : 2, copperK = ohmfall::copperIndex(c.material, k);
    if (const auto circuit = ohmfall::conduitSize(insulation, wires, copperK)) {
        out.conduit = trimmed(*circuit);
        out.conduitPlusOne = trimmed(ohmfall::conduitSize(insulation, wires + 1, copperK).value_or(""));
    } else {
        out.conduit = out.conduitPlusOne = "NA";
    }
    return out;
}

Drop dropAt(const FeederSettings& f, int k, double length) { return DropCurve(f, k).at(length); }

DropCurve::DropCurve(const FeederSettings& f, int k)
    : figures_(ohmfall::wireFigures(choiceOf(f, k), f.current, runsOf(f), ohmfall::CorrectionCurrent::OneRun)),
      phaseFactor_(ohmfall::phaseFactorOf(systemOf(f))), current_(f.current),
      lengthFactor_(units::metresPer(unitOf(f))), supplyVoltage_(f.supplyVoltage), runs_(runsOf(f))
{
}

// length is in the feeder's own unit, which lengthFactor_ turns into metres. Current, voltage and
// runs are those the curve was built with, so changed settings need a new curve.
Drop DropCurve::at(double length) const
{
    Drop d;
    d.volts = ohmfall::voltageDrop(figures_, phaseFactor_, current_, runs_, lengthFactor_, length);
    d.percent = ohmfall::voltageDropPercent(d.volts, supplyVoltage_);
    return d;
}

double powerFromCurrent(const FeederSettings& f, double current)
{
    return ohmfall::powerFromCurrent(systemOf(f), f.supplyVoltage, current, ohmfall::powerFactorValue(f.powerFactor));
}

double currentFromPower(const FeederSettings& f, double power)
{
    return ohmfall::currentFromPower(systemOf(f), f.supplyVoltage, power, ohmfall::powerFactorValue(f.powerFactor));
}

double sizingCurrent(const FeederSettings& f) { return ohmfall::sizingCurrent(f.current, f.load); }

// Stops at the first step without an answer and leaves the later fields at their defaults: with no
// protection or no choice just ocpd is handed on. When k and runs are both given they are taken as
// they are and failed tells which checks they miss; otherwise chooseSizing looks for whatever is
// open.
FeederSizing sizeFeeder(const FeederSettings& f, std::optional<int> k, std::optional<int> runs,
                        double maxDropPercent)
{
    const ohmfall::SizingInputs in = sizingOf(f, maxDropPercent);
    FeederSizing out;
    out.ocpd = in.ocpd;
    if (!ohmfall::protectable(in))
        return out;
    // A choice of the search passes every check.
    out.choice = k && runs ? ohmfall::Sizing{*k, *runs} : ohmfall::chooseSizing(in, k, runs);
    if (!out.choice)
        return out;
    const auto [size, n] = *out.choice;
    out.failed = k && runs ? ohmfall::failedChecks(in, size, n) : 0;
    out.ampacity = ohmfall::conductorAmpacity(in, size, n);
    if (const auto egc = ohmfall::groundingConductorOf(in, size, n))
        out.egc = ohmfall::conductorSize(*egc).name;
    return out;
}

}  // namespace elcal
