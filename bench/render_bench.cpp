// What drawing a frame costs: the main menu after its drop-in, drawn by the software
// renderer (headless shots), by the GL renderer on Mesa's llvmpipe through SDL's
// offscreen driver (glFinish each frame, since nothing waits for vsync there), and
// written as a PNG.
#include "engine/core/stage.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/software/software_renderer.h"
#include "tools/headless/headless_game.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace {

// The game's draw list at the given size, two seconds in. The pictures it draws stay in
// the texture cache after the game is gone.
const stage::DrawList& menuFrame(int width, int height) {
    static std::map<int, stage::DrawList> frames;
    auto found = frames.find(width);
    if (found != frames.end())
        return found->second;
    headless::HeadlessGame game;
    game.launch({float(width), float(height)});
    game.wait(2);
    stage::Stage::get().draw(frames[width]);
    return frames[width];
}

void softwareFrame(benchmark::State& state) {
    const int w = int(state.range(0)), h = w * 3 / 4;
    const stage::DrawList& list = menuFrame(w, h);
    stage::SoftwareRenderer renderer;
    for (auto _ : state)
        renderer.render(list, w, h);
    state.counters["batches"] = double(list.batches().size());
}
BENCHMARK(softwareFrame)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);

void glFrame(benchmark::State& state) {
    const int w = int(state.range(0)), h = w * 3 / 4;
    const stage::DrawList& list = menuFrame(w, h);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    static SDL_Window* window = nullptr;
    static stage::gl::Api api;
    if (!window) {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        window = SDL_CreateWindow("", 0, 0, 2048, 1536, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window || !SDL_GL_CreateContext(window) ||
            !stage::gl::load(
                api, [](const char* n) { return SDL_GL_GetProcAddress(n); }, nullptr)) {
            state.SkipWithError("no GL context");
            return;
        }
    }
    stage::GlRenderer renderer;
    std::string why;
    if (!renderer.init(api, &why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    renderer.setTarget(2048, 1536, 0, 0, w, h);
    for (auto _ : state) {
        renderer.render(list, w, h);
        api.Finish();
    }
    state.counters["draw calls"] = renderer.lastFrame().drawCalls;
}
BENCHMARK(glFrame)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);

void pngOfAFrame(benchmark::State& state) {
    const stage::DrawList& list = menuFrame(1024, 768);
    stage::SoftwareRenderer renderer;
    renderer.render(list, 1024, 768);
    const auto file = std::filesystem::temp_directory_path() / "fd-bench-frame.png";
    for (auto _ : state)
        stage::savePng(renderer.image(), file.string());
    std::filesystem::remove(file);
}
BENCHMARK(pngOfAFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
