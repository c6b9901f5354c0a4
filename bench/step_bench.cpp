// Step cost, logic only, on the headless host: one benchmark per screen and per heavy
// state of play. Each iteration is one step; the median is the figure we hold to the
// 50 microsecond goal, the mean and tail are there to show the scene changes.
#include "bench/scenarios.h"
#include "bench/step_times.h"

#include <benchmark/benchmark.h>

namespace bench {
namespace {

constexpr long kSampleEvery = 60; // steps between looks at what is alive

void keepMost(StageLoad& most, const StageLoad& now) {
    most.nodes = std::max(most.nodes, now.nodes);
    most.actions = std::max(most.actions, now.actions);
    most.callbacks = std::max(most.callbacks, now.callbacks);
    most.particleSystems = std::max(most.particleSystems, now.particleSystems);
    most.particles = std::max(most.particles, now.particles);
}

void stepCost(benchmark::State& state, const Scenario* scenario) {
    ScenarioPlayer player(*scenario);
    StepTimes times;
    StageLoad most;
    long n = 0;
    for (auto _ : state) {
        if (player.needsSetUp() && !player.setUp()) {
            state.SkipWithError(("the game did not come to " + scenario->name).c_str());
            break;
        }
        times.time(state, [&] { player.step(); });
        if (++n % kSampleEvery == 1) keepMost(most, stageLoad());
    }
    times.report(state);
    state.counters["nodes"] = double(most.nodes);
    state.counters["actions"] = double(most.actions);
    state.counters["callbacks"] = double(most.callbacks);
    state.counters["particles"] = double(most.particles);
    state.counters["systems"] = double(most.particleSystems);
}

} // namespace
} // namespace bench

int main(int argc, char** argv) {
    static const std::vector<bench::Scenario> scenarios = bench::allScenarios();
    for (const bench::Scenario& s : scenarios)
        benchmark::RegisterBenchmark(("Step/" + s.name).c_str(), bench::stepCost, &s)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
