#include "feeder.h"

#include <cmath>

#include <algorithm>

#include "numbertext.h"
#include "wirefigures.h"

namespace ohmfall {
namespace {

constexpr const char* nearLimitNote = "{BS}    NOTE! Current over 80 percent of the wire ampacity {ENTER}";
constexpr const char* overLimitNote = "{BS}    !!Warning!! Current exceeds the wire ampacity {ENTER}";

Verdict verdictFor(double ratio)
{
    if (ratio <= 1 && ratio > 0.8)
        return Verdict::WindowText;
    if (ratio <= 0.8)
        return Verdict::Green;
    return Verdict::Red;
}

std::string plain(double value) { return numtext::generalText(value); }

// Ampacity check, load correction, impedance and drop (the full run).
void computeDrop(const FeederInputs& in, int runs, FeederResult& out)
{
    const WireFigures f = wireFigures({in.code, in.materialIndex, in.ratingIndex, in.impedanceRow,
                                       in.powerFactorIndex, out.wireSizeIndex, in.copper},
                                      in.current, runs);
    AmpacityResult a;
    a.ampacityInConduit = f.ampacityInConduit;
    a.cecConduitAmpacity = f.cecConduitAmpacity;
    a.ampacityFreeAir = f.ampacityFreeAir;
    a.ampacitText = "In conduit " + plain(a.ampacityInConduit) + " A";
    a.loadCorrection = f.loadCorrection;

    a.inConduit = verdictFor(f.loadRatio);
    a.ampacityNote = a.inConduit == Verdict::WindowText ? nearLimitNote
                     : a.inConduit == Verdict::Green    ? ""
                                                        : overLimitNote;

    a.ampacitfText = "(In Free Air " + plain(a.ampacityFreeAir) + " A)";
    a.freeAir = verdictFor(f.freeAirRatio);

    a.impedance = f.impedance;

    double length = 0;
    if (numtext::isNumberText(in.lengthText))
        length = numtext::textToNumber(in.lengthText);
    else
        out.lengthReplaced = true;

    out.voltageDrop = voltageDrop(f, in.phaseFactor, in.current, runs, in.lengthFactor, length);
    out.voltageDropPercent = voltageDropPercent(out.voltageDrop, in.supplyVoltage);
    out.ampacity = std::move(a);
}

// Bands by magnitude: a negative drop (from a negative length or current)
// is shown like its positive twin, never as an endless row of digits.
std::string dropText(double value)
{
    if (std::fabs(value) < 10)
        return numtext::formatNumber(value, "#0.00");
    if (std::fabs(value) < 50)
        return numtext::formatNumber(value, "#0.0");
    return numtext::formatNumber(value, "#,###");
}

}  // namespace

FeederResult computeFeeder(const FeederInputs& in)
{
    FeederResult out;
    out.phaseIndex = in.threePhase ? 0 : 1;

    // The index is settled on every run so that the conduit sizes always
    // belong to the size named in the list text.
    const int lastEntry = in.copper ? copperSizeCount - 1 : aluminiumSizeCount - 1;
    out.wireSizeIndex = std::clamp(in.selectedWireEntry, 0, lastEntry);

    const int runs = std::max(in.parallelRuns, 1);
    if (in.current != 0 && in.supplyVoltage != 0)
        computeDrop(in, runs, out);

    out.vdlText = dropText(out.voltageDrop);
    // A non-finite percentage (from absurd inputs) fails every comparison
    // and lands in the "To high" branch, so no NaN or inf text is shown.
    const double percent = out.voltageDropPercent;
    if (std::fabs(percent) < 10) {
        out.vdprText = numtext::formatNumber(percent, "#0.00");
    } else if (std::fabs(percent) < 50) {
        out.vdprText = numtext::formatNumber(percent, "#0.0");
    } else {
        out.vdprText = "To high";
        out.vdlText = "-";
    }

    out.conduitSizeIndex = in.copper ? out.wireSizeIndex : out.wireSizeIndex + 1;
    // The second lookup is for one wire more, so the circuit itself has 2 or 3 wires.
    const int wires = std::clamp(in.wireCountIndex, 0, 1) + 2;
    const std::string_view first = conduitSize(in.insulationIndex, wires - 2, out.conduitSizeIndex);
    out.insulationLine = in.thinPvc ? "For thin PVC insulation with nylon jacket wires."
                                    : "For XLPE or standard PVC insulation wires.";

    if (first == "NA") {
        out.frameCsText = "Minimum Conduit Size - Data not available.";
        out.conduitLine1 = out.conduitLine2 = out.insulationLine = "{BS}";
        return out;
    }
    const std::string_view second = conduitSize(in.insulationIndex, wires - 1, out.conduitSizeIndex);
    out.frameCsText = "Minimum Conduit Size for #" + in.wireSizeText;
    out.label12Text = "For " + plain(wires) + " Wires - ";
    out.label8Text = std::string(first) + "\"";
    out.conduitLine1 = "Minimum Conduit Size for " + plain(wires) + " #" + in.wireSizeText + " is " + out.label8Text;
    out.label13Text = "For " + plain(wires + 1) + " Wires - ";
    out.label11Text = std::string(second) + "\"";
    const bool motorPicked = !(in.motorLine == "{BS}" || in.motorLine.empty());
    out.conduitLine2 = motorPicked ? std::string("{BS}")
                                   : "Minimum Conduit Size for " + plain(wires + 1) + " #" + in.wireSizeText +
                                         " is " + out.label11Text;
    return out;
}

}  // namespace ohmfall
