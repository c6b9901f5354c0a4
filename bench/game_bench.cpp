// Whole games on the headless host, played by the soak bot from the robustness tests:
// how much faster than real time the game runs, and the memory a whole game holds.
// Each iteration is one game, from the newspaper story of one game to that of the next
// (a won plan or fourteen days used up), with a new seed each time.
#include "bench/memory.h"
#include "hosts/headless/headless_game.h"
#include "tests/robust/bot.h"

#include <benchmark/benchmark.h>
#include <ctime>

namespace bench {
namespace {

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void wholeGame(benchmark::State& state) {
    double cpu = 0, played = 0;
    long games = 0, won = 0, caught = 0;
    uint64_t seed = 20261223;
    for (auto _ : state) {
        state.PauseTiming();
        headless::HeadlessGame game;
        game.launch();
        game::testing::Bot bot(game, seed++);
        while (bot.gamesStarted() < 1) {
            bot.step();
            game.clearRecords();
        }
        const long firstStep = game.step();
        const double firstCpu = cpuSeconds();
        state.ResumeTiming();
        while (bot.gamesStarted() < 2) {
            bot.step();
            game.clearRecords();
        }
        state.PauseTiming();
        cpu += cpuSeconds() - firstCpu;
        played += double(game.step() - firstStep) / 60;
        ++games;
        won += bot.entered("FinalDoneScene");
        caught += bot.entered("BustedScene");
        state.ResumeTiming();
    }
    const double hours = played / 3600;
    state.counters["game_minutes"] = played / 60 / double(games);
    state.counters["cpu_s_per_game_hour"] = cpu / hours;
    state.counters["x_real_time"] = played / cpu;
    state.counters["won"] = double(won);
    state.counters["caught"] = double(caught);
    const PictureMemory pictures = pictureMemory();
    state.counters["peak_rss_mb"] = peakResidentMegabytes();
    state.counters["texture_mb"] = double(pictures.textureBytes) / 1048576;
    state.counters["pixels_kept_mb"] = double(pictures.pixelBytes) / 1048576;
    state.counters["pictures"] = double(pictures.pictures);
}
BENCHMARK(wholeGame)->Name("Game/WholeGameByTheBot")->Iterations(8)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace bench

BENCHMARK_MAIN();
