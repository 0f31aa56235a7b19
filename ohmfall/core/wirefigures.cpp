#include "wirefigures.h"

#include "numbertext.h"

namespace ohmfall {
namespace {

double loadCorrectionFor(double correctionRatio, bool copper)
{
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

}  // namespace

WireFigures wireFigures(const WireChoice& wire, double current, int runs)
{
    WireFigures f;
    f.ampacityInConduit = double(ampacity(wire.code, wire.materialIndex, wire.ratingIndex, 0, wire.k)) * runs;
    f.cecConduitAmpacity =
        int(numtext::roundToInteger(ampacity(AmpacityCode::CEC, wire.materialIndex, wire.ratingIndex, 0, wire.k)));
    f.ampacityFreeAir = double(ampacity(wire.code, wire.materialIndex, wire.ratingIndex, 1, wire.k)) * runs;

    // Table ampacities are all positive, so the ratios are well defined.
    f.loadRatio = current / f.ampacityInConduit;
    const double correctionRatio = current / f.cecConduitAmpacity;
    f.loadCorrection = loadCorrectionFor(correctionRatio, wire.copper);
    f.freeAirRatio = current / f.ampacityFreeAir;
    f.impedance = impedance(wire.impedanceRow, wire.powerFactorIndex, wire.k);
    return f;
}

double voltageDrop(const WireFigures& figures, double phaseFactor, double current, int runs, double lengthFactor,
                   double length)
{
    return figures.loadCorrection * figures.impedance * phaseFactor * current * (1.0 / runs) * lengthFactor *
           length / 1000;
}

float voltageDropPercent(double voltageDrop, double supplyVoltage)
{
    return float(100 * (voltageDrop / supplyVoltage));
}

}  // namespace ohmfall
