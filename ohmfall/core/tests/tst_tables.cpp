#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tables.h"

using namespace ohmfall;

namespace {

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
    EXPECT_EQ(copperSize(0), "  14 AWG");
    EXPECT_EQ(copperSize(9), " 1/0 AWG");
    EXPECT_EQ(copperSize(copperSizeCount - 1), "1000 MCM");
    for (int k = 0; k < copperSizeCount; ++k)
        EXPECT_EQ(copperSize(k).size(), 8u) << k;
    // Aluminium entry k names the same size as copper entry k + 1.
    for (int k = 0; k < aluminiumSizeCount; ++k)
        EXPECT_EQ(aluminiumSize(k), copperSize(k + 1)) << k;

    EXPECT_EQ(threePhaseMotor(0), " 1/2 HP");
    EXPECT_EQ(threePhaseMotor(14), " 50 HP");
    EXPECT_EQ(threePhaseMotor(threePhaseMotorCount - 1), " 200 HP");
    EXPECT_EQ(singlePhaseMotor(0), " 1/6 HP");
    EXPECT_EQ(singlePhaseMotor(singlePhaseMotorCount - 1), " 10 HP");
}

TEST(Tables, Cells)
{
    struct Case {
        const char* what;
        float actual, expected;
    };
    const Case cases[] = {
        {"Cu 4 AWG magnetic PF 0.8", impedance(0, 0, 5), 0.882f},
        {"Al 4 AWG magnetic PF 0.8", impedance(2, 0, 4), 1.41f},
        {"Cu 14 AWG magnetic PF 1.0", impedance(0, 2, 0), 10.32f},
        {"Cu 1000 MCM non-magnetic PF 1.0", impedance(1, 2, 20), 0.049f},
        {"Al 12 AWG non-magnetic PF 0.8", impedance(3, 0, 0), 8.358f},
        {"Al 1000 MCM non-magnetic PF 0.9", impedance(3, 1, 19), 0.104f},
        {"NEC Cu 14 AWG 75 conduit", ampacity(AmpacityCode::NEC, 0, 0, 0, 0), 20},
        {"CEC Cu 14 AWG 75 conduit", ampacity(AmpacityCode::CEC, 0, 0, 0, 0), 15},
        {"NEC Cu 14 AWG 90 free air", ampacity(AmpacityCode::NEC, 0, 1, 1, 0), 35},
        {"CEC Cu 14 AWG 90 free air", ampacity(AmpacityCode::CEC, 0, 1, 1, 0), 20},
        {"NEC Al 1000 MCM 90 conduit", ampacity(AmpacityCode::NEC, 1, 1, 0, 19), 500},
        {"NEC Cu 1000 MCM 90 free air", ampacity(AmpacityCode::NEC, 0, 1, 1, 20), 1055},
        {"CEC Cu 1000 MCM 90 free air", ampacity(AmpacityCode::CEC, 0, 1, 1, 20), 1000},
        {"NEC Al 600 MCM 75 free air", ampacity(AmpacityCode::NEC, 1, 0, 1, 17), 540},
        {"CEC Al 600 MCM 75 free air", ampacity(AmpacityCode::CEC, 1, 0, 1, 17), 545},
        {"NEC Al 10 AWG 90 free air", ampacity(AmpacityCode::NEC, 1, 1, 1, 1), 40},
        {"three-phase 50 HP", motorFullLoadCurrent(0, 14), 130},
        {"three-phase 200 HP", motorFullLoadCurrent(0, 20), 480},
        {"single-phase 1/6 HP", motorFullLoadCurrent(1, 0), 2.2f},
        {"single-phase 10 HP", motorFullLoadCurrent(1, 11), 50},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.actual, c.expected) << c.what;
}

TEST(Tables, ConduitSizes)
{
    struct Case {
        int insulation, wires, size;
        const char* expected;
    };
    const Case cases[] = {
        {0, 1, 5, "1¼"},  {2, 0, 17, "NA"}, {2, 1, 17, " 3"}, {0, 0, 0, " ½"}, {0, 2, 0, " ¾"},
        {0, 2, 19, "4½"}, {0, 2, 20, " 5"}, {2, 2, 16, " 3"}, {2, 2, 18, "NA"}, {0, 1, 3, " 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(conduitSize(c.insulation, c.wires, c.size), c.expected)
            << c.insulation << "/" << c.wires << "/" << c.size;

    // Every text is two characters, and wherever a size is listed the size
    // for one wire more is listed too.
    for (int insulation : {0, 2}) {
        for (int j = 0; j < copperSizeCount; ++j) {
            for (int w = 0; w < 3; ++w) {
                const std::string_view text = conduitSize(insulation, w, j);
                EXPECT_EQ(codePoints(text), 2) << text;
                if (w < 2 && text != "NA") {
                    EXPECT_NE(conduitSize(insulation, w + 1, j), "NA") << insulation << "/" << w << "/" << j;
                }
            }
        }
    }
}

// Impedance falls and ampacity and motor current rise along the lists; a
// shifted or swapped row breaks this.
TEST(Tables, MonotonicAlongTheLists)
{
    for (int row = 0; row < 4; ++row)
        for (int pf = 0; pf < 3; ++pf)
            for (int k = 1; k < (row < 2 ? copperSizeCount : aluminiumSizeCount); ++k) {
                EXPECT_LE(impedance(row, pf, k), impedance(row, pf, k - 1)) << row << "/" << pf << "/" << k;
            }
    for (AmpacityCode code : {AmpacityCode::NEC, AmpacityCode::CEC})
        for (int material = 0; material < 2; ++material)
            for (int rating = 0; rating < 2; ++rating)
                for (int place = 0; place < 2; ++place) {
                    for (int k = 1; k < (material == 0 ? copperSizeCount : aluminiumSizeCount); ++k) {
                        EXPECT_GE(ampacity(code, material, rating, place, k), ampacity(code, material, rating, place, k - 1))
                            << material << "/" << rating << "/" << place << "/" << k;
                    }
                }
    for (int row = 1; row < threePhaseMotorCount; ++row)
        EXPECT_GT(motorFullLoadCurrent(0, row), motorFullLoadCurrent(0, row - 1));
    for (int row = 1; row < singlePhaseMotorCount; ++row)
        EXPECT_GT(motorFullLoadCurrent(1, row), motorFullLoadCurrent(1, row - 1));
}

TEST(Tables, IndicesOutsideTheRangesClamp)
{
    EXPECT_EQ(copperSize(-5), copperSize(0));
    EXPECT_EQ(copperSize(99), copperSize(20));
    EXPECT_EQ(aluminiumSize(20), "1000 MCM");
    EXPECT_EQ(threePhaseMotor(-1), " 1/2 HP");
    EXPECT_EQ(singlePhaseMotor(12), " 10 HP");
    EXPECT_FLOAT_EQ(impedance(7, 9, 50), impedance(3, 2, 19));
    EXPECT_FLOAT_EQ(impedance(-1, -1, -1), impedance(0, 0, 0));
    // Aluminium has one entry fewer: k = 20 reads its last entry.
    EXPECT_FLOAT_EQ(ampacity(AmpacityCode::NEC, 1, 1, 0, 20), 500);
    EXPECT_FLOAT_EQ(ampacity(AmpacityCode::CEC, 5, 5, 5, 25), ampacity(AmpacityCode::CEC, 1, 1, 1, 19));
    EXPECT_FLOAT_EQ(motorFullLoadCurrent(1, 20), 50);
    EXPECT_FLOAT_EQ(motorFullLoadCurrent(3, -2), 2.2f);
    EXPECT_EQ(conduitSize(2, 5, 30), "NA");
    EXPECT_EQ(conduitSize(0, -1, -1), " ½");
}
