// Cost of the pure computations behind one timer tick: the feeder of ohmfall
// and both directions of lumora's lighting tick; and reading a photometric
// file with its whole CU table.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "ohmfall/core/feeder.h"
#include "lumora/core/lighting.h"
#include "lumora/core/photometry.h"
#include "ohmfall/core/tables.h"

namespace {

using namespace ohmfall;

// A feeder as the window holds it: the state and the length.
struct Feeder {
    FeederState state;
    double length = 10;
};

// The window as it opens: 10 A at 208 V, three-phase, 14 AWG copper, 10 ft.
Feeder startFeeder() { return {}; }

// 480 V three-phase, 4 AWG copper at 75 °C in non-magnetic conduit, 250 ft.
Feeder mediumFeeder()
{
    Feeder f;
    f.state.current = 60;
    f.state.supplyVoltage = 480;
    f.state.conduit = Conduit::NonMagnetic;
    f.state.rating = Rating::C75;
    f.state.powerFactorChoice = PowerFactor::PF09;
    f.state.wireSizeIndex = 5;
    f.length = 250;
    return f;
}

// 600 A on three parallel runs of 350 MCM aluminium, CEC, thin PVC, 400 m.
Feeder largeAluminiumFeeder()
{
    Feeder f;
    f.state.current = 600;
    f.state.supplyVoltage = 600;
    f.state.material = Material::Aluminium;
    f.state.parallelRuns = 3;
    f.state.lengthUnit = units::LengthUnit::Metres;
    f.state.insulation = Insulation::ThinPvcNylonJacket;
    f.state.code = AmpacityCode::CEC;
    f.state.wireSizeIndex = 14;
    f.length = 400;
    return f;
}

// 120 V single-phase, 40 A on 14 AWG over 300 ft: overloaded, drop "To high".
Feeder overloadedSinglePhase()
{
    Feeder f;
    f.state.current = 40;
    f.state.supplyVoltage = 120;
    f.state.system = System::SinglePhase;
    f.length = 300;
    return f;
}

void feeder(benchmark::State& state, Feeder f)
{
    for (auto _ : state) {
        FeederResult r = computeFeeder(f.state, f.length);
        benchmark::DoNotOptimize(r);
    }
}

BENCHMARK_CAPTURE(feeder, start, startFeeder());
BENCHMARK_CAPTURE(feeder, medium_480V, mediumFeeder());
BENCHMARK_CAPTURE(feeder, aluminium_3_runs_CEC, largeAluminiumFeeder());
BENCHMARK_CAPTURE(feeder, overloaded_1_phase, overloadedSinglePhase());

// The window as it opens: 10 x 10 ft room, 2 x 2850 lm fixtures, 60 FC.
lumora::TickInputs startRoom() { return {}; }

// A metric office in lux: 12 x 8 m, 3 lamps of 3350 lm, 500 lux.
lumora::TickInputs metricOffice()
{
    lumora::TickInputs in;
    in.lampLumens = "3350";
    in.lampsPerFixture = "3";
    in.utilization = ".62";
    in.lightLossFactor = ".72";
    in.roomArea = "96";
    in.lightingLevel = "500";
    in.fixtureCount = "14";
    in.cavityHeight = "2.1";
    in.levelUnit = lumora::LevelUnit::Lux;
    in.lengthSystem = lumora::LengthSystem::Metric;
    return in;
}

void fixturesFromLevel(benchmark::State& state, lumora::TickInputs in)
{
    for (auto _ : state) {
        lumora::TickResult r = lumora::recalcFixturesFromLevel(in);
        benchmark::DoNotOptimize(r);
    }
}

void levelFromFixtures(benchmark::State& state, lumora::TickInputs in)
{
    for (auto _ : state) {
        lumora::TickResult r = lumora::recalcLevelFromFixtures(in);
        benchmark::DoNotOptimize(r);
    }
}

BENCHMARK_CAPTURE(fixturesFromLevel, start, startRoom());
BENCHMARK_CAPTURE(fixturesFromLevel, metric_office_lux, metricOffice());
BENCHMARK_CAPTURE(levelFromFixtures, start, startRoom());
BENCHMARK_CAPTURE(levelFromFixtures, metric_office_lux, metricOffice());

// A detailed IES file: 0-360 every 5 degrees by 0-180 every 2.5 (5329
// candela values, about 40 kB); and an EULUMDAT file of 24 planes by 37.
std::string detailedIes()
{
    std::string text = "IESNA:LM-63-2002\r\n[MANUFAC] bench\r\nTILT=NONE\r\n1 3000 1 73 73 1 2 0.6 1.2 0\r\n1 1 28\r\n";
    for (int v = 0; v <= 72; ++v)
        text += std::to_string(v * 2.5) + (v % 10 == 9 ? "\r\n" : " ");
    text += "\r\n";
    for (int h = 0; h <= 72; ++h)
        text += std::to_string(h * 5) + (h % 10 == 9 ? "\r\n" : " ");
    text += "\r\n";
    for (int h = 0; h <= 72; ++h)
        for (int v = 0; v <= 72; ++v) {
            const double g = v * 2.5 * 3.14159265 / 180, c = h * 5 * 3.14159265 / 180;
            text += std::to_string(std::max(0.0, 900 * std::cos(g) * (1 + 0.2 * std::cos(2 * c)) + 40)) +
                    (v % 10 == 9 ? "\r\n" : " ");
        }
    return text;
}

std::string detailedLdt()
{
    std::string text = "bench\n1\n0\n24\n15\n37\n5\nR\nN\nNo\nf.ldt\nd\n";
    for (int i = 0; i < 9; ++i)
        text += "0\n";
    text += "100\n80\n1.0\n0\n1\n1\nlamp\n3000\n3000\n1B\n28\n";
    for (int i = 0; i < 10; ++i)
        text += "0.5\n";
    for (int c = 0; c < 24; ++c)
        text += std::to_string(c * 15) + "\n";
    for (int g = 0; g <= 36; ++g)
        text += std::to_string(g * 5) + "\n";
    for (int c = 0; c < 24; ++c)
        for (int g = 0; g <= 36; ++g)
            text += std::to_string(std::max(0.0, 300 * std::cos(g * 5 * 3.14159265 / 180) + 20)) + "\n";
    return text;
}

// Reading the file and computing the standard table (11 RCRs x 18 pairs).
void photometryTable(benchmark::State& state, std::string text)
{
    for (auto _ : state) {
        const photometry::ZonalLumens zonal = photometry::zonalLumens(photometry::readPhotometry(text, "bench"));
        double sum = 0;
        for (int rcr = 0; rcr <= photometry::kTableMaxRcr; ++rcr)
            for (photometry::ReflectancePair pair : photometry::kTablePairs)
                sum += photometry::coefficientOfUtilization(zonal, rcr, {pair.ceiling / 100.0, pair.walls / 100.0, 0.2});
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK_CAPTURE(photometryTable, ies_73x73, detailedIes());
BENCHMARK_CAPTURE(photometryTable, ldt_24x37, detailedLdt());

}  // namespace

BENCHMARK_MAIN();
