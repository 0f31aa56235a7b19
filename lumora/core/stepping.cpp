/*
 * Calculates the next value when a box is stepped up or down, and the part of its text to select
 * on focus. stepBoxText reads the text, passes the number to stepDown or stepUp and formats the
 * result; boxSelection works on the text alone. The step grows with the value, by bands chosen for
 * each box.
 */
#include "lumora/core/stepping.h"

#include <cmath>

#include "common/core/numbertext.h"

namespace lumora {
namespace {

// Nearest whole number, ties to even; beyond 16 bits on a wider integer.
double roundEven(double x) { return static_cast<double>(numtext::roundToInteger(x)); }

// The starting value picks the band, so a room length of 35 drops by 5 to 30, while 30 rises by 1
// to 31. Low values end at a fixed minimum, such as 2.75 for RCH.
double stepDown(Box box, double v)
{
    switch (box) {
    case Box::RL:
    case Box::RW:
        if (v < 2) return 1;
        if (v < 35) return roundEven(10 * v - 10) / 10;
        if (v < 90) return roundEven(v / 5 - 1) * 5;
        return roundEven(v / 10 - 1) * 10;
    case Box::RCH:
        if (v < 3) return 2.75;
        if (v < 11) return (roundEven(v / 0.25) - 1) * 0.25;
        return (roundEven(v / 0.5) - 1) * 0.5;
    case Box::NOL:
        if (v < 1) return 1;
        if (v > 2) return roundEven(v - 1);
        return 1;
    case Box::LL:
        if (v <= 100) return 100;
        // Rounding down lands on a multiple of the step: 860 lumens is in the band of 50, 17.2 - 1
        // is cut to 16, and the result is 800.
        if (v < 500) return std::floor(v / 25 - 1) * 25;
        if (v < 1100) return std::floor(v / 50 - 1) * 50;
        if (v < 2000) return std::floor(v / 100 - 1) * 100;
        if (v < 5000) return std::floor(v / 250 - 1) * 250;
        return std::floor(v / 500 - 1) * 500;
    case Box::LLD:
    case Box::LDD:
    case Box::COU:
        if (v > 0.05) return roundEven(100 * v - 1) / 100;
        return 0.04;
    case Box::NOF:
        if (v > 1000) return v - 10;
        if (v > 2) return roundEven(v - 1);
        return 1;
    case Box::LLV:
        if (v <= 1) return 1;
        if (v < 35) return std::floor(10 * v - 10) / 10;
        if (v < 100) return roundEven(v / 5 - 1) * 5;
        if (v < 1000) return roundEven(v / 10 - 1) * 10;
        return v - 100;
    }
    return v;
}

double stepUp(Box box, double v)
{
    switch (box) {
    case Box::RL:
    case Box::RW:
        if (v < 35) return roundEven(10 * v + 10) / 10;
        if (v < 90) return std::floor(v / 5 + 1) * 5;
        if (v > 9989) return 9999;
        return std::floor(v / 10 + 1) * 10;
    case Box::RCH:
        if (v < 11) return (roundEven(v / 0.25) + 1) * 0.25;
        return (roundEven(v / 0.5) + 1) * 0.5;
    case Box::NOL:
        return roundEven(v + 1);
    case Box::LL:
        if (v < 500) return std::floor(v / 25 + 1) * 25;
        if (v < 1100) return std::floor(v / 50 + 1) * 50;
        if (v < 2000) return std::floor(v / 100 + 1) * 100;
        if (v < 5000) return std::floor(v / 250 + 1) * 250;
        return std::floor(v / 500 + 1) * 500;
    case Box::LLD:
    case Box::LDD:
        if (v < 0.99) return roundEven(100 * v + 1) / 100;
        return 0.99;
    case Box::COU:
        if (v < 0.99) return roundEven(100 * v + 1) / 100;
        return 1;
    case Box::NOF:
        return std::floor(v + 1);
    case Box::LLV:
        if (v < 35) return roundEven(10 * v + 10) / 10;
        if (v < 100) return std::floor(v / 5 + 1) * 5;
        if (v < 1000) return std::floor(v / 10 + 1) * 10;
        return v + 100;
    }
    return v;
}

// Number of UTF-16 units of a UTF-8 text.
int utf16Length(std::string_view text)
{
    int units = 0;
    // Unsigned, because a plain char may be negative and would then fail the comparison with 0xF0.
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80)
            continue;  // continuation byte
        // A lead byte from 0xF0 starts a four-byte character, which takes a surrogate pair in
        // UTF-16.
        units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

}  // namespace

std::string stepBoxText(Box box, StepDirection direction, std::string_view text)
{
    const double v = readBoxText(text).value;
    const double next = direction == StepDirection::Down ? stepDown(box, v) : stepUp(box, v);
    // Only a value next to the largest double could overflow; keep the text.
    if (!std::isfinite(next))
        return std::string(text);
    return numtext::generalText(next);
}

Selection boxSelection(Box box, std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    const std::string_view trimmed =
        first == std::string_view::npos ? std::string_view()
                                        : text.substr(first, text.find_last_not_of(' ') - first + 1);
    const int length = utf16Length(trimmed);
    if (box == Box::LLD || box == Box::LDD || box == Box::COU) {
        // An empty text has no first character to skip.
        if (length == 0)
            return {0, 0};
        // For ".76" this gives start 1 and length 2, selecting "76".
        return {1, length - 1};
    }
    return {0, length};
}

}  // namespace lumora
