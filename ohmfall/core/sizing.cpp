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

// The ambient factor times the adjustment, in ten-thousandths (NEC rows).
long long deratingOf(const SizingInputs& in)
{
    return 1LL * ambientFactor(in.wire.rating, in.ambient) * adjustmentFactor(in.conductors);
}

double terminalAmpacity(const SizingInputs& in, int k, int runs)
{
    return double(tableAmpacity(in, std::min(in.wire.rating, in.terminals), k)) * runs;
}

// Exact: the factors are whole hundredths.
double deratedAmpacity(const SizingInputs& in, long long derating, int k, int runs)
{
    return double(tableAmpacity(in, in.wire.rating, k) * derating * runs) / 10000;
}

// CEC rows: the terminal ampacity capped at the small-conductor limits.
double cappedAmpacity(const SizingInputs& in, double terminal, int k, int runs)
{
    const auto cap = smallConductorLimit(in.wire.material, k);
    return cap ? std::min(terminal, double(*cap) * runs) : terminal;
}

// The ampacity check of size k; the derating of deratingOf.
bool ampacityFails(const SizingInputs& in, long long derating, int k, int runs)
{
    const double terminal = terminalAmpacity(in, k, runs);
    if (!isNec(in))
        return cappedAmpacity(in, terminal, k, runs) < in.sizingCurrent;
    if (terminal < in.sizingCurrent)
        return true;
    // 430.22 applies after correction and adjustment.
    const double derated = deratedAmpacity(in, derating, k, runs);
    if (derated < (in.load == LoadKind::Motor ? in.sizingCurrent : in.current))
        return true;
    // 240.4(G): motor circuits are protected by Article 430, not 240.4.
    if (in.load == LoadKind::Motor)
        return false;
    const double ocpd = *in.ocpd;
    if (const auto limit = smallConductorLimit(in.wire.material, k); limit && ocpd > *limit)
        return true;  // 240.4(D)
    const double conductor = std::min(terminal, derated);
    if (ocpd <= conductor)
        return false;
    // 240.4(B): the next standard rating up, to 800 A.
    const auto nextUp = standardRatingAtLeast(conductor);
    return !(ocpd <= ocpdNextSizeUpLimit && nextUp && ocpd <= *nextUp);
}

// The drop check of size k in `runs` runs.
bool dropFails(const SizingInputs& in, int k, int runs)
{
    WireChoice wire = in.wire;
    wire.k = k;
    const WireFigures figures = wireFigures(wire, in.current, runs, CorrectionCurrent::OneRun);
    const double volts = voltageDrop(figures, in.phaseFactor, in.current, runs, in.lengthFactor, in.length);
    return !(double(voltageDropPercent(volts, in.supplyVoltage)) <= in.maxDropPercent);
}

// The smallest size below `end` that passes the ampacity check (and may be
// paralleled) in `runs` runs, or `end`. The check passes from some size on:
// ampacities, limits and the next rating up all grow with the size.
int firstAmpacitySize(const SizingInputs& in, long long derating, int runs, int end)
{
    int low = 0, high = end;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (parallelAllowed(in.wire.material, mid, runs) && !ampacityFails(in, derating, mid, runs))
            high = mid;
        else
            low = mid + 1;
    }
    return low;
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
    a.terminal = terminalAmpacity(in, k, runs);
    if (!isNec(in)) {
        a.conductor = cappedAmpacity(in, a.terminal, k, runs);
        return a;
    }
    a.derated = deratedAmpacity(in, deratingOf(in), k, runs);
    a.conductor = std::min(a.terminal, a.derated);
    return a;
}

unsigned failedChecks(const SizingInputs& in, int k, int runs)
{
    unsigned failed = 0;
    if (ampacityFails(in, deratingOf(in), k, runs))
        failed |= ampacityCheck;
    if (dropFails(in, k, runs))
        failed |= dropCheck;
    if (!parallelAllowed(in.wire.material, k, runs))
        failed |= parallelCheck;
    return failed;
}

std::optional<Sizing> chooseSizing(const SizingInputs& in, std::optional<int> k, std::optional<int> runs)
{
    if (!protectable(in))
        return std::nullopt;
    const int sizes = wireSizeCount(in.wire.material);
    const long long derating = deratingOf(in);
    const int firstRuns = runs.value_or(1), lastRuns = runs.value_or(mostParallelRuns);
    for (int r = firstRuns; r <= lastRuns; ++r) {
        const int firstK = k.value_or(0), lastK = k.value_or(sizes - 1);
        for (int s = firstK; s <= lastK; ++s) {
            // The cheap checks first: most sizes fail on them; then the drop decides.
            if (parallelAllowed(in.wire.material, s, r) && !ampacityFails(in, derating, s, r) &&
                !dropFails(in, s, r))
                return Sizing{s, r};
        }
    }
    return std::nullopt;
}

std::optional<int> groundingConductorOf(const SizingInputs& in, int k, int runs)
{
    if (!isNec(in) || !in.ocpd)
        return std::nullopt;
    // Only a smaller size that carries the load sizes the conductor up.
    const int first = firstAmpacitySize(in, deratingOf(in), runs, k);
    return groundingConductor(in.wire.material, *in.ocpd, k, runs, first < k ? std::optional<int>(first) : std::nullopt);
}

}  // namespace ohmfall
