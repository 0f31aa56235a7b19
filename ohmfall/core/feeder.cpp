#include "ohmfall/core/feeder.h"

#include <cmath>

#include <algorithm>

#include "common/core/numbertext.h"
#include "ohmfall/core/resulttexts.h"
#include "ohmfall/core/wirefigures.h"

namespace ohmfall {
namespace {

constexpr const char* nearLimitNote = "{BS}    NOTE! Current over 80 percent of the wire ampacity {ENTER}";
constexpr const char* overLimitNote = "{BS}    !!Warning!! Current exceeds the wire ampacity {ENTER}";

std::string plain(double value) { return numtext::generalText(value); }

// Ampacity check, load correction, impedance and drop (the full run).
void computeDrop(const FeederState& in, int runs, std::string_view lengthText, FeederResult& out)
{
    const WireFigures f = wireFigures(wireChoice(in, out.wireSizeIndex), in.current, runs);
    AmpacityResult a;
    a.inConduit = f.ampacityInConduit;
    a.cecInConduit = f.cecConduitAmpacity;
    a.freeAir = f.ampacityFreeAir;
    a.inConduitCaption = "In conduit " + plain(a.inConduit) + " A";
    a.loadCorrection = f.loadCorrection;

    a.inConduitVerdict = verdictFor(f.loadRatio);
    a.ampacityNote = a.inConduitVerdict == Verdict::WindowText ? nearLimitNote
                     : a.inConduitVerdict == Verdict::Green    ? ""
                                                               : overLimitNote;

    a.freeAirCaption = "(In Free Air " + plain(a.freeAir) + " A)";
    a.freeAirVerdict = verdictFor(f.freeAirRatio);

    a.impedance = f.impedance;

    double length = 0;
    if (numtext::isNumberText(lengthText))
        length = numtext::textToNumber(lengthText);
    else
        out.lengthReplaced = true;

    out.voltageDrop = voltageDrop(f, in.phaseFactor(), in.current, runs, in.lengthFactor(), length);
    out.voltageDropPercent = voltageDropPercent(out.voltageDrop, in.supplyVoltage);
    out.ampacity = std::move(a);
}

}  // namespace

FeederResult computeFeeder(const FeederState& in, const WireSelection& wire, std::string_view lengthText)
{
    FeederResult out;
    out.system = in.system;

    // The index is settled on every run so that the conduit sizes always
    // belong to the size named in the list text.
    out.wireSizeIndex = std::clamp(wire.entry, 0, wireSizeCount(in.material) - 1);

    const int runs = std::max(in.parallelRuns, 1);
    if (in.current != 0 && in.supplyVoltage != 0)
        computeDrop(in, runs, lengthText, out);

    DropTexts drop = dropTexts(out.voltageDrop, out.voltageDropPercent);
    out.dropVoltsText = std::move(drop.volts);
    out.dropPercentText = std::move(drop.percent);

    out.conduitSizeIndex = copperIndex(in.material, out.wireSizeIndex);
    // The second lookup is for one wire more, so the circuit itself has 2 or 3 wires.
    const int wires = in.wireCountIndex() + 2;
    const auto circuit = conduitSize(in.insulation, wires, out.conduitSizeIndex);
    out.insulationLine = insulationLineFor(in.insulation);

    if (!circuit) {
        out.conduitHeading = "Minimum Conduit Size - Data not available.";
        out.conduitLine1 = out.conduitLine2 = out.insulationLine = "{BS}";
        return out;
    }
    // Wherever the table lists a size it lists one for a wire more too.
    const std::string_view oneMore = conduitSize(in.insulation, wires + 1, out.conduitSizeIndex).value_or("");
    out.conduitHeading = "Minimum Conduit Size for #" + wire.text;
    out.circuitWiresText = "For " + plain(wires) + " Wires - ";
    out.circuitSizeText = std::string(*circuit) + "\"";
    out.conduitLine1 = "Minimum Conduit Size for " + plain(wires) + " #" + wire.text + " is " + out.circuitSizeText;
    out.oneMoreWiresText = "For " + plain(wires + 1) + " Wires - ";
    out.oneMoreSizeText = std::string(oneMore) + "\"";
    out.conduitLine2 = in.motorLineState == MotorLine::Picked
                           ? std::string("{BS}")
                           : "Minimum Conduit Size for " + plain(wires + 1) + " #" + wire.text + " is " +
                                 out.oneMoreSizeText;
    return out;
}

CommonRun runCommon(FeederState s, const WireSelection& wire, std::string_view lengthText)
{
    CommonRun run;
    run.rebuildMotorList = s.tickedSystem != s.system;
    s.tickedSystem = s.system;
    if (run.rebuildMotorList)
        s.motorLineState = MotorLine::None;
    run.result = computeFeeder(s, wire, lengthText);
    const FeederResult& r = run.result;
    s.wireSizeIndex = r.wireSizeIndex;
    if (r.ampacity)
        s.lastAmpacity = r.ampacity;
    s.voltageDrop = r.voltageDrop;
    s.voltageDropPercent = r.voltageDropPercent;
    s.insulationLine = r.insulationLine;
    s.conduitLine1 = r.conduitLine1;
    s.conduitLine2 = r.conduitLine2;
    run.state = std::move(s);
    return run;
}

}  // namespace ohmfall
