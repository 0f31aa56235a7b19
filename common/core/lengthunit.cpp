/*
 * Converts a length between feet and metres with a single factor, returning the unrounded value
 * beside its rounded text for display.
 */
#include "common/core/lengthunit.h"

#include "common/core/numbertext.h"

namespace units {

ConvertedLength convertLength(double value, LengthUnit to)
{
    if (to == LengthUnit::Metres) {
        const double metres = value * metresPerFoot;
        return {metres, numtext::formatNumber(metres, "0.00")};
    }
    const double feet = value / metresPerFoot;
    return {feet, numtext::formatNumber(feet, "0.0")};
}

}  // namespace units
