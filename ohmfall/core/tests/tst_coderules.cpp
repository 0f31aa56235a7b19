// The NEC 2023 rule tables and the sizing checks built on them, each case
// with its derivation from the code's tables.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "ohmfall/core/coderules.h"
#include "ohmfall/core/sizing.h"
#include "ohmfall/core/tables.h"

using namespace ohmfall;

namespace {

// The place of a size ("1/0 AWG") in a material's list.
int k(Material material, std::string_view name)
{
    for (int i = 0; i < wireSizeCount(material); ++i) {
        std::string_view entry = wireSize(material, i);
        entry.remove_prefix(entry.find_first_not_of(' '));
        if (entry == name)
            return i;
    }
    ADD_FAILURE() << "no size " << name;
    return 0;
}
int cu(std::string_view name) { return k(Material::Copper, name); }
int al(std::string_view name) { return k(Material::Aluminium, name); }

std::string_view sizeName(int sizeIndex) { return conductorSize(sizeIndex).name; }

// A NEC 2023 feeder in the in-conduit table, 90 °C wire, no drop (length 0).
SizingInputs nec(double current, LoadKind load = LoadKind::General, Material material = Material::Copper)
{
    SizingInputs in;
    in.wire.material = material;
    in.wire.rating = Rating::C90;
    in.table = AmpacityTable::NEC2023;
    in.terminals = Rating::C90;
    in.load = load;
    in.current = current;
    in.sizingCurrent = sizingCurrent(current, load);
    in.ocpd = overcurrentRating(current, load);
    in.supplyVoltage = 480;
    return in;
}

}  // namespace

// NEC 2023 Table 310.16 against the window's 1996 table: the same at 75 and
// 90 °C but for four 90 °C cells, and a 60 °C column of its own.
TEST(CodeRules, Nec2023AmpacityTable)
{
    int differing = 0;
    for (const Material m : {Material::Copper, Material::Aluminium})
        for (const Rating r : {Rating::C75, Rating::C90})
            for (int i = 0; i < wireSizeCount(m); ++i) {
                const int now = *conduitAmpacity(AmpacityTable::NEC2023, m, r, i);
                const int then = *conduitAmpacity(AmpacityTable::NEC1996, m, r, i);
                EXPECT_EQ(then, int(ampacity(AmpacityCode::NEC, m, r, Installation::InConduit, i)));
                differing += now != then;
            }
    EXPECT_EQ(differing, 4);
    struct Cell {
        Material material;
        int k;
        int nec2023, nec1996;
    };
    for (const Cell& c : {Cell{Material::Copper, cu("3 AWG"), 115, 110}, Cell{Material::Copper, cu("1 AWG"), 145, 150},
                          Cell{Material::Aluminium, al("6 AWG"), 55, 60},
                          Cell{Material::Aluminium, al("300 MCM"), 260, 255}}) {
        EXPECT_EQ(conduitAmpacity(AmpacityTable::NEC2023, c.material, Rating::C90, c.k), c.nec2023);
        EXPECT_EQ(conduitAmpacity(AmpacityTable::NEC1996, c.material, Rating::C90, c.k), c.nec1996);
    }

    const int copper60[] = {15, 20, 30, 40, 55, 70, 85, 95, 110, 125, 145, 165, 195, 215, 240, 260, 280, 320, 350,
                            400, 455};
    const int aluminium60[] = {15, 25, 35, 40, 55, 65, 75, 85, 100, 115, 130, 150, 170, 195, 210, 225, 260, 285,
                               320, 375};
    for (int i = 0; i < copperSizeCount; ++i)
        EXPECT_EQ(conduitAmpacity(AmpacityTable::NEC2023, Material::Copper, Rating::C60, i), copper60[i]) << i;
    for (int i = 0; i < aluminiumSizeCount; ++i)
        EXPECT_EQ(conduitAmpacity(AmpacityTable::NEC2023, Material::Aluminium, Rating::C60, i), aluminium60[i]) << i;
    // The window's tables have no 60 °C column.
    EXPECT_EQ(conduitAmpacity(AmpacityTable::NEC1996, Material::Copper, Rating::C60, 0), std::nullopt);
    EXPECT_EQ(conduitAmpacity(AmpacityTable::CEC, Material::Copper, Rating::C60, 0), std::nullopt);
}

// Table 310.15(B)(1)(1) at its band edges and Table 310.15(C)(1) at its steps.
TEST(CodeRules, CorrectionAndAdjustment)
{
    struct AmbientCase {
        Rating rating;
        int ambient, factor;  // °C, hundredths
    };
    const AmbientCase ambients[] = {
        {Rating::C90, -40, 115}, {Rating::C90, 10, 115}, {Rating::C90, 11, 112},  // "10 or less", "11-15"
        {Rating::C90, 30, 100},  {Rating::C90, 31, 96},  {Rating::C90, 35, 96},   // the 30 °C basis, "31-35"
        {Rating::C90, 36, 91},   {Rating::C75, 30, 100}, {Rating::C75, 31, 94},   // "36-40"; 75 °C
        {Rating::C60, 31, 91},   {Rating::C60, 55, 41},  {Rating::C60, 56, 0},    // 60 °C ends at 55
        {Rating::C75, 70, 33},   {Rating::C75, 71, 0},                            // 75 °C ends at 70
        {Rating::C90, 71, 50},   {Rating::C90, 85, 29},                           // 90 °C to 85
    };
    for (const AmbientCase& c : ambients)
        EXPECT_EQ(ambientFactor(c.rating, c.ambient), c.factor) << int(c.rating) << " at " << c.ambient;

    // 1-3 100 %, 4-6 80 %, 7-9 70 %, 10-20 50 %, 21-30 45 %, 31-40 40 %, 41 and more 35 %.
    const int steps[][2] = {{1, 100}, {3, 100}, {4, 80}, {6, 80}, {7, 70}, {9, 70}, {10, 50}, {20, 50},
                            {21, 45}, {30, 45}, {31, 40}, {40, 40}, {41, 35}, {100, 35}};
    for (const auto& s : steps)
        EXPECT_EQ(adjustmentFactor(s[0]), s[1]) << s[0] << " conductors";
}

// Table 240.6(A) and the breaker of a load: 215.3 for general and
// continuous loads, 430.52(C)(1) Exception No. 1 for a motor.
TEST(CodeRules, StandardRatingsAndTheBreaker)
{
    EXPECT_EQ(standardRatingAtLeast(0.5), 10);  // the 2023 edition's 10 A
    EXPECT_EQ(standardRatingAtLeast(10), 10);
    EXPECT_EQ(standardRatingAtLeast(10.01), 15);
    EXPECT_EQ(standardRatingAtLeast(800), 800);
    EXPECT_EQ(standardRatingAtLeast(800.5), 1000);
    EXPECT_EQ(standardRatingAtLeast(6000), 6000);
    EXPECT_EQ(standardRatingAtLeast(6000.01), std::nullopt);
    // Every rating is found at itself, and just above it gives the next.
    const int ratings[] = {10,  15,  20,  25,  30,  35,  40,   45,   50,   60,   70,   80,   90,
                           100, 110, 125, 150, 175, 200, 225,  250,  300,  350,  400,  450,  500,
                           600, 700, 800, 1000, 1200, 1600, 2000, 2500, 3000, 4000, 5000, 6000};
    for (std::size_t i = 0; i < std::size(ratings); ++i) {
        EXPECT_EQ(standardRatingAtLeast(ratings[i]), ratings[i]);
        EXPECT_EQ(standardRatingAtLeast(ratings[i] - 0.5), ratings[i]);
        if (i + 1 < std::size(ratings)) {
            EXPECT_EQ(standardRatingAtLeast(ratings[i] + 0.5), ratings[i + 1]);
        }
    }

    EXPECT_EQ(overcurrentRating(148, LoadKind::General), 150);
    EXPECT_EQ(overcurrentRating(40, LoadKind::Continuous), 50);   // 1.25 * 40 = 50
    EXPECT_EQ(overcurrentRating(40.01, LoadKind::Continuous), 60);  // 50.01 -> 60
    EXPECT_EQ(overcurrentRating(3, LoadKind::Motor), 10);         // 2.5 * 3 = 7.5 -> 10
    EXPECT_EQ(overcurrentRating(28, LoadKind::Motor), 70);        // 2.5 * 28 = 70
    EXPECT_EQ(overcurrentRating(2400, LoadKind::Motor), 6000);    // 2.5 * 2400 = 6000
    EXPECT_EQ(overcurrentRating(2400.1, LoadKind::Motor), std::nullopt);
    EXPECT_EQ(overcurrentRating(6000.1, LoadKind::General), std::nullopt);
}

// Table 250.122 at both sides of every row's limit.
TEST(CodeRules, GroundingConductorTable)
{
    struct Row {
        int ocpd;
        std::string_view copper, aluminium;
    };
    const Row rows[] = {
        {15, "14 AWG", "12 AWG"},      {16, "12 AWG", "10 AWG"},      {20, "12 AWG", "10 AWG"},
        {21, "10 AWG", "8 AWG"},       {60, "10 AWG", "8 AWG"},       {61, "8 AWG", "6 AWG"},
        {100, "8 AWG", "6 AWG"},       {101, "6 AWG", "4 AWG"},       {200, "6 AWG", "4 AWG"},
        {201, "4 AWG", "2 AWG"},       {300, "4 AWG", "2 AWG"},       {301, "3 AWG", "1 AWG"},
        {400, "3 AWG", "1 AWG"},       {401, "2 AWG", "1/0 AWG"},     {500, "2 AWG", "1/0 AWG"},
        {501, "1 AWG", "2/0 AWG"},     {600, "1 AWG", "2/0 AWG"},     {601, "1/0 AWG", "3/0 AWG"},
        {800, "1/0 AWG", "3/0 AWG"},   {801, "2/0 AWG", "4/0 AWG"},   {1000, "2/0 AWG", "4/0 AWG"},
        {1001, "3/0 AWG", "250 MCM"},  {1200, "3/0 AWG", "250 MCM"},  {1201, "4/0 AWG", "350 MCM"},
        {1600, "4/0 AWG", "350 MCM"},  {1601, "250 MCM", "400 MCM"},  {2000, "250 MCM", "400 MCM"},
        {2001, "350 MCM", "600 MCM"},  {2500, "350 MCM", "600 MCM"},  {2501, "400 MCM", "600 MCM"},
        {3000, "400 MCM", "600 MCM"},  {3001, "500 MCM", "750 MCM"},  {4000, "500 MCM", "750 MCM"},
        {4001, "700 MCM", "1250 MCM"}, {5000, "700 MCM", "1250 MCM"}, {5001, "800 MCM", "1250 MCM"},
        {6000, "800 MCM", "1250 MCM"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(sizeName(tableGroundingConductor(Material::Copper, r.ocpd)), r.copper) << r.ocpd;
        EXPECT_EQ(sizeName(tableGroundingConductor(Material::Aluminium, r.ocpd)), r.aluminium) << r.ocpd;
    }
    // Areas of Chapter 9 Table 8 and the lists' sizes among them.
    EXPECT_EQ(conductorSize(sizeIndexOf(Material::Copper, cu("14 AWG"))).circularMils, 4110);
    EXPECT_EQ(conductorSize(sizeIndexOf(Material::Copper, cu("1/0 AWG"))).circularMils, 105600);
    EXPECT_EQ(conductorSize(sizeIndexOf(Material::Copper, cu("750 MCM"))).circularMils, 750000);
    EXPECT_EQ(conductorSize(sizeIndexOf(Material::Aluminium, al("12 AWG"))).circularMils, 6530);
    EXPECT_EQ(conductorSize(sizeIndexOf(Material::Aluminium, al("1000 MCM"))).circularMils, 1000000);
}

// 250.122(A) and (B) on the table's size.
TEST(CodeRules, GroundingConductorSizedUpAndCapped)
{
    struct Case {
        const char* why;
        int ocpd;
        std::string_view wire;
        int runs;
        std::optional<std::string_view> ampacityWire;
        std::string_view egc;
    };
    const Case cases[] = {
        // (A), one run: 70 A asks for 8 AWG, but never more than the 10 AWG phase conductor.
        {"(A) one run", 70, "10 AWG", 1, "10 AWG", "10 AWG"},
        // (A), one run: 2000 A asks for 250 MCM; the phase conductor is 1/0 AWG.
        {"(A) one run, large", 2000, "1/0 AWG", 1, std::nullopt, "1/0 AWG"},
        // (A), two runs: 250 MCM (250000 cmil) against 2 x 105600 = 211200 cmil of one phase: the
        // largest size not above it is 3/0 AWG (167800; 4/0 AWG is 211600).
        {"(A) two runs", 2000, "1/0 AWG", 2, std::nullopt, "3/0 AWG"},
        // (B): 100 A asks for 8 AWG (16510 cmil); 1/0 AWG where 3 AWG carries the load:
        // 16510 * 105600 / 52620 = 33133 cmil -> 4 AWG (41740; 6 AWG has 26240).
        {"(B) one run", 100, "1/0 AWG", 1, "3 AWG", "4 AWG"},
        // (B) to an exact area: 250 MCM * 500 / 250 = 500 MCM, not 600 MCM.
        {"(B) exact area", 2000, "500 MCM", 4, "250 MCM", "500 MCM"},
        // No increase when the wire is the one that carries the load.
        {"(B) not sized up", 100, "3 AWG", 1, "3 AWG", "8 AWG"},
        // (F): in each of two raceways the grounding conductor of the whole 200 A: 6 AWG (not 8 AWG
        // for 100 A a raceway).
        {"(F) two runs", 200, "1/0 AWG", 2, "1/0 AWG", "6 AWG"},
    };
    for (const Case& c : cases) {
        const std::optional<int> ampacityK = c.ampacityWire ? std::optional<int>(cu(*c.ampacityWire)) : std::nullopt;
        EXPECT_EQ(sizeName(groundingConductor(Material::Copper, c.ocpd, cu(c.wire), c.runs, ampacityK)), c.egc)
            << c.why;
    }
}

// The three parts of the ampacity check of NEC rows, each at its edge.
TEST(CodeRules, AmpacityCheck)
{
    const auto fails = [](const SizingInputs& in, int wire, int runs = 1) {
        return (failedChecks(in, wire, runs) & ampacityCheck) != 0;
    };

    // 240.4(D), with 90 °C wire and terminals (14 AWG copper carries 25 A, 12 AWG 30 A, 10 AWG 40 A,
    // 12 AWG aluminium 25 A, 10 AWG aluminium 35 A): the load's breaker may not exceed the limit.
    struct Limit {
        Material material;
        int k;
        double atLimit;  // the breaker of this load is the limit; of 0.01 A more, the next rating
    };
    for (const Limit& l : {Limit{Material::Copper, cu("14 AWG"), 15}, Limit{Material::Copper, cu("12 AWG"), 20},
                           Limit{Material::Copper, cu("10 AWG"), 30}, Limit{Material::Aluminium, al("12 AWG"), 15},
                           Limit{Material::Aluminium, al("10 AWG"), 25}}) {
        EXPECT_FALSE(fails(nec(l.atLimit, LoadKind::General, l.material), l.k)) << l.atLimit;
        EXPECT_TRUE(fails(nec(l.atLimit + 0.01, LoadKind::General, l.material), l.k)) << l.atLimit;
    }
    // 8 AWG has no limit: 55 A, breaker 60 A, is the next rating up from 55 A.
    EXPECT_FALSE(fails(nec(55), cu("8 AWG")));

    // 240.4(G): a motor circuit is not held to 240.4(D). 16 A on 14 AWG at 75 °C terminals: sizing
    // 20 A, terminal column 20 A, derated 25 A: passes; as a continuous load its 20 A breaker is
    // above the 15 A limit.
    SizingInputs motor = nec(16, LoadKind::Motor);
    motor.terminals = Rating::C75;
    EXPECT_FALSE(fails(motor, cu("14 AWG")));
    SizingInputs continuous = nec(16, LoadKind::Continuous);
    continuous.terminals = Rating::C75;
    EXPECT_TRUE(fails(continuous, cu("14 AWG")));

    // 430.22 after correction: 28 A motor, 10 AWG at 50 °C: 40 * 0.82 = 32.8 A is below the 35 A sizing
    // current; a 28 A general load passes (32.8 >= 28, breaker 30 A within 10 AWG's limit and 32.8).
    SizingInputs hotMotor = nec(28, LoadKind::Motor);
    hotMotor.ambient = 50;
    EXPECT_TRUE(fails(hotMotor, cu("10 AWG")));
    SizingInputs hotGeneral = nec(28);
    hotGeneral.ambient = 50;
    EXPECT_FALSE(fails(hotGeneral, cu("10 AWG")));

    // 240.4(B) up to 800 A, 240.4(C) above. 760 A on 2 x 500 MCM at 75 °C terminals: 2 * 380 = 760 A,
    // breaker 800 A, the next rating up from 760: passes. 801 A: breaker 1000 A; 2 x 750 MCM give
    // 2 * 475 = 950 A, and above 800 A the breaker may not exceed it; 3 x 400 MCM give 1005 A.
    SizingInputs at800 = nec(760);
    at800.terminals = Rating::C75;
    EXPECT_EQ(at800.ocpd, 800);
    EXPECT_FALSE(fails(at800, cu("500 MCM"), 2));
    SizingInputs at801 = nec(801);
    at801.terminals = Rating::C75;
    EXPECT_EQ(at801.ocpd, 1000);
    EXPECT_TRUE(fails(at801, cu("750 MCM"), 2));
    EXPECT_FALSE(fails(at801, cu("400 MCM"), 3));

    // A dash of Table 310.15(B)(1)(1): 75 °C wire at 71 °C carries nothing; every size fails.
    SizingInputs dash = nec(10);
    dash.wire.rating = Rating::C75;
    dash.terminals = Rating::C75;
    dash.ambient = 71;
    EXPECT_EQ(chooseSizing(dash, std::nullopt, std::nullopt), std::nullopt);
    dash.ambient = 70;  // 20 * 0.33 = 6.6 A on 14 AWG, 12 AWG 25 * 0.33 = 8.25 A, 10 AWG 35 * 0.33 = 11.55 A
    EXPECT_EQ(chooseSizing(dash, std::nullopt, 1), (Sizing{cu("10 AWG"), 1}));

    // Without a breaker (above 6000 A) a NEC row cannot be sized.
    EXPECT_EQ(chooseSizing(nec(6000.5), std::nullopt, std::nullopt), std::nullopt);
}

// The derated ampacity in whole hundredths: 75 A * 0.91 * 0.80 is 54.6 A exactly, so a load of 54.6 A
// passes on it.
TEST(CodeRules, DeratedAmpacityIsExact)
{
    SizingInputs in = nec(54.6);
    in.ambient = 40;
    in.conductors = 6;
    const ConductorAmpacity a = conductorAmpacity(in, cu("6 AWG"), 1);
    EXPECT_EQ(a.derated, 54.6);
    EXPECT_EQ(a.terminal, 75);
    EXPECT_EQ(a.conductor, 54.6);
    EXPECT_EQ(conductorAmpacity(in, cu("6 AWG"), 3).derated, 163.8);
    EXPECT_EQ(failedChecks(in, cu("6 AWG"), 1) & ampacityCheck, 0u);
}
