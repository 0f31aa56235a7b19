// The common recalculation of a feeder (TiCommon): ampacity check, load
// correction, voltage drop and minimum conduit size, as one pure function
// of the state and the length. Numbers and verdicts only: the window's
// captions and the record's lines are written from them by captions.h
// and report.h.
#pragma once

#include <optional>

#include "ohmfall/core/state.h"

namespace ohmfall {

struct FeederResult {
    System system = System::ThreePhase;      // the system this run saw
    int wireSizeIndex = 0;                   // the state's size, clamped to the list
    std::optional<AmpacityResult> ampacity;  // empty when the current or the supply voltage is 0
    double voltageDrop = 0;                  // volts
    float voltageDropPercent = 0;            // percent of the supply voltage
    int conduitSizeIndex = 0;                // into the copper list
    int wires = 3;                           // of the circuit: 3 three-phase, 2 single-phase
    std::optional<ConduitSizes> conduit;     // none where the table lists no size
};

// `length` is one way, in the state's length unit; it counts only when the
// current and the supply voltage are not 0.
FeederResult computeFeeder(const FeederState& state, double length);

// One run of the common computation on the state: the motor list is
// rebuilt first when the system differs from the one the last run saw,
// then the results are computed and kept in the state.
struct CommonRun {
    FeederState state;
    FeederResult result;
    bool rebuildMotorList = false;
};
CommonRun runCommon(FeederState state, double length);

}  // namespace ohmfall
