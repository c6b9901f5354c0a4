// A launch in a process that has run the game before is a fresh process: the same trace
// (effect ids, volumes, the game's state) and the same particles as a process of its own.
#include "engine/core/particle_system.h"
#include "hosts/headless/runner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace game::testing {
namespace {

// Drilling, and still at it: the effects go quiet at 0.1, the stone chips fly.
const std::string kDrilling = "set Day 9\nopen ThedrillingScene\nwait 1\ndown 600 300\nwait 6\n";
// Another game, to leave what a process keeps in another state: sound off, more chips,
// another day, a screen left half-way.
const std::string kOther = "set MUSIC 0\nset Day 3\nopen theMoreDrillingScene\ndown 600 300\n"
                           "wait 5\nopen GrillScene\nwait 2\n";

struct Played {
    std::vector<std::string> trace;
    uint64_t particles = 0; // the digest of the newest stone chips
};

Played playInThisProcess(const std::string& script) {
    Played played;
    headless::Runner runner([&](const std::string& line) { played.trace.push_back(line); });
    std::istringstream in(script);
    EXPECT_EQ(runner.runAll(in), 0);
    if (auto* chips = dynamic_cast<stage::ParticleSystem*>(runner.game().node("stoneParticles")))
        played.particles = chips->stateDigest();
    return played;
}

std::vector<std::string> traceOfAProcessOfItsOwn(const std::string& script) {
    const auto file = std::filesystem::path(::testing::TempDir()) / "fresh_launch_script.txt";
    std::ofstream(file) << script;
    FILE* pipe = popen((std::string(HEADLESS_BIN) + " '" + file.string() + "'").c_str(), "r");
    std::vector<std::string> lines;
    if (!pipe) return lines;
    std::string text;
    char buffer[1 << 16];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    pclose(pipe);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::filesystem::remove(file);
    return lines;
}

TEST(FreshLaunch, ASecondLaunchInOneProcessPlaysAsAFreshProcess) {
    const Played first = playInThisProcess(kDrilling);
    playInThisProcess(kOther);
    const Played again = playInThisProcess(kDrilling);
    ASSERT_NE(first.particles, 0u) << "no stone chips on the drilling task";
    EXPECT_EQ(again.particles, first.particles);
    EXPECT_EQ(again.trace, first.trace);
    EXPECT_EQ(again.trace, traceOfAProcessOfItsOwn(kDrilling));
}

} // namespace
} // namespace game::testing
