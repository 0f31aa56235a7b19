// The arithmetic of computeFeeder for one wire size, as plain numbers: the
// ampacities with the load correction, and the voltage drop over a length.
// computeFeeder turns these into the window's texts; a sizing search that
// tries many sizes calls them directly and never formats a number.
#pragma once

#include "tables.h"

namespace ohmfall {

// One wire size with the table choices that select its cells.
struct WireChoice {
    AmpacityCode code = AmpacityCode::NEC;
    int materialIndex = 0, ratingIndex = 1, impedanceRow = 0, powerFactorIndex = 2;
    int k = 0;  // index into the material's wire-size list
    bool copper = true;
};

struct WireFigures {
    double ampacityInConduit = 0, ampacityFreeAir = 0;  // amperes, all parallel runs
    int cecConduitAmpacity = 0;                         // CEC in conduit, one run
    double loadRatio = 0, freeAirRatio = 0;             // current / the two ampacities above
    double loadCorrection = 1, impedance = 0;           // factor; ohms per km
};

// Ampacities, load correction and impedance of `wire` carrying `current`
// (amperes, all runs together) in `runs` equal parallel runs (at least 1).
WireFigures wireFigures(const WireChoice& wire, double current, int runs);

// Drop of the circuit in volts over `length` (one way, in the length unit
// whose metres per unit are `lengthFactor`); phaseFactor 1.73 or 2.
double voltageDrop(const WireFigures& figures, double phaseFactor, double current, int runs, double lengthFactor,
                   double length);

// The drop in percent of the supply voltage, in single precision.
float voltageDropPercent(double voltageDrop, double supplyVoltage);

}  // namespace ohmfall
