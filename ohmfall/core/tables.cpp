/*
 * Holds the wire, conduit and motor figures of the calculator and answers lookups by list index.
 * Wire rows run from thin to thick, and the index k links the tables: the aluminium list starts
 * one size later than the copper list, so the same wire sits one index lower there. Every lookup
 * clamps its row index, so an index off either end reads the nearest end row. At compile time the
 * in-conduit ampacities are also gathered into columns by table, material and rating, and
 * assertions tie the row counts to the counts that the clamping uses.
 */
#include "ohmfall/core/tables.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace ohmfall {
namespace {

// A conduit size the table does not list.
constexpr const char* none = nullptr;

// Per-size record of the copper list.
struct CopperRow {
    // Padded on the left to eight characters, in the aluminium list too; whoever shows or compares
    // the text gets the spaces with it.
    const char* size;
    float impedance[2][3];   // ohms per km: [magnetic, non-magnetic][PF 0.8, 0.9, 1.0]
    float nec[2][2];         // amperes: [75 °C, 90 °C][in conduit, free air]
    float cec[2][2];         // amperes, same layout as nec
    // A cell can be none on its own: 500 MCM in thin PVC/nylon has none for 2 wires but " 3" for 3
    // and for 4.
    const char* conduit[2][3];  // inches: [XLPE or standard PVC, thin PVC/nylon][2, 3, 4 wires]
};

// Per-size record of the aluminium list; conduit sizes are looked up through
// the copper row of the same size.
struct AluminiumRow {
    const char* size;
    float impedance[2][3];  // ohms per km, as CopperRow
    float nec[2][2];        // amperes, as CopperRow
    float cec[2][2];
};

// Row of either motor list. Nothing in the row tells the phase system; only the array it sits in
// does, so motorRow has to choose the array first.
struct MotorRow {
    const char* size;
    float fullLoadCurrent;  // amperes at 240 V
};

// Copper sizes 14 AWG .. 1000 MCM, one row per size:
// size, impedance ohm/km {magnetic}{non-magnetic}, NEC A {75 °C}{90 °C}, CEC A {75 °C}{90 °C},
// conduit inches {XLPE/PVC}{thin PVC/nylon}.
constexpr CopperRow copperRows[] = {
    {"  14 AWG", {{8.329f, 9.341f, 10.32f}, {8.296f, 9.304f, 10.28f}}, {{20, 30}, {25, 35}}, {{15, 20}, {15, 20}},
     {{" ½", " ½", " ¾"}, {" ½", " ½", " ½"}}},
    {"  12 AWG", {{5.265f, 5.896f, 6.496f}, {5.244f, 5.873f, 6.47f}}, {{25, 35}, {30, 40}}, {{20, 25}, {20, 25}},
     {{" ½", " ½", " ¾"}, {" ½", " ½", " ½"}}},
    {"  10 AWG", {{3.335f, 3.726f, 4.087f}, {3.322f, 3.711f, 4.07f}}, {{35, 50}, {40, 55}}, {{30, 40}, {30, 40}},
     {{" ½", " ¾", " ¾"}, {" ½", " ½", " ½"}}},
    {"   8 AWG", {{2.134f, 2.374f, 2.573f}, {2.118f, 2.355f, 2.562f}}, {{50, 70}, {55, 80}}, {{45, 65}, {45, 70}},
     {{" ¾", " 1", " 1"}, {" ½", " ½", " ¾"}}},
    {"   6 AWG", {{1.368f, 1.512f, 1.625f}, {1.357f, 1.5f, 1.612f}}, {{65, 95}, {75, 105}}, {{65, 95}, {65, 100}},
     {{" ¾", "1¼", "1¼"}, {" ½", " ¾", " ¾"}}},
    {"   4 AWG", {{0.882f, 0.966f, 1.021f}, {0.875f, 0.959f, 1.013f}}, {{85, 125}, {95, 140}}, {{85, 125}, {85, 135}},
     {{"1¼", "1¼", "1½"}, {" ¾", " 1", " 1"}}},
    {"   3 AWG", {{0.71f, 0.778f, 0.815f}, {0.71f, 0.766f, 0.797f}}, {{100, 145}, {110, 165}}, {{100, 145}, {105, 155}},
     {{"1¼", "1¼", "1½"}, {" ¾", " 1", "1¼"}}},
    {"   2 AWG", {{0.575f, 0.623f, 0.642f}, {0.573f, 0.62f, 0.639f}}, {{115, 170}, {130, 190}}, {{115, 170}, {120, 180}},
     {{"1¼", "1¼", "1½"}, {" 1", "1¼", "1¼"}}},
    {"   1 AWG", {{0.469f, 0.503f, 0.509f}, {0.467f, 0.501f, 0.507f}}, {{130, 195}, {150, 220}}, {{130, 195}, {140, 210}},
     {{"1½", "1½", " 2"}, {" 1", "1¼", "1½"}}},
    {" 1/0 AWG", {{0.383f, 0.407f, 0.404f}, {0.381f, 0.405f, 0.402f}}, {{150, 230}, {170, 260}}, {{150, 230}, {155, 245}},
     {{"1½", " 2", " 2"}, {"1¼", "1¼", "1½"}}},
    {" 2/0 AWG", {{0.325f, 0.33f, 0.32f}, {0.314f, 0.33f, 0.313f}}, {{175, 265}, {195, 300}}, {{175, 265}, {185, 285}},
     {{" 2", " 2", "2½"}, {"1¼", "1½", " 2"}}},
    {" 3/0 AWG", {{0.273f, 0.273f, 0.254f}, {0.26f, 0.27f, 0.253f}}, {{200, 310}, {225, 350}}, {{200, 310}, {210, 330}},
     {{" 2", " 2", "2½"}, {"1¼", "1½", " 2"}}},
    {" 4/0 AWG", {{0.234f, 0.226f, 0.203f}, {0.217f, 0.222f, 0.2f}}, {{230, 360}, {260, 405}}, {{230, 360}, {235, 385}},
     {{" 2", "2½", "2½"}, {"1½", " 2", " 2"}}},
    {" 250 MCM", {{0.205f, 0.205f, 0.172f}, {0.192f, 0.194f, 0.169f}}, {{255, 405}, {290, 455}}, {{255, 405}, {265, 425}},
     {{"2½", "2½", " 3"}, {"1½", " 2", "2½"}}},
    {" 300 MCM", {{0.189f, 0.18f, 0.145f}, {0.169f, 0.169f, 0.139f}}, {{285, 445}, {320, 505}}, {{285, 445}, {295, 480}},
     {{"2½", "2½", " 3"}, {" 2", "2½", " 3"}}},
    {" 350 MCM", {{0.173f, 0.163f, 0.127f}, {0.153f, 0.151f, 0.12f}}, {{310, 505}, {350, 570}}, {{310, 505}, {325, 530}},
     {{" 3", " 3", "3½"}, {" 2", "2½", " 3"}}},
    {" 400 MCM", {{0.163f, 0.152f, 0.112f}, {0.141f, 0.133f, 0.104f}}, {{335, 545}, {380, 615}}, {{335, 545}, {345, 575}},
     {{" 3", " 3", "3½"}, {" 2", "2½", " 3"}}},
    {" 500 MCM", {{0.147f, 0.136f, 0.093f}, {0.123f, 0.118f, 0.089f}}, {{380, 620}, {430, 700}}, {{380, 620}, {395, 660}},
     {{" 3", " 3", "3½"}, {none, " 3", " 3"}}},
    {" 600 MCM", {{0.136f, 0.121f, 0.08f}, {0.112f, 0.106f, 0.076f}}, {{420, 690}, {475, 780}}, {{420, 690}, {455, 740}},
     {{" 3", "3½", " 4"}, {none, none, none}}},
    {" 750 MCM", {{0.126f, 0.11f, 0.064f}, {0.102f, 0.096f, 0.066f}}, {{475, 785}, {535, 885}}, {{475, 785}, {500, 845}},
     {{"3½", "3½", "4½"}, {none, none, none}}},
    {"1000 MCM", {{0.115f, 0.094f, 0.054f}, {0.09f, 0.084f, 0.049f}}, {{545, 935}, {615, 1055}}, {{545, 935}, {585, 1000}},
     {{" 4", "4½", " 5"}, {none, none, none}}},
};

// Aluminium sizes 12 AWG .. 1000 MCM, one row per size:
// size, impedance ohm/km {magnetic}{non-magnetic}, NEC A {75 °C}{90 °C}, CEC A {75 °C}{90 °C}.
constexpr AluminiumRow aluminiumRows[] = {
    {"  12 AWG", {{8.4f, 9.385f, 10.311f}, {8.358f, 9.361f, 10.311f}}, {{20, 30}, {25, 35}}, {{15, 20}, {15, 20}}},
    {"  10 AWG", {{5.306f, 5.912f, 6.483f}, {5.325f, 5.894f, 6.483f}}, {{30, 40}, {35, 40}}, {{25, 30}, {25, 30}}},
    {"   8 AWG", {{3.389f, 3.767f, 4.08f}, {3.347f, 3.719f, 4.074f}}, {{40, 55}, {45, 60}}, {{30, 45}, {30, 45}}},
    {"   6 AWG", {{2.198f, 2.427f, 2.602f}, {2.187f, 2.421f, 2.62f}}, {{50, 75}, {60, 80}}, {{50, 70}, {55, 80}}},
    {"   4 AWG", {{1.41f, 1.556f, 1.658f}, {1.394f, 1.532f, 1.634f}}, {{65, 100}, {75, 110}}, {{65, 100}, {65, 105}}},
    {"   3 AWG", {{1.12f, 1.234f, 1.294f}, {1.14f, 1.24f, 1.304f}}, {{75, 115}, {85, 130}}, {{75, 115}, {75, 120}}},
    {"   2 AWG", {{0.908f, 0.997f, 1.027f}, {0.901f, 0.985f, 1.039f}}, {{90, 135}, {100, 150}}, {{90, 135}, {95, 140}}},
    {"   1 AWG", {{0.733f, 0.8f, 0.829f}, {0.729f, 0.787f, 0.823f}}, {{100, 155}, {115, 175}}, {{100, 155}, {105, 165}}},
    {" 1/0 AWG", {{0.592f, 0.642f, 0.649f}, {0.592f, 0.642f, 0.649f}}, {{120, 180}, {135, 205}}, {{120, 180}, {120, 190}}},
    {" 2/0 AWG", {{0.48f, 0.517f, 0.511f}, {0.48f, 0.511f, 0.511f}}, {{135, 210}, {150, 235}}, {{135, 210}, {145, 220}}},
    {" 3/0 AWG", {{0.392f, 0.418f, 0.415f}, {0.392f, 0.418f, 0.409f}}, {{155, 240}, {175, 275}}, {{155, 240}, {165, 255}}},
    {" 4/0 AWG", {{0.321f, 0.339f, 0.332f}, {0.321f, 0.339f, 0.33f}}, {{180, 280}, {205, 315}}, {{180, 280}, {185, 300}}},
    {" 250 MCM", {{0.28f, 0.293f, 0.276f}, {0.27f, 0.293f, 0.27f}}, {{205, 315}, {230, 355}}, {{205, 315}, {215, 330}}},
    {" 300 MCM", {{0.242f, 0.25f, 0.234f}, {0.242f, 0.25f, 0.234f}}, {{230, 350}, {255, 395}}, {{230, 350}, {240, 375}}},
    {" 350 MCM", {{0.214f, 0.217f, 0.198f}, {0.214f, 0.212f, 0.192f}}, {{250, 395}, {280, 445}}, {{250, 395}, {260, 415}}},
    {" 400 MCM", {{0.195f, 0.196f, 0.177f}, {0.193f, 0.188f, 0.168f}}, {{270, 425}, {305, 480}}, {{270, 425}, {290, 450}}},
    {" 500 MCM", {{0.173f, 0.168f, 0.144f}, {0.165f, 0.165f, 0.137f}}, {{310, 485}, {350, 545}}, {{310, 485}, {330, 515}}},
    {" 600 MCM", {{0.154f, 0.152f, 0.12f}, {0.145f, 0.144f, 0.113f}}, {{340, 540}, {385, 615}}, {{340, 545}, {370, 585}}},
    {" 750 MCM", {{0.14f, 0.136f, 0.101f}, {0.132f, 0.129f, 0.095f}}, {{385, 620}, {435, 700}}, {{385, 620}, {405, 670}}},
    {"1000 MCM", {{0.131f, 0.128f, 0.081f}, {0.115f, 0.104f, 0.074f}}, {{445, 750}, {500, 845}}, {{445, 750}, {480, 800}}},
};

// NEC 2023 Table 310.16, in amperes: copper and aluminium in raceway, cable
// or earth, at 60, 75 and 90 °C, by the sizes of the wire-size lists.
struct Nec2023Row {
    // The rows carry no size text. Position alone says which wire a row belongs to, so an inserted
    // or moved row has to be matched in the list of the same material.
    short a60, a75, a90;
};
// Same order as copperRows: k = 9 is 1/0 AWG there and {125, 150, 170} here.
constexpr Nec2023Row nec2023Copper[] = {
    {15, 20, 25},    {20, 25, 30},    {30, 35, 40},    {40, 50, 55},    {55, 65, 75},    {70, 85, 95},
    {85, 100, 115},  {95, 115, 130},  {110, 130, 145}, {125, 150, 170}, {145, 175, 195}, {165, 200, 225},
    {195, 230, 260}, {215, 255, 290}, {240, 285, 320}, {260, 310, 350}, {280, 335, 380}, {320, 380, 430},
    {350, 420, 475}, {400, 475, 535}, {455, 545, 615},
};  // 14 AWG .. 1000 MCM
// Same order as aluminiumRows, one index below copper: 1/0 AWG is k = 8, {100, 120, 135}.
constexpr Nec2023Row nec2023Aluminium[] = {
    {15, 20, 25},    {25, 30, 35},    {35, 40, 45},    {40, 50, 55},    {55, 65, 75},    {65, 75, 85},
    {75, 90, 100},   {85, 100, 115},  {100, 120, 135}, {115, 135, 150}, {130, 155, 175}, {150, 180, 205},
    {170, 205, 230}, {195, 230, 260}, {210, 250, 280}, {225, 270, 305}, {260, 310, 350}, {285, 340, 385},
    {320, 385, 435}, {375, 445, 500},
};  // 12 AWG .. 1000 MCM

// Three-phase motor sizes and their full-load current in amperes at 240 V.
constexpr MotorRow threePhaseMotorRows[] = {
    {" 1/2 HP", 2.0f},
    {" 3/4 HP", 2.8f},
    {" 1 HP", 3.6f},
    {" 1.5 HP", 5.2f},
    {" 2 HP", 6.8f},
    {" 3 HP", 9.6f},
    {" 5 HP", 15.2f},
    {" 7.5 HP", 22},
    {" 10 HP", 28},
    {" 15 HP", 42},
    {" 20 HP", 54},
    {" 25 HP", 68},
    {" 30 HP", 80},
    {" 40 HP", 104},
    {" 50 HP", 130},
    {" 60 HP", 154},
    {" 75 HP", 192},
    {" 100 HP", 248},
    {" 125 HP", 312},
    {" 150 HP", 360},
    {" 200 HP", 480},
};

// Single-phase motor sizes and their full-load current in amperes at 240 V.
constexpr MotorRow singlePhaseMotorRows[] = {
    {" 1/6 HP", 2.2f},
    {" 1/4 HP", 2.9f},
    {" 1/3 HP", 3.6f},
    {" 1/2 HP", 4.9f},
    {" 3/4 HP", 6.9f},
    {" 1 HP", 8.0f},
    {" 1.5 HP", 10.0f},
    {" 2 HP", 12},
    {" 3 HP", 17},
    {" 5 HP", 28},
    {" 7.5 HP", 40},
    {" 10 HP", 50},
};

// The lookups clamp to these counts and not to the array sizes. A count larger than its array
// would let a clamped index read past the end, and a smaller one would hide the last rows.
static_assert(std::size(copperRows) == copperSizeCount);
static_assert(std::size(aluminiumRows) == aluminiumSizeCount);
// gatherMaterial reads nec2023[k] with the k of the material's own rows, so both arrays need equal
// length. The count cannot show two rows that have changed places.
static_assert(std::size(nec2023Copper) == copperSizeCount && std::size(nec2023Aluminium) == aluminiumSizeCount);
static_assert(std::size(threePhaseMotorRows) == threePhaseMotorCount);
static_assert(std::size(singlePhaseMotorRows) == singlePhaseMotorCount);

// The load ratios of the feeder computation divide by these cells.
constexpr bool allAmpacitiesPositive()
{
    // Takes the cells by reference to keep the [2][2] shape in the type; a table of another shape
    // would not compile here instead of being checked in part.
    auto positive = [](const float (&cells)[2][2]) {
        return cells[0][0] > 0 && cells[0][1] > 0 && cells[1][0] > 0 && cells[1][1] > 0;
    };
    for (const auto& row : copperRows)
        if (!positive(row.nec) || !positive(row.cec))
            return false;
    for (const auto& row : aluminiumRows)
        if (!positive(row.nec) || !positive(row.cec))
            return false;
    return true;
}
// A zero or negative ampacity typed into a nec or cec cell of either list stops the build here,
// before any ratio can be formed with it.
static_assert(allAmpacitiesPositive());

// One material's rows (copper or aluminium) into the gathered columns.
template <class Rows, class Nec2023Rows>
constexpr void gatherMaterial(detail::ConduitColumns& c, Material material, const Rows& rows,
                              const Nec2023Rows& nec2023)
{
    // The material's enumerator value is itself the second subscript of amperes.
    const int m = int(material);
    for (std::size_t k = 0; k < std::size(rows); ++k) {
        // The rows hold only 75 and 90 °C, as r = 0 and 1, while the columns start at 60 °C, hence
        // r + 1. The 60 °C columns of NEC1996 and CEC are not written here and stay as
        // gatherConduitColumns initialised them.
        for (int r = 0; r < 2; ++r) {
            // The last subscript 0 takes the in-conduit figure; free air is not gathered. The
            // cells are whole amperes, so the conversion to short drops nothing: copper 14 AWG at
            // 90 °C stores 25 in column 2.
            c.amperes[int(AmpacityTable::NEC1996)][m][r + 1][k] = short(rows[k].nec[r][0]);
            c.amperes[int(AmpacityTable::CEC)][m][r + 1][k] = short(rows[k].cec[r][0]);
        }
        const Nec2023Row& now = nec2023[k];
        // Unlike the two tables above, this one has a 60 °C figure, so all three columns are
        // filled and no offset is needed.
        auto& columns = c.amperes[int(AmpacityTable::NEC2023)][m];  // [60, 75, 90 °C][k]
        columns[0][k] = now.a60;
        columns[1][k] = now.a75;
        columns[2][k] = now.a90;
    }
}

constexpr detail::ConduitColumns gatherConduitColumns()
{
    // The braces initialise every element, which matters because the aluminium list is one row
    // shorter than the copper list and the loop leaves some columns out.
    detail::ConduitColumns c{};
    gatherMaterial(c, Material::Copper, copperRows, nec2023Copper);
    gatherMaterial(c, Material::Aluminium, aluminiumRows, nec2023Aluminium);
    return c;
}
// gatherMaterial uses the material's value as a subscript and writes the ratings to columns 0, 1
// and 2 by number. Reordering either enum would put figures under the wrong heading without any
// other error, so the build stops here.
static_assert(int(Material::Copper) == 0 && int(Rating::C60) == 0 && int(Rating::C90) == 2);

// The count must be at least 1, since std::clamp needs its lower bound not above the upper one.
// With 21 rows, -1 gives 0 and 25 gives 20. Returning int by value matters: std::clamp returns a
// reference, which may be to a temporary that ends with this statement.
constexpr int clampIndex(int index, int count) { return std::clamp(index, 0, count - 1); }

const CopperRow& copperRow(int k) { return copperRows[clampIndex(k, copperSizeCount)]; }
const AluminiumRow& aluminiumRow(int k) { return aluminiumRows[clampIndex(k, aluminiumSizeCount)]; }

// The same row number means different motors in the two lists: row 3 is 1.5 HP at 5.2 A for
// three-phase but 1/2 HP at 4.9 A for single-phase. A row chosen under one system therefore cannot
// be carried over to the other.
const MotorRow& motorRow(System system, int row)
{
    if (system == System::ThreePhase)
        return threePhaseMotorRows[clampIndex(row, threePhaseMotorCount)];
    return singlePhaseMotorRows[clampIndex(row, singlePhaseMotorCount)];
}

}  // namespace

// As a constexpr object it is filled during compilation, so even code that runs while other
// globals are being initialised finds the finished columns.
constexpr detail::ConduitColumns detail::conduitColumns = gatherConduitColumns();

int wireSizeCount(Material material)
{
    return material == Material::Copper ? copperSizeCount : aluminiumSizeCount;
}

// Goes through the copper numbering, then shifts down by one for aluminium: copperK = 9 (1/0 AWG)
// becomes 8. 14 AWG has no aluminium row; copperK = 0 gives -1, which is clamped to 0, so the
// result is 12 AWG and the way back can no longer tell the two sizes apart.
int sameSizeIndex(Material from, Material to, int k)
{
    const int copperK = copperIndex(from, k);
    return std::clamp(to == Material::Aluminium ? copperK - 1 : copperK, 0, wireSizeCount(to) - 1);
}

// The view points into a string literal, so it stays valid for the whole run and the caller need
// not copy it.
std::string_view wireSize(Material material, int k)
{
    return material == Material::Copper ? copperRow(k).size : aluminiumRow(k).size;
}

int motorCount(System system) { return system == System::ThreePhase ? threePhaseMotorCount : singlePhaseMotorCount; }

std::string_view motorSize(System system, int row) { return motorRow(system, row).size; }

float motorFullLoadCurrent(System system, int row) { return motorRow(system, row).fullLoadCurrent; }

float impedance(Material material, Conduit conduit, PowerFactor powerFactor, int k)
{
    const int place = conduit == Conduit::Magnetic ? 0 : 1;
    // The enumerator value is the column, so PowerFactor must keep the order 0.8, 0.9, 1.0. Copper
    // 12 AWG (k = 1) in non-magnetic conduit at 0.9 reads [1][1], 5.873 ohms per km.
    const int pf = static_cast<int>(powerFactor);
    return material == Material::Copper ? copperRow(k).impedance[place][pf] : aluminiumRow(k).impedance[place][pf];
}

float ampacity(AmpacityCode code, Material material, Rating rating, Installation installation, int k)
{
    // Row 1 is for C90 alone; another rating, C60 included, reads the 75 °C row.
    const int r = rating == Rating::C90 ? 1 : 0;
    const int place = installation == Installation::InConduit ? 0 : 1;
    // NEC here means the nec cells of the rows, the figures gathered as NEC1996; the 2023 table is
    // not consulted. Aluminium 6 AWG (k = 3) at C90 in free air gives 80 A.
    const bool nec = code == AmpacityCode::NEC;
    if (material == Material::Copper) {
        const CopperRow& row = copperRow(k);
        return (nec ? row.nec : row.cec)[r][place];
    }
    const AluminiumRow& row = aluminiumRow(k);
    return (nec ? row.nec : row.cec)[r][place];
}

// The row index is in copper numbering whatever the wire is made of. An aluminium index passed
// unconverted would read one size too small: 8 is 1/0 AWG in the aluminium list but 1 AWG in the
// copper list.
std::optional<std::string_view> conduitSize(Insulation insulation, int wires, int copperK)
{
    const int column = insulation == Insulation::XlpeOrStandardPvc ? 0 : 1;
    // Two wires are column 0. Counts outside 2 to 4 are clamped, so 5 wires get the size listed
    // for 4, not an empty result.
    const char* size = copperRow(copperK).conduit[column][clampIndex(wires - 2, 3)];
    // This test has to come before the string_view is built, because constructing one from a null
    // pointer is undefined.
    if (size == none)
        return std::nullopt;
    return std::string_view(size);
}

}  // namespace ohmfall
