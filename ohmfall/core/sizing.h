// Sizing a feeder by the code's rules, beyond what the window checks: the
// sizing current of the load, its overcurrent device, the ampacity of a size
// under its conditions of use and the three checks a size must pass, with
// the search for the smallest size and the fewest runs that pass them, and
// the equipment grounding conductor of the choice. NEC rows follow the 2023
// edition's rules (with the ampacity table of either edition); CEC rows
// keep the window's CEC table with the small-conductor caps. Numbers only;
// the drop is the window's (wirefigures.h) with the band of one run.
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

inline constexpr double continuousLoadFactor = 1.25;  // NEC 2023 215.2(A)(1), 210.19(A)(1), 430.22
inline constexpr double motorBreakerFactor = 2.5;     // NEC 2023 Table 430.52(C)(1), inverse-time breaker
inline constexpr int mostParallelRuns = 6;
inline constexpr int ocpdNextSizeUpLimit = 800;       // NEC 2023 240.4(B)

// The load current times 1.25 for continuous and motor loads.
double sizingCurrent(double loadCurrent, LoadKind load);

// The rating of the feeder's overcurrent device in amperes: the smallest
// standard rating at or above the sizing current (215.3, 210.20(A)); for a
// motor the largest inverse-time breaker 430.52 permits, 250 % of the
// full-load current raised to the next standard rating (430.52(C)(1)
// Exception No. 1). Nothing above 6000 A.
std::optional<int> overcurrentRating(double loadCurrent, LoadKind load);

// Parallel conductors must be 1/0 AWG or larger.
bool parallelAllowed(Material material, int k, int runs);

// The checks of a size, in the order they are made; failedChecks gives the
// bits of those that fail.
enum SizingCheck : unsigned { ampacityCheck = 1u, dropCheck = 2u, parallelCheck = 4u };

struct SizingInputs {
    WireChoice wire;  // material, rating, conduit and power factor (its k is ignored)
    AmpacityTable table = AmpacityTable::NEC2023;
    Rating terminals = Rating::C75;
    LoadKind load = LoadKind::General;
    int ambient = 30;     // °C, a whole degree (rounded up)
    int conductors = 3;   // current-carrying conductors in each raceway or cable
    double current = 0;         // the load current, amperes, all runs
    double sizingCurrent = 0;   // amperes
    std::optional<int> ocpd;    // amperes; NEC rows only
    double phaseFactor = 1.73;  // phaseFactorOf
    double lengthFactor = 1;    // metres per unit of length
    double length = 0;          // one way
    double supplyVoltage = 0;
    double maxDropPercent = 3;  // of the supply voltage
};

// A NEC row can be sized only with an overcurrent device.
bool protectable(const SizingInputs& in);

// The ampacities of size k in `runs` runs, amperes, all runs together.
struct ConductorAmpacity {
    double terminal = 0;   // the table's, in the column of the lower of rating and terminals (110.14(C))
    double derated = 0;    // the table's at the rating, times the ambient and adjustment factors (NEC)
    double conductor = 0;  // the lower of the two (NEC); CEC: the terminal one, capped for small conductors
};
ConductorAmpacity conductorAmpacity(const SizingInputs& in, int k, int runs);

unsigned failedChecks(const SizingInputs& in, int k, int runs);

struct Sizing {
    int k = 0;     // into the material's list
    int runs = 1;
    bool operator==(const Sizing&) const = default;
};

// The smallest size (when k is not given) with the fewest runs from 1 to 6
// (when runs are not given) that passes every check; with both given, those
// when they pass. Nothing when no choice passes, or a NEC row has no
// overcurrent device.
std::optional<Sizing> chooseSizing(const SizingInputs& in, std::optional<int> k, std::optional<int> runs);

// NEC 2023 250.122: the equipment grounding conductor, in each raceway, of
// wire k in `runs` runs (a size index of coderules.h), sized up where k is
// larger than the smallest size that passes the ampacity check in as many
// runs (for several runs, from 1/0 AWG on); nothing for CEC rows and rows
// without an overcurrent device.
std::optional<int> groundingConductorOf(const SizingInputs& in, int k, int runs);

}  // namespace ohmfall
