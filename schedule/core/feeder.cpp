/*
 * Sizes a feeder and computes its drop, ampacities and longest length by translating a Feeder into
 * the ohmfall core's arguments. computeFeeder leads: sizeFeeder settles the wire and runs, a
 * DropCurve is built for them, and that one curve serves both feederFigures and the length search.
 * The runs chosen must be written into the feeder before the curve is built, since the curve
 * copies them. When no size is chosen, the work stops after the load and breaker figures.
 */
#include "schedule/core/feeder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ohmfall/core/coderules.h"
#include "ohmfall/core/tables.h"
#include "ohmfall/core/wirefigures.h"

namespace schedule {
namespace {

// Tenths of the length limit: the search for the longest length stops there.
constexpr double limitTenths = ohmfall::lengthLimit * 10;

// Strips leading spaces only; a text that is empty or all spaces gives an empty view. The result
// points into the argument's characters, so those must outlive it.
std::string_view trimmed(std::string_view s)
{
    const auto first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : s.substr(first);
}

ohmfall::Material materialOf(bool copper) { return copper ? ohmfall::Material::Copper : ohmfall::Material::Aluminium; }
ohmfall::System systemOf(const Feeder& f)
{
    return f.threePhase ? ohmfall::System::ThreePhase : ohmfall::System::SinglePhase;
}
units::LengthUnit unitOf(const Feeder& f) { return f.metres ? units::LengthUnit::Metres : units::LengthUnit::Feet; }

// The table choices of the feeder for size k.
ohmfall::WireChoice choiceOf(const Feeder& f, int k)
{
    return {f.nec ? ohmfall::AmpacityCode::NEC : ohmfall::AmpacityCode::CEC, materialOf(f.copper),
            f.rated90 ? ohmfall::Rating::C90 : ohmfall::Rating::C75,
            f.magnetic ? ohmfall::Conduit::Magnetic : ohmfall::Conduit::NonMagnetic, f.powerFactor, k};
}

// A run count below 1 is taken as 1, so the per-run arithmetic never multiplies or divides by zero
// runs.
int runsOf(const Feeder& f) { return std::max(f.parallelRuns, 1); }

ohmfall::SizingInputs sizingOf(const Feeder& f, double maxDropPercent)
{
    ohmfall::SizingInputs in;
    // Size 0 merely fills the field: sizeFeeder passes the size and runs to the core's checks as
    // separate arguments.
    in.wire = choiceOf(f, 0);
    in.table = ampacityTableOf(f);
    in.terminals = f.terminals;
    in.load = f.load;
    in.ambient = f.ambient;
    in.conductors = f.conductors;
    in.current = f.current;
    in.sizingCurrent = ohmfall::sizingCurrent(f.current, f.load);
    // Left unset for CEC rows, which therefore report no breaker.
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
    // Built once, on the first call for either material, and kept until the program ends, so the
    // spans and views handed out stay valid.
    static const std::vector<std::string_view> copperNames = names(true), aluminiumNames = names(false);
    return copper ? copperNames : aluminiumNames;
}

}  // namespace

ohmfall::AmpacityTable ampacityTableOf(const Feeder& f)
{
    return !f.nec ? ohmfall::AmpacityTable::CEC
                  : f.edition1996 ? ohmfall::AmpacityTable::NEC1996 : ohmfall::AmpacityTable::NEC2023;
}

int wireSizeCount(bool copper) { return ohmfall::wireSizeCount(materialOf(copper)); }

// k is not range-checked here: it must be from 0 to wireSizeCount(copper) - 1.
std::string_view wireSizeName(bool copper, int k) { return sizeNames(copper)[std::size_t(k)]; }

std::span<const std::string_view> wireSizeNames(bool copper) { return sizeNames(copper); }

FeederFigures feederFigures(const Feeder& f, int k) { return feederFigures(f, k, DropCurve(f, k)); }

FeederFigures feederFigures(const Feeder& f, int k, const DropCurve& drop)
{
    // The window's computation (computeFeeder) of the same numbers.
    const ohmfall::WireChoice c = choiceOf(f, k);
    const int runs = runsOf(f);
    // These figures come from the curve, not from f and k, so the caller must pass a curve built
    // from the same feeder and size.
    const ohmfall::WireFigures& w = drop.figures();
    FeederFigures out;
    const Drop atLength = drop.at(f.length);
    out.voltageDrop = atLength.volts;
    out.dropPercent = atLength.percent;
    // The table lists the ampacity of one run, hence the multiplication: two runs of a 200 A size
    // give 400 A. The lookup is dereferenced unchecked, so k must be a size that table lists. The
    // other tables use the curve's figure as it is.
    out.ampacityInConduit =
        ampacityTableOf(f) == ohmfall::AmpacityTable::NEC2023
            ? double(*ohmfall::conduitAmpacity(ohmfall::AmpacityTable::NEC2023, c.material, c.rating, k)) * runs
            : w.ampacityInConduit;
    out.verdict = ohmfall::verdictFor(f.current / out.ampacityInConduit);
    out.ampacityFreeAir = w.ampacityFreeAir;
    // The circuit's wires and one more; wherever the table lists a size it lists one for a wire more too.
    const auto insulation =
        f.thinPvc ? ohmfall::Insulation::ThinPvcNylonJacket : ohmfall::Insulation::XlpeOrStandardPvc;
    // Three-phase looks up 3 wires and then 4, single-phase 2 and then 3. The conduit lookup goes
    // by copper index, so an index in the aluminium list is converted first.
    const int wires = f.threePhase ? 3 : 2, copperK = ohmfall::copperIndex(c.material, k);
    if (const auto circuit = ohmfall::conduitSize(insulation, wires, copperK)) {
        out.conduit = trimmed(*circuit);
        out.conduitPlusOne = trimmed(ohmfall::conduitSize(insulation, wires + 1, copperK).value_or(""));
    }
    return out;
}

Drop dropAt(const Feeder& f, int k, double length) { return DropCurve(f, k).at(length); }

// Copies everything it needs, so later changes to the feeder do not reach the curve. The feeder's
// own length is not used; at() is given one.
DropCurve::DropCurve(const Feeder& f, int k)
    : figures_(ohmfall::wireFigures(choiceOf(f, k), f.current, runsOf(f), ohmfall::CorrectionCurrent::OneRun)),
      phaseFactor_(ohmfall::phaseFactorOf(systemOf(f))), current_(f.current),
      lengthFactor_(units::metresPer(unitOf(f))), supplyVoltage_(f.supplyVoltage), runs_(runsOf(f))
{
}

Drop DropCurve::at(double length) const
{
    Drop d;
    d.volts = ohmfall::voltageDrop(figures_, phaseFactor_, current_, runs_, lengthFactor_, length);
    d.percent = ohmfall::voltageDropPercent(d.volts, supplyVoltage_);
    return d;
}

double powerFromCurrent(const Feeder& f, double current)
{
    return ohmfall::powerFromCurrent(systemOf(f), f.supplyVoltage, current, ohmfall::powerFactorValue(f.powerFactor));
}

double currentFromPower(const Feeder& f, double power)
{
    return ohmfall::currentFromPower(systemOf(f), f.supplyVoltage, power, ohmfall::powerFactorValue(f.powerFactor));
}

double sizingCurrent(const Feeder& f) { return ohmfall::sizingCurrent(f.current, f.load); }

FeederSizing sizeFeeder(const Feeder& f, std::optional<int> k, std::optional<int> runs,
                        double maxDropPercent)
{
    const ohmfall::SizingInputs in = sizingOf(f, maxDropPercent);
    FeederSizing out;
    out.ocpd = in.ocpd;
    // The breaker figure is already stored, so a caller still sees it beside an empty choice.
    if (!ohmfall::protectable(in))
        return out;
    // A choice of the search passes every check.
    out.choice = k && runs ? ohmfall::Sizing{*k, *runs} : ohmfall::chooseSizing(in, k, runs);
    if (!out.choice)
        return out;
    const auto [size, n] = *out.choice;
    // Only a wire and runs that were both given can carry failure bits; here they are checked, not
    // replaced.
    out.failed = k && runs ? ohmfall::failedChecks(in, size, n) : 0;
    out.ampacity = ohmfall::conductorAmpacity(in, size, n);
    if (const auto egc = ohmfall::groundingConductorOf(in, size, n))
        out.egc = *egc;
    return out;
}

// Builds the curve for this one search; a caller that already has one saves the lookups with the
// other overload.
std::optional<double> maxLengthTenths(const Feeder& feeder, int k, double maxDropPercent,
                                      double voltsPerUnit)
{
    return maxLengthTenths(feeder, DropCurve(feeder, k), maxDropPercent, voltsPerUnit);
}

std::optional<double> maxLengthTenths(const Feeder& feeder, const DropCurve& drop, double maxDropPercent,
                                      double voltsPerUnit)
{
    // Takes tenths of a unit, while the curve takes whole units. The float percent is widened
    // before the comparison, so the limit itself is not rounded to float.
    const auto fits = [&](double t) { return double(drop.at(t / 10).percent) <= maxDropPercent; };
    if (fits(limitTenths))
        return std::nullopt;
    // The drop grows in proportion to the length; the estimate is then
    // settled against the drop exactly as the window computes it.
    if (!(voltsPerUnit > 0))
        voltsPerUnit = drop.at(1000).volts / 1000;
    // Volts allowed over volts per unit, in tenths rounded down: 3 % of 208 V is 6.24 V, which at
    // 0.07 V per unit is 89.14 units, so 891.
    double tenths = std::floor(maxDropPercent / 100 * feeder.supplyVoltage / voltsPerUnit * 10);
    // A drop of zero per unit makes the quotient infinite; the search then starts from 0. The
    // upper bound is one tenth below the limit, which is already known not to fit.
    tenths = std::clamp(std::isfinite(tenths) ? tenths : 0.0, 0.0, limitTenths - 1);
    // The drop never falls as the length grows: search by doubling steps,
    // then halve them. The limit itself does not fit.
    if (fits(tenths)) {
        // From 891 with the answer at 896: steps 1 and 2 reach 894, step 4 fails at 898, then the
        // halved step 2 reaches 896 and step 1 fails at 897. tenths itself fits throughout.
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
        // The estimate was too long, so reach back with growing steps from the same start: from
        // 891 with the answer at 886, 890, 889 and 887 fail and 883 fits.
        double step = 1;
        while (tenths - step > 0 && !fits(tenths - step))
            step *= 2;
        double low = std::max(tenths - step, 0.0);  // fits (a length of 0 always does)
        double high = tenths;                         // does not
        // Bisection keeps low fitting and high not. Between 883 and 891 it tries 887, 885 and 886,
        // and ends with low at 886 and high at 887. Both stay whole numbers because mid is rounded
        // down.
        while (high - low > 1) {
            const double mid = std::floor((low + high) / 2);
            (fits(mid) ? low : high) = mid;
        }
        tenths = low;
    }
    return tenths;
}

FeederResult computeFeeder(const FeederInputs& in, bool withMaxLength)
{
    FeederResult a;
    // A copy, because the runs chosen by the sizing replace the row's own below.
    Feeder f = in.feeder;
    a.table = ampacityTableOf(f);
    a.current = f.current;
    // A power given by the row is reported unchanged rather than recomputed from the current,
    // which could differ by rounding.
    a.power = in.power ? *in.power : powerFromCurrent(f, f.current);
    a.sizingCurrent = sizingCurrent(f);
    const FeederSizing sized = sizeFeeder(f, in.wire, in.runs, in.maxDropPercent);
    a.ocpd = sized.ocpd;
    if (!sized.choice)
        return a;  // "none"
    a.wire = sized.choice->k;
    a.runs = sized.choice->runs;
    // Must come before the drop curve and the figures, which both take the runs from f.
    f.parallelRuns = a.runs;
    a.failed = sized.failed;
    a.ampacity = sized.ampacity;
    a.egc = sized.egc;
    const DropCurve drop(f, *a.wire);
    const FeederFigures figures = feederFigures(f, *a.wire, drop);
    a.dropVolts = figures.voltageDrop;
    a.dropPercent = figures.dropPercent;
    a.ampacityInConduit = figures.ampacityInConduit;
    a.ampacityFreeAir = figures.ampacityFreeAir;
    a.verdict = figures.verdict;
    a.conduit = figures.conduit;
    a.conduitPlusOne = figures.conduitPlusOne;
    a.loadPercent = f.current / a.ampacityInConduit * 100;
    if (!withMaxLength)
        return a;
    // At length 0 there is no slope to take; passing 0 makes the search measure one at a length of
    // 1000.
    const double voltsPerUnit = f.length > 0 ? a.dropVolts / f.length : 0;
    // An empty result leaves maxLength empty, as it is when the search is skipped.
    if (const auto tenths = maxLengthTenths(f, drop, in.maxDropPercent, voltsPerUnit))
        a.maxLength = *tenths / 10;
    return a;
}

std::optional<DropCurve> dropCurveOf(const FeederInputs& in, const FeederResult& result)
{
    if (!result.wire)
        return std::nullopt;
    // Repeats computeFeeder's substitution of the runs, so this curve gives the same drops as the
    // row's results.
    Feeder f = in.feeder;
    f.parallelRuns = result.runs;
    return DropCurve(f, *result.wire);
}

std::string_view statusText(const FeederResult& a)
{
    // By the bits of the failed checks: ampacity 1, drop 2, parallel 4, joined in that order.
    static constexpr std::string_view texts[] = {"ok",       "ampacity",          "drop",          "ampacity+drop",
                                                 "parallel", "ampacity+parallel", "drop+parallel",
                                                 "ampacity+drop+parallel"};
    static_assert(ohmfall::ampacityCheck == 1 && ohmfall::dropCheck == 2 && ohmfall::parallelCheck == 4);
    // The mask keeps the index within the eight texts: 5, ampacity and parallel, picks
    // "ampacity+parallel". The wire is tested first because a row without one has no failure bits
    // and would read "ok".
    return a.wire ? texts[a.failed & 7u] : "none";
}

}  // namespace schedule
