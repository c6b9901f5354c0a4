// What drawing a frame costs: the main menu after its drop-in, drawn by the software
// renderer (headless shots), by the GL renderer on Mesa's llvmpipe through SDL's
// offscreen driver (glFinish each frame, since nothing waits for vsync there), and
// written as a PNG.
#include "bench/offscreen_gl.h"
#include "engine/core/stage.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/png.h"
#include "engine/render/software/software_renderer.h"
#include "hosts/headless/headless_game.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>

namespace {

// The game's draw list at the given size, two seconds in. The pictures it draws stay in
// the texture cache after the game is gone, until the next launch empties it: each
// benchmark makes its own list.
stage::DrawList menuFrame(int width, int height) {
    headless::HeadlessGame game;
    game.launch({float(width), float(height)});
    game.wait(2);
    stage::DrawList frame;
    stage::Stage::shared().draw(frame);
    return frame;
}

void softwareFrame(benchmark::State& state) {
    const int w = int(state.range(0)), h = w * 3 / 4;
    const stage::DrawList list = menuFrame(w, h);
    stage::SoftwareRenderer renderer;
    for (auto _ : state) renderer.render(list, w, h);
    state.counters["batches"] = double(list.batches().size());
}
BENCHMARK(softwareFrame)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);

void glFrame(benchmark::State& state) {
    const int w = int(state.range(0)), h = w * 3 / 4;
    const stage::DrawList list = menuFrame(w, h);
    std::string why;
    const stage::gl::Api* gl = bench::offscreenGl(&why);
    if (!gl) {
        state.SkipWithError(why.c_str());
        return;
    }
    const stage::gl::Api& api = *gl;
    stage::GlRenderer renderer;
    if (!renderer.init(api, &why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    renderer.setTarget({2048, 1536, 0, 1536 - h, w, h});
    for (auto _ : state) {
        renderer.render(list, w, h);
        api.Finish();
    }
    state.counters["draw calls"] = renderer.lastFrame().drawCalls;
}
BENCHMARK(glFrame)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);

void pngOfAFrame(benchmark::State& state) {
    const stage::DrawList list = menuFrame(1024, 768);
    stage::SoftwareRenderer renderer;
    renderer.render(list, 1024, 768);
    const auto file = std::filesystem::temp_directory_path() / "fd-bench-frame.png";
    for (auto _ : state) stage::savePng(renderer.image(), file.string());
    std::filesystem::remove(file);
}
BENCHMARK(pngOfAFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
