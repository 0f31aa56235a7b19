// The rule tables of the National Electrical Code, 2023 edition, that size a
// feeder beyond its ampacity table (tables.h): the ambient correction and
// the adjustment for more current-carrying conductors, the standard breaker
// ratings, the small-conductor limits, the equipment grounding conductor and
// the areas of the conductor sizes. Factors are whole hundredths, so that
// the products of the sizing rules are exact.
#pragma once

#include <optional>
#include <string_view>

#include "ohmfall/core/tables.h"

namespace ohmfall {

inline constexpr int lowestAmbient = -40, highestAmbient = 85;  // °C
inline constexpr int mostConductors = 100;

// NEC 2023 Table 310.15(B)(1)(1): the correction factor, in hundredths, for
// an ambient in whole °C (30 °C basis, rounded up before) in the column of
// the conductor's rating; 0 where the conductor may not be used.
int ambientFactor(Rating rating, int ambient);

// NEC 2023 Table 310.15(C)(1): the adjustment, in hundredths, for this many
// current-carrying conductors (from 1) in a raceway or cable.
int adjustmentFactor(int conductors);

// NEC 2023 Table 240.6(A): the smallest standard rating of a fuse or an
// inverse-time breaker at or above `amperes`; nothing above 6000 A.
std::optional<int> standardRatingAtLeast(double amperes);

// NEC 2023 240.4(D): the largest overcurrent protection of a small conductor
// (14 AWG copper 15 A, 12 AWG copper 20 A, 10 AWG copper 30 A, 12 AWG
// aluminium 15 A, 10 AWG aluminium 25 A); none from 8 AWG. k indexes the
// material's list.
inline std::optional<int> smallConductorLimit(Material material, int k)
{
    constexpr int copperLimits[] = {15, 20, 30}, aluminiumLimits[] = {0, 15, 25};  // by copper index
    const int copperK = copperIndex(material, k);
    if (copperK < 0 || copperK >= 3)
        return std::nullopt;
    return (material == Material::Copper ? copperLimits : aluminiumLimits)[copperK];
}

// The conductor sizes of NEC 2023 Chapter 9 Table 8, 14 AWG to 2000 kcmil,
// by their place (sizeIndex); names spelled as the wire-size lists spell
// them, without padding ("1/0 AWG", "250 MCM").
struct ConductorSize {
    std::string_view name;
    int circularMils;
};
int conductorSizeCount();
const ConductorSize& conductorSize(int sizeIndex);
// The place of entry k of a material's wire-size list among them.
int sizeIndexOf(Material material, int k);

// NEC 2023 Table 250.122: the smallest equipment grounding conductor for an
// overcurrent device of `ocpd` amperes (at most 6000), as a sizeIndex.
int tableGroundingConductor(Material material, int ocpd);

// The grounding conductor of a feeder of wire k in `runs` runs, protected
// at `ocpd`: the table's size, increased by 250.122(B) in proportion to the
// area of k over that of `ampacityK` (the smallest size that carries the
// load in as many runs) when k is larger, and by 250.122(A) never larger
// than the phase conductors of one phase together. With several runs each
// raceway gets one of this size (250.122(F)). A sizeIndex.
int groundingConductor(Material material, int ocpd, int k, int runs, std::optional<int> ampacityK);

}  // namespace ohmfall
