// Runs a scenario's steps for callgrind, which counts the instructions of
// `bench::countedSteps` only (see callgrind-steps): a figure that does not move with
// the load of a shared machine. It ends with the particles' digest.
//
//   step_instructions SCENARIO [STEPS]
#include "bench/scenarios.h"

#include <cstdio>
#include <cstdlib>

namespace bench {

// Kept out of line: callgrind collects inside this function and nowhere else.
[[gnu::noinline]] void countedSteps(ScenarioPlayer& player, long steps) {
    for (long i = 0; i < steps; ++i) player.step();
}

} // namespace bench

int main(int argc, char** argv) {
    if (argc < 2 || !bench::findScenario(argv[1])) {
        std::fprintf(stderr, "usage: step_instructions SCENARIO [STEPS]\nscenarios:");
        for (const bench::Scenario& s : bench::allScenarios())
            std::fprintf(stderr, " %s", s.name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    const bench::Scenario& scenario = *bench::findScenario(argv[1]);
    const long steps = argc > 2 ? std::atol(argv[2]) : std::min(scenario.lifetime, 600L);
    bench::ScenarioPlayer player(scenario);
    if (!player.setUp()) {
        std::fprintf(stderr, "the game did not come to %s\n", scenario.name.c_str());
        return 1;
    }
    bench::countedSteps(player, steps);
    std::printf("%s %ld steps, particles %016llx\n", scenario.name.c_str(), steps,
                static_cast<unsigned long long>(bench::particleDigest()));
    return 0;
}
