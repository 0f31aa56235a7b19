#include "ohmfall/core/coderules.h"

#include <algorithm>
#include <iterator>

namespace ohmfall {
namespace {

// NEC 2023 Table 310.15(B)(1)(1), ambient temperature correction factors
// (30 °C basis), in hundredths: the highest ambient of each band and the
// factors for conductors rated 60, 75 and 90 °C; 0 for a dash.
struct AmbientBand {
    int upTo;  // °C
    int factor[3];
};
constexpr AmbientBand ambientBands[] = {
    {10, {129, 120, 115}}, {15, {122, 115, 112}}, {20, {115, 111, 108}}, {25, {108, 105, 104}},
    {30, {100, 100, 100}}, {35, {91, 94, 96}},    {40, {82, 88, 91}},    {45, {71, 82, 87}},
    {50, {58, 75, 82}},    {55, {41, 67, 76}},    {60, {0, 58, 71}},     {65, {0, 47, 65}},
    {70, {0, 33, 58}},     {75, {0, 0, 50}},      {80, {0, 0, 41}},      {85, {0, 0, 29}},
};
static_assert(std::size(ambientBands) > 0 && ambientBands[std::size(ambientBands) - 1].upTo == highestAmbient);

// NEC 2023 Table 310.15(C)(1), adjustment factors for more than three
// current-carrying conductors, in hundredths: the most conductors of each
// band and its factor; 35 from 41 on.
struct ConductorBand {
    int upTo;
    int factor;
};
constexpr ConductorBand conductorBands[] = {{3, 100}, {6, 80}, {9, 70}, {20, 50}, {30, 45}, {40, 40}};
constexpr int manyConductorsFactor = 35;

// NEC 2023 Table 240.6(A), standard ampere ratings of fuses and inverse-time
// circuit breakers (the 2023 edition added 10 A).
constexpr int standardRatings[] = {10,  15,  20,  25,  30,  35,  40,   45,   50,   60,   70,   80,   90,
                                   100, 110, 125, 150, 175, 200, 225,  250,  300,  350,  400,  450,  500,
                                   600, 700, 800, 1000, 1200, 1600, 2000, 2500, 3000, 4000, 5000, 6000};

// NEC 2023 Chapter 9 Table 8, conductor areas in circular mils.
constexpr ConductorSize sizes[] = {
    {"14 AWG", 4110},       {"12 AWG", 6530},       {"10 AWG", 10380},      {"8 AWG", 16510},
    {"6 AWG", 26240},       {"4 AWG", 41740},       {"3 AWG", 52620},       {"2 AWG", 66360},
    {"1 AWG", 83690},       {"1/0 AWG", 105600},    {"2/0 AWG", 133100},    {"3/0 AWG", 167800},
    {"4/0 AWG", 211600},    {"250 MCM", 250000},    {"300 MCM", 300000},    {"350 MCM", 350000},
    {"400 MCM", 400000},    {"500 MCM", 500000},    {"600 MCM", 600000},    {"700 MCM", 700000},
    {"750 MCM", 750000},    {"800 MCM", 800000},    {"900 MCM", 900000},    {"1000 MCM", 1000000},
    {"1250 MCM", 1250000},  {"1500 MCM", 1500000},  {"1750 MCM", 1750000},  {"2000 MCM", 2000000},
};
constexpr int sizeCount = int(std::size(sizes));

constexpr int sizeIndexByName(std::string_view name)
{
    for (int i = 0; i < sizeCount; ++i)
        if (sizes[i].name == name)
            return i;
    return -1;
}

// NEC 2023 Table 250.122, minimum size of equipment grounding conductors:
// the rating of the overcurrent device not exceeding (A), copper, aluminium.
struct GroundingRow {
    int upTo;
    int copper, aluminium;  // sizeIndex
};
constexpr GroundingRow groundingRows[] = {
    {15, sizeIndexByName("14 AWG"), sizeIndexByName("12 AWG")},
    {20, sizeIndexByName("12 AWG"), sizeIndexByName("10 AWG")},
    {60, sizeIndexByName("10 AWG"), sizeIndexByName("8 AWG")},
    {100, sizeIndexByName("8 AWG"), sizeIndexByName("6 AWG")},
    {200, sizeIndexByName("6 AWG"), sizeIndexByName("4 AWG")},
    {300, sizeIndexByName("4 AWG"), sizeIndexByName("2 AWG")},
    {400, sizeIndexByName("3 AWG"), sizeIndexByName("1 AWG")},
    {500, sizeIndexByName("2 AWG"), sizeIndexByName("1/0 AWG")},
    {600, sizeIndexByName("1 AWG"), sizeIndexByName("2/0 AWG")},
    {800, sizeIndexByName("1/0 AWG"), sizeIndexByName("3/0 AWG")},
    {1000, sizeIndexByName("2/0 AWG"), sizeIndexByName("4/0 AWG")},
    {1200, sizeIndexByName("3/0 AWG"), sizeIndexByName("250 MCM")},
    {1600, sizeIndexByName("4/0 AWG"), sizeIndexByName("350 MCM")},
    {2000, sizeIndexByName("250 MCM"), sizeIndexByName("400 MCM")},
    {2500, sizeIndexByName("350 MCM"), sizeIndexByName("600 MCM")},
    {3000, sizeIndexByName("400 MCM"), sizeIndexByName("600 MCM")},
    {4000, sizeIndexByName("500 MCM"), sizeIndexByName("750 MCM")},
    {5000, sizeIndexByName("700 MCM"), sizeIndexByName("1250 MCM")},
    {6000, sizeIndexByName("800 MCM"), sizeIndexByName("1250 MCM")},
};
constexpr bool groundingRowsNamed()
{
    for (const GroundingRow& row : groundingRows)
        if (row.copper < 0 || row.aluminium < 0)
            return false;
    return true;
}
static_assert(groundingRowsNamed());

// The wire-size lists' entries among the sizes, by copper index.
struct ListSizes {
    int index[copperSizeCount];
};
ListSizes listSizes()
{
    ListSizes out{};
    for (int k = 0; k < copperSizeCount; ++k) {
        std::string_view name = wireSize(Material::Copper, k);
        name.remove_prefix(std::min(name.find_first_not_of(' '), name.size()));
        out.index[k] = sizeIndexByName(name);
    }
    return out;
}

}  // namespace

int ambientFactor(Rating rating, int ambient)
{
    const int column = rating == Rating::C60 ? 0 : rating == Rating::C75 ? 1 : 2;
    for (const AmbientBand& band : ambientBands)
        if (ambient <= band.upTo)
            return band.factor[column];
    return 0;
}

int adjustmentFactor(int conductors)
{
    for (const ConductorBand& band : conductorBands)
        if (conductors <= band.upTo)
            return band.factor;
    return manyConductorsFactor;
}

std::optional<int> standardRatingAtLeast(double amperes)
{
    // A halving search without branches on the data: the sizing search asks often.
    const int* base = standardRatings;
    for (std::size_t n = std::size(standardRatings); n > 1;) {
        const std::size_t half = n / 2;
        base = base[half] < amperes ? base + half : base;
        n -= half;
    }
    base += *base < amperes;
    if (base == std::end(standardRatings))
        return std::nullopt;
    return *base;
}

int conductorSizeCount() { return sizeCount; }

const ConductorSize& conductorSize(int sizeIndex) { return sizes[std::clamp(sizeIndex, 0, sizeCount - 1)]; }

int sizeIndexOf(Material material, int k)
{
    static const ListSizes list = listSizes();
    return list.index[std::clamp(copperIndex(material, k), 0, copperSizeCount - 1)];
}

int tableGroundingConductor(Material material, int ocpd)
{
    for (const GroundingRow& row : groundingRows)
        if (ocpd <= row.upTo)
            return material == Material::Copper ? row.copper : row.aluminium;
    const GroundingRow& last = groundingRows[std::size(groundingRows) - 1];
    return material == Material::Copper ? last.copper : last.aluminium;
}

int groundingConductor(Material material, int ocpd, int k, int runs, std::optional<int> ampacityK)
{
    int egc = tableGroundingConductor(material, ocpd);
    const long long phase = conductorSize(sizeIndexOf(material, k)).circularMils;
    // 250.122(B): sized up in proportion to the phase conductors, to the
    // smallest size of at least table area * phase / ampacityK's area (in
    // whole numbers, so that an exact area is met exactly).
    if (ampacityK && k > *ampacityK) {
        const long long wanted = conductorSize(egc).circularMils * phase;
        const long long basis = conductorSize(sizeIndexOf(material, *ampacityK)).circularMils;
        while (egc < sizeCount - 1 && sizes[egc].circularMils * basis < wanted)
            ++egc;
    }
    // 250.122(A): not larger than the circuit conductors of one phase, all
    // runs together.
    while (egc > 0 && sizes[egc].circularMils > phase * runs)
        --egc;
    return egc;
}

}  // namespace ohmfall
