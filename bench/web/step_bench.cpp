// The step's cost in a browser: the benchmarks' game states (bench/scenarios.cpp) in a
// module of their own, built from the same engine and game objects as the site's module
// and run on the headless host. Each step is timed with the page's clock (5 µs steps in a
// page isolated from other origins). bench/web-step-bench.mjs loads it in headless
// Chromium; its arguments name the states, and it prints one line of JSON for each, with
// the digest of the particles' state at the end (the two modules' must be the same).
#include "bench/scenarios.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace {

constexpr long kWarmUp = 600; // steps untimed: the browser compiles the hot code meanwhile
constexpr long kTimed = 3000;

void measure(const bench::Scenario& scenario) {
    bench::ScenarioPlayer player(scenario);
    std::vector<double> us;
    for (long n = 0; long(us.size()) < kTimed; ++n) {
        if (player.needsSetUp() && !player.setUp()) {
            std::printf("{\"scenario\":\"%s\",\"error\":\"the game did not come to it\"}\n",
                        scenario.name.c_str());
            return;
        }
        const double start = emscripten_get_now();
        player.step();
        const double took = (emscripten_get_now() - start) * 1000;
        if (n >= kWarmUp) us.push_back(took);
    }
    const double mean = std::accumulate(us.begin(), us.end(), 0.0) / double(us.size());
    std::sort(us.begin(), us.end());
    const auto at = [&](double q) { return us[size_t(q * double(us.size() - 1))]; };
    std::printf("{\"scenario\":\"%s\",\"steps\":%zu,\"mean_us\":%.1f,\"median_us\":%.1f,"
                "\"p99_us\":%.1f,\"max_us\":%.1f,\"particles\":\"%016llx\"}\n",
                scenario.name.c_str(), us.size(), mean, at(0.5), at(0.99), us.back(),
                static_cast<unsigned long long>(bench::particleDigest()));
}

} // namespace

int main(int argc, char** argv) {
    setenv("FOURTEEN_DAYS_ASSETS", "/assets", 1);
    for (int i = 1; i < argc; ++i) {
        if (const bench::Scenario* scenario = bench::findScenario(argv[i]))
            measure(*scenario);
        else
            std::printf("{\"scenario\":\"%s\",\"error\":\"no such state\"}\n", argv[i]);
    }
    std::printf("{\"done\":true}\n");
    return 0;
}
