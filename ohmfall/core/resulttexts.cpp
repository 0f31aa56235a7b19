#include "ohmfall/core/resulttexts.h"

#include <cmath>

#include "common/core/numbertext.h"

namespace ohmfall {
namespace {

std::string plain(double value) { return numtext::generalText(value); }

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

std::string inConduitCaption(const AmpacityResult& a) { return "In conduit " + plain(a.inConduit) + " A"; }

std::string freeAirCaption(const AmpacityResult& a) { return "(In Free Air " + plain(a.freeAir) + " A)"; }

std::string inches(std::string_view size) { return std::string(size) + "\""; }

ConduitTexts conduitTexts(const FeederResult& r, std::string_view wireSizeText)
{
    ConduitTexts t;
    if (!r.conduit) {
        t.heading = "Minimum Conduit Size - Data not available.";
        return t;
    }
    t.heading = "Minimum Conduit Size for #" + std::string(wireSizeText);
    t.circuitWires = "For " + plain(r.wires) + " Wires - ";
    t.circuitSize = inches(r.conduit->circuit);
    t.oneMoreWires = "For " + plain(r.wires + 1) + " Wires - ";
    t.oneMoreSize = inches(r.conduit->oneMore);
    return t;
}

}  // namespace ohmfall
