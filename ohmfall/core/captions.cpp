/*
 * Turns the feeder computation's state and results into the texts shown to the user. Every
 * function depends on its arguments alone, so they can be called in any order. Captions that carry
 * numbers are built as new strings through numtext, while fixed phrases are returned as views of
 * string literals, which stay valid for the whole run. The choices between two phrases test for
 * one value and give the other phrase for everything else.
 */
#include "ohmfall/core/captions.h"

#include <cmath>

#include "common/core/numbertext.h"

namespace ohmfall {
namespace {

std::string plain(double value) { return numtext::generalText(value); }

// Bands by magnitude: a negative drop (from a negative length or current)
// is shown like its positive twin, never as an endless row of digits.
std::string dropVoltsText(double value)
{
    // The band is chosen on the unrounded value, so 9.996 still takes the two-decimal pattern.
    if (std::fabs(value) < 10)
        return numtext::formatNumber(value, "#0.00");
    if (std::fabs(value) < 50)
        return numtext::formatNumber(value, "#0.0");
    return numtext::formatNumber(value, "#,###");
}

}  // namespace

// The percentage alone decides whether numbers appear; the volts then pick their own pattern. 60 V
// at 12 % uses "#,###" for the volts and "#0.0" for the percentage, while 5 V at 50 % gives "-"
// and "To high".
DropTexts dropTexts(double volts, float percent)
{
    // A non-finite percentage (from absurd inputs) fails every comparison
    // and lands in the "To high" branch, so no NaN or inf text is shown.
    const double p = percent;
    if (std::fabs(p) < 10)
        return {dropVoltsText(volts), numtext::formatNumber(p, "#0.00")};
    if (std::fabs(p) < 50)
        return {dropVoltsText(volts), numtext::formatNumber(p, "#0.0")};
    // Both tests are strict and ignore the sign, so exactly 50 and also -60 end here.
    return {"-", "To high"};
}

std::string inConduitCaption(const AmpacityResult& a) { return "In conduit " + plain(a.inConduit) + " A"; }

std::string freeAirCaption(const AmpacityResult& a) { return "(In Free Air " + plain(a.freeAir) + " A)"; }

std::string inches(std::string_view size) { return std::string(size) + "\""; }

ConduitTexts conduitTexts(const FeederResult& r, std::string_view wireSizeText)
{
    ConduitTexts t;
    // Must stay ahead of the dereferences of r.conduit below.
    if (!r.conduit) {
        t.heading = "Minimum Conduit Size - Data not available.";
        return t;
    }
    t.heading = "Minimum Conduit Size for #" + std::string(wireSizeText);
    t.circuitWires = "For " + plain(r.wires) + " Wires - ";
    t.circuitSize = inches(r.conduit->circuit);
    // Only the label is counted up here (3 wires give "For 4 Wires - "); the matching size comes
    // ready in oneMore.
    t.oneMoreWires = "For " + plain(r.wires + 1) + " Wires - ";
    t.oneMoreSize = inches(r.conduit->oneMore);
    return t;
}

std::string_view currentCaptionText(CurrentCaption caption)
{
    switch (caption) {
    case CurrentCaption::Current: return "Current ( I )";
    case CurrentCaption::MotorCurrent: return "Motor Full Load Current ( I )";
    case CurrentCaption::FromPowerSinglePhase: return "Current = P / (U * PF)";
    case CurrentCaption::FromPowerThreePhase: return "Current = P / (1.73 * U * PF)";
    }
    // Reached only by a value outside the four cases, which yields an empty view.
    return {};
}

std::string_view systemText(const FeederState& s) { return s.system == System::ThreePhase ? "3 Phase" : "1 Phase"; }

std::string_view materialText(const FeederState& s)
{
    return s.material == Material::Copper ? " Copper" : " Aluminium";
}

std::string_view conduitText(const FeederState& s)
{
    return s.conduit == Conduit::Magnetic ? "Installed in Magnetic conduit." : "Installed in Non-magnetic conduit.";
}

std::string_view ratingText(const FeederState& s) { return s.rating == Rating::C75 ? "Rated 75°C. " : "Rated 90°C. "; }

std::string_view runsText(const FeederState& s)
{
    static constexpr std::string_view texts[] = {"single run of #",         "two parallel runs of #",
                                                 "three parallel runs of #", "four parallel runs of #",
                                                 "five parallel runs of #",  "six parallel runs of #"};
    // Runs 1 to 6 map to entries 0 to 5, so 4 gives "four parallel runs of #"; 0, 7 or a negative
    // count falls back to the single run. The bound 6 has to match the length of the table.
    return texts[s.parallelRuns >= 1 && s.parallelRuns <= 6 ? s.parallelRuns - 1 : 0];
}

std::string_view codeCaption(const FeederState& s) { return s.code == AmpacityCode::NEC ? "NEC" : "CEC"; }

std::string_view lengthUnitCaption(const FeederState& s)
{
    return s.lengthUnit == units::LengthUnit::Feet ? "FT" : "m";
}

std::string_view powerUnit(const FeederState& s) { return s.powerFactorChoice == PowerFactor::PF10 ? "VA" : "W"; }

// Tests for single phase where systemText and voltageCaption test for three, so a further System
// value would get the 1.73 formula here but "1 Phase" there.
std::string_view powerFormulaCaption(System system)
{
    return system == System::SinglePhase ? "Power = U * I * PF" : "Power = 1.73 * U * I * PF";
}

std::string_view voltageCaption(const FeederState& s)
{
    return s.system == System::ThreePhase ? "Voltage (U) (Phase to Phase)" : "Voltage (U)";
}

}  // namespace ohmfall
