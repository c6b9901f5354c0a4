// A screen on the headless host with the stand-in button pictures of tests/data/screens,
// timed from the step it came on stage.
#pragma once

#include "engine/core/geometry.h"
#include "engine/core/sprite.h"
#include "hosts/headless/headless_game.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace game::testing {

constexpr const char* kStandIns = TEST_DATA_DIR "/screens";

inline long stepsOf(double seconds) {
    return std::lround(seconds * 60);
}

// How a sprite stands at one moment of its screen's timeline, in design units (at 1024 by
// 768, where design and screen units agree).
struct Moment {
    const char* node;
    double seconds;
    bool visible;
    float scaleX, scaleY;
    std::optional<stage::Vec2> at = std::nullopt;
};

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { relaunch(); }
    virtual stage::Size visibleSize() const { return {1024, 768}; }
    // A fresh process, for the next case of a table.
    void relaunch() { game.launch(visibleSize(), kStandIns); }

    // Opens the screen (built at once, from the state as it is now) and steps until it
    // is on stage; its timeline counts from that step, its records from its build.
    void show(const std::string& className) {
        game.clearRecords();
        ASSERT_TRUE(game.open(className));
        game.steps(1);
        ASSERT_EQ(game.screen(), className);
        entered = game.step();
    }
    long sinceEntered() const { return game.step() - entered; }
    // Runs every step up to and including the one `n` steps after the screen came on.
    void untilStep(long n) {
        ASSERT_LE(sinceEntered(), n) << "the timeline only runs forwards";
        game.steps(n - sinceEntered());
    }
    void until(double seconds) { untilStep(stepsOf(seconds)); }
    // A tap whose touch begins `n` steps after the screen came on, so it sees the screen
    // as the step before left it; the touch ends one step later.
    void tapAtStep(long n, stage::Vec2 at) {
        untilStep(n - 1);
        game.tap(at.x, at.y);
    }
    void tapAt(double seconds, stage::Vec2 at) { tapAtStep(stepsOf(seconds), at); }

    stage::Sprite* sprite(const std::string& name) const {
        return dynamic_cast<stage::Sprite*>(game.node(name));
    }
    // The steps, counted from the screen's start, at which `file` was played.
    std::vector<long> played(const std::string& file) const {
        std::vector<long> at;
        for (const auto& r : game.find(headless::Record::Kind::Sound, "play", file))
            at.push_back(r.step - entered);
        return at;
    }
    size_t ads(const std::string& kind) const {
        return game.find(headless::Record::Kind::Ad, kind).size();
    }
    size_t logged(const std::string& line) const {
        size_t n = 0;
        for (const std::string& l : game.logLines()) n += l == line;
        return n;
    }

    // Walks a timeline given in time order and checks every moment of it.
    void expectTimeline(const std::vector<Moment>& moments) {
        for (const Moment& m : moments) {
            SCOPED_TRACE(std::string(m.node) + " at " + std::to_string(m.seconds) + " s");
            until(m.seconds);
            const stage::Sprite* s = sprite(m.node);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->visible(), m.visible);
            EXPECT_NEAR(s->scaleX(), m.scaleX, 1e-4);
            EXPECT_NEAR(s->scaleY(), m.scaleY, 1e-4);
            if (m.at) {
                EXPECT_NEAR(s->position().x, m.at->x, 1e-2);
                EXPECT_NEAR(s->position().y, m.at->y, 1e-2);
            }
        }
    }

    headless::HeadlessGame game;
    long entered = 0;
};

} // namespace game::testing
