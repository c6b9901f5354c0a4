// Start-up: from process start to the first step of the headless game and to the first
// frame drawn by the desktop game (run it under xvfb-run for those), and the launch alone
// inside a process, every picture read afresh each time.
#include "bench/child_process.h"
#include "bench/step_times.h"
#include "hosts/headless/headless_game.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace bench {
namespace {

void fromProcessStart(benchmark::State& state, const std::vector<std::string>& command,
                      const std::string& marker) {
    for (auto _ : state) {
        const double seconds = runChild(command, marker).secondsToLine;
        if (seconds < 0) {
            state.SkipWithError(("no \"" + marker + "\" from " + command[0]).c_str());
            return;
        }
        state.SetIterationTime(seconds);
    }
}

// The headless runner, as a test or tool starts it: the trace's first expect line comes
// right after the first step.
void headlessFirstStep(benchmark::State& state) {
    const std::string script = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                               "/fd-bench-first-step.txt";
    std::ofstream(script) << "steps 1\nexpect scene HelloWorld\n";
    fromProcessStart(state, {HEADLESS_BIN, script}, "\"expect\"");
    std::remove(script.c_str());
}

// As on a desktop, another client stays connected to the display throughout: alone, each
// run would leave Xvfb to reset itself as it quits (its keyboard map compiled afresh),
// and the next run would wait some 30 ms for that.
void desktopFromProcessStart(benchmark::State& state, const std::vector<std::string>& command) {
    if (!haveDisplay()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const BackgroundChild desktop({DESKTOP_PROBE_BIN, "hold"}, "holding");
    if (!desktop.ready()) {
        state.SkipWithError("cannot connect to the display");
        return;
    }
    fromProcessStart(state, command, "drawn");
}

void desktopFirstFrame(benchmark::State& state) {
    desktopFromProcessStart(state, {DESKTOP_PROBE_BIN, "first-frame"});
}

// The same window and GL context with an empty game: what SDL and the GL driver cost
// before the game draws anything.
void desktopFirstFrameOfAnEmptyGame(benchmark::State& state) {
    desktopFromProcessStart(state, {DESKTOP_PROBE_BIN, "first-frame", "empty"});
}

// Launch and first step inside a process that has run the game before: no loader, no
// static start-up, but every picture read again (each launch empties the cache).
void headlessLaunchInProcess(benchmark::State& state) {
    StepTimes times;
    for (auto _ : state) {
        headless::HeadlessGame game;
        times.time(state, [&] {
            game.launch();
            game.steps(1);
        });
    }
    times.report(state);
}

} // namespace
} // namespace bench

BENCHMARK(bench::headlessFirstStep)
    ->Name("Startup/HeadlessProcessToFirstStep")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(bench::desktopFirstFrame)
    ->Name("Startup/DesktopProcessToFirstFrame")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(bench::desktopFirstFrameOfAnEmptyGame)
    ->Name("Startup/DesktopProcessToFirstFrameOfAnEmptyGame")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(bench::headlessLaunchInProcess)
    ->Name("Startup/HeadlessLaunchInProcess")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
