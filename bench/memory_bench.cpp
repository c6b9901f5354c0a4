// Peak memory of the game, each run in a process of its own, taken from outside: the
// headless runner and the desktop window showing every screen in turn (so that every
// picture a game shows is loaded), and the same window with an empty game, which is what
// SDL and the GL driver take by themselves. The desktop figures need a display: run it
// under xvfb-run. A whole game played by the bot is in game_bench.
#include "bench/child_process.h"
#include "game/shell/definition.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace bench {
namespace {

// Every screen for two seconds, with a touch in the middle of it: a task scene works.
std::string everyScreenScript() {
    const char* dir = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
    const std::string file = std::string(dir) + "/fd-bench-every-screen.txt";
    std::ofstream script(file);
    for (const std::string& screen : game::screenClassNames())
        script << "open " << screen << "\nwait 1\ntap 600 300\nwait 1\n";
    return file;
}

void headlessEveryScreen(benchmark::State& state) {
    const std::string script = everyScreenScript();
    ChildRun run;
    for (auto _ : state) run = runChild({HEADLESS_BIN, script});
    std::remove(script.c_str());
    if (run.status != 0) state.SkipWithError("the runner failed");
    state.counters["peak_rss_mb"] = run.peakMegabytes;
}

void desktopEveryScreen(benchmark::State& state) {
    if (!haveDisplay()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    ChildRun game, empty;
    for (auto _ : state) {
        game = runChild({DESKTOP_PROBE_BIN, "tour"});
        empty = runChild({DESKTOP_PROBE_BIN, "bare"});
    }
    if (game.status != 0 || empty.status != 0) state.SkipWithError("no window");
    state.counters["peak_rss_mb"] = game.peakMegabytes;
    state.counters["empty_game_mb"] = empty.peakMegabytes;
    state.counters["game_adds_mb"] = game.peakMegabytes - empty.peakMegabytes;
}

} // namespace
} // namespace bench

BENCHMARK(bench::headlessEveryScreen)
    ->Name("Memory/HeadlessEveryScreen")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(bench::desktopEveryScreen)
    ->Name("Memory/DesktopEveryScreen")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
