// The feeder record typed into the editor: one keystroke string built from
// the field texts, the state and the results the last tick kept in it.
#pragma once

#include <string>
#include <string_view>

#include "common/core/pastesettings.h"
#include "ohmfall/core/state.h"

namespace ohmfall {

// The program as the About box, the message titles and the start-failure
// message name it.
inline constexpr std::string_view kProductName = "Ohmfall";
inline constexpr std::string_view kProductVersion = "Version 2.0";
inline constexpr std::string_view kAppTitle = "ohmfall";

struct FeederReportInputs {
    std::string voltageText;      // V
    std::string systemText;       // "3 Phase" / "1 Phase"
    std::string currentText;      // A
    double powerFactor = 1;       // written ".8", ".9", "1"
    std::string powerText;        // W
    std::string powerUnit;        // VA caption: "W" / "VA"
    std::string voltageDropText;  // VDL
    std::string percentDropText;  // VDPR
    std::string lengthText;       // L
    std::string lengthUnit;       // CmdUnit caption: "FT" / "m"
    std::string runsText;         // "single run of #" ...
    std::string wireSizeText;     // "  14 AWG", leading blanks kept
    std::string materialText;     // " Copper" / " Aluminium"
    std::string ratingText;       // "Rated 90°C. "
    std::string conduitText;      // "Installed in Magnetic conduit."
    std::string ampacityNote;     // each report line: a line ending in "{ENTER}", empty, or "{BS}"
    std::string motorLine;
    std::string conduitLine1;
    std::string conduitLine2;
    std::string insulationLine;
};

std::string feederReport(const FeederReportInputs& in);

// The texts of the four fields as they stand: what the user typed is
// recorded as typed.
struct FieldTexts {
    std::string voltage, current, power, length;
};

// The lines of the record that the state's notes and the last tick decide,
// each ending in "{ENTER}" where it is one, "" or "{BS}" where it is left out.
struct RecordLines {
    std::string ampacityNote;  // "", the 80 percent note or the warning
    std::string motor;         // "Sizing for  50 HP motor {ENTER}"
    std::string conduit1, conduit2, insulation;
};
RecordLines recordLines(const FeederState& state);

// The inputs of the record: the field texts, the state and the results of
// the last tick.
FeederReportInputs reportInputs(const FeederState& state, const FieldTexts& fields);
std::string feederReport(const FeederState& state, const FieldTexts& fields);

// The paste series of ohmfall: feeder names, the voltage-drop job headers,
// warnings from 40 and 60 pastes.
PasteSettings pasteSettings();

}  // namespace ohmfall
