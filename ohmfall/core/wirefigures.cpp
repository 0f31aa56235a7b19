/*
 * Works out the electrical figures of one wire size as plain numbers. wireChoice copies the table
 * choices out of the feeder state, wireFigures looks up ampacities and impedance and derives the
 * ratios and the load correction from them, and verdictFor and voltageDrop turn those results into
 * a colour and into volts. The functions keep no state between calls.
 */
#include "ohmfall/core/wirefigures.h"

#include "common/core/numbertext.h"

namespace ohmfall {
namespace {

double loadCorrectionFor(double correctionRatio, bool copper)
{
    // Lower bounds are exclusive: a ratio of exactly 0.8 gets 1, not 1.102.
    if (correctionRatio > 0.8)
        return copper ? 1.102 : 1.105;
    if (correctionRatio > 0.6)
        return 1;
    if (correctionRatio > 0.5)
        return 0.961;
    if (correctionRatio > 0.4)
        return 0.943;
    return 0.925;
}

// The in-conduit ampacity of the window's table of `code` (a whole number of
// amperes), from the gathered columns; a size outside the list as the
// table's lookup clamps it.
float inConduit(AmpacityCode code, Material material, Rating rating, int k)
{
    const AmpacityTable table = code == AmpacityCode::NEC ? AmpacityTable::NEC1996 : AmpacityTable::CEC;
    if (const auto a = conduitAmpacity(table, material, rating, k))
        return float(*a);
    return ampacity(code, material, rating, Installation::InConduit, k);
}

}  // namespace

WireChoice wireChoice(const FeederState& s, int k)
{
    return {s.code, s.material, s.rating, s.conduit, s.powerFactorChoice, k};
}

WireFigures wireFigures(const WireChoice& wire, double current, int runs, CorrectionCurrent band)
{
    WireFigures f;
    f.ampacityInConduit = double(inConduit(wire.code, wire.material, wire.rating, wire.k)) * runs;
    // Rounded before it serves as a divisor, and taken from the CEC table even when the wire's
    // code is NEC.
    f.cecConduitAmpacity =
        int(numtext::roundToInteger(inConduit(AmpacityCode::CEC, wire.material, wire.rating, wire.k)));
    f.ampacityFreeAir = double(ampacity(wire.code, wire.material, wire.rating, Installation::FreeAir, wire.k)) * runs;

    // Table ampacities are all positive, so the ratios are well defined.
    f.loadRatio = current / f.ampacityInConduit;
    // 100 A in 2 runs against 100 A: Whole gives ratio 1 and, for copper, 1.102; OneRun gives 0.5
    // and 0.943.
    const double correctionRatio = (band == CorrectionCurrent::OneRun ? current / runs : current) / f.cecConduitAmpacity;
    f.loadCorrection = loadCorrectionFor(correctionRatio, wire.material == Material::Copper);
    f.freeAirRatio = current / f.ampacityFreeAir;
    f.impedance = impedance(wire.material, wire.conduit, wire.powerFactor, wire.k);
    return f;
}

Verdict verdictFor(double ratio)
{
    // NaN fails both tests and ends as Red.
    if (ratio <= 1 && ratio > 0.8)
        return Verdict::WindowText;
    if (ratio <= 0.8)
        return Verdict::Green;
    return Verdict::Red;
}

double voltageDrop(const WireFigures& figures, double phaseFactor, double current, int runs, double lengthFactor,
                   double length)
{
    // length * lengthFactor is in metres and the impedance per km, hence the 1000.
    return figures.loadCorrection * figures.impedance * phaseFactor * current * (1.0 / runs) * lengthFactor *
           length / 1000;
}

float voltageDropPercent(double voltageDrop, double supplyVoltage)
{
    return float(100 * (voltageDrop / supplyVoltage));
}

}  // namespace ohmfall
