// Engineering data of the voltage-drop calculator: wire-size and motor-size
// lists, conductor impedance, NEC and CEC ampacity, motor full-load current
// and minimum conduit size. The lookups take the choices they depend on as
// enums and clamp list indices to the lists, so no index can read outside a
// table.
#pragma once

#include <optional>
#include <string_view>

namespace ohmfall {

enum class Material { Copper, Aluminium };
enum class Conduit { Magnetic, NonMagnetic };
enum class PowerFactor { PF08, PF09, PF10 };  // 0.8, 0.9, 1.0
enum class Rating { C60, C75, C90 };          // temperature rating, in this order (the window: 75 or 90)
enum class Installation { InConduit, FreeAir };
enum class Insulation { XlpeOrStandardPvc, ThinPvcNylonJacket };
enum class System { ThreePhase, SinglePhase };
enum class AmpacityCode { NEC, CEC };

// The phase factor of the drop: 1.73 three-phase, 2 single-phase.
constexpr double phaseFactorOf(System system) { return system == System::ThreePhase ? 1.73 : 2; }

inline constexpr int copperSizeCount = 21, aluminiumSizeCount = 20, threePhaseMotorCount = 21,
                     singlePhaseMotorCount = 12;

// Wire-size list of a material, entries of 8 characters right-aligned:
// "  14 AWG" .. "1000 MCM". The aluminium list is the copper list without
// "  14 AWG", so aluminium entry k names copper entry k + 1.
int wireSizeCount(Material material);
std::string_view wireSize(Material material, int k);
constexpr int copperIndex(Material material, int k) { return material == Material::Aluminium ? k + 1 : k; }
// Entry k of the `from` list as an entry of the `to` list: the same size, or
// for copper 14 AWG the smallest aluminium size; clamped to the `to` list.
int sameSizeIndex(Material from, Material to, int k);

// Motor-size list of a system, entries with one leading blank: " 1/2 HP" ..
int motorCount(System system);
std::string_view motorSize(System system, int row);
// Full-load current at 240 V in amperes.
float motorFullLoadCurrent(System system, int row);

// Effective impedance of one conductor in ohms per km; k indexes the
// material's own list.
float impedance(Material material, Conduit conduit, PowerFactor powerFactor, int k);

// Maximum allowable ampacity of one conductor in amperes, of the window's
// tables (the NEC 1996 and the CEC); k indexes the material's own list. The
// rating is 75 or 90 °C: these tables have no 60 °C column.
float ampacity(AmpacityCode code, Material material, Rating rating, Installation installation, int k);

// The in-conduit ampacity tables a feeder is sized by: the window's two, and
// NEC 2023 Table 310.16 (not more than three current-carrying conductors in
// a raceway, 30 °C ambient), which adds a 60 °C column and differs from the
// 1996 table in four 90 °C cells.
enum class AmpacityTable { NEC1996, NEC2023, CEC };

namespace detail {
// The in-conduit columns of the three tables, gathered for the sizing
// search: [table][material][60, 75, 90 °C][k], 0 where a table has none.
struct ConduitColumns {
    short amperes[3][2][3][copperSizeCount];
};
extern const ConduitColumns conduitColumns;
}  // namespace detail

// Amperes of one conductor; nothing where the table has no such column (60 °C
// in the 1996 and CEC tables, or 14 AWG aluminium). k indexes the material's list.
inline std::optional<int> conduitAmpacity(AmpacityTable table, Material material, Rating rating, int k)
{
    if (k < 0 || k >= (material == Material::Copper ? copperSizeCount : aluminiumSizeCount))
        return std::nullopt;
    const short a = detail::conduitColumns.amperes[int(table)][int(material)][int(rating)][k];
    return a ? std::optional<int>(a) : std::nullopt;
}

// Minimum conduit trade size (40 % fill) for 2, 3 or 4 wires as a
// two-character text: " ½", " ¾", " 1" .. " 5", "1¼", "1½", "2½", "3½", "4½";
// nullopt where the table lists no size. copperK indexes the copper list.
std::optional<std::string_view> conduitSize(Insulation insulation, int wires, int copperK);

}  // namespace ohmfall
