/*
 * Translates FeederSettings into the ohmfall core's FeederState and the core's results back into
 * elcal's plain types. The figure functions all start from stateOf and then split: windowFigures
 * runs computeFeeder on the length's text, while feederFigures, dropAt and wireSizeFits call
 * wireFigures and voltageDrop with the length as a number. A wire size travels as an index into
 * one material's list, so it has meaning only together with the same copper flag. The name lists,
 * built on first use, are the only state kept between calls.
 */
#include "elcal/ohmfalladapter.h"

#include <algorithm>
#include <vector>

#include "elcal/fields.h"
#include "ohmfall/core/feeder.h"
#include "ohmfall/core/state.h"
#include "ohmfall/core/tables.h"
#include "ohmfall/core/wirefigures.h"

namespace elcal {
namespace {

// Strips leading blanks only. The result is a view into the argument's storage, which must outlive
// it; an all-blank text gives an empty view.
std::string_view trimmed(std::string_view s)
{
    const auto first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : s.substr(first);
}

ohmfall::Material materialOf(bool copper) { return copper ? ohmfall::Material::Copper : ohmfall::Material::Aluminium; }

// The window's state after the feeder's inputs were typed and picked.
ohmfall::FeederState stateOf(const FeederSettings& f)
{
    // The length is not part of this state: callers hand it over separately, as text or as a
    // number.
    ohmfall::FeederState s;
    s.current = f.current;
    s.supplyVoltage = f.supplyVoltage;
    s.system = f.threePhase ? ohmfall::System::ThreePhase : ohmfall::System::SinglePhase;
    s.powerFactorChoice = f.powerFactor == PowerFactor::PF08   ? ohmfall::PowerFactor::PF08
                          : f.powerFactor == PowerFactor::PF09 ? ohmfall::PowerFactor::PF09
                                                               : ohmfall::PowerFactor::PF10;
    s.material = materialOf(f.copper);
    s.conduit = f.magnetic ? ohmfall::Conduit::Magnetic : ohmfall::Conduit::NonMagnetic;
    s.rating = f.rated90 ? ohmfall::Rating::C90 : ohmfall::Rating::C75;
    s.insulation = f.thinPvc ? ohmfall::Insulation::ThinPvcNylonJacket : ohmfall::Insulation::XlpeOrStandardPvc;
    s.code = f.nec ? ohmfall::AmpacityCode::NEC : ohmfall::AmpacityCode::CEC;
    s.lengthUnit = f.metres ? units::LengthUnit::Metres : units::LengthUnit::Feet;
    s.parallelRuns = f.parallelRuns;
    s.tickedSystem = s.system;
    s.motorLineState = ohmfall::MotorLine::None;
    return s;
}

// Keeps the run count at 1 or more, so a parallelRuns of 0 counts as a single run in both
// wireFigures and voltageDrop.
int runsOf(const FeederSettings& f) { return std::max(f.parallelRuns, 1); }

LoadVerdict loadVerdict(ohmfall::Verdict v)
{
    return v == ohmfall::Verdict::Green ? LoadVerdict::Ok : v == ohmfall::Verdict::Red ? LoadVerdict::Over : LoadVerdict::Near;
}

// "½\"" or " 1\"" as the window's conduit labels show them: without the
// padding and the inch mark.
std::string conduitText(const std::string& label)
{
    // An empty label stands for no fitting size and gives the same "NA" that feederFigures writes
    // when conduitSize finds nothing.
    if (label.empty())
        return "NA";
    std::string_view s = trimmed(label);
    if (!s.empty() && s.back() == '"')
        s.remove_suffix(1);
    return std::string(s);
}

// The list entries without their padding, by material and index.
const std::vector<std::string_view>& sizeNames(bool copper)
{
    // The lists hold views, not copies, so they rely on wireSize returning text that lasts as long
    // as the program. Order is kept, so position k here is index k in the core.
    static const auto names = [](bool cu) {
        std::vector<std::string_view> list;
        for (int k = 0; k < wireSizeCount(cu); ++k)
            list.push_back(trimmed(ohmfall::wireSize(materialOf(cu), k)));
        return list;
    };
    static const std::vector<std::string_view> copperNames = names(true), aluminiumNames = names(false);
    return copper ? copperNames : aluminiumNames;
}

}  // namespace

int wireSizeCount(bool copper) { return ohmfall::wireSizeCount(materialOf(copper)); }

std::optional<int> findWireSize(bool copper, std::string_view name)
{
    const auto& names = sizeNames(copper);
    for (std::size_t k = 0; k < names.size(); ++k)
        if (equalsIgnoreCase(names[k], name))
            return int(k);
    return std::nullopt;
}

// There is no range check: k must lie between 0 and wireSizeCount(copper) - 1, as a findWireSize
// result for the same material does.
std::string wireSizeName(bool copper, int k) { return std::string(sizeNames(copper)[std::size_t(k)]); }

FeederFigures windowFigures(const FeederSettings& f, int k)
{
    const ohmfall::FeederState state = stateOf(f);
    const ohmfall::FeederResult r =
        ohmfall::computeFeeder(state, {k, std::string(ohmfall::wireSize(state.material, k))}, f.lengthText);
    FeederFigures out;
    out.voltageDrop = r.voltageDrop;
    out.dropPercent = r.voltageDropPercent;
    // Without an ampacity the texts stay empty, the number 0 and the verdict Ok.
    if (r.ampacity) {
        const ohmfall::AmpacityResult& a = *r.ampacity;
        // The numbers of "In conduit 25 A" and "(In Free Air 35 A)".
        out.ampacityConduit = plainNumber(a.inConduit);
        out.ampacityAir = plainNumber(a.freeAir);
        out.ampacityInConduit = a.inConduit;
        out.verdict = loadVerdict(a.inConduitVerdict);
    }
    out.conduit = conduitText(r.circuitSizeText);
    out.conduitPlusOne = conduitText(r.oneMoreSizeText);
    return out;
}

FeederFigures feederFigures(const FeederSettings& f, int k)
{
    const ohmfall::FeederState state = stateOf(f);
    const int runs = runsOf(f);
    const ohmfall::WireFigures figures = ohmfall::wireFigures(ohmfall::wireChoice(state, k), f.current, runs);
    FeederFigures out;
    out.voltageDrop =
        ohmfall::voltageDrop(figures, state.phaseFactor(), f.current, runs, state.lengthFactor(), f.length);
    out.dropPercent = ohmfall::voltageDropPercent(out.voltageDrop, f.supplyVoltage);
    out.ampacityConduit = plainNumber(figures.ampacityInConduit);
    out.ampacityAir = plainNumber(figures.ampacityFreeAir);
    out.ampacityInConduit = figures.ampacityInConduit;
    out.verdict = loadVerdict(ohmfall::verdictFor(figures.loadRatio));
    // The circuit has 2 (single-phase) or 3 wires, the second size is for one wire more.
    const int wires = state.wireCountIndex() + 2;
    // conduitSize is looked up by copper index, so a position in the aluminium list has to be
    // converted first.
    const int copperK = ohmfall::copperIndex(state.material, k);
    const auto circuit = ohmfall::conduitSize(state.insulation, wires, copperK);
    const auto oneMore = ohmfall::conduitSize(state.insulation, wires + 1, copperK);
    out.conduit = circuit ? std::string(trimmed(*circuit)) : "NA";
    // The larger circuit gets a size only if the circuit itself has one; otherwise both read "NA".
    out.conduitPlusOne = circuit && oneMore ? std::string(trimmed(*oneMore)) : "NA";
    return out;
}

Drop dropAt(const FeederSettings& f, int k, double length)
{
    // The feeder's own length is ignored here, so a search can try many lengths without changing
    // the settings.
    const ohmfall::FeederState state = stateOf(f);
    const int runs = runsOf(f);
    const ohmfall::WireFigures figures = ohmfall::wireFigures(ohmfall::wireChoice(state, k), f.current, runs);
    Drop d;
    d.volts = ohmfall::voltageDrop(figures, state.phaseFactor(), f.current, runs, state.lengthFactor(), length);
    d.percent = ohmfall::voltageDropPercent(d.volts, f.supplyVoltage);
    return d;
}

bool wireSizeFits(const FeederSettings& f, int k, double maxDropPercent)
{
    const ohmfall::FeederState state = stateOf(f);
    const int runs = runsOf(f);
    const ohmfall::WireFigures figures = ohmfall::wireFigures(ohmfall::wireChoice(state, k), f.current, runs);
    // Equality passes: 25 A in conduit carries a 25 A load. Written as a negation, the test also
    // rejects a NaN, and it spares the drop computation for a wire that is too small.
    if (!(figures.ampacityInConduit >= f.current))
        return false;
    const double volts =
        ohmfall::voltageDrop(figures, state.phaseFactor(), f.current, runs, state.lengthFactor(), f.length);
    // The limit is inclusive, so a drop of exactly 3 percent fits a limit of 3.
    return ohmfall::voltageDropPercent(volts, f.supplyVoltage) <= maxDropPercent;
}

}  // namespace elcal
