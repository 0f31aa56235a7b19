/*
 * Sorts a field's text into a usable number or the reason it is refused.
 */
#include "ohmfall/core/fieldtext.h"

#include <cmath>

#include "common/core/numbertext.h"

namespace ohmfall {

FieldText readField(std::string_view text)
{
    const auto value = numtext::readNumberText(text);
    if (!value)
        return {FieldReading::Unusable, 0};
    // Tested before finiteness, so negative infinity counts as Negative; -0 does too.
    if (std::signbit(*value))
        return {FieldReading::Negative, 0};
    if (!std::isfinite(*value))
        return {FieldReading::TooLarge, 0};
    return {FieldReading::Number, *value};
}

}  // namespace ohmfall
