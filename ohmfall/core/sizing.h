// Sizing a feeder by the code's rules, beyond what the window checks: the
// sizing current of the load, the sizing ampacity of a size (the lower of
// the conductor's and the terminals' rating, the small-conductor caps,
// times the runs) and the three checks a size must pass, with the search
// for the smallest size and the fewest runs that pass them. Numbers only;
// the drop is the window's (wirefigures.h).
#pragma once

#include <optional>

#include "ohmfall/core/tables.h"
#include "ohmfall/core/wirefigures.h"

namespace ohmfall {

enum class LoadKind {
    General,
    Continuous,  // feeders and branch circuits of continuous loads
    Motor,       // a single motor's full-load current
};

inline constexpr double continuousLoadFactor = 1.25;
inline constexpr int mostParallelRuns = 6;

// The load current times 1.25 for continuous and motor loads.
double sizingCurrent(double loadCurrent, LoadKind load);

// The largest ampacity a small conductor may be used at (amperes): 14 AWG
// copper 15, 12 AWG copper 20, 10 AWG copper 30, 12 AWG aluminium 15, 10 AWG
// aluminium 25; none from 8 AWG. k indexes the material's list.
std::optional<double> smallConductorCap(Material material, int k);

// The in-conduit ampacity of the code's table in the column of the lower of
// the two ratings, capped for the small conductors, times the runs.
double sizingAmpacity(AmpacityCode code, Material material, Rating conductor, Rating terminals, int k, int runs);

// Parallel conductors must be 1/0 AWG or larger.
bool parallelAllowed(Material material, int k, int runs);

// The checks of a size, in the order they are made; failedChecks gives the
// bits of those that fail.
enum SizingCheck : unsigned { ampacityCheck = 1u, dropCheck = 2u, parallelCheck = 4u };

struct SizingInputs {
    WireChoice wire;  // the table choices (its k is ignored)
    Rating terminals = Rating::C75;
    double current = 0;         // the load current, amperes, all runs
    double sizingCurrent = 0;   // amperes
    double phaseFactor = 1.73;  // phaseFactorOf
    double lengthFactor = 1;    // metres per unit of length
    double length = 0;          // one way
    double supplyVoltage = 0;
    double maxDropPercent = 3;  // of the supply voltage
};

unsigned failedChecks(const SizingInputs& in, int k, int runs);

struct Sizing {
    int k = 0;     // into the material's list
    int runs = 1;
    bool operator==(const Sizing&) const = default;
};

// The smallest size (when k is not given) with the fewest runs from 1 to 6
// (when runs are not given) that passes every check; with both given, those
// when they pass. Nothing when no choice passes.
std::optional<Sizing> chooseSizing(const SizingInputs& in, std::optional<int> k, std::optional<int> runs);

}  // namespace ohmfall
