// How the current, power, voltage and length fields read their texts.
#pragma once

#include <string_view>

namespace ohmfall {

enum class FieldReading {
    Unusable,  // empty, a lone point, or not a number
    Negative,  // a number with a minus sign: no load, voltage or length can be below zero
    TooLarge,  // a number beyond the range of a double ("1e400")
    Number,    // a usable value, 0 or more
};

struct FieldText {
    FieldReading reading = FieldReading::Unusable;
    double value = 0;  // the number read, for Number
};

FieldText readField(std::string_view text);

}  // namespace ohmfall
