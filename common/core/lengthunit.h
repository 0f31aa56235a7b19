// Feet and metres: the one length conversion of both calculators.
#pragma once

#include <string>

namespace units {

enum class LengthUnit { Feet, Metres };

inline constexpr double metresPerFoot = 0.3048;

// Metres in one unit of a length.
constexpr double metresPer(LengthUnit unit) { return unit == LengthUnit::Feet ? metresPerFoot : 1; }

struct ConvertedLength {
    double value = 0;
    std::string text;  // as shown after a change of unit: "0.00" in metres, "0.0" in feet
};

// A length given in the other unit, converted into `to`.
ConvertedLength convertLength(double value, LengthUnit to);

}  // namespace units
