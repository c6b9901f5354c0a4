/*
 * Drives BustedScene on the headless game and checks its day picture, where its two buttons lead,
 * when its sound plays and how its pictures animate in. Looped cases relaunch first, then set the
 * globals, then call show(), because the day picture is checked as soon as the screen is up. Times
 * count from the screen's entry, at 60 steps a second. A tap is followed by one more step before
 * the screen name is read, since the change lands in that step.
 */
#include "engine/core/stage.h"
#include "engine/core/transition.h"
#include "game/shell/game_state.h"
#include "game/shell/screen_road.h"
#include "tests/game/screen_test.h"

namespace game::testing {
namespace {

// Timeline expects the buttons at these same points, so a button that moves needs its point
// changed here too.
constexpr stage::Vec2 kMenu{650, 55};
constexpr stage::Vec2 kTryAgain{899, 55};
constexpr stage::Vec2 kAway{100, 700};

class BustedTest : public ScreenTest {};

TEST_F(BustedTest, TryAgainOnlyWhileDaysAreLeft) {
    const struct {
        int day;
        const char* dayPicture;
        bool tryAgain;
    } cases[] = {{13, "cal_13.png", true},
                 {1, "cal_1.png", true},
                 {0, "cal_0.png", false},
                 {-1, "cal_0.png", false},
                 {-12, "cal_0.png", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        relaunch();
        Day = c.day;
        DoneLevelArrow = 2;
        show("BustedScene");
        EXPECT_EQ(sprite("dayPicture")->picture(), c.dayPicture);
        EXPECT_EQ(sprite("tryAgainButton") != nullptr, c.tryAgain);
        // By 4.0 s the button has settled. With Day at 0 or below there is no button at this
        // point, so the tap must bring neither a sound nor a new screen.
        tapAt(4.0, kTryAgain);
        game.steps(1);
        EXPECT_EQ(game.screen(), c.tryAgain ? "GrillScene" : "BustedScene");
        EXPECT_EQ(played("Button.mp3").size(), c.tryAgain ? 1u : 0u);
        // A retry has already left for GrillScene, so the menu button is tried only in the cases
        // that stayed.
        if (c.tryAgain) continue;
        tapAt(5.0, kMenu);
        game.steps(1);
        EXPECT_EQ(game.screen(), "HelloWorld");
    }
}

TEST_F(BustedTest, TryAgainReopensTheCaughtTask) {
    const char* const tasks[] = {"TheMapView",       "TheHammerScene",       "GrillScene",
                                 "ThedrillingScene", "theMoreDrillingScene", "BustedScene"};
    // DoneLevelArrow indexes tasks: 1 reopens TheHammerScene, 4 theMoreDrillingScene. The entry
    // for 5 is BustedScene itself, meaning the screen stays.
    for (int done = 0; done <= 5; ++done) {
        SCOPED_TRACE(done);
        relaunch();
        Day = 6;
        DoneLevelArrow = done;
        show("BustedScene");
        tapAt(4.0, kTryAgain);
        game.steps(1);
        // Past the last task there is nothing to try again: only the tap is heard.
        EXPECT_EQ(game.screen(), tasks[done]);
        EXPECT_EQ(played("Button.mp3").size(), 1u);
        EXPECT_EQ(Day, 6);
    }
}

TEST_F(BustedTest, WithDoneLevelArrowFiveTheMenuStillWorks) {
    Day = 4;
    DoneLevelArrow = 5;
    show("BustedScene");
    tapAt(4.0, kTryAgain);
    tapAt(4.5, kMenu);
    game.steps(1);
    EXPECT_EQ(game.screen(), "HelloWorld");
    EXPECT_EQ(played("Button.mp3").size(), 2u);
    // Going to the menu starts the game over: Day goes from 4 to 14 and DoneLevelArrow from 5 to
    // 0.
    EXPECT_EQ(Day, 14);
    EXPECT_EQ(DoneLevelArrow, 0);
}

TEST_F(BustedTest, BustedSoundAtOneSecondUnlessTheScreenWasLeft) {
    // A replacement asked for in a step takes effect at the start of the next, so a tap
    // in the sound's own step still hears it.
    const struct {
        const char* when;
        int music;
        // Steps after entry; when empty, no tap is made and the row's button is unused. A tap at
        // 59 changes the screen as step 60 starts, before the sound; a tap at 60 changes it at 61,
        // too late to silence it.
        std::optional<long> leaveAt;
        stage::Vec2 button;
        bool heard;
    } cases[] = {
        {"staying", 1, std::nullopt, kAway, true},
        {"sound off", 0, std::nullopt, kAway, false},
        {"menu at 0.5 s", 1, 30, kMenu, false},
        {"try again the step before", 1, 59, kTryAgain, false},
        {"menu in the sound's step", 1, 60, kMenu, true},
        {"menu after", 1, 61, kMenu, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        relaunch();
        MUSIC = c.music;
        Day = 8;
        show("BustedScene");
        if (c.leaveAt) tapAtStep(*c.leaveAt, c.button);
        game.wait(3);
        EXPECT_EQ(played("Busted.mp3"), c.heard ? std::vector<long>{60} : std::vector<long>{});
        EXPECT_EQ(game.screen() != "BustedScene", c.leaveAt.has_value());
    }
}

TEST_F(BustedTest, ArrivingThroughTheFade) {
    // As the busting sequence brings it in: the fade starts it at once, and takes no
    // touches until its second is over.
    Day = 5;
    DoneLevelArrow = 1;
    game.clearRecords();
    stage::Stage::shared().replaceScene(stage::FadeTransition::create(1.0f, game::bustedScene()));
    game.steps(1);
    // show() is not used here, so the entry step that later times count from is set by hand.
    entered = game.step();
    EXPECT_EQ(game.screen(), "BustedScene");
    EXPECT_EQ(ads("admob"), 1u);
    // This tap must be lost: if it were taken, the screen would be gone before step 60 and
    // Busted.mp3 would not play.
    tapAt(0.5, kMenu);
    untilStep(60);
    EXPECT_EQ(played("Busted.mp3"), std::vector<long>{60});
    tapAt(1.5, kMenu);
    game.steps(1);
    EXPECT_EQ(game.screen(), "HelloWorld");
    EXPECT_EQ(played("Button.mp3"), std::vector<long>{90});
}

TEST_F(BustedTest, Timeline) {
    Day = 13;
    show("BustedScene");
    EXPECT_EQ(ads("admob"), 1u);
    const struct {
        const char* node;
        int z;
    } layers[] = {{"background", 0}, {"title", 2},      {"box", 0},           {"calendar", 0},
                  {"dayPicture", 2}, {"menuButton", 2}, {"tryAgainButton", 2}};
    for (const auto& l : layers) {
        SCOPED_TRACE(l.node);
        EXPECT_EQ(sprite(l.node)->z(), l.z);
    }
    // Rows give node, seconds, visibility, the two scales and sometimes a position. Pairs one step
    // apart pin a change to its exact step: 1.4 s is step 84, so the title must still be hidden at
    // step 83.
    expectTimeline({
        {"background", 0, true, 1, 1, stage::Vec2{512, 384}},
        {"title", 0, false, 1.2f, 1.2f, stage::Vec2{458, 598}},
        {"box", 0, true, 0, 0, stage::Vec2{458, 598}},
        {"calendar", 0, false, 1.2f, 1.2f, stage::Vec2{486, 360}},
        {"dayPicture", 0, false, 1.2f, 1.2f, stage::Vec2{486, 360}},
        {"menuButton", 0, false, 1.2f, 1.2f, kMenu},
        {"tryAgainButton", 0, false, 1.2f, 1.2f, kTryAgain},
        {"calendar", 0.2, true, 1.2f, 1.2f},
        {"dayPicture", 0.2, true, 1.2f, 1.2f},
        {"box", 0.5, true, 0, 0},
        {"calendar", 0.7, true, 0.7f, 0.7f},
        {"dayPicture", 0.7, true, 0.7f, 0.7f},
        {"box", 0.9, true, 0.1f, 3},
        {"box", 1.3, true, 1, 1},
        {"title", 1.4 - 1 / 60.0, false, 1.2f, 1.2f},
        {"title", 1.4, true, 1.2f, 1.2f},
        {"title", 1.9, true, 1, 1},
        {"menuButton", 2.4 - 1 / 60.0, false, 1.2f, 1.2f},
        {"menuButton", 2.4, true, 1.2f, 1.2f},
        {"menuButton", 2.9, true, 1, 1},
        {"tryAgainButton", 3.0 - 1 / 60.0, false, 1.2f, 1.2f},
        {"tryAgainButton", 3.0, true, 1.2f, 1.2f},
        {"tryAgainButton", 3.5, true, 1, 1},
    });
}

TEST_F(BustedTest, HiddenButtonsAlreadyTakeTaps) {
    const struct {
        stage::Vec2 button;
        const char* opens;
    } cases[] = {{kMenu, "HelloWorld"}, {kTryAgain, "TheHammerScene"}};
    for (const auto& c : cases) {
        relaunch();
        Day = 10;
        DoneLevelArrow = 1;
        show("BustedScene");
        SCOPED_TRACE(c.opens);
        // Step 1 comes long before the buttons show, at 2.4 s and 3.0 s, so taking a tap must not
        // depend on being visible.
        tapAtStep(1, c.button);
        game.steps(1);
        EXPECT_EQ(game.screen(), c.opens);
    }
}

} // namespace
} // namespace game::testing
