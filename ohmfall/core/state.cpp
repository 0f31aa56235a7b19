/*
 * Derives the table indexes and numeric factors of a feeder calculation from the stored choices on
 * each call, so none can fall out of step.
 */
#include "ohmfall/core/state.h"

#include "ohmfall/core/limits.h"

namespace ohmfall {

double FeederState::powerFactor() const { return powerFactorValue(powerFactorChoice); }

int FeederState::powerFactorIndex() const { return static_cast<int>(powerFactorChoice); }

double FeederState::phaseFactor() const { return phaseFactorOf(system); }

int FeederState::wireCountIndex() const { return system == System::ThreePhase ? 1 : 0; }

// Numbered the opposite way to wireCountIndex; before the first tick it is 0, whatever system
// holds.
int FeederState::phaseIndex() const { return tickedOrStartSystem() == System::ThreePhase ? 0 : 1; }

int FeederState::materialIndex() const { return material == Material::Copper ? 0 : 1; }

// Aluminium in non-magnetic conduit gives 2 * 1 + 1 = 3.
int FeederState::impedanceRow() const { return 2 * materialIndex() + (conduit == Conduit::Magnetic ? 0 : 1); }

int FeederState::ratingIndex() const { return rating == Rating::C75 ? 0 : 1; }

int FeederState::insulationIndex() const { return insulation == Insulation::XlpeOrStandardPvc ? 0 : 2; }

double FeederState::lengthFactor() const { return units::metresPer(lengthUnit); }

}  // namespace ohmfall
