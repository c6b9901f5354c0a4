// Draw cost: the CPU time to build a frame's vertex data (the scene graph into a draw
// list, batched by picture and blend) and the draw calls that list asks for, one per
// batch. Each iteration steps the game untimed, then times one frame's draw. The
// DrawAndRender family adds the GL renderer's part (vertex buffer, texture binds, draw
// calls) on llvmpipe through SDL's offscreen driver; the rasterising that glFinish waits
// for is left out of the time. The Compare family times what a host does to tell whether a
// frame changes the picture (the frame's list against the last one drawn), and counts the
// frames that do.
#include "bench/offscreen_gl.h"
#include "bench/scenarios.h"
#include "bench/step_times.h"
#include "engine/core/stage.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl/gl_renderer.h"

#include <benchmark/benchmark.h>
#include <set>
#include <utility>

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
        times.time(state, [&] { stage::Stage::shared().draw(list); });
        ++frames;
        batches += list.batches().size();
        mostBatches = std::max(mostBatches, list.batches().size());
        vertices += list.vertices().size();
        for (const stage::DrawBatch& b : list.batches()) pictures.insert(b.texture);
    }
    times.report(state);
    state.counters["draw_calls"] = double(batches) / double(frames);
    state.counters["draw_calls_max"] = double(mostBatches);
    state.counters["vertices"] = double(vertices) / double(frames);
    state.counters["pictures"] = double(pictures.size());
}

// Each iteration steps and draws untimed, then times the comparison of the new list with
// the one before, as the frame pacer makes it; `changed` is the share of frames whose
// picture changed (the ones a host draws).
void compareCost(benchmark::State& state, const Scenario* scenario) {
    ScenarioPlayer player(*scenario);
    StepTimes times;
    stage::DrawList last, next;
    size_t frames = 0, changed = 0;
    for (auto _ : state) {
        if (player.needsSetUp() && !player.setUp()) {
            state.SkipWithError(("the game did not come to " + scenario->name).c_str());
            break;
        }
        player.step();
        stage::Stage::shared().draw(next);
        bool same = false;
        times.time(state, [&] { same = next == last; });
        benchmark::DoNotOptimize(same);
        ++frames;
        if (!same) ++changed;
        std::swap(last, next);
    }
    times.report(state);
    state.counters["changed"] = double(changed) / double(frames);
    state.counters["vertices"] = double(last.vertices().size());
}

void drawAndRenderCost(benchmark::State& state, const Scenario* scenario) {
    std::string why;
    const stage::gl::Api* gl = offscreenGl(&why);
    stage::GlRenderer renderer;
    if (!gl || !renderer.init(*gl, &why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    ScenarioPlayer player(*scenario);
    const stage::Size size = stage::Stage::shared().visibleSize();
    const int w = int(size.width), h = int(size.height);
    renderer.setTarget(stage::FrameTarget::whole(w, h));
    StepTimes times;
    stage::DrawList list;
    int mostCalls = 0;
    for (auto _ : state) {
        if (player.needsSetUp() && !player.setUp()) {
            state.SkipWithError(("the game did not come to " + scenario->name).c_str());
            break;
        }
        player.step();
        times.time(state, [&] {
            stage::Stage::shared().draw(list);
            renderer.render(list, w, h);
        });
        gl->Finish();
        mostCalls = std::max(mostCalls, renderer.lastFrame().drawCalls);
    }
    times.report(state);
    state.counters["gl_draw_calls_max"] = double(mostCalls);
}

} // namespace
} // namespace bench

int main(int argc, char** argv) {
    static const std::vector<bench::Scenario> scenarios = bench::allScenarios();
    for (const bench::Scenario& s : scenarios)
        benchmark::RegisterBenchmark(("Draw/" + s.name).c_str(), bench::drawCost, &s)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    for (const bench::Scenario& s : scenarios)
        // A comparison takes a microsecond or so, a step a hundred times that: a fixed
        // number of frames, or the manual time would take minutes of steps to add up.
        benchmark::RegisterBenchmark(("Compare/" + s.name).c_str(), bench::compareCost, &s)
            ->UseManualTime()
            ->Iterations(1200)
            ->Unit(benchmark::kMicrosecond);
    for (const bench::Scenario& s : scenarios)
        benchmark::RegisterBenchmark(("DrawAndRender/" + s.name).c_str(), bench::drawAndRenderCost,
                                     &s)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
