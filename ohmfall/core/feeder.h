// The common recalculation of a feeder (TiCommon): ampacity check, load
// correction, voltage drop and minimum conduit size, as one pure function
// of the state, the wire-size list's selection and the length text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ohmfall/core/state.h"

namespace ohmfall {

// The entry selected in the wire-size list (-1 when none) and its text.
struct WireSelection {
    int entry = 0;
    std::string text = "  14 AWG";
};

struct FeederResult {
    System system = System::ThreePhase;  // the system this run saw
    int wireSizeIndex = 0;               // the selected entry, clamped to the list
    std::optional<AmpacityResult> ampacity;  // empty when the current or the supply voltage is 0
    bool lengthReplaced = false;             // the length text is not numeric: the box shows "0"
    double voltageDrop = 0;                  // volts
    float voltageDropPercent = 0;            // percent of the supply voltage
    std::string dropVoltsText, dropPercentText;  // "0.54", "0.26"; "-", "To high" from 50 %
    int conduitSizeIndex = 0;                    // into the copper list
    // Conduit sizes: the heading of the conduit frame, and for the circuit's
    // wires and one wire more "For 3 Wires - " with its size " ½\"" (all
    // empty when the table lists no size).
    std::string conduitHeading;
    std::string circuitWiresText, circuitSizeText, oneMoreWiresText, oneMoreSizeText;
    std::string conduitLine1, conduitLine2, insulationLine;  // record lines
};

FeederResult computeFeeder(const FeederState& state, const WireSelection& wire, std::string_view lengthText);

// One run of the common computation on the state: the motor list is
// rebuilt first when the system differs from the one the last run saw,
// then the results are computed and kept in the state.
struct CommonRun {
    FeederState state;
    FeederResult result;
    bool rebuildMotorList = false;
};
CommonRun runCommon(FeederState state, const WireSelection& wire, std::string_view lengthText);

}  // namespace ohmfall
