// Random touches on every screen in every state: many fingers at once, begins without
// ends, ends and moves without begins, cancels, places far off the screen, and the game
// sent to the background and back. At least an hour of play, seeded, so a failure can
// be replayed. No crash, no sanitizer report, the engine objects alive bounded, and none
// left over once the storm is over.
//
// FOURTEEN_DAYS_STORM_MINUTES sets the minutes of play (default 60).
#include "engine/platform/host.h"
#include "game/shell/definition.h"
#include "tests/robust/robust.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>

namespace game::testing {
namespace {

class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    int below(int n) { return int(next() % uint64_t(n)); }
    bool chance(int percent) { return below(100) < percent; }
    float between(float low, float high) {
        return low + (high - low) * float(next() % 1000001) / 1e6f;
    }

private:
    uint64_t state_;
};

// Mostly on the screen and on its buttons, sometimes anywhere at all.
stage::Vec2 somewhere(Random& r) {
    static const float wild[] = {-1e30f,
                                 -100000,
                                 -1,
                                 1025,
                                 769,
                                 100000,
                                 1e30f,
                                 std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN()};
    if (r.chance(15)) return {wild[r.below(9)], wild[r.below(9)]};
    if (r.chance(30)) return {r.between(820, 960), r.between(20, 120)}; // the next buttons
    return {r.between(0, 1024), r.between(0, 768)};
}

// One screen in one state, or wherever the touches led.
void shake(headless::HeadlessGame& game, Random& r, const std::string& screen) {
    game.set("Day", r.below(18) - 1);
    game.set("DoneLevelArrow", r.below(8) - 1);
    game.set("MUSIC", r.below(2));
    game.set("isBack", r.below(2));
    game.open(screen);
}

TEST(TouchStormTest, AnHourOfRandomTouchesLeavesNothingBehind) {
    const long minutes = knob("FOURTEEN_DAYS_STORM_MINUTES", 60);
    headless::HeadlessGame game;
    game.launch();
    Random r(0x5eed2026);

    // Every screen once before the count, so that every picture is already loaded.
    for (const std::string& screen : game::screenClassNames()) {
        game.open(screen);
        game.steps(2);
    }
    game.open("HelloWorld");
    game.steps(2);
    const long before = liveObjects();

    const auto& screens = game::screenClassNames();
    const long end = game.step() + minutes * 60 * 60;
    long most = 0, events = 0, visits = 0;
    size_t nextScreen = 0;
    while (game.step() < end) {
        if (r.chance(1) && r.chance(50)) {
            shake(game, r, screens[nextScreen++ % screens.size()]);
            ++visits;
        }
        const int fingers = 1 + r.below(10);
        if (r.chance(12)) {
            const stage::Vec2 at = somewhere(r);
            const int id = r.below(fingers);
            switch (r.below(10)) {
            case 0:
            case 1:
            case 2:
            case 3: game.down(at.x, at.y, id); break;
            case 4:
            case 5:
            case 6: game.move(at.x, at.y, id); break;
            case 7:
            case 8: game.up(at.x, at.y, id); break;
            default: stage::host::touch(stage::TouchPhase::Cancelled, id, at); break;
            }
            ++events;
        }
        if (r.chance(1) && r.chance(5)) {
            game.background();
            if (r.chance(50)) game.background();
            game.foreground();
        }
        game.steps(1);
        ASSERT_NE(game.scene(), nullptr) << "no screen on stage at step " << game.step();
        most = std::max(most, liveObjects());
        game.clearRecords();
    }
    std::printf("storm: %ld touch events, %ld screens opened, %ld steps; objects at most %ld "
                "(%ld at the start)\n",
                events, visits, game.step(), most, before);
    EXPECT_GE(visits, long(screens.size()));
    EXPECT_LT(most, before + 20000);

    for (int id = 0; id < 10; ++id) game.up(0, 0, id);
    game.open("HelloWorld");
    game.steps(2);
    EXPECT_EQ(liveObjects(), before) << "objects left over from the storm";
}

} // namespace
} // namespace game::testing
