#include "ohmfall/core/sizing.h"

#include <algorithm>

#include "ohmfall/core/coderules.h"

namespace ohmfall {
namespace {

// Index of 1/0 AWG in the copper list.
constexpr int copperOneOught = 9;

bool isNec(const SizingInputs& in) { return in.table != AmpacityTable::CEC; }

// Table ampacity of one conductor; 0 where the table has none.
int tableAmpacity(const SizingInputs& in, Rating rating, int k)
{
    return conduitAmpacity(in.table, in.wire.material, rating, k).value_or(0);
}

bool ampacityFails(const SizingInputs& in, const ConductorAmpacity& a, int k)
{
    if (!isNec(in))
        return a.conductor < in.sizingCurrent;
    if (a.terminal < in.sizingCurrent)
        return true;
    // 430.22 applies after correction and adjustment.
    if (a.derated < (in.load == LoadKind::Motor ? in.sizingCurrent : in.current))
        return true;
    // 240.4(G): motor circuits are protected by Article 430, not 240.4.
    if (in.load == LoadKind::Motor)
        return false;
    const double ocpd = *in.ocpd;
    if (const auto limit = smallConductorLimit(in.wire.material, k); limit && ocpd > *limit)
        return true;  // 240.4(D)
    if (ocpd <= a.conductor)
        return false;
    // 240.4(B): the next standard rating up, to 800 A.
    const auto nextUp = standardRatingAtLeast(a.conductor);
    return !(ocpd <= ocpdNextSizeUpLimit && nextUp && ocpd <= *nextUp);
}

}  // namespace

double sizingCurrent(double loadCurrent, LoadKind load)
{
    return load == LoadKind::General ? loadCurrent : loadCurrent * continuousLoadFactor;
}

std::optional<int> overcurrentRating(double loadCurrent, LoadKind load)
{
    return standardRatingAtLeast(load == LoadKind::Motor ? loadCurrent * motorBreakerFactor
                                                         : sizingCurrent(loadCurrent, load));
}

bool parallelAllowed(Material material, int k, int runs)
{
    return runs <= 1 || copperIndex(material, k) >= copperOneOught;
}

bool protectable(const SizingInputs& in) { return !isNec(in) || in.ocpd.has_value(); }

ConductorAmpacity conductorAmpacity(const SizingInputs& in, int k, int runs)
{
    ConductorAmpacity a;
    const Rating rating = in.wire.rating;
    a.terminal = double(tableAmpacity(in, std::min(rating, in.terminals), k)) * runs;
    if (!isNec(in)) {
        double one = tableAmpacity(in, std::min(rating, in.terminals), k);
        if (const auto cap = smallConductorLimit(in.wire.material, k))
            one = std::min(one, double(*cap));
        a.conductor = one * runs;
        return a;
    }
    // In hundredths of hundredths, exact: the factors are whole hundredths.
    const long long derated = 1LL * tableAmpacity(in, rating, k) * ambientFactor(rating, in.ambient) *
                              adjustmentFactor(in.conductors) * runs;
    a.derated = double(derated) / 10000;
    a.conductor = std::min(a.terminal, a.derated);
    return a;
}

unsigned failedChecks(const SizingInputs& in, int k, int runs)
{
    unsigned failed = 0;
    WireChoice wire = in.wire;
    wire.k = k;
    if (ampacityFails(in, conductorAmpacity(in, k, runs), k))
        failed |= ampacityCheck;
    const WireFigures figures = wireFigures(wire, in.current, runs, CorrectionCurrent::OneRun);
    const double volts = voltageDrop(figures, in.phaseFactor, in.current, runs, in.lengthFactor, in.length);
    if (!(double(voltageDropPercent(volts, in.supplyVoltage)) <= in.maxDropPercent))
        failed |= dropCheck;
    if (!parallelAllowed(wire.material, k, runs))
        failed |= parallelCheck;
    return failed;
}

std::optional<Sizing> chooseSizing(const SizingInputs& in, std::optional<int> k, std::optional<int> runs)
{
    if (!protectable(in))
        return std::nullopt;
    const int sizes = wireSizeCount(in.wire.material);
    const int firstRuns = runs.value_or(1), lastRuns = runs.value_or(mostParallelRuns);
    for (int r = firstRuns; r <= lastRuns; ++r) {
        const int firstK = k.value_or(0), lastK = k.value_or(sizes - 1);
        for (int s = firstK; s <= lastK; ++s) {
            // The cheap checks first: most sizes fail on them.
            if (!parallelAllowed(in.wire.material, s, r) || ampacityFails(in, conductorAmpacity(in, s, r), s))
                continue;
            if (failedChecks(in, s, r) == 0)
                return Sizing{s, r};
        }
    }
    return std::nullopt;
}

std::optional<int> smallestAmpacitySize(const SizingInputs& in, int runs)
{
    for (int s = 0; s < wireSizeCount(in.wire.material); ++s)
        if (parallelAllowed(in.wire.material, s, runs) && !ampacityFails(in, conductorAmpacity(in, s, runs), s))
            return s;
    return std::nullopt;
}

std::optional<int> groundingConductorOf(const SizingInputs& in, int k, int runs)
{
    if (!isNec(in) || !in.ocpd)
        return std::nullopt;
    return groundingConductor(in.wire.material, *in.ocpd, k, runs, smallestAmpacitySize(in, runs));
}

}  // namespace ohmfall
