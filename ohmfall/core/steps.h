// Step ladders of the current, power, voltage and length fields: the value a
// spin-button or arrow-key step leads to and the text the field then shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ohmfall {

// outOfRange: the value hit a lower limit; the window first shows
// "Sorry you are out of this calculator range", then writes text.
struct Step {
    double value = 0;
    std::string text;
    bool outOfRange = false;
};

// current: the stored current; fieldText: the text of the current box, whose
// decimals give the size of fractional steps.
Step stepCurrentDown(double current, std::string_view fieldText);
Step stepCurrentUp(double current, std::string_view fieldText);

// The value is read from the power box text (commas ignored); nullopt when
// that text is not numeric.
std::optional<Step> stepPowerDown(std::string_view fieldText);
std::optional<Step> stepPowerUp(std::string_view fieldText);

// Standard system voltages of the three-phase or single-phase ladder.
Step stepVoltageDown(double supplyVoltage, std::string_view fieldText, bool threePhase);
Step stepVoltageUp(double supplyVoltage, std::string_view fieldText, bool threePhase);

// length: the leading number of the length box text.
Step stepLengthDown(double length);
Step stepLengthUp(double length);

}  // namespace ohmfall
