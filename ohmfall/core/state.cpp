#include "ohmfall/core/state.h"

#include "ohmfall/core/limits.h"
#include "ohmfall/core/wirefigures.h"

namespace ohmfall {

std::string_view currentCaptionText(CurrentCaption caption)
{
    switch (caption) {
    case CurrentCaption::Current: return "Current ( I )";
    case CurrentCaption::MotorCurrent: return "Motor Full Load Current ( I )";
    case CurrentCaption::FromPowerSinglePhase: return "Current = P / (U * PF)";
    case CurrentCaption::FromPowerThreePhase: return "Current = P / (1.73 * U * PF)";
    }
    return {};
}

double FeederState::powerFactor() const { return powerFactorValue(powerFactorChoice); }

int FeederState::powerFactorIndex() const { return static_cast<int>(powerFactorChoice); }

double FeederState::phaseFactor() const { return phaseFactorOf(system); }

int FeederState::wireCountIndex() const { return system == System::ThreePhase ? 1 : 0; }

int FeederState::phaseIndex() const { return tickedOrStartSystem() == System::ThreePhase ? 0 : 1; }

int FeederState::materialIndex() const { return material == Material::Copper ? 0 : 1; }

int FeederState::impedanceRow() const { return 2 * materialIndex() + (conduit == Conduit::Magnetic ? 0 : 1); }

int FeederState::ratingIndex() const { return rating == Rating::C75 ? 0 : 1; }

int FeederState::insulationIndex() const { return insulation == Insulation::XlpeOrStandardPvc ? 0 : 2; }

double FeederState::lengthFactor() const { return units::metresPer(lengthUnit); }

std::string_view FeederState::systemText() const { return system == System::ThreePhase ? "3 Phase" : "1 Phase"; }

std::string_view FeederState::materialText() const
{
    return material == Material::Copper ? " Copper" : " Aluminium";
}

std::string_view FeederState::conduitText() const
{
    return conduit == Conduit::Magnetic ? "Installed in Magnetic conduit." : "Installed in Non-magnetic conduit.";
}

std::string_view FeederState::ratingText() const { return rating == Rating::C75 ? "Rated 75°C. " : "Rated 90°C. "; }

std::string_view FeederState::runsText() const
{
    static constexpr std::string_view texts[] = {"single run of #",         "two parallel runs of #",
                                                 "three parallel runs of #", "four parallel runs of #",
                                                 "five parallel runs of #",  "six parallel runs of #"};
    return texts[parallelRuns >= 1 && parallelRuns <= 6 ? parallelRuns - 1 : 0];
}

std::string_view FeederState::codeCaption() const { return code == AmpacityCode::NEC ? "NEC" : "CEC"; }

std::string_view FeederState::lengthUnitCaption() const
{
    return lengthUnit == units::LengthUnit::Feet ? "FT" : "m";
}

std::string_view FeederState::powerUnit() const { return powerFactorChoice == PowerFactor::PF10 ? "VA" : "W"; }

std::string_view FeederState::voltageCaption() const
{
    return system == System::ThreePhase ? "Voltage (U) (Phase to Phase)" : "Voltage (U)";
}

}  // namespace ohmfall
