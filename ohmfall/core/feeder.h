// The common recalculation of a feeder: ampacity check, load correction,
// voltage drop and minimum conduit size, as one pure function of the inputs.
#pragma once

#include <optional>
#include <string>

#include "tables.h"

namespace ohmfall {

// Text colour of an ampacity label.
enum class Verdict { WindowText, Green, Red };

struct FeederInputs {
    double current = 10, supplyVoltage = 208, phaseFactor = 1.73, lengthFactor = 0.3048;
    int powerFactorIndex = 2, impedanceRow = 0, materialIndex = 0, ratingIndex = 1, parallelRuns = 1,
        insulationIndex = 0, wireCountIndex = 1;
    int selectedWireEntry = 0;              // selected entry of the wire-size list, -1 when none
    std::string wireSizeText = "  14 AWG";  // text of the wire-size list
    std::string lengthText = "10";          // text of the length box
    std::string motorLine = "{BS}";
    bool threePhase = true, copper = true, thinPvc = false;
    AmpacityCode code = AmpacityCode::NEC;
};

struct AmpacityResult {
    double ampacityInConduit = 0, ampacityFreeAir = 0;  // amperes, all parallel runs
    int cecConduitAmpacity = 0;                         // CEC in conduit, one run
    double loadCorrection = 1, impedance = 0;           // factor; ohms per km
    Verdict inConduit = Verdict::WindowText, freeAir = Verdict::WindowText;
    std::string ampacitText, ampacitfText, ampacityNote;  // "In conduit 25 A", "(In Free Air 35 A)", report note
};

struct FeederResult {
    int phaseIndex = 0, wireSizeIndex = 0;
    std::optional<AmpacityResult> ampacity;  // empty when current or supply voltage is 0
    bool lengthReplaced = false;              // length text not numeric: the box shows "0"
    double voltageDrop = 0;                   // volts
    float voltageDropPercent = 0;             // percent of the supply voltage
    std::string vdlText, vdprText;            // "0.54", "0.26"; "-", "To high" from 50 %
    int conduitSizeIndex = 0;                 // index into the copper list
    std::string frameCsText, label12Text, label8Text, label13Text, label11Text;
    std::string conduitLine1, conduitLine2, insulationLine;
};

FeederResult computeFeeder(const FeederInputs& in);

}  // namespace ohmfall
