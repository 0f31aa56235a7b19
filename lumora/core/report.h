// The room record typed into the editor: one keystroke string built from
// the texts shown by the window at that moment. While the CU follows a
// photometric file, one line after the CU names the file.
#pragma once

#include <string>
#include <string_view>

#include "common/core/pastesettings.h"

namespace lumora {

// The program as the About box and the start-failure message name it (the
// title of its plain message boxes is kAppTitle of lighting.h).
inline constexpr std::string_view kProductName = "Lumora";
inline constexpr std::string_view kProductVersion = "Version 2.1";

struct RoomReportInputs {
    std::string roomLength, roomWidth, cavityHeight;  // RL, RW, RCH
    std::string lengthUnit;                           // caption of the unit labels: "Ft" / "m"
    std::string area, areaUnit;                       // RA, Area: "SqFt" / "Sqm"
    std::string cavityRatio;                          // RCR
    std::string utilization, lampDepreciation, dirtDepreciation;  // COU, LLD, LDD
    std::string lampLumens, lampsPerFixture;          // LL, NOL
    std::string fixtures;                             // NOF
    std::string level, levelUnit;                     // LLV, LU: "FC" / "Lux"
    std::string photometricFile = {};  // the file the CU follows (fileInUseText), empty when none
};

std::string roomReport(const RoomReportInputs& in);

// The paste series of lumora: room names, the lighting job header, warnings
// from 50 and beyond 100 pastes.
PasteSettings pasteSettings();

}  // namespace lumora
