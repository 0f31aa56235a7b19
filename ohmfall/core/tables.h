// Engineering data of the voltage-drop calculator: wire-size and motor-size
// lists, conductor impedance, NEC and CEC ampacity, motor full-load current
// and minimum conduit size. All lookups clamp their indices to the valid
// ranges, so no index can read outside a table.
#pragma once

#include <string_view>

namespace ohmfall {

inline constexpr int copperSizeCount = 21, aluminiumSizeCount = 20, threePhaseMotorCount = 21,
                     singlePhaseMotorCount = 12;

// Wire-size list entries, 8 characters right-aligned: "  14 AWG" .. "1000 MCM".
// The aluminium list is the copper list without "  14 AWG".
std::string_view copperSize(int k);
std::string_view aluminiumSize(int k);

// Motor-size list entries with one leading blank: " 1/2 HP" ..
std::string_view threePhaseMotor(int row);
std::string_view singlePhaseMotor(int row);

enum class AmpacityCode { NEC, CEC };

// Effective impedance of one conductor in ohms per km.
// impedanceRow: 0 copper magnetic conduit, 1 copper non-magnetic,
// 2 aluminium magnetic, 3 aluminium non-magnetic; powerFactorIndex: 0 PF 0.8,
// 1 PF 0.9, 2 PF 1.0; k: index into the wire-size list of the row's material.
float impedance(int impedanceRow, int powerFactorIndex, int k);

// Maximum allowable ampacity of one conductor in amperes.
// materialIndex 0 copper, 1 aluminium; ratingIndex 0 for 75 °C, 1 for 90 °C;
// installation 0 in conduit, 1 in free air; k: index into the material's list.
float ampacity(AmpacityCode code, int materialIndex, int ratingIndex, int installation, int k);

// Full-load current at 240 V in amperes; phaseIndex 0 three-phase, 1 single-phase.
float motorFullLoadCurrent(int phaseIndex, int row);

// Minimum conduit trade size (40 % fill) as a two-character text: " ½", " ¾",
// " 1" .. " 5", "1¼", "1½", "2½", "3½", "4½", or "NA" when none is listed.
// insulationIndex 0 XLPE or standard PVC, 2 thin PVC with nylon jacket;
// wireCountIndex 0..2 for 2..4 wires; conduitSizeIndex indexes the copper list.
std::string_view conduitSize(int insulationIndex, int wireCountIndex, int conduitSizeIndex);

}  // namespace ohmfall
