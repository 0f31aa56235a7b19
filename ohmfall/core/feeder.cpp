#include "ohmfall/core/feeder.h"

#include <algorithm>

#include "ohmfall/core/wirefigures.h"

namespace ohmfall {
namespace {

// Ampacity check, load correction, impedance and drop (the full run).
void computeDrop(const FeederState& in, int runs, double length, FeederResult& out)
{
    const WireFigures f = wireFigures(wireChoice(in, out.wireSizeIndex), in.current, runs);
    AmpacityResult a;
    a.inConduit = f.ampacityInConduit;
    a.cecInConduit = f.cecConduitAmpacity;
    a.freeAir = f.ampacityFreeAir;
    a.loadCorrection = f.loadCorrection;
    a.inConduitVerdict = verdictFor(f.loadRatio);
    a.freeAirVerdict = verdictFor(f.freeAirRatio);
    a.impedance = f.impedance;

    out.voltageDrop = voltageDrop(f, in.phaseFactor(), in.current, runs, in.lengthFactor(), length);
    out.voltageDropPercent = voltageDropPercent(out.voltageDrop, in.supplyVoltage);
    out.ampacity = a;
}

}  // namespace

FeederResult computeFeeder(const FeederState& in, double length)
{
    FeederResult out;
    out.system = in.system;

    // The index is settled on every run so that the conduit sizes always
    // belong to the size the list shows.
    out.wireSizeIndex = std::clamp(in.wireSizeIndex, 0, wireSizeCount(in.material) - 1);

    const int runs = std::max(in.parallelRuns, 1);
    if (in.current != 0 && in.supplyVoltage != 0)
        computeDrop(in, runs, length, out);

    out.conduitSizeIndex = copperIndex(in.material, out.wireSizeIndex);
    // The second lookup is for one wire more, so the circuit itself has 2 or 3 wires.
    out.wires = in.wireCountIndex() + 2;
    if (const auto circuit = conduitSize(in.insulation, out.wires, out.conduitSizeIndex)) {
        // Wherever the table lists a size it lists one for a wire more too.
        out.conduit = ConduitSizes{*circuit,
                                   conduitSize(in.insulation, out.wires + 1, out.conduitSizeIndex).value_or("")};
    }
    return out;
}

CommonRun runCommon(FeederState s, double length)
{
    CommonRun run;
    run.rebuildMotorList = s.tickedSystem != s.system;
    s.tickedSystem = s.system;
    if (run.rebuildMotorList)
        s.motorLineState = MotorLine::None;
    run.result = computeFeeder(s, length);
    const FeederResult& r = run.result;
    s.wireSizeIndex = r.wireSizeIndex;
    if (r.ampacity)
        s.lastAmpacity = r.ampacity;
    s.voltageDrop = r.voltageDrop;
    s.voltageDropPercent = r.voltageDropPercent;
    s.conduitRecord = ConduitRecord{s.material, r.wireSizeIndex, r.wires, r.conduit,
                                    s.motorLineState == MotorLine::Picked};
    s.insulationLine = r.conduit ? InsulationLine::Shown : InsulationLine::Left;
    run.state = std::move(s);
    return run;
}

}  // namespace ohmfall
