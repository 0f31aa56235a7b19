#include "ohmfall/core/sizing.h"

#include <algorithm>

namespace ohmfall {
namespace {

// Index of 1/0 AWG in the copper list.
constexpr int copperOneOught = 9;

// The caps by copper index (14, 12 and 10 AWG), per material.
constexpr double copperCaps[] = {15, 20, 30};
constexpr double aluminiumCaps[] = {0, 15, 25};  // aluminium has no 14 AWG

}  // namespace

double sizingCurrent(double loadCurrent, LoadKind load)
{
    return load == LoadKind::General ? loadCurrent : loadCurrent * continuousLoadFactor;
}

std::optional<double> smallConductorCap(Material material, int k)
{
    const int copperK = copperIndex(material, k);
    if (copperK < 0 || copperK >= int(std::size(copperCaps)))
        return std::nullopt;
    return (material == Material::Copper ? copperCaps : aluminiumCaps)[copperK];
}

double sizingAmpacity(AmpacityCode code, Material material, Rating conductor, Rating terminals, int k, int runs)
{
    const Rating column = std::min(conductor, terminals);
    double one = ampacity(code, material, column, Installation::InConduit, k);
    if (const auto cap = smallConductorCap(material, k))
        one = std::min(one, *cap);
    return one * runs;
}

bool parallelAllowed(Material material, int k, int runs)
{
    return runs <= 1 || copperIndex(material, k) >= copperOneOught;
}

unsigned failedChecks(const SizingInputs& in, int k, int runs)
{
    unsigned failed = 0;
    WireChoice wire = in.wire;
    wire.k = k;
    if (sizingAmpacity(wire.code, wire.material, wire.rating, in.terminals, k, runs) < in.sizingCurrent)
        failed |= ampacityCheck;
    const WireFigures figures = wireFigures(wire, in.current, runs);
    const double volts = voltageDrop(figures, in.phaseFactor, in.current, runs, in.lengthFactor, in.length);
    if (!(double(voltageDropPercent(volts, in.supplyVoltage)) <= in.maxDropPercent))
        failed |= dropCheck;
    if (!parallelAllowed(wire.material, k, runs))
        failed |= parallelCheck;
    return failed;
}

std::optional<Sizing> chooseSizing(const SizingInputs& in, std::optional<int> k, std::optional<int> runs)
{
    const int sizes = wireSizeCount(in.wire.material);
    const int firstRuns = runs.value_or(1), lastRuns = runs.value_or(mostParallelRuns);
    for (int r = firstRuns; r <= lastRuns; ++r) {
        const int firstK = k.value_or(0), lastK = k.value_or(sizes - 1);
        for (int s = firstK; s <= lastK; ++s) {
            // The cheap checks first: most sizes fail on them.
            if (!parallelAllowed(in.wire.material, s, r) ||
                sizingAmpacity(in.wire.code, in.wire.material, in.wire.rating, in.terminals, s, r) <
                    in.sizingCurrent)
                continue;
            if (failedChecks(in, s, r) == 0)
                return Sizing{s, r};
        }
    }
    return std::nullopt;
}

}  // namespace ohmfall
