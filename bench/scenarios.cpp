#include "bench/scenarios.h"

#include "engine/core/particle_system.h"
#include "engine/core/stage.h"
#include "game/shell/definition.h"

#include <cmath>
#include <functional>

namespace bench {

namespace {

using headless::HeadlessGame;

constexpr long kScreenLifetime = 600;       // ten seconds: the entrance and what follows
constexpr float kCellX = 600, kCellY = 300; // a spot of the cell that no button covers

// Steps to `seconds` after the screen came on stage (one step after it was opened).
void runTo(HeadlessGame& game, long entered, double seconds) {
    game.steps(entered + std::lround(seconds * 60) - game.step());
}

// The map task's look at 0.5 s watches until 7.6 s and the next one starts at 13 s: a
// finger held from 8 s has a second of bar actions behind it from 9 s on.
bool holdOnTheMap(HeadlessGame& game) {
    const long entered = game.step();
    runTo(game, entered, 8.0);
    game.down(kCellX, kCellY);
    runTo(game, entered, 9.0);
    const stage::Node* bar = game.node("workBar");
    return bar && bar->runningActions() >= 55;
}

// The drilling task's guard stays away from 2 s to beyond 9 s: 200 short taps, each a
// new particle system that is parked off-screen when the finger lifts.
bool drillTwoHundredTimes(HeadlessGame& game) {
    const long entered = game.step();
    runTo(game, entered, 2.0);
    for (int i = 0; i < 200; ++i) {
        game.down(kCellX, kCellY);
        game.steps(1);
        game.up(kCellX, kCellY);
        game.steps(1);
    }
    return stageLoad().particleSystems == 200;
}

// After the title and the prisoner have dropped in, only the overlay's endless moves run.
bool menuAfterDropIn(HeadlessGame& game) {
    game.steps(120);
    return true;
}

} // namespace

std::vector<Scenario> screenScenarios() {
    std::vector<Scenario> list;
    for (const std::string& screen : game::screenClassNames())
        list.push_back({screen, screen, nullptr, kScreenLifetime});
    return list;
}

std::vector<Scenario> heavyScenarios() {
    return {
        {"MapTaskFingerHeld", "TheMapView", &holdOnTheMap, 180},
        {"DrillingAfter200Touches", "ThedrillingScene", &drillTwoHundredTimes, 3600},
        {"MainMenuEndlessMoves", "HelloWorld", &menuAfterDropIn, 3600},
    };
}

std::vector<Scenario> allScenarios() {
    std::vector<Scenario> list = screenScenarios();
    for (Scenario& s : heavyScenarios()) list.push_back(std::move(s));
    return list;
}

const Scenario* findScenario(const std::string& name) {
    static const std::vector<Scenario> all = allScenarios();
    for (const Scenario& s : all)
        if (s.name == name) return &s;
    return nullptr;
}

namespace {
void forEachNode(const std::function<void(stage::Node*)>& visit) {
    std::function<void(stage::Node*)> walk = [&](stage::Node* node) {
        visit(node);
        for (stage::Node* child : node->children()) walk(child);
    };
    if (stage::Scene* scene = stage::Stage::shared().runningScene()) walk(scene);
}
} // namespace

StageLoad stageLoad() {
    stage::Stage& s = stage::Stage::shared();
    StageLoad load;
    load.actions = long(s.actions().size());
    load.callbacks = long(s.scheduler().size());
    forEachNode([&](stage::Node* node) {
        ++load.nodes;
        if (auto* particles = dynamic_cast<stage::ParticleSystem*>(node)) {
            ++load.particleSystems;
            load.particles += long(particles->liveParticles());
        }
    });
    return load;
}

uint64_t particleDigest() {
    uint64_t digest = 0;
    forEachNode([&](stage::Node* node) {
        if (auto* particles = dynamic_cast<stage::ParticleSystem*>(node))
            digest = digest * 1000003 ^ particles->stateDigest();
    });
    return digest;
}

ScenarioPlayer::ScenarioPlayer(const Scenario& scenario) : scenario_(scenario) {
    game_.launch();
}

bool ScenarioPlayer::needsSetUp() const {
    return stepsLeft_ <= 0 || game_.screen() != scenario_.screen;
}

bool ScenarioPlayer::setUp() {
    game_.open(scenario_.screen);
    game_.steps(1);
    const bool reached = !scenario_.setUp || scenario_.setUp(game_);
    game_.clearRecords();
    stepsLeft_ = scenario_.lifetime;
    return reached && game_.screen() == scenario_.screen;
}

void ScenarioPlayer::step() {
    game_.steps(1);
    --stepsLeft_;
}

} // namespace bench
