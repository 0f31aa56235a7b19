#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <sstream>
#include <tuple>

#include <unistd.h>

#include "lumora/core/photometry.h"

namespace photometry {
namespace {

const std::string kDir = PHOTOMETRY_TEST_DIR;

double cosDeg(double degrees)
{
    return std::cos(degrees * std::numbers::pi / 180);
}

std::string joined(const std::vector<double>& values, const char* separator = " ")
{
    std::ostringstream out;
    out.precision(17);
    for (std::size_t i = 0; i < values.size(); ++i)
        out << (i ? separator : "") << values[i];
    return out.str();
}

std::vector<double> steps(double first, double last, double step)
{
    std::vector<double> out;
    for (double a = first; a <= last + 1e-9; a += step)
        out.push_back(a);
    return out;
}

using Candela = std::function<double(double horizontal, double vertical)>;

// An LM-63-2002 type C file of the given angles, 1 lamp of `lumens`.
std::string iesText(const std::vector<double>& h, const std::vector<double>& v, const Candela& cd,
                    double lumens = 1000, int lamps = 1)
{
    std::ostringstream out;
    out.precision(17);
    out << "IESNA:LM-63-2002\n[TEST] T\nTILT=NONE\n"
        << lamps << " " << lumens << " 1 " << v.size() << " " << h.size() << " 1 2 0.1 0.1 0\n1 1 20\n"
        << joined(v) << "\n" << joined(h) << "\n";
    for (double a : h) {
        std::vector<double> plane;
        for (double g : v)
            plane.push_back(cd(a, g));
        out << joined(plane) << "\n";
    }
    return out.str();
}

// An EULUMDAT file of Mc planes (every 360/mc degrees) stored by `isym`, one
// lamp set of `flux`; `cd` in cd/klm, stored divided by `conversion`.
std::string ldtText(int isym, int mc, const std::vector<double>& g, const Candela& cd, double flux = 1000,
                    double conversion = 1, int lamps = 1)
{
    std::vector<std::string> lines{"Maker", "1", std::to_string(isym), std::to_string(mc), std::to_string(360 / mc),
                                   std::to_string(g.size()), "5", "Report", "Name", "Number", "f.ldt", "today"};
    for (int i = 0; i < 9; ++i)
        lines.push_back("0");
    for (const char* value : {"100", "80", "", "0", "1", "", "lamp", "", "3000", "1B", "20"})
        lines.push_back(value);
    lines[23] = joined({conversion});
    lines[26] = std::to_string(lamps);
    lines[28] = joined({flux});
    for (int i = 0; i < 10; ++i)
        lines.push_back("0.5");
    std::vector<double> c;
    for (int i = 0; i < mc; ++i)
        c.push_back(360.0 * i / mc);
    for (double a : c)
        lines.push_back(joined({a}));
    for (double a : g)
        lines.push_back(joined({a}));
    int first = isym == 3 ? mc / 4 : 0;
    int planes = isym == 0 ? mc : isym == 1 ? 1 : isym == 4 ? mc / 4 + 1 : mc / 2 + 1;
    for (int k = first; k < first + planes; ++k)
        for (double a : g)
            lines.push_back(joined({cd(c[k], a) / conversion}));
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

// CU tables: rcr 0 to 10 in halves, the standard pairs and floors 0, 20, 30 %.
std::vector<double> table(const Luminaire& lum)
{
    const ZonalLumens zonal = zonalLumens(lum);
    std::vector<double> out;
    for (double rcr = 0; rcr <= 10; rcr += 0.5)
        for (ReflectancePair pair : kTablePairs)
            for (double floor : {0.0, 0.2, 0.3})
                out.push_back(coefficientOfUtilization(zonal, rcr, {pair.ceiling / 100.0, pair.walls / 100.0, floor}));
    return out;
}

void expectSameTables(const Luminaire& a, const Luminaire& b, const std::string& what)
{
    const std::vector<double> ta = table(a), tb = table(b);
    ASSERT_EQ(ta.size(), tb.size());
    for (std::size_t i = 0; i < ta.size(); ++i)
        ASSERT_NEAR(ta[i], tb[i], 1e-12) << what << " cell " << i;
}

// The shaped files. Zonal lumens of a constant intensity I over a zone a-b:
// 2 pi I (cos a - cos b); over a linear piece from I0 at t0 to 0 at t1 (s =
// -I0/(t1 - t0) per radian): 2 pi [I0 (cos t0 - cos t1) + s (sin t1 - sin t0 -
// (t1 - t0) cos t1)].
//  - sphere: 100 cd everywhere, 2 x 1000 lm. Each hemisphere 2 pi 100 = 628.3185 lm,
//    phi d = phi u = 0.314159.
//  - spot: 1000 cd to 30 degrees, linear to 0 at 40, dark beyond; 2 x 1000 lm.
//    Zones 95.4557, 283.4667, 462.8648 (constant) and, for 30-40,
//    2 pi [1000 (0.866025 - 0.766044) - 5729.578 (0.642788 - 0.5 - 0.174533 x 0.766044)]
//    = 2 pi [99.9810 - 52.0675] = 301.0441; phi d = 1142.8314 / 2000 = 0.571416.
//  - uplight: 100 cd from 90 to 180 only, 1 x 1000 lm; phi u = 0.628319, phi d = 0.
const std::string kSphere = iesText({0}, {0, 90, 180}, [](double, double) { return 100.0; }, 1000, 2);
const std::string kUplight = iesText({0}, {90, 180}, [](double, double) { return 100.0; });

TEST(ZonalLumens, ShapedFilesGiveTheirClosedForms)
{
    const ZonalLumens spot = zonalLumens(readPhotometryFile(kDir + "/spot.ies"));
    const std::array<double, 4> spotZones{95.4557, 283.4667, 462.8648, 301.0441};
    for (int zone = 0; zone < 18; ++zone)
        EXPECT_NEAR(spot.zones[zone], zone < 4 ? spotZones[zone] : 0.0, 5e-5) << zone;
    EXPECT_NEAR(spot.lampLumens, 2000, 1e-12);
    EXPECT_NEAR(spot.downward, 0.571416, 1e-6);
    EXPECT_EQ(spot.upward, 0);

    const ZonalLumens sphere = zonalLumens(readIes(kSphere, "sphere.ies"));
    for (int zone = 0; zone < 18; ++zone)
        EXPECT_NEAR(sphere.zones[zone], 200 * std::numbers::pi * (cosDeg(10 * zone) - cosDeg(10 * zone + 10)), 1e-9);
    EXPECT_NEAR(sphere.downward, std::numbers::pi / 10, 1e-12);
    EXPECT_NEAR(sphere.upward, std::numbers::pi / 10, 1e-12);
    EXPECT_NEAR(sphere.lightOutputRatio(), std::numbers::pi / 5, 1e-12);

    // A ramp from 1000 cd at 0 to 0 at 20 degrees crosses a zone edge:
    // s = -1000 / 0.349066 = -2864.789 cd per radian;
    // 0-10:  2 pi [1000 (1 - cos 10) + s (sin 10 - 0.174533 cos 10)]
    //      = 2 pi [1000 x 0.0151922 - 2864.789 x 0.00176680] = 63.6533;
    // 10-20: 2 pi [500 (cos 10 - cos 20) + s (sin 20 - sin 10 - 0.174533 cos 20)]
    //      = 2 pi [500 x 0.0451151 - 2864.789 x 0.00436466] = 63.1694.
    const ZonalLumens ramp = zonalLumens(readIes(iesText({0}, {0, 20, 90}, [](double, double g) { return g == 0 ? 1000.0 : 0.0; }), "r.ies"));
    EXPECT_NEAR(ramp.zones[0], 63.6533, 5e-5);
    EXPECT_NEAR(ramp.zones[1], 63.1694, 5e-5);
    EXPECT_EQ(ramp.zones[2], 0);

    const ZonalLumens up = zonalLumens(readIes(kUplight, "up.ies"));
    EXPECT_EQ(up.downward, 0);
    EXPECT_NEAR(up.upward, std::numbers::pi / 5, 1e-12);
    EXPECT_NEAR(up.zones[9], 200 * std::numbers::pi * cosDeg(80), 1e-9);
}

// A Lambertian downlight, I = 1000 cos(theta), 4000 lm: zone a-b holds
// pi 1000 (sin^2 b - sin^2 a), the whole pi 1000 lm, phi d = pi / 4. Its 2.5
// degree data are linear between the angles, which is at most 0.02 % off cos;
// sampling at mid-zone would be ten times further off.
TEST(ZonalLumens, LambertianDownlightMatchesItsClosedForm)
{
    const Luminaire lum = readIes(iesText({0}, steps(0, 90, 2.5), [](double, double g) { return 1000 * cosDeg(g); }, 4000),
                                  "lambert.ies");
    const ZonalLumens zonal = zonalLumens(lum);
    auto sin2 = [](double degrees) { return std::pow(std::sin(degrees * std::numbers::pi / 180), 2); };
    for (int zone = 0; zone < 9; ++zone) {
        const double exact = 1000 * std::numbers::pi * (sin2(10 * zone + 10) - sin2(10 * zone));
        EXPECT_NEAR(zonal.zones[zone], exact, 2.5e-4 * exact) << zone;
    }
    EXPECT_NEAR(zonal.downward, std::numbers::pi / 4, 2e-4);
    // RCR 0: (phi d + rho cc phi u) / (1 - rho cc rho fc) = 0.785398 / 0.84.
    EXPECT_NEAR(coefficientOfUtilization(zonal, 0, {}), std::numbers::pi / 4 / 0.84, 2e-4);
}

// Cells of the shaped files' tables. With RCR > 0:
//   f = 0.026 + 0.503 e^(-0.27 RCR) + 0.47 e^(-0.119 RCR)
//   RCR 1: f 0.827250, RCR 5: f 0.415632, RCR 10: f 0.202788;
//   80/50/20 at RCR 1: C1 0.195285, C2 0.219912, C3 1.254279;
//   50/30/20 at RCR 5: C1 1.395260, C2 0.586030, C3 1.045590;
//   0/0/0 at RCR 10: C1 4.728461, C2 = C3 = 1.202788.
// Direct ratios D = sum(Kz phi) / sum(phi), Kz = exp(-A RCR^B):
//   spot 0.937587 (RCR 1), 0.707695 (RCR 5), 0.506353 (RCR 10);
//   sphere 0.668649, 0.259225, 0.128747; uplight none (no downward light).
// RCR 0: (phi d + rho cc phi u) / (1 - rho cc rho fc), e.g. spot 80/50/20:
//   0.571416 / 0.84 = 0.680257, sphere 0.314159 x 1.8 / 0.84 = 0.673198.
TEST(Cu, ShapedTablesHoldTheirHandDerivedCells)
{
    struct Cell {
        const char* shape;
        double rcr;
        Reflectances r;
        double cu;
    };
    const Cell cells[] = {
        {"spot", 0, {0.8, 0.5, 0.2}, 0.680257},   {"spot", 0, {0, 0, 0}, 0.571416},
        {"spot", 1, {0.8, 0.5, 0.2}, 0.633816},   {"spot", 5, {0.5, 0.3, 0.2}, 0.440559},
        {"spot", 10, {0, 0, 0}, 0.289338},        {"spot", 10, {0.8, 0.7, 0.1}, 0.396118},
        {"sphere", 0, {0.8, 0.5, 0.2}, 0.673198}, {"sphere", 1, {0.8, 0.5, 0.2}, 0.549356},
        {"sphere", 5, {0.5, 0.3, 0.2}, 0.193920}, {"sphere", 10, {0, 0, 0}, 0.040447},
        {"up", 0, {0.8, 0.5, 0.2}, 0.598399},     {"up", 1, {0.8, 0.5, 0.2}, 0.519054},
        {"up", 5, {0.5, 0.3, 0.2}, 0.158992},     {"up", 10, {0.8, 0.7, 0.1}, 0.242763},
        {"up", 3, {0, 0.5, 0.2}, 0.0},
    };
    const ZonalLumens spot = zonalLumens(readPhotometryFile(kDir + "/spot.ies"));
    const ZonalLumens sphere = zonalLumens(readIes(kSphere, "sphere.ies"));
    // A ramp from 1000 cd at 0 to 0 at 20 degrees crosses a zone edge:
    // s = -1000 / 0.349066 = -2864.789 cd per radian;
    // 0-10:  2 pi [1000 (1 - cos 10) + s (sin 10 - 0.174533 cos 10)]
    //      = 2 pi [1000 x 0.0151922 - 2864.789 x 0.00176680] = 63.6533;
    // 10-20: 2 pi [500 (cos 10 - cos 20) + s (sin 20 - sin 10 - 0.174533 cos 20)]
    //      = 2 pi [500 x 0.0451151 - 2864.789 x 0.00436466] = 63.1694.
    const ZonalLumens ramp = zonalLumens(readIes(iesText({0}, {0, 20, 90}, [](double, double g) { return g == 0 ? 1000.0 : 0.0; }), "r.ies"));
    EXPECT_NEAR(ramp.zones[0], 63.6533, 5e-5);
    EXPECT_NEAR(ramp.zones[1], 63.1694, 5e-5);
    EXPECT_EQ(ramp.zones[2], 0);

    const ZonalLumens up = zonalLumens(readIes(kUplight, "up.ies"));
    for (const Cell& cell : cells) {
        const std::string shape = cell.shape;
        const ZonalLumens& zonal = shape == "spot" ? spot : shape == "sphere" ? sphere : up;
        EXPECT_NEAR(coefficientOfUtilization(zonal, cell.rcr, cell.r), cell.cu, 1e-6)
            << cell.shape << " rcr " << cell.rcr << " " << cell.r.ceiling << "/" << cell.r.walls << "/" << cell.r.floor;
    }
}

TEST(Cu, FallsWithRcrAndRisesWithEveryReflectance)
{
    const std::vector<double> fractions{0, 0.1, 0.3, 0.5, 0.7, 0.8, 0.9};
    for (const Luminaire& lum : {readPhotometryFile(kDir + "/spot.ies"), readIes(kSphere, "s.ies"),
                                 readIes(kUplight, "u.ies")}) {
        const ZonalLumens zonal = zonalLumens(lum);
        for (double c : fractions)
            for (double w : fractions)
                for (double f : {0.0, 0.1, 0.2, 0.3}) {
                    double previous = 2;
                    for (double rcr = 0; rcr <= 10; rcr += 0.25) {
                        const double cu = coefficientOfUtilization(zonal, rcr, {c, w, f});
                        EXPECT_LE(cu, previous + 1e-12) << rcr;
                        previous = cu;
                        const double more = 0.05;
                        EXPECT_GE(coefficientOfUtilization(zonal, rcr, {c + more, w, f}), cu - 1e-12);
                        EXPECT_GE(coefficientOfUtilization(zonal, rcr, {c, w + more, f}), cu - 1e-12);
                        EXPECT_GE(coefficientOfUtilization(zonal, rcr, {c, w, f + more}), cu - 1e-12);
                    }
                }
    }
}

// The same distribution written in every horizontal symmetry of both formats
// gives the same table: rotationally symmetric for one plane, else symmetric
// in both C0-C180 and C90-C270 (cos 2C) so that every stored range holds it.
TEST(Cu, SameDistributionInEveryFormatAndSymmetry)
{
    auto gamma = [](double g) { return 100 + 400 * std::max(cosDeg(g), 0.0) + 50 * std::sin(g * std::numbers::pi / 180); };
    const Candela round = [&](double, double g) { return gamma(g); };
    const Candela quadrant = [&](double c, double g) { return gamma(g) * (1 + 0.5 * cosDeg(2 * c)); };
    const std::vector<double> g = steps(0, 180, 5);

    const Luminaire roundIes = readIes(iesText({0}, g, round), "round.ies");
    const std::pair<const char*, Luminaire> roundFiles[] = {
        {"LDT isym 1", readEulumdat(ldtText(1, 1, g, round), "r1.ldt")},
        {"LDT isym 1, 24 planes, 2 klm, factor 2", readEulumdat(ldtText(1, 24, g, round, 2000, 2), "r1.ldt")},
        {"IES 0-360", readIes(iesText(steps(0, 360, 30), g, round), "r.ies")},
    };
    for (const auto& [what, lum] : roundFiles)
        expectSameTables(roundIes, lum, what);

    const Luminaire full = readIes(iesText(steps(0, 360, 15), g, quadrant), "q.ies");
    EXPECT_GT(zonalLumens(full).downward, 0.1);
    const std::pair<const char*, Luminaire> quadrantFiles[] = {
        {"IES 0-90", readIes(iesText(steps(0, 90, 15), g, quadrant), "q.ies")},
        {"IES 0-180", readIes(iesText(steps(0, 180, 15), g, quadrant), "q.ies")},
        {"IES 90-270", readIes(iesText(steps(90, 270, 15), g, quadrant), "q.ies")},
        {"LDT isym 0", readEulumdat(ldtText(0, 24, g, quadrant), "q.ldt")},
        {"LDT isym 2", readEulumdat(ldtText(2, 24, g, quadrant), "q.ldt")},
        {"LDT isym 3", readEulumdat(ldtText(3, 24, g, quadrant), "q.ldt")},
        {"LDT isym 4", readEulumdat(ldtText(4, 24, g, quadrant, 5000, 0.5, 4), "q.ldt")},
    };
    for (const auto& [what, lum] : quadrantFiles)
        expectSameTables(full, lum, what);

    // The shipped spot in both formats.
    expectSameTables(readPhotometryFile(kDir + "/spot.ies"), readPhotometryFile(kDir + "/spot.ldt"), "spot");
}

// A full circle of EULUMDAT planes (0 to 345) wraps from C345 back to C0.
TEST(Cu, FullCircleWrapsFromTheLastPlaneToTheFirst)
{
    const std::vector<double> g{0, 90, 180};
    // Only plane C0 lit (300 cd): trapezoids give it 15/2 of 360 degrees on
    // each side, mean 300 x 15 / 360 = 12.5 cd.
    const Luminaire lum = readEulumdat(ldtText(0, 24, g, [](double c, double) { return c == 0 ? 300.0 : 0.0; }), "w.ldt");
    EXPECT_EQ(lum.horizontal.back(), 360);
    const Luminaire even = readIes(iesText({0}, g, [](double, double) { return 12.5; }), "e.ies");
    expectSameTables(lum, even, "wrap");
}

TEST(Cu, TextAndLampsAsTheCalculationTakesThem)
{
    EXPECT_EQ(cuText(0.6234), ".623");
    EXPECT_EQ(cuText(0.6235), ".624");  // half away from zero
    EXPECT_EQ(cuText(0.6), ".6");
    EXPECT_EQ(cuText(1.0203), "1.02");
    EXPECT_EQ(cuText(0.0004), "0");
    EXPECT_EQ(cuText(1), "1");

    const Luminaire spot = readPhotometryFile(kDir + "/spot.ies");
    const CalculationLamps lamps = calculationLamps(spot, zonalLumens(spot));
    EXPECT_EQ(lamps.lamps, 2);
    EXPECT_EQ(lamps.lumensPerLamp, 1000);
    // Absolute: one lamp of the spot's 1142.8314 lm.
    const Luminaire absolute =
        readIes("IESNA:LM-63-2002\nTILT=NONE\n3 -1 1 4 1 1 1 0 0 0\n1 1 36\n0 30 40 90\n0\n1000 1000 0 0\n", "a.ies");
    const CalculationLamps one = calculationLamps(absolute, zonalLumens(absolute));
    EXPECT_EQ(one.lamps, 1);
    EXPECT_EQ(one.lumensPerLamp, 1143);
}

TEST(Ies, EveryEditionAndQuirkReadsTheSameLuminaire)
{
    const std::string body = "1 1000 1 3 1 1 2 0.1 0.1 0\n1 1 20\n0 45 90\n0\n300 200 100\n";
    const Luminaire plain = readIes("IESNA:LM-63-2002\nTILT=NONE\n" + body, "plain.ies");
    const std::pair<const char*, std::string> variants[] = {
        {"IESNA91", "IESNA91\n[TEST] x\nTILT=NONE\n" + body},
        {"1995", "IESNA:LM-63-1995\n[TEST] x\nTILT=NONE\n" + body},
        {"2019", "IES:LM-63-2019\n[TEST] x\n[MORE] y\nTILT=NONE\n" + body},
        {"no version line", "[TEST] x\n[MANUFAC] y\nTILT=NONE\n" + body},
        {"1986 free text", "Some maker\nSome luminaire\nTILT=NONE\n" + body},
        {"CRLF", "IESNA:LM-63-2002\r\nTILT=NONE\r\n1 1000 1 3 1 1 2 0.1 0.1 0\r\n1 1 20\r\n0 45 90\r\n0\r\n300 200 100\r\n"},
        {"commas, exponents, broken lines", "IESNA:LM-63-2002\nTILT=NONE\n1,1.0E+03,1,3,\n1 1 2 1E-1 0.1 0 1 1 2.0e1 0\n45,\n"
                                            "9.0E01 0 3E2\n 2.0E+02,1e2"},
        {"multiplier", "IESNA:LM-63-2002\nTILT=NONE\n1 1000 2.5 3 1 1 2 0.1 0.1 0\n1 1 20\n0 45 90\n0\n120 80 40\n"},
        {"TILT=INCLUDE", "IESNA:LM-63-2002\nTILT=INCLUDE\n1\n7\n0 15 30 45 60 75 90\n1 .95 .94 .90 .88 .87 .94\n" + body},
        {"byte order mark, DOS end mark", "\xEF\xBB\xBFIESNA:LM-63-2002\nTILT=NONE\n" + body + "\x1A junk"},
        {"ballast factor", "IESNA:LM-63-2002\nTILT=NONE\n1 1000 1 3 1 1 2 0.1 0.1 0\n0.5 1 20\n0 45 90\n0\n300 200 100\n"},
    };
    for (const auto& [what, text] : variants) {
        const Luminaire lum = readIes(text, "v.ies");
        EXPECT_EQ(lum.vertical, plain.vertical) << what;
        EXPECT_EQ(lum.horizontal, plain.horizontal) << what;
        EXPECT_EQ(lum.candela, plain.candela) << what;
        EXPECT_EQ(lum.lamps, 1) << what;
        EXPECT_EQ(lum.lumensPerLamp, 1000) << what;
        EXPECT_EQ(lum.inputWatts, 20) << what;
        EXPECT_FALSE(lum.absolute) << what;
    }
}

// TILT=<file>: the tilt data in a file of their own beside the photometric
// file, read and checked as after TILT=INCLUDE; the file is refused naming
// its TILT= line when they cannot be read.
TEST(Ies, TiltFileIsReadBesideTheFile)
{
    const std::string body = "1 1000 1 3 1 1 2 0.1 0.1 0\n1 1 20\n0 45 90\n0\n300 200 100\n";
    const Luminaire plain = readIes("IESNA:LM-63-2002\nTILT=NONE\n" + body, "plain.ies");
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("lumora-tilt-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto write = [&dir](const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    };
    write("lamp.tlt", "1\n7\n0 15 30 45 60 75 90\n1 .95 .94 .90 .88 .87 .94\n");
    write("bad.tlt", "1\n2\n0 90\n1 x\n");
    const std::string d = dir.string() + "/";

    // As named, in another case, and with the folder of the machine that wrote it.
    for (const char* named : {"lamp.tlt", "LAMP.TLT", "C:\\PHOTOM\\LAMP.TLT", "/srv/photometry/lamp.tlt"}) {
        const std::string text = "IESNA:LM-63-1995\nTILT=" + std::string(named) + "\n" + body;
        const Luminaire lum = readPhotometryFile(write("lamp.ies", text));
        EXPECT_EQ(lum.candela, plain.candela) << named;
        EXPECT_EQ(lum.inputWatts, 20) << named;
    }

    const struct {
        const char* named;
        std::string message;
    } refused[] = {
        {"none.tlt", d + "x.ies:2: TILT=none.tlt: " + d + "none.tlt: cannot read: No such file or directory"},
        {"bad.tlt", d + "x.ies:2: TILT=bad.tlt: " + d + "bad.tlt:4: expected a tilt multiplying factor, found \"x\""},
        {"..", d + "x.ies:2: TILT=..: " + d + "..: cannot read: not a file"},
    };
    for (const auto& c : refused) {
        const std::string file = write("x.ies", "IESNA:LM-63-1995\nTILT=" + std::string(c.named) + "\n" + body);
        try {
            readPhotometryFile(file);
            ADD_FAILURE() << c.named << " was read";
        } catch (const ReadError& e) {
            EXPECT_EQ(e.what(), c.message);
            EXPECT_EQ(e.line(), 2);
        }
    }
    // Text from no file on disk (standard input) has nothing beside it.
    try {
        readPhotometry("IESNA:LM-63-1995\n[TEST] x\nTILT=lamp.tlt\n" + body, "-");
        ADD_FAILURE() << "read without its tilt file";
    } catch (const ReadError& e) {
        EXPECT_STREQ(e.what(), "-:3: TILT=lamp.tlt: a tilt file is only found beside a photometric file on disk");
    }
    std::filesystem::remove_all(dir);
}

// Relative photometry whose candela values give more than its lamps' lumens.
TEST(Zonal, MoreLightThanTheLampsEmitIsABrokenFile)
{
    // The spot's 1142.83 lm from one 605 lm lamp: 1.888977.
    const ZonalLumens broken = zonalLumens(readPhotometryFile(kDir + "/broken.ies"));
    EXPECT_TRUE(exceedsLampLumens(broken));
    EXPECT_EQ(lightOutputRatioText(broken), "1.889");
    EXPECT_EQ(exceedsLampLumensText(broken), "the candela values give more light than the lamps emit (light output "
                                             "ratio 1.889, above 1): a broken file, whose CU is too high");
    const ZonalLumens spot = zonalLumens(readPhotometryFile(kDir + "/spot.ies"));
    EXPECT_FALSE(exceedsLampLumens(spot));
    EXPECT_EQ(exceedsLampLumensText(spot), "");

    // Up to 1.00 to two decimals is a bare lamp's file; absolute photometry is 1.
    for (const auto& [down, up, expected] : {std::tuple{1.004, 0.0, false}, {0.6, 0.405, true}, {1.0, 0.0, false}}) {
        ZonalLumens z;
        z.downward = down;
        z.upward = up;
        EXPECT_EQ(exceedsLampLumens(z), expected) << down << " + " << up;
    }
    EXPECT_FALSE(exceedsLampLumens(zonalLumens(readIes(
        "IESNA:LM-63-2002\nTILT=NONE\n1 -1 9 4 1 1 1 0 0 0\n1 1 36\n0 30 40 90\n0\n1000 1000 0 0\n", "a.ies"))));
}

// spot.ies and spot.ldt hold the same luminaire: its header, lamps and
// candela values.
void expectSpot(const std::string& file, Format format)
{
    SCOPED_TRACE(file);
    const Luminaire spot = readPhotometryFile(kDir + "/" + file);
    EXPECT_EQ(spot.format, format);
    EXPECT_EQ(spot.manufacturer, "Lumora test shapes");
    EXPECT_EQ(spot.luminaireName, "Spot, 1000 cd to 30 degrees, dark from 40");
    EXPECT_EQ(spot.catalogNumber, "SPOT-40");
    EXPECT_EQ(spot.lampName, "two 1000 lm lamps");
    EXPECT_EQ(spot.testReport, "LUM-0001 spot");
    EXPECT_EQ(spot.lamps, 2);
    EXPECT_EQ(spot.lumensPerLamp, 1000);
    EXPECT_EQ(spot.inputWatts, 36);
    EXPECT_EQ(spot.candela, (std::vector<std::vector<double>>{{1000, 1000, 0, 0}}));  // in .ldt 500 cd/klm x 2 klm
}

TEST(Ies, NamesLampsAndAbsolutePhotometry)
{
    expectSpot("spot.ies", Format::Ies);

    const Luminaire more = readIes("IES:LM-63-2019\n[LUMINAIRE] Long\n[MORE] name\nTILT=NONE\n"
                                   "1 1000 1 2 1 1 2 0 0 0\n1 1 0\n0 90\n0\n1 1\n",
                                   "m.ies");
    EXPECT_EQ(more.luminaireName, "Long name");

    // Absolute photometry: the luminaire's own lumens stand for the lamps'.
    const Luminaire absolute =
        readIes("IESNA:LM-63-2002\nTILT=NONE\n1 -1 1 4 1 1 1 0 0 0\n1 1 36\n0 30 40 90\n0\n1000 1000 0 0\n", "a.ies");
    EXPECT_TRUE(absolute.absolute);
    EXPECT_EQ(absolute.lumensPerLamp, 0);
    const ZonalLumens zonal = zonalLumens(absolute);
    EXPECT_NEAR(zonal.lampLumens, 1142.8314, 5e-4);
    EXPECT_NEAR(zonal.downward, 1, 1e-12);
    EXPECT_NEAR(zonal.lightOutputRatio(), 1, 1e-12);
}

TEST(Ies, VerticalRanges)
{
    // 0-90 and 90-180 against the same light written 0-180 (zero at 90, so
    // that the whole range holds the same pieces).
    const Candela down = [](double, double g) { return g <= 90 ? 100 * cosDeg(g) : 0.0; };
    const Candela up = [](double, double g) { return g > 90 ? -100 * cosDeg(g) : 0.0; };
    const Luminaire downOnly = readIes(iesText({0}, steps(0, 90, 10), down), "d.ies");
    const Luminaire upOnly = readIes(iesText({0}, steps(90, 180, 10), up), "u.ies");
    expectSameTables(downOnly, readIes(iesText({0}, steps(0, 180, 10), down), "d.ies"), "down 0-180");
    expectSameTables(upOnly, readIes(iesText({0}, steps(0, 180, 10), up), "u.ies"), "up 0-180");
    EXPECT_EQ(zonalLumens(downOnly).upward, 0);
    EXPECT_GT(zonalLumens(downOnly).downward, 0.3);
    EXPECT_EQ(zonalLumens(upOnly).downward, 0);
    EXPECT_NEAR(zonalLumens(upOnly).upward, zonalLumens(downOnly).downward, 1e-12);
}

TEST(Eulumdat, HeaderLampSetsAndConversion)
{
    expectSpot("spot.ldt", Format::Eulumdat);

    // Two lamp sets: the first is the one measured. Decimal commas are read.
    std::string two = ldtText(1, 1, {0, 90}, [](double, double) { return 100.0; }, 1000, 1, 2);
    std::vector<std::string> lines;
    std::istringstream in(two);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    lines[25] = "2";
    lines[23] = "1,5";  // conversion factor 1.5
    const std::vector<std::string> sets{"2", "4", "lamp A", "lamp B", "1000", "4000", "3000", "3000", "1B", "1B",
                                        "20", "70"};
    lines.erase(lines.begin() + 26, lines.begin() + 32);
    lines.insert(lines.begin() + 26, sets.begin(), sets.end());
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    const Luminaire set = readEulumdat(text, "sets.ldt");
    EXPECT_EQ(set.lamps, 2);
    EXPECT_EQ(set.lumensPerLamp, 500);
    EXPECT_EQ(set.inputWatts, 20);
    EXPECT_EQ(set.lampName, "lamp A");
    EXPECT_EQ(set.candela[0][0], 150);  // 100 cd/klm x 1.5 x 1 klm

    // A negative lamp count: absolute photometry.
    const Luminaire absolute = readEulumdat(ldtText(1, 1, {0, 90}, [](double, double) { return 100.0; }, 1000, 1, -1), "a.ldt");
    EXPECT_TRUE(absolute.absolute);
    EXPECT_EQ(absolute.lamps, 1);
    EXPECT_EQ(absolute.lumensPerLamp, 0);
    EXPECT_NEAR(zonalLumens(absolute).downward, 1, 1e-12);
}

TEST(Files, ChosenByContentThenByExtension)
{
    EXPECT_EQ(readPhotometry(kSphere, "file.ldt").format, Format::Ies);  // the version line wins
    EXPECT_EQ(readPhotometry(ldtText(1, 1, {0, 90}, [](double, double) { return 1.0; }), "file.dat").format,
              Format::Eulumdat);
    EXPECT_EQ(readPhotometry("Old maker\ntilt = none\n1 1000 1 2 1 1 2 0 0 0\n1 1 0\n0 90\n0\n1 1\n", "old.dat").format,
              Format::Ies);
    try {
        readPhotometry("1 2 3\n", "lamp.IES");
        FAIL() << "no TILT=";
    } catch (const ReadError& e) {
        EXPECT_STREQ(e.what(), "lamp.IES: no \"TILT=\" line (not an IES file?)");
        EXPECT_EQ(e.file(), "lamp.IES");
        EXPECT_EQ(e.line(), 0);
    }
    const std::string missing = kDir + "/missing.ies";
    EXPECT_THROW(
        {
            try {
                readPhotometryFile(missing);
            } catch (const ReadError& e) {
                EXPECT_EQ(std::string(e.what()), missing + ": cannot read: No such file or directory");
                throw;
            }
        },
        ReadError);
    EXPECT_THROW(readPhotometryFile(kDir), ReadError);

    const std::filesystem::path big = std::filesystem::temp_directory_path() / "lumora-big-photometry.ies";
    { std::ofstream(big) << "x"; }
    std::filesystem::resize_file(big, (8u << 20) + 1);
    try {
        readPhotometryFile(big.string());
        ADD_FAILURE() << "a 9 MB file was read";
    } catch (const ReadError& e) {
        EXPECT_EQ(std::string(e.what()), big.string() + ": too large for a photometric file (over 8 MB)");
    }
    std::filesystem::remove(big);
}

std::string readError(const std::string& text, bool eulumdat)
{
    try {
        eulumdat ? readEulumdat(text, "bad") : readIes(text, "bad");
    } catch (const ReadError& e) {
        return e.what();
    }
    return "read";
}

TEST(BadFiles, RefusedWithFileLineAndWhat)
{
    const std::string head = "IESNA:LM-63-2002\nTILT=NONE\n";
    struct Case {
        std::string text;
        const char* message;
    };
    const Case ies[] = {
        {"", "bad: empty file"},
        {" \r\n\n", "bad: empty file"},
        {std::string("IESNA\0\x01\x02", 8), "bad: not a text file (binary data)"},
        {"IESNA:LM-63-2002\n[TEST] x\n", "bad: no \"TILT=\" line (not an IES file?)"},
        {"IESNA:LM-63-2002\nTILT=\n", "bad:2: \"TILT=\" needs NONE, INCLUDE or a file name"},
        {head + "1 1000 1 3 1 1 2 0 0 0\n1 1 20\n0 45 90\n0\n300 200\n",
         "bad:3: the file ends before 3 vertical and 1 horizontal angles and their candela values (6 numbers left)"},
        {head + "1 1000 1 3 1 1 2 0 0 0\n1 1 20\n0 45 90\n0\n300 2x0 100\n",
         "bad:7: expected a candela value, found \"2x0\""},
        {head + "1 1000 1 3 1 1 2 0 0 0\n1 1 20\n0 45 nan\n0\n300 200 100\n",
         "bad:5: expected a vertical angle, found \"nan\""},
        {head + "1 1000 1 3 1 1 2 0 0 0\n1 1 1e999\n", "bad:4: expected the input watts, found \"1e999\""},
        {head + "1 1000 1 -3 1 1 2 0 0 0\n", "bad:3: the number of vertical angles must be a whole number of at least 2"},
        {head + "1 1000 1 3 1.5 1 2 0 0 0\n",
         "bad:3: the number of horizontal angles must be a whole number of at least 1"},
        {head + "1 1000 1 2000000000 2000000000 1 2 0 0 0\n1 1 20\n0 90\n",
         "bad:3: the file ends before 2000000000 vertical and 2000000000 horizontal angles and their candela "
         "values (2 numbers left)"},
        {head + "0 1000 1 3 1 1 2 0 0 0\n", "bad:3: the number of lamps must be a whole number of at least 1"},
        {head + "1 -2 1 3 1 1 2 0 0 0\n", "bad:3: the lumens per lamp must be above 0, or -1 for absolute photometry"},
        {head + "1 1000 0 3 1 1 2 0 0 0\n", "bad:3: the candela multiplier must be above 0"},
        {head + "1 1000 1 3 1 2 2 0 0 0\n", "bad:3: photometric type B (2) cannot be used; only type C (1) can"},
        {head + "1 1000 1 3 1 3 2 0 0 0\n", "bad:3: photometric type A (3) cannot be used; only type C (1) can"},
        {head + "1 1000 1 3 1 7 2 0 0 0\n", "bad:3: unknown photometric type (only type C, 1, can be used)"},
        {head + "1 1000 1 3 1 1 2 0 0 0\n1 1 -5\n", "bad:4: the input watts must not be negative"},
        {head + "1 1000 1 3 1 1 2 0 0 0\n1 1 20\n0 90 45\n0\n1 1 1\n", "bad:5: the vertical angles must ascend"},
        {head + "1 1000 1 3 1 1 2 0 0 0\n1 1 20\n-90 0 90\n0\n1 1 1\n",
         "bad:5: the vertical angles must run 0-90, 0-180 or 90-180"},
        {head + "1 1000 1 2 2 1 2 0 0 0\n1 1 20\n0 90\n0 45\n1 1 1 1\n",
         "bad:6: the horizontal angles must be 0 or run 0-90, 0-180, 90-270 or 0-360"},
        {head + "1 1000 1 2 1 1 2 0 0 0\n1 1 20\n0 90\n0\n1 -1\n", "bad:7: candela values must not be negative"},
        {head + "1 1000 1E300 2 1 1 2 0 0 0\n1 1 20\n0 90\n0\n1\n1E300\n", "bad:7: candela value out of range"},
        {"IESNA:LM-63-2002\nTILT=INCLUDE\n1\n99\n0 90\n", "bad:4: the number of tilt angles must be a whole number that the file holds"},
        {"IESNA:LM-63-2002\nTILT=INCLUDE\n1\n2\n0 90\n1 x\n", "bad:6: expected a tilt multiplying factor, found \"x\""},
        {head + "1 1000 1 3\n", "bad:3: the file ends before the number of horizontal angles"},
        {head + "1 1000 1 3 2 1 2 0 0 0\n1 1 20\n0 45 90\n0 90\n\n0 0 0\n0 0 0\n",
         "bad:8: every candela value is 0: the luminaire gives no light"},
    };
    for (const Case& c : ies)
        EXPECT_EQ(readError(c.text, false), c.message);

    // EULUMDAT: the good file's lines, one changed (line number, new text) or cut.
    std::vector<std::string> good;
    {
        std::ifstream in(kDir + "/spot.ldt");
        for (std::string line; std::getline(in, line);)
            good.push_back(line);
    }
    auto changed = [&](int line, const std::string& text) {
        std::string out;
        for (int i = 0; i < static_cast<int>(good.size()); ++i)
            out += (i + 1 == line ? text : good[i]) + "\n";
        return out;
    };
    auto cut = [&](int lines) {
        std::string out;
        for (int i = 0; i < lines; ++i)
            out += good[i] + "\n";
        return out;
    };
    const Case ldt[] = {
        {changed(3, "5"), "bad:3: unknown symmetry indicator (0 to 4 are known)"},
        {changed(3, "x"), "bad:3: expected the symmetry indicator, found \"x\""},
        {changed(4, "-24"), "bad:4: the number of C-planes must be a whole number of at least 1"},
        {changed(6, "1000000"),
         "bad:6: the file ends before 1 C-angles, 1000000 gamma angles and their intensities (9 lines left)"},
        {changed(26, "100000"), "bad:26: the file ends before 100000 lamp sets"},
        {changed(27, "0"), "bad:27: the number of lamps must be a whole number other than 0"},
        {changed(29, "0"), "bad:29: the lamp flux must be above 0"},
        {changed(24, "0"), "bad:24: the conversion factor must be above 0"},
        {changed(3, "2"), "bad:4: the number of C-planes does not suit symmetry indicator 2"},
        {changed(45, "95"), "bad:47: the vertical angles must ascend"},
        {changed(50, "-5"), "bad:50: intensities must not be negative"},
        {changed(49, "five"), "bad:49: expected an intensity, found \"five\""},
        {changed(48, "1e300"), "bad:48: intensity out of range"},
        {cut(50), "bad:6: the file ends before 1 C-angles, 4 gamma angles and their intensities (8 lines left)"},
        {cut(20), "bad:20: the file ends before the luminous height at C270"},
        {cut(47) + "0\n0\n0\n0\n", "bad:48: every intensity is 0: the luminaire gives no light"},
    };
    for (const Case& c : ldt)
        EXPECT_EQ(readError(c.text, true), c.message);
}

}  // namespace
}  // namespace photometry
