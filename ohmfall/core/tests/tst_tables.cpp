/*
 * Checks the lookup functions of the wire, motor, impedance, ampacity and conduit tables against
 * known values and against rules that must hold along whole lists. Single cells are pinned first,
 * at the ends of the lists and where the two ampacity codes differ. Sweeps over the lists then
 * look for rows out of order, which a handful of pinned cells could miss. The last test feeds in
 * indices beyond both ends and expects the nearest valid entry. The tests have no fixture and pass
 * nothing to each other.
 */
#include <gtest/gtest.h>

#include <string>
#include <optional>
#include <string_view>

#include "ohmfall/core/tables.h"

using namespace ohmfall;

namespace {

// Counts characters by skipping UTF-8 continuation bytes, whose top two bits are 10. "1¼" is three
// bytes (31 C2 BC); BC masks to 0x80 and is skipped, so the result is 2. The input must be valid
// UTF-8 for the count to mean characters.
int codePoints(std::string_view utf8)
{
    int n = 0;
    for (unsigned char c : utf8)
        n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

TEST(Tables, WireAndMotorLists)
{
    // The leading blanks are part of the text: sizes are padded on the left to eight characters,
    // so an edit that trims them fails here and in the length loop below.
    EXPECT_EQ(wireSize(Material::Copper, 0), "  14 AWG");
    EXPECT_EQ(wireSize(Material::Copper, 9), " 1/0 AWG");
    EXPECT_EQ(wireSize(Material::Copper, copperSizeCount - 1), "1000 MCM");
    for (int k = 0; k < copperSizeCount; ++k)
        EXPECT_EQ(wireSize(Material::Copper, k).size(), 8u) << k;
    // Aluminium entry k names the same size as copper entry k + 1.
    for (int k = 0; k < aluminiumSizeCount; ++k)
        EXPECT_EQ(wireSize(Material::Aluminium, k), wireSize(Material::Copper, k + 1)) << k;

    EXPECT_EQ(motorSize(System::ThreePhase, 0), " 1/2 HP");
    // Row 14 is also the row whose current is pinned to 130 in the Cells test, so text and current
    // are tied to the same motor.
    EXPECT_EQ(motorSize(System::ThreePhase, 14), " 50 HP");
    EXPECT_EQ(motorSize(System::ThreePhase, threePhaseMotorCount - 1), " 200 HP");
    EXPECT_EQ(motorSize(System::SinglePhase, 0), " 1/6 HP");
    EXPECT_EQ(motorSize(System::SinglePhase, singlePhaseMotorCount - 1), " 10 HP");
}

TEST(Tables, Cells)
{
    // Each lookup runs while the array is being filled; the loop afterwards only compares. The
    // text in what is the only clue to which cell failed, so it has to describe the arguments
    // beside it.
    struct Case {
        const char* what;
        float actual, expected;
    };
    const Case cases[] = {
        {"Cu 4 AWG magnetic PF 0.8", impedance(Material::Copper, Conduit::Magnetic, PowerFactor::PF08, 5), 0.882f},
        {"Al 4 AWG magnetic PF 0.8", impedance(Material::Aluminium, Conduit::Magnetic, PowerFactor::PF08, 4), 1.41f},
        {"Cu 14 AWG magnetic PF 1.0", impedance(Material::Copper, Conduit::Magnetic, PowerFactor::PF10, 0), 10.32f},
        {"Cu 1000 MCM non-magnetic PF 1.0", impedance(Material::Copper, Conduit::NonMagnetic, PowerFactor::PF10, 20), 0.049f},
        {"Al 12 AWG non-magnetic PF 0.8", impedance(Material::Aluminium, Conduit::NonMagnetic, PowerFactor::PF08, 0), 8.358f},
        {"Al 1000 MCM non-magnetic PF 0.9", impedance(Material::Aluminium, Conduit::NonMagnetic, PowerFactor::PF09, 19), 0.104f},
        {"NEC Cu 14 AWG 75 conduit", ampacity(AmpacityCode::NEC, Material::Copper, Rating::C75, Installation::InConduit, 0), 20},
        {"CEC Cu 14 AWG 75 conduit", ampacity(AmpacityCode::CEC, Material::Copper, Rating::C75, Installation::InConduit, 0), 15},
        {"NEC Cu 14 AWG 90 free air", ampacity(AmpacityCode::NEC, Material::Copper, Rating::C90, Installation::FreeAir, 0), 35},
        {"CEC Cu 14 AWG 90 free air", ampacity(AmpacityCode::CEC, Material::Copper, Rating::C90, Installation::FreeAir, 0), 20},
        {"NEC Al 1000 MCM 90 conduit", ampacity(AmpacityCode::NEC, Material::Aluminium, Rating::C90, Installation::InConduit, 19), 500},
        {"NEC Cu 1000 MCM 90 free air", ampacity(AmpacityCode::NEC, Material::Copper, Rating::C90, Installation::FreeAir, 20), 1055},
        {"CEC Cu 1000 MCM 90 free air", ampacity(AmpacityCode::CEC, Material::Copper, Rating::C90, Installation::FreeAir, 20), 1000},
        {"NEC Al 600 MCM 75 free air", ampacity(AmpacityCode::NEC, Material::Aluminium, Rating::C75, Installation::FreeAir, 17), 540},
        {"CEC Al 600 MCM 75 free air", ampacity(AmpacityCode::CEC, Material::Aluminium, Rating::C75, Installation::FreeAir, 17), 545},
        {"NEC Al 10 AWG 90 free air", ampacity(AmpacityCode::NEC, Material::Aluminium, Rating::C90, Installation::FreeAir, 1), 40},
        {"three-phase 50 HP", motorFullLoadCurrent(System::ThreePhase, 14), 130},
        {"three-phase 200 HP", motorFullLoadCurrent(System::ThreePhase, 20), 480},
        {"single-phase 1/6 HP", motorFullLoadCurrent(System::SinglePhase, 0), 2.2f},
        {"single-phase 10 HP", motorFullLoadCurrent(System::SinglePhase, 11), 50},
    };
    // EXPECT_FLOAT_EQ allows a difference of a few units in the last place, so the decimal
    // literals need not match the table values bit for bit.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.actual, c.expected) << c.what;
}

TEST(Tables, ConduitSizes)
{
    constexpr auto xlpe = Insulation::XlpeOrStandardPvc;
    constexpr auto thin = Insulation::ThinPvcNylonJacket;
    // size is an index into the copper list, not a trade size: 5 is 4 AWG and 20 is 1000 MCM. An
    // expected nullopt means that the combination has no listed conduit.
    struct Case {
        Insulation insulation;
        int wires, size;
        std::optional<std::string_view> expected;
    };
    const Case cases[] = {
        {xlpe, 3, 5, "1¼"},  {thin, 2, 17, std::nullopt}, {thin, 3, 17, " 3"}, {xlpe, 2, 0, " ½"},
        {xlpe, 4, 0, " ¾"},  {xlpe, 4, 19, "4½"},         {xlpe, 4, 20, " 5"}, {thin, 4, 16, " 3"},
        {thin, 4, 18, std::nullopt}, {xlpe, 3, 3, " 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(conduitSize(c.insulation, c.wires, c.size), c.expected)
            << int(c.insulation) << "/" << c.wires << "/" << c.size;

    // Every text is two characters, and wherever a size is listed the size
    // for one wire more is listed too.
    for (Insulation insulation : {xlpe, thin}) {
        // Walks the full copper list because conduitSize takes no material, only an index.
        for (int j = 0; j < copperSizeCount; ++j) {
            for (int w = 2; w <= 4; ++w) {
                const auto size = conduitSize(insulation, w, j);
                // The check also keeps the dereference below from touching an empty optional.
                if (size) {
                    // Characters are compared rather than bytes, since " ½" has two characters but
                    // three bytes.
                    EXPECT_EQ(codePoints(*size), 2) << *size;
                }
                // The limit on w keeps w + 1 within the listed 2 to 4 wires. The rule runs one way
                // only: for thin insulation at index 17, two wires have no entry while three give
                // " 3".
                if (w < 4 && size) {
                    EXPECT_TRUE(conduitSize(insulation, w + 1, j)) << int(insulation) << "/" << w << "/" << j;
                }
            }
        }
    }
}

// Impedance falls and ampacity and motor current rise along the lists; a
// shifted or swapped row breaks this.
TEST(Tables, MonotonicAlongTheLists)
{
    for (Material material : {Material::Copper, Material::Aluminium})
        for (Conduit conduit : {Conduit::Magnetic, Conduit::NonMagnetic})
            for (PowerFactor pf : {PowerFactor::PF08, PowerFactor::PF09, PowerFactor::PF10})
                for (int k = 1; k < wireSizeCount(material); ++k) {
                    // Equal neighbours are accepted, so only a rise from one size to the next
                    // larger one fails. Starting at k = 1 keeps k - 1 a real entry.
                    EXPECT_LE(impedance(material, conduit, pf, k), impedance(material, conduit, pf, k - 1))
                        << int(material) << "/" << int(conduit) << "/" << int(pf) << "/" << k;
                }
    for (AmpacityCode code : {AmpacityCode::NEC, AmpacityCode::CEC})
        for (Material material : {Material::Copper, Material::Aluminium})
            for (Rating rating : {Rating::C75, Rating::C90})
                for (Installation place : {Installation::InConduit, Installation::FreeAir}) {
                    // The bound follows the material, 21 entries for copper and 20 for aluminium.
                    // Running further would compare the clamped last entry with itself and prove
                    // nothing.
                    for (int k = 1; k < wireSizeCount(material); ++k) {
                        EXPECT_GE(ampacity(code, material, rating, place, k), ampacity(code, material, rating, place, k - 1))
                            << int(material) << "/" << int(rating) << "/" << int(place) << "/" << k;
                    }
                }
    // Unlike the wire sweeps this comparison is strict, so two motor rows with the same current
    // fail as well.
    for (int row = 1; row < threePhaseMotorCount; ++row)
        EXPECT_GT(motorFullLoadCurrent(System::ThreePhase, row), motorFullLoadCurrent(System::ThreePhase, row - 1));
    for (int row = 1; row < singlePhaseMotorCount; ++row)
        EXPECT_GT(motorFullLoadCurrent(System::SinglePhase, row), motorFullLoadCurrent(System::SinglePhase, row - 1));
}

TEST(Tables, IndicesOutsideTheRangesClamp)
{
    EXPECT_EQ(wireSize(Material::Copper, -5), wireSize(Material::Copper, 0));
    EXPECT_EQ(wireSize(Material::Copper, 99), wireSize(Material::Copper, 20));
    // Index 20 is valid for copper but one past the end for aluminium, so the clamp has to use the
    // count of the material asked for.
    EXPECT_EQ(wireSize(Material::Aluminium, 20), "1000 MCM");
    EXPECT_EQ(motorSize(System::ThreePhase, -1), " 1/2 HP");
    // The last single-phase row is 11, so 12 is the first index beyond it.
    EXPECT_EQ(motorSize(System::SinglePhase, 12), " 10 HP");
    EXPECT_FLOAT_EQ(impedance(Material::Aluminium, Conduit::NonMagnetic, PowerFactor::PF10, 50),
                    impedance(Material::Aluminium, Conduit::NonMagnetic, PowerFactor::PF10, 19));
    EXPECT_FLOAT_EQ(impedance(Material::Copper, Conduit::Magnetic, PowerFactor::PF08, -1),
                    impedance(Material::Copper, Conduit::Magnetic, PowerFactor::PF08, 0));
    // Aluminium has one entry fewer: k = 20 reads its last entry.
    EXPECT_FLOAT_EQ(ampacity(AmpacityCode::NEC, Material::Aluminium, Rating::C90, Installation::InConduit, 20), 500);
    EXPECT_FLOAT_EQ(ampacity(AmpacityCode::CEC, Material::Aluminium, Rating::C90, Installation::FreeAir, 25),
                    ampacity(AmpacityCode::CEC, Material::Aluminium, Rating::C90, Installation::FreeAir, 19));
    // Row 20 exists in the three-phase list, where it holds 480. Expecting 50 shows that the
    // single-phase count sets the limit.
    EXPECT_FLOAT_EQ(motorFullLoadCurrent(System::SinglePhase, 20), 50);
    EXPECT_FLOAT_EQ(motorFullLoadCurrent(System::SinglePhase, -2), 2.2f);
    // Both arguments lie above their ranges and the answer is still an empty optional, so callers
    // can't tell a clamped lookup from an unlisted size.
    EXPECT_EQ(conduitSize(Insulation::ThinPvcNylonJacket, 7, 30), std::nullopt);
    // One wire at index -1 gives the same text as two wires at index 0, which shows the lower
    // clamp on both arguments.
    EXPECT_EQ(conduitSize(Insulation::XlpeOrStandardPvc, 1, -1), " ½");
}
