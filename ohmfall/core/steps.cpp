#include "ohmfall/core/steps.h"

#include <algorithm>
#include <cmath>

#include "common/core/numbertext.h"

namespace ohmfall {
namespace {

constexpr double currentFloor = 0.000000001;
constexpr double voltageFloor = 0.000000001;
constexpr double powerFloor = 0.000000000001;

// Digits after the decimal point that the text shows as significant: ".90"
// steps like ".9", so 1 stepped down (".90") continues with .8, .7 ... A
// text in exponent form counts the decimals of the same value written in
// plain decimals: "9E-05" is .00009, five.
int stepDecimals(std::string_view text)
{
    const auto exponentAt = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, exponentAt);
    // Beyond +-400 no double is left to step.
    const int exponent = exponentAt == std::string_view::npos
                             ? 0
                             : int(std::clamp(numtext::leadingNumber(text.substr(exponentAt + 1)), -400.0, 400.0));
    // Power of ten of the mantissa's last significant digit.
    int last = 0;
    const auto point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    int fraction = numtext::decimalsInText(mantissa);
    while (fraction > 0 && mantissa[point + fraction] == '0')
        --fraction;
    if (fraction > 0) {
        last = -fraction;
    } else {
        for (auto c = whole.rbegin(); c != whole.rend() && *c == '0'; ++c)
            ++last;
    }
    return std::max(0, -(last + exponent));
}

double tenToMinus(int k) { return std::pow(10.0, -k); }

// Fractional steps add or subtract one unit of the last decimal in binary
// floating point, which drifts (0.8 - 0.1 = 0.7000000000000001). Rounding the
// result to the decimals it can have keeps an "exactly 0" detectable and the
// text free of digits such as .19999.
double roundToDecimals(double value, int decimals)
{
    if (decimals > 22)  // beyond the exact powers of ten; nothing left to mend
        return value;
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

double fractionDown(double v, int k) { return roundToDecimals(v - tenToMinus(k), k); }
double fractionUp(double v, int k) { return roundToDecimals(v + tenToMinus(k), k); }
// Replacement for a fractional step that reached 0: nine units of the next decimal.
double nineBelow(int k) { return roundToDecimals(9 * tenToMinus(k + 1), k + 1); }

// Nearest whole number, a half going to the even neighbour.
double nearest(double x) { return double(numtext::roundToInteger(x)); }

std::string general(double v) { return numtext::generalText(v); }

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

Step currentStep(double value)
{
    return {value, numtext::formatNumber(value, value < 10 ? "##.00" : "###,###,###"), false};
}

Step powerStep(double value)
{
    Step s{value, {}, false};
    if (value < powerFloor) {
        s.value = powerFloor;
        s.outOfRange = true;
    }
    s.text = numtext::formatNumber(s.value, s.value < 1 ? "0.#####################" : "#,###,###,###,###");
    return s;
}

// A rung of a voltage ladder: the condition's bound and the value it leads to.
struct Rung {
    double bound;
    double value;
};

// Three-phase down: the first rung with v <= bound.
constexpr Rung threePhaseDown[] = {
    {1, 1}, {240, 208}, {480, 240}, {600, 480}, {4160, 600}, {13800, 4160}, {27600, 13800}};
// Single-phase down from 2 V up: the first rung with v <= bound.
constexpr Rung singlePhaseDown[] = {
    {12, 6},       {24, 12},      {120, 24},     {208, 120},     {240, 208},
    {277, 240},    {347, 277},    {480, 347},    {600, 480},     {2400, 600},
    {4160, 2400},  {7967, 4160},  {13800, 7967}, {15935, 13800}, {27600, 15935}};
// Three-phase up: the first rung with v >= bound.
constexpr Rung threePhaseUp[] = {
    {13800, 27600}, {4160, 13800}, {600, 4160}, {480, 600}, {277, 480}, {240, 277}, {208, 240}};
// Single-phase up: the first rung with v >= bound.
constexpr Rung singlePhaseUp[] = {
    {15935, 27600}, {13800, 15935}, {7967, 13800}, {4160, 7967}, {2400, 4160},
    {600, 2400},    {480, 600},     {347, 480},    {277, 347},   {240, 277},
    {208, 240},     {120, 208},     {24, 120},     {12, 24}};

template <std::size_t N>
const Rung* firstAtOrBelow(const Rung (&ladder)[N], double v)
{
    const auto it = std::find_if(std::begin(ladder), std::end(ladder), [v](const Rung& r) { return v <= r.bound; });
    return it == std::end(ladder) ? nullptr : it;
}

template <std::size_t N>
const Rung* firstAtOrAbove(const Rung (&ladder)[N], double v)
{
    const auto it = std::find_if(std::begin(ladder), std::end(ladder), [v](const Rung& r) { return v >= r.bound; });
    return it == std::end(ladder) ? nullptr : it;
}

}  // namespace

Step stepCurrentDown(double v, std::string_view fieldText)
{
    if (!(v > currentFloor))
        return {currentFloor, general(currentFloor), true};
    if (v < 1) {
        const int k = stepDecimals(fieldText);
        double r = fractionDown(v, k);
        if (r == 0)
            r = nineBelow(k);
        return {r, general(r), false};
    }
    if (v == 1)
        return {0.9, numtext::formatNumber(0.9, "##.00"), false};
    if (v < 15)
        return currentStep(nearest(v * 10 - 10) / 10);
    if (v <= 100)
        return currentStep(nearest(v / 5 - 1) * 5);
    if (v <= 1000)
        return currentStep(nearest(v / 50 - 1) * 50);
    return currentStep(v - 100);
}

Step stepCurrentUp(double v, std::string_view fieldText)
{
    if (v < 1) {
        const double r = fractionUp(v, stepDecimals(fieldText));
        return {r, r == 1 ? numtext::formatNumber(r, "##.00") : general(r), false};
    }
    if (v < 10)
        return currentStep(nearest(v * 10 + 10) / 10);
    if (v < 100)
        return currentStep(nearest(v / 5 + 1) * 5);
    if (v < 1000)
        return currentStep(std::floor(v / 50 + 1) * 50);
    return currentStep(std::floor(v / 100 + 1) * 100);
}

std::optional<Step> stepPowerDown(std::string_view fieldText)
{
    if (!numtext::isNumberText(fieldText))
        return std::nullopt;
    const double v = numtext::textToNumber(fieldText);
    const int k = stepDecimals(fieldText);
    const int n = int(trimmed(fieldText).size());
    double r;
    if (v < 1)
        r = fractionDown(v, k);
    else if (v == 1)
        r = 0.9;
    else if (v < 2)
        r = roundToDecimals(v - 0.1, std::max(k, 1));
    else if (v < 16)
        r = std::floor(v * 10 - 10) / 10;
    else if (v < 101)
        r = std::floor(v / 5 - 1) * 5;
    else if (v < 1001)
        r = std::floor(v / 50 - 1) * 50;
    else if (v < 10001)
        r = std::floor(v / 500 - 1) * 500;
    else if (v < 100001)
        r = std::floor(v / 5000 - 1) * 5000;
    else if (v < 1000001)
        r = std::floor(v / 50000 - 1) * 50000;
    else if (v < 1000000001)
        r = v - std::pow(10.0, n - 4);
    else
        r = v - std::pow(10.0, n - 5);
    if (r == 0)
        r = nineBelow(k);
    return powerStep(r);
}

std::optional<Step> stepPowerUp(std::string_view fieldText)
{
    if (!numtext::isNumberText(fieldText))
        return std::nullopt;
    const double v = numtext::textToNumber(fieldText);
    const int n = int(trimmed(fieldText).size());  // thousands separators included
    double r;
    if (v < 1)
        r = fractionUp(v, stepDecimals(fieldText));
    else if (v < 10)
        r = nearest(v * 10 + 10) / 10;
    else if (v < 100)
        r = nearest(v / 5 + 1) * 5;
    else if (v < 1000)
        r = nearest(v / 50 + 1) * 50;
    else if (v < 10000)
        r = nearest(v / 500 + 1) * 500;
    else if (v < 1000000)
        r = nearest(v / 5000 + 1) * 5000;
    else if (v < 10000000)
        r = v + 5 * std::pow(10.0, n - 5);
    else
        r = v + 5 * std::pow(10.0, n - 6);
    // No floor to apply upwards; the power field's own check caps the value.
    return Step{r, numtext::formatNumber(r, r < 1 ? "0.#####################" : "#,###,###,###,###"), false};
}

Step stepVoltageDown(double v, std::string_view fieldText, bool threePhase)
{
    if (threePhase) {
        if (const Rung* rung = firstAtOrBelow(threePhaseDown, v))
            return {rung->value, general(rung->value), false};
        return {v - 1000, numtext::formatNumber(v - 1000, "#,###"), false};
    }
    if (v < 1) {
        const int k = stepDecimals(fieldText);
        double r = fractionDown(v, k);
        if (r == 0)
            r = nineBelow(k);
        if (!(r >= voltageFloor))
            return {voltageFloor, general(voltageFloor), true};
        return {r, general(r), false};
    }
    if (v == 1)
        return {0.9, general(0.9), false};
    if (v < 2) {
        const double r = roundToDecimals(v - 0.1, std::max(stepDecimals(fieldText), 1));
        return {r, general(r), false};
    }
    double r = v - 100;
    if (v <= 6)
        r = v - 1;
    else if (const Rung* rung = firstAtOrBelow(singlePhaseDown, v))
        r = rung->value;
    return {r, numtext::formatNumber(r, "#,###"), false};
}

Step stepVoltageUp(double v, std::string_view fieldText, bool threePhase)
{
    if (threePhase) {
        if (const Rung* rung = firstAtOrAbove(threePhaseUp, v))
            return {rung->value, general(rung->value), false};
        return {208, numtext::formatNumber(208, "#,###"), false};
    }
    if (const Rung* rung = firstAtOrAbove(singlePhaseUp, v))
        return {rung->value, numtext::formatNumber(rung->value, "#,###"), false};
    if (v >= 1)
        return {v + 1, numtext::formatNumber(v + 1, "#,###"), false};
    const double r = fractionUp(v, stepDecimals(fieldText));
    return {r, general(r), false};
}

Step stepLengthDown(double v)
{
    double r;
    if (v < 2)
        r = 1;
    else if (v < 35)
        r = nearest(v * 10 - 10) / 10;
    else if (v < 90)
        r = nearest(v / 5 - 1) * 5;
    else
        r = nearest(v / 10 - 1) * 10;
    return {r, general(r), false};
}

Step stepLengthUp(double v)
{
    double r;
    if (v < 35)
        r = nearest(v * 10 + 10) / 10;
    else if (v < 90)
        r = std::floor(v / 5 + 1) * 5;
    else if (v > 9990)
        r = 9999;
    else
        r = std::floor(v / 10 + 1) * 10;
    return {r, general(r), false};
}

}  // namespace ohmfall
