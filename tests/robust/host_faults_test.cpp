// What the host may do to the game at awkward moments: background and foreground in
// quick turns, twice in a row, or the wrong way round; and a scene replaced while the
// busting fade runs (the clock ends the day in the middle of it).
#include "engine/core/stage.h"
#include "tests/robust/robust.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

using headless::Record;

TEST(HostFaultsTest, QuickBackgroundAndForegroundTurnsLeaveTheGameRunning) {
    const struct {
        const char* name;
        int backgrounds; // in a row before each foreground
        int stepsBetween;
    } cases[] = {
        {"every step", 1, 1},
        {"twice in a row", 2, 1},
        {"every ten steps", 1, 10},
        {"three in a row, slowly", 3, 30},
    };
    const bool built = wholeGameBuilt();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        headless::HeadlessGame game;
        game.launch();
        game.open("TheMapView");
        game.down(600, 300);
        long turns = 0;
        while (game.step() < 600) {
            for (int i = 0; i < c.backgrounds; ++i) game.background();
            game.steps(5); // the frame loop is stopped: nothing runs
            game.foreground();
            game.steps(c.stepsBetween);
            ++turns;
        }
        game.up(600, 300);
        EXPECT_EQ(game.find(Record::Kind::Music, "pause").size(), size_t(turns * c.backgrounds));
        EXPECT_EQ(game.find(Record::Kind::Music, "resume").size(), size_t(turns));
        // And the game goes on: the day clock still ends the day.
        game.wait(200);
        EXPECT_TRUE(stage::Stage::shared().frameLoopRunning());
        if (built) {
            EXPECT_NE(game.screen(), "TheMapView");
        }
    }
}

TEST(HostFaultsTest, ForegroundWithoutBackgroundChangesNothing) {
    headless::HeadlessGame game;
    game.launch();
    game.foreground();
    game.foreground();
    game.wait(1);
    EXPECT_EQ(game.step(), 60);
    EXPECT_EQ(game.screen(), "HelloWorld");
}

// The map task's guard watches from 91.2 s to the end of the day at 100 s: a touch then
// is caught, the busted screen fades in 0.8 s later for 1 s, and the day may end while
// the fade runs. Whichever replacement comes last wins, and the game goes on from there.
TEST(HostFaultsTest, TheDayEndingDuringTheBustingFadeLeavesAPlayableScreen) {
    if (!wholeGameBuilt()) GTEST_SKIP() << "the whole game is not built yet";
    const struct {
        double touchAt; // seconds after the map task came up
        const char* endsOn;
        int daysLost;
    } cases[] = {
        {95.0, "BustedScene", 1},  // the fade is over before the day ends
        {97.9, "BustedScene", 1},  // the fade ends as the day would: the scene is gone
        {98.3, "ThePlanScene", 2}, // the day ends in the fade
        {98.9, "ThePlanScene", 2}, // ... at its very start
        {99.5, "ThePlanScene", 1}, // the day ends before the fade begins
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.touchAt);
        headless::HeadlessGame game;
        game.launch();
        game.open("TheMapView");
        game.steps(1);
        game.wait(c.touchAt);
        game.down(600, 300);
        game.wait(4);
        game.up(600, 300);
        EXPECT_EQ(game.screen(), c.endsOn);
        EXPECT_EQ(game.state().day, 14 - c.daysLost);
        // The screen it ended on works: its next or try-again button leads on.
        game.wait(8);
        for (const char* button : {"nextButton", "tryAgainButton"})
            if (stage::Node* b = game.node(button)) {
                const stage::Rect box = b->boundingBox();
                game.tap(box.minX() + box.size.width / 2, box.minY() + box.size.height / 2);
            }
        game.steps(2);
        EXPECT_NE(game.screen(), c.endsOn);
    }
}

} // namespace
} // namespace game::testing
