// Start-up: from process start to the first step of the headless game and to the first
// frame drawn by the desktop game (run it under xvfb-run for that one), and the launch
// alone inside a process, pictures decoded afresh each time.
#include "bench/step_times.h"
#include "tools/headless/headless_game.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace bench {
namespace {

// Starts a program and returns the seconds until a line holding `marker` comes on its
// standard output, or a negative number if none does. The program is then waited for.
double secondsUntilLine(const std::vector<std::string>& command, const std::string& marker) {
    int out[2];
    if (pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const auto start = StepTimes::Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    double seconds = -1;
    if (spawned == 0) {
        FILE* lines = fdopen(out[0], "r");
        char* line = nullptr;
        size_t capacity = 0;
        while (getline(&line, &capacity, lines) > 0) {
            if (std::string(line).find(marker) != std::string::npos) {
                seconds = std::chrono::duration<double>(StepTimes::Clock::now() - start).count();
                break;
            }
        }
        std::free(line);
        fclose(lines);
        int status = 0;
        waitpid(pid, &status, 0);
    } else {
        close(out[0]);
    }
    return seconds;
}

void fromProcessStart(benchmark::State& state, const std::vector<std::string>& command,
                      const std::string& marker) {
    StepTimes times;
    for (auto _ : state) {
        const double seconds = secondsUntilLine(command, marker);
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

void desktopFirstFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    fromProcessStart(state, {DESKTOP_PROBE_BIN, "first-frame"}, "drawn");
}

// The same window and GL context with an empty game: what SDL and the GL driver cost
// before the game draws anything.
void desktopFirstFrameOfAnEmptyGame(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    fromProcessStart(state, {DESKTOP_PROBE_BIN, "first-frame", "empty"}, "drawn");
}

// Launch and first step inside a process that has run the game before: no loader, no
// static start-up, but every picture decoded again (each launch empties the cache).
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
