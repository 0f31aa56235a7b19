// How the window's captions and the feeder record write the state and the
// numbers of the common computation (feeder.h): display patterns and
// captions only, no arithmetic.
#pragma once

#include <string>
#include <string_view>

#include "ohmfall/core/feeder.h"

namespace ohmfall {

// Captions that show the state.
std::string_view currentCaptionText(CurrentCaption caption);  // Frame3D2
std::string_view codeCaption(const FeederState& state);        // NECCommd: "NEC" / "CEC"
std::string_view lengthUnitCaption(const FeederState& state);  // CmdUnit: "FT" / "m"
std::string_view powerUnit(const FeederState& state);          // VA: "W", or "VA" at PF 1.0
std::string_view voltageCaption(const FeederState& state);     // Frame3D1
// Frame3D3 while the power follows the current: its formula for the system.
std::string_view powerFormulaCaption(System system);
inline constexpr std::string_view kPowerCaption = "Power (P)";  // Frame3D3 while the current follows

// Report phrases.
std::string_view systemText(const FeederState& state);    // "3 Phase" / "1 Phase"
std::string_view materialText(const FeederState& state);  // " Copper" / " Aluminium"
std::string_view conduitText(const FeederState& state);   // "Installed in Magnetic conduit." ...
std::string_view ratingText(const FeederState& state);    // "Rated 90°C. " ...
std::string_view runsText(const FeederState& state);      // "single run of #" ...

// The drop labels before the first tick has written them.
inline constexpr std::string_view kDropVoltsAtStart = "vd";
inline constexpr std::string_view kDropPercentAtStart = "To high";

// The drop in volts and in percent as VDL and VDPR show them: "0.54" and
// "0.26", one decimal from 10, none from 50; from 50 % (or a percentage
// that is no number) "-" and "To high".
struct DropTexts {
    std::string volts, percent;
};
DropTexts dropTexts(double volts, float percent);

// The ampacity labels: "In conduit 25 A" and "(In Free Air 35 A)".
std::string inConduitCaption(const AmpacityResult& ampacity);
std::string freeAirCaption(const AmpacityResult& ampacity);

// A conduit size with its inch mark: " ½"".
std::string inches(std::string_view size);

// The conduit frame: its heading "Minimum Conduit Size for #" with the
// wire-size list text, and for the circuit's wires and one wire more
// "For 3 Wires - " with the size " ½"" (all empty when the table lists
// no size, the heading then saying so).
struct ConduitTexts {
    std::string heading;
    std::string circuitWires, circuitSize, oneMoreWires, oneMoreSize;
};
ConduitTexts conduitTexts(const FeederResult& result, std::string_view wireSizeText);

}  // namespace ohmfall
