// Draw cost: the CPU time to build a frame's vertex data (the scene graph into a draw
// list, batched by picture and blend) and the draw calls that list asks for, one per
// batch. Each iteration steps the game untimed, then times one frame's draw.
#include "bench/scenarios.h"
#include "bench/step_times.h"
#include "engine/core/stage.h"
#include "engine/render/draw_list.h"

#include <benchmark/benchmark.h>
#include <set>

namespace bench {
namespace {

void drawCost(benchmark::State& state, const Scenario* scenario) {
    ScenarioPlayer player(*scenario);
    StepTimes times;
    stage::DrawList list;
    size_t frames = 0, batches = 0, mostBatches = 0, vertices = 0;
    std::set<const stage::Texture*> pictures;
    for (auto _ : state) {
        if (player.needsSetUp() && !player.setUp()) {
            state.SkipWithError(("the game did not come to " + scenario->name).c_str());
            break;
        }
        player.step();
        times.time(state, [&] { stage::Stage::get().draw(list); });
        ++frames;
        batches += list.batches().size();
        mostBatches = std::max(mostBatches, list.batches().size());
        vertices += list.vertices().size();
        for (const stage::DrawBatch& b : list.batches())
            pictures.insert(b.texture);
    }
    times.report(state);
    state.counters["draw_calls"] = double(batches) / double(frames);
    state.counters["draw_calls_max"] = double(mostBatches);
    state.counters["vertices"] = double(vertices) / double(frames);
    state.counters["pictures"] = double(pictures.size());
}

} // namespace
} // namespace bench

int main(int argc, char** argv) {
    static const std::vector<bench::Scenario> scenarios = bench::allScenarios();
    for (const bench::Scenario& s : scenarios)
        benchmark::RegisterBenchmark(("Draw/" + s.name).c_str(), bench::drawCost, &s)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
