// The ranges of the four fields and the conversion between load current and
// load power, as the window's ticks apply them.
#pragma once

#include "ohmfall/core/tables.h"

namespace ohmfall {

// Beyond these the window answers "Sorry you are out of this calculator range".
inline constexpr double currentLimit = 1e8;   // amperes: a current above it
inline constexpr double powerLimit = 1e12;    // W: a typed power from it, a computed one above it
inline constexpr double voltageLimit = 1e6;   // volts: from it
inline constexpr double lengthLimit = 10000;  // feet or metres: from it
// What the power field holds once the power hit its limit.
inline constexpr double largestPower = 999999999999.0;

// The power formula's factor: U * I * PF single-phase, 1.73 * U * I * PF
// three-phase (the phase factor of the drop is 2 single-phase).
constexpr double powerFormulaFactor(System system) { return system == System::SinglePhase ? 1 : 1.73; }

// The load power of a current and the current of a power, multiplied and
// divided in the order the ticks compute them.
constexpr double powerFromCurrent(System system, double supplyVoltage, double current, double powerFactor)
{
    return powerFormulaFactor(system) * supplyVoltage * current * powerFactor;
}
constexpr double currentFromPower(System system, double supplyVoltage, double power, double powerFactor)
{
    return power / (powerFormulaFactor(system) * supplyVoltage * powerFactor);
}

// The power factor of a choice: 0.8, 0.9 or 1.
constexpr double powerFactorValue(PowerFactor pf)
{
    return pf == PowerFactor::PF08 ? 0.8 : pf == PowerFactor::PF09 ? 0.9 : 1.0;
}

}  // namespace ohmfall
