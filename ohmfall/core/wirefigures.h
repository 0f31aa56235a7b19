// The arithmetic of computeFeeder for one wire size, as plain numbers: the
// ampacities with the load correction and their verdicts, and the voltage
// drop over a length. computeFeeder gathers them for the state's size; a
// sizing search that tries many sizes calls them directly and never formats
// a number.
#pragma once

#include "ohmfall/core/state.h"
#include "ohmfall/core/tables.h"

namespace ohmfall {

// One wire size with the table choices that select its cells.
struct WireChoice {
    AmpacityCode code = AmpacityCode::NEC;
    Material material = Material::Copper;
    Rating rating = Rating::C90;
    Conduit conduit = Conduit::Magnetic;
    PowerFactor powerFactor = PowerFactor::PF10;
    int k = 0;  // index into the material's wire-size list
};

// Size k with the choices of the state.
WireChoice wireChoice(const FeederState& state, int k);

struct WireFigures {
    double ampacityInConduit = 0, ampacityFreeAir = 0;  // amperes, all parallel runs
    int cecConduitAmpacity = 0;                         // CEC in conduit, one run
    double loadRatio = 0, freeAirRatio = 0;             // current / the two ampacities above
    double loadCorrection = 1, impedance = 0;           // factor; ohms per km
};

// The current whose ratio to one run's CEC in-conduit ampacity picks the
// band of the load correction: the window takes the whole current, the
// schedules the current of one run.
enum class CorrectionCurrent { Whole, OneRun };

// Ampacities, load correction and impedance of `wire` carrying `current`
// (amperes, all runs together) in `runs` equal parallel runs (at least 1).
WireFigures wireFigures(const WireChoice& wire, double current, int runs,
                        CorrectionCurrent band = CorrectionCurrent::Whole);

// The colour of an ampacity label by its load ratio: green up to 80 %, the
// window text up to 100 %, red above.
Verdict verdictFor(double ratio);

// Drop of the circuit in volts over `length` (one way, in the length unit
// whose metres per unit are `lengthFactor`); phaseFactor 1.73 or 2.
double voltageDrop(const WireFigures& figures, double phaseFactor, double current, int runs, double lengthFactor,
                   double length);

// The drop in percent of the supply voltage, in single precision.
float voltageDropPercent(double voltageDrop, double supplyVoltage);

}  // namespace ohmfall
