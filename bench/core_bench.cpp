// Cost of the pure computations behind one timer tick: the feeder of ohmfall
// and both directions of lumora's lighting tick.
#include <benchmark/benchmark.h>

#include <string>

#include "ohmfall/core/feeder.h"
#include "lumora/core/lighting.h"
#include "ohmfall/core/tables.h"

namespace {

using ohmfall::FeederInputs;

// The window as it opens: 10 A at 208 V, three-phase, 14 AWG copper, 10 ft.
FeederInputs startFeeder() { return {}; }

// 480 V three-phase, 4 AWG copper at 75 °C in non-magnetic conduit, 250 ft.
FeederInputs mediumFeeder()
{
    FeederInputs in;
    in.current = 60;
    in.supplyVoltage = 480;
    in.selectedWireEntry = 5;
    in.wireSizeText = std::string(ohmfall::copperSize(5));
    in.lengthText = "250";
    in.impedanceRow = 1;
    in.ratingIndex = 0;
    in.powerFactorIndex = 1;
    return in;
}

// 600 A on three parallel runs of 350 MCM aluminium, CEC, thin PVC, 400 m.
FeederInputs largeAluminiumFeeder()
{
    FeederInputs in;
    in.current = 600;
    in.supplyVoltage = 600;
    in.copper = false;
    in.materialIndex = 1;
    in.impedanceRow = 2;
    in.selectedWireEntry = 14;
    in.wireSizeText = std::string(ohmfall::aluminiumSize(14));
    in.parallelRuns = 3;
    in.lengthFactor = 1;
    in.lengthText = "400";
    in.thinPvc = true;
    in.insulationIndex = 2;
    in.code = ohmfall::AmpacityCode::CEC;
    return in;
}

// 120 V single-phase, 40 A on 14 AWG over 300 ft: overloaded, drop "To high".
FeederInputs overloadedSinglePhase()
{
    FeederInputs in;
    in.current = 40;
    in.supplyVoltage = 120;
    in.threePhase = false;
    in.phaseFactor = 2;
    in.wireCountIndex = 0;
    in.lengthText = "300";
    return in;
}

void feeder(benchmark::State& state, FeederInputs in)
{
    for (auto _ : state) {
        ohmfall::FeederResult r = ohmfall::computeFeeder(in);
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

}  // namespace

BENCHMARK_MAIN();
