// The game states the benchmarks time: every screen as it comes on stage, and the
// heaviest moments of play. Each is set up on a freshly launched headless game and
// lasts a given number of steps, or until its screen leaves the stage.
#pragma once

#include "hosts/headless/headless_game.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct Scenario {
    std::string name;
    std::string screen; // the screen the state lives on
    // From the screen just opened to the state; false if the state did not come about.
    bool (*setUp)(headless::HeadlessGame&);
    long lifetime; // steps the state lasts once set up
};

// Every screen, opened by class name, for the first seconds of its life.
std::vector<Scenario> screenScenarios();
// The map task with a finger held (a second of overlapping bar actions), a drilling task
// after 200 touches (200 particle systems), the main menu with its endless moves.
std::vector<Scenario> heavyScenarios();
std::vector<Scenario> allScenarios();
const Scenario* findScenario(const std::string& name);

// What is alive on stage: nodes of the screen, running actions, scheduled callbacks,
// particle systems and their particles.
struct StageLoad {
    long nodes = 0, actions = 0, callbacks = 0, particleSystems = 0, particles = 0;
};
StageLoad stageLoad();
// The state of every particle on stage folded into one number, to tell that two builds
// stepped them alike.
uint64_t particleDigest();

// Runs a scenario again and again: set up, its lifetime of steps, set up again. The
// game is launched once, as a process would be.
class ScenarioPlayer {
public:
    explicit ScenarioPlayer(const Scenario& scenario);
    // Whether the state is over and must be set up again.
    bool needsSetUp() const;
    // False when the game did not come to the state (a change of timetable, say): the
    // figures would then be of something else.
    bool setUp();
    void step();
    headless::HeadlessGame& game() { return game_; }

private:
    const Scenario& scenario_;
    headless::HeadlessGame game_;
    long stepsLeft_ = 0;
};

} // namespace bench
