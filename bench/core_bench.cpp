// Cost of the pure computations behind one timer tick: the feeder of ohmfall
// and both directions of lumora's lighting tick.
#include <benchmark/benchmark.h>

#include <string>

#include "ohmfall/core/feeder.h"
#include "lumora/core/lighting.h"
#include "ohmfall/core/tables.h"

namespace {

using namespace ohmfall;

// A feeder as the window holds it: the state, the wire-size list's
// selection and the length text.
struct Feeder {
    FeederState state;
    WireSelection wire;
    std::string length = "10";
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
    f.wire = {5, std::string(wireSize(Material::Copper, 5))};
    f.length = "250";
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
    f.wire = {14, std::string(wireSize(Material::Aluminium, 14))};
    f.length = "400";
    return f;
}

// 120 V single-phase, 40 A on 14 AWG over 300 ft: overloaded, drop "To high".
Feeder overloadedSinglePhase()
{
    Feeder f;
    f.state.current = 40;
    f.state.supplyVoltage = 120;
    f.state.system = System::SinglePhase;
    f.length = "300";
    return f;
}

void feeder(benchmark::State& state, Feeder f)
{
    for (auto _ : state) {
        FeederResult r = computeFeeder(f.state, f.wire, f.length);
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
