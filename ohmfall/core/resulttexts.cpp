#include "ohmfall/core/resulttexts.h"

#include <cmath>

#include "common/core/numbertext.h"

namespace ohmfall {
namespace {

// Bands by magnitude: a negative drop (from a negative length or current)
// is shown like its positive twin, never as an endless row of digits.
std::string dropVoltsText(double value)
{
    if (std::fabs(value) < 10)
        return numtext::formatNumber(value, "#0.00");
    if (std::fabs(value) < 50)
        return numtext::formatNumber(value, "#0.0");
    return numtext::formatNumber(value, "#,###");
}

}  // namespace

DropTexts dropTexts(double volts, float percent)
{
    // A non-finite percentage (from absurd inputs) fails every comparison
    // and lands in the "To high" branch, so no NaN or inf text is shown.
    const double p = percent;
    if (std::fabs(p) < 10)
        return {dropVoltsText(volts), numtext::formatNumber(p, "#0.00")};
    if (std::fabs(p) < 50)
        return {dropVoltsText(volts), numtext::formatNumber(p, "#0.0")};
    return {"-", "To high"};
}

}  // namespace ohmfall
