// One task scene on the headless host, timed from the step it came on stage: the day
// clock's call n runs n × 30 steps later.
#pragma once

#include "engine/core/progress_timer.h"
#include "game_fixture.h"

#include <ostream>
#include <string>
#include <vector>

namespace stage {
inline void PrintTo(const Vec2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
} // namespace stage

namespace game::testing {

struct TaskCase {
    const char* scene;
    int index;
    int walkSeconds; // N
    int firstLookCall;
    double quiet; // a moment from which the guard does not watch for at least 4 s
};

inline const TaskCase kTasks[] = {
    {"TheMapView", 0, 6, 1, 8.0},
    {"TheHammerScene", 1, 4, 18, 2.0},
    {"GrillScene", 2, 4, 1, 6.0},
    {"ThedrillingScene", 3, 2, 18, 2.0},
    {"theMoreDrillingScene", 4, 3, 14, 2.0},
};

// A spot of the cell that no button covers.
constexpr float kCellX = 600, kCellY = 300;

class TaskRun {
public:
    explicit TaskRun(const std::string& scene, stage::Size size = {1024, 768}, int music = 1) {
        game.launch(size);
        game.set("MUSIC", music);
        game.open(scene);
        game.steps(1);
        entered = game.step();
    }

    long call(int n) const { return entered + 30L * n; }
    long at(double seconds) const { return entered + std::lround(seconds * 60); }
    void runTo(long step) { game.steps(step - game.step()); }
    // Touches that begin or end within the given step.
    void downIn(long step, float x = kCellX, float y = kCellY, int id = 0) {
        runTo(step - 1);
        game.down(x, y, id);
        game.steps(1);
    }
    void upIn(long step, float x = kCellX, float y = kCellY, int id = 0) {
        runTo(step - 1);
        game.up(x, y, id);
        game.steps(1);
    }
    void tapIn(long step, float x = kCellX, float y = kCellY) {
        downIn(step, x, y);
        upIn(step + 1, x, y);
    }

    stage::Node& node(const std::string& name) const {
        stage::Node* n = game.node(name);
        if (!n) throw std::runtime_error("no node " + name + " on " + game.screen());
        return *n;
    }
    stage::Sprite& sprite(const std::string& name) const {
        return dynamic_cast<stage::Sprite&>(node(name));
    }
    float percent(const std::string& timer) const {
        return dynamic_cast<stage::ProgressTimer&>(node(timer)).percentage();
    }
    float guardX() const { return node("guard").position().x; }
    std::string guardPicture() const { return sprite("guard").picture(); }

    // Steps of the recorded sound requests, from the scene's arrival on.
    std::vector<long> soundSteps(const std::string& op, const std::string& file = {}) const {
        std::vector<long> steps;
        for (const Record& r : game.find(Kind::Sound, op, file))
            if (r.step >= entered) steps.push_back(r.step);
        return steps;
    }
    std::vector<Record> sounds() const {
        std::vector<Record> out;
        for (const Record& r : game.find(Kind::Sound))
            if (r.step >= entered) out.push_back(r);
        return out;
    }
    // The step on which a catch or a day's end lowered Day, or -1.
    long dayLoweredAt() const {
        for (const Record& r : game.find(Kind::State))
            if (r.step >= entered && r.state.day < 14) return r.step;
        return -1;
    }
    // Steps until `done` holds, at most `limit` steps; returns whether it came.
    template <class F> bool runUntil(F done, long limit) {
        for (long i = 0; i < limit; ++i) {
            if (done()) return true;
            game.steps(1);
        }
        return done();
    }

    headless::HeadlessGame game;
    long entered = 0;
};

} // namespace game::testing
