#include "ohmfalladapter.h"

#include <algorithm>
#include <vector>

#include "feeder.h"
#include "fields.h"
#include "tables.h"
#include "wirefigures.h"

namespace elcal {
namespace {

constexpr double threePhaseFactor = 1.73;
constexpr double metresPerFoot = 0.3048;

std::string_view trimmed(std::string_view s)
{
    const auto first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : s.substr(first);
}

std::string_view listEntry(bool copper, int k) { return copper ? ohmfall::copperSize(k) : ohmfall::aluminiumSize(k); }

int powerFactorIndex(PowerFactor pf) { return pf == PowerFactor::PF08 ? 0 : pf == PowerFactor::PF09 ? 1 : 2; }

int impedanceRow(const FeederSettings& f) { return (f.copper ? 0 : 2) + (f.magnetic ? 0 : 1); }

int runsOf(const FeederSettings& f) { return std::max(f.parallelRuns, 1); }

double phaseFactor(const FeederSettings& f) { return f.threePhase ? threePhaseFactor : 2; }

double lengthFactor(const FeederSettings& f) { return f.metres ? 1 : metresPerFoot; }

ohmfall::WireChoice wireChoice(const FeederSettings& f, int k)
{
    ohmfall::WireChoice w;
    w.code = f.nec ? ohmfall::AmpacityCode::NEC : ohmfall::AmpacityCode::CEC;
    w.materialIndex = f.copper ? 0 : 1;
    w.ratingIndex = f.rated90 ? 1 : 0;
    w.impedanceRow = impedanceRow(f);
    w.powerFactorIndex = powerFactorIndex(f.powerFactor);
    w.k = k;
    w.copper = f.copper;
    return w;
}

// "½\"" or " 1\"" as the window's conduit labels show them: without the
// padding and the inch mark.
std::string conduitText(const std::string& label)
{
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
    static const auto names = [](bool cu) {
        std::vector<std::string_view> list;
        for (int k = 0; k < wireSizeCount(cu); ++k)
            list.push_back(trimmed(listEntry(cu, k)));
        return list;
    };
    static const std::vector<std::string_view> copperNames = names(true), aluminiumNames = names(false);
    return copper ? copperNames : aluminiumNames;
}

}  // namespace

int wireSizeCount(bool copper) { return copper ? ohmfall::copperSizeCount : ohmfall::aluminiumSizeCount; }

std::optional<int> findWireSize(bool copper, std::string_view name)
{
    const auto& names = sizeNames(copper);
    for (std::size_t k = 0; k < names.size(); ++k)
        if (equalsIgnoreCase(names[k], name))
            return int(k);
    return std::nullopt;
}

std::string wireSizeName(bool copper, int k) { return std::string(sizeNames(copper)[std::size_t(k)]); }

FeederFigures windowFigures(const FeederSettings& f, int k)
{
    // The window's state after the inputs were typed and picked; TiCommon
    // gathers exactly these fields.
    ohmfall::FeederInputs in;
    in.current = f.current;
    in.supplyVoltage = f.supplyVoltage;
    in.phaseFactor = phaseFactor(f);
    in.lengthFactor = lengthFactor(f);
    in.powerFactorIndex = powerFactorIndex(f.powerFactor);
    in.impedanceRow = impedanceRow(f);
    in.materialIndex = f.copper ? 0 : 1;
    in.ratingIndex = f.rated90 ? 1 : 0;
    in.parallelRuns = f.parallelRuns;
    in.insulationIndex = f.thinPvc ? 2 : 0;
    in.wireCountIndex = f.threePhase ? 1 : 0;
    in.selectedWireEntry = k;
    in.wireSizeText = std::string(listEntry(f.copper, k));
    in.lengthText = f.lengthText;
    in.motorLine.clear();
    in.threePhase = f.threePhase;
    in.copper = f.copper;
    in.thinPvc = f.thinPvc;
    in.code = f.nec ? ohmfall::AmpacityCode::NEC : ohmfall::AmpacityCode::CEC;

    const ohmfall::FeederResult r = ohmfall::computeFeeder(in);
    FeederFigures out;
    out.voltageDrop = r.voltageDrop;
    out.dropPercent = r.voltageDropPercent;
    if (r.ampacity) {
        const ohmfall::AmpacityResult& a = *r.ampacity;
        // The numbers of "In conduit 25 A" and "(In Free Air 35 A)".
        out.ampacityConduit = plainNumber(a.ampacityInConduit);
        out.ampacityAir = plainNumber(a.ampacityFreeAir);
        out.ampacityInConduit = a.ampacityInConduit;
        out.verdict = a.inConduit == ohmfall::Verdict::Green  ? LoadVerdict::Ok
                      : a.inConduit == ohmfall::Verdict::Red ? LoadVerdict::Over
                                                             : LoadVerdict::Near;
    }
    out.conduit = conduitText(r.label8Text);
    out.conduitPlusOne = conduitText(r.label11Text);
    return out;
}

FeederFigures feederFigures(const FeederSettings& f, int k)
{
    const int runs = runsOf(f);
    const ohmfall::WireFigures figures = ohmfall::wireFigures(wireChoice(f, k), f.current, runs);
    FeederFigures out;
    out.voltageDrop = ohmfall::voltageDrop(figures, phaseFactor(f), f.current, runs, lengthFactor(f), f.length);
    out.dropPercent = ohmfall::voltageDropPercent(out.voltageDrop, f.supplyVoltage);
    out.ampacityConduit = plainNumber(figures.ampacityInConduit);
    out.ampacityAir = plainNumber(figures.ampacityFreeAir);
    out.ampacityInConduit = figures.ampacityInConduit;
    // The window's colour bands: green to 80 %, window text to 100 %, red above.
    out.verdict = figures.loadRatio <= 0.8 ? LoadVerdict::Ok
                  : figures.loadRatio <= 1 ? LoadVerdict::Near
                                           : LoadVerdict::Over;
    // The conduit table is indexed by the copper list; the circuit has 2
    // (single-phase) or 3 wires, the second size is for one wire more.
    const int conduitIndex = f.copper ? k : k + 1;
    const int wireCountIndex = f.threePhase ? 1 : 0;
    const int insulationIndex = f.thinPvc ? 2 : 0;
    const std::string_view first = ohmfall::conduitSize(insulationIndex, wireCountIndex, conduitIndex);
    if (first == "NA") {
        out.conduit = out.conduitPlusOne = "NA";
    } else {
        out.conduit = trimmed(first);
        out.conduitPlusOne = trimmed(ohmfall::conduitSize(insulationIndex, wireCountIndex + 1, conduitIndex));
    }
    return out;
}

Drop dropAt(const FeederSettings& f, int k, double length)
{
    const int runs = runsOf(f);
    const ohmfall::WireFigures figures = ohmfall::wireFigures(wireChoice(f, k), f.current, runs);
    Drop d;
    d.volts = ohmfall::voltageDrop(figures, phaseFactor(f), f.current, runs, lengthFactor(f), length);
    d.percent = ohmfall::voltageDropPercent(d.volts, f.supplyVoltage);
    return d;
}

bool wireSizeFits(const FeederSettings& f, int k, double maxDropPercent)
{
    const int runs = runsOf(f);
    const ohmfall::WireFigures figures = ohmfall::wireFigures(wireChoice(f, k), f.current, runs);
    if (!(figures.ampacityInConduit >= f.current))
        return false;
    const double volts = ohmfall::voltageDrop(figures, phaseFactor(f), f.current, runs, lengthFactor(f), f.length);
    return ohmfall::voltageDropPercent(volts, f.supplyVoltage) <= maxDropPercent;
}

}  // namespace elcal
