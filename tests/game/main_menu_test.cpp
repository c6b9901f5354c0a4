/*
 * Drives the opening menu, whose screen name is HelloWorld, through launches, taps, waits and a
 * trip to the background. Results are read from the live nodes, the global game state and the
 * records of ads, music and sounds. Records pile up from launch on, so tests that count only what
 * a tap or a pause causes clear them first, while others include the launch in their totals.
 */
#include "game/shell/game_state.h"
#include "game_fixture.h"

namespace game::testing {
namespace {

using MainMenuTest = GameTest;

TEST_F(MainMenuTest, LaunchShowsTheMenuWithMusicAndAFreshGame) {
    launch();
    EXPECT_EQ(game.screen(), "HelloWorld");
    // The fields are MUSIC, isBack, Day and DoneLevelArrow, in that order.
    EXPECT_EQ(game.state(), (headless::GameState{1, 1, 14, 0}));
    ASSERT_EQ(count(Kind::Ad), 1u);
    EXPECT_EQ(game.find(Kind::Ad)[0].op, "banner");
    EXPECT_EQ(game.find(Kind::Ad)[0].value, 1);
    const auto music = game.find(Kind::Music);
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(music[0].op, "preload");
    EXPECT_EQ(music[1].op, "play");
    EXPECT_EQ(music[1].text, "Main screen.mp3");
    EXPECT_EQ(music[1].loop, true);
    const auto starting = game.find(Kind::Log);
    ASSERT_FALSE(starting.empty());
    EXPECT_EQ(starting[0].tag, "main");
}

TEST_F(MainMenuTest, PrisonerAndTitleDropInOverOneAndAHalfSeconds) {
    launch();
    // 45 steps are 0.75 s, half of the drop, so both sprites must still be above their resting
    // heights. The later look at 5 s shows that the title stays put once it has landed.
    game.steps(45);
    EXPECT_GT(node("prisoner").position().y, 552);
    EXPECT_GT(node("title").position().y, 424);
    until(1.5);
    EXPECT_FLOAT_EQ(node("prisoner").position().y, 552);
    EXPECT_FLOAT_EQ(node("prisoner").position().x, 340);
    EXPECT_FLOAT_EQ(node("title").position().y, 424);
    until(5);
    EXPECT_FLOAT_EQ(node("title").position().y, 424);
}

TEST_F(MainMenuTest, OverlayDriftsByFixedScreenPointsInATwoAndAHalfSecondLoop) {
    for (stage::Size size : {stage::Size{1024, 768}, stage::Size{2048, 1536}}) {
        SCOPED_TRACE(size.width);
        launch(size);
        const stage::Vec2 c{size.width / 2, size.height / 2};
        // Offsets from the screen centre at times since launch. The same 50 points are expected on
        // both sizes, so the drift is not scaled. 3.0 s is 0.5 s into the second loop and repeats
        // the first row; 25.0 s ends the tenth loop, back at the centre.
        const std::pair<double, stage::Vec2> path[] = {{0.5, {0, 50}},  {1.0, {-20, 50}},
                                                       {2.0, {30, -5}}, {2.5, {0, 0}},
                                                       {3.0, {0, 50}},  {25.0, {0, 0}}};
        for (auto [at, offset] : path) {
            until(at);
            EXPECT_NEAR(node("overlay").position().x, c.x + offset.x, 1e-2) << at;
            EXPECT_NEAR(node("overlay").position().y, c.y + offset.y, 1e-2) << at;
        }
        EXPECT_EQ(node("overlay").z(), 2);
    }
}

TEST_F(MainMenuTest, PicturesFollowTheTwoRatios) {
    launch({1280, 720});
    const auto& play = node("playButton");
    // The ratios are 1280 / 1024 = 1.25 and 720 / 768 = 0.9375, so the design position (300, 248)
    // lands at (375, 232.5).
    EXPECT_FLOAT_EQ(play.scaleX(), 1.25f);
    EXPECT_FLOAT_EQ(play.scaleY(), 0.9375f);
    EXPECT_FLOAT_EQ(play.position().x, 375);
    EXPECT_FLOAT_EQ(play.position().y, 232.5f);
    EXPECT_FLOAT_EQ(node("background").position().x, 640);
    EXPECT_FLOAT_EQ(node("background").position().y, 360);
}

TEST_F(MainMenuTest, ButtonsDoWhatTheySay) {
    struct Case {
        const char* button;
        float x, y;
        const char* screenAfter;
        size_t tapSounds;
        size_t chartboost;
    };
    // The two buttons that open another scene record the tap sound twice for one tap; more games
    // records it once and stays on the menu. The last row hits no button and must leave no sound.
    const Case cases[] = {
        {"play", 300, 248, "NewsPaperScene", 2, 0},
        {"how to play", 300, 130, "HowToPlayScene", 2, 0},
        {"more games", 50, 50, "HelloWorld", 1, 1},
        {"nothing", 600, 700, "HelloWorld", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        launch();
        game.clearRecords();
        game.tap(c.x, c.y);
        game.steps(2);
        EXPECT_EQ(game.screen(), c.screenAfter);
        EXPECT_EQ(count(Kind::Sound, "play", "Button.mp3"), c.tapSounds);
        EXPECT_EQ(count(Kind::Ad, "chartboost"), c.chartboost);
        EXPECT_EQ(isBack, 1);
    }
}

TEST_F(MainMenuTest, SoundButtonSwitchesTheMusicVolumeAndTheGate) {
    launch();
    game.clearRecords();
    game.tap(877, 69);
    game.steps(30);
    EXPECT_EQ(MUSIC, 0);
    EXPECT_EQ(sprite("soundButton").picture(), "mute.png");
    EXPECT_EQ(count(Kind::Sound, "play", "Button.mp3"), 1u)
        << "the tap that turns sound off is heard";
    EXPECT_EQ(game.musicVolume(), 0.0f);
    const float m = (1.0f + 1.0f) / 2;
    EXPECT_FLOAT_EQ(node("soundButton").scaleX(), m);

    // The records are not cleared between the taps, so a total that stays at 1 proves that the
    // second tap added no sound.
    game.tap(877, 69);
    game.steps(30);
    EXPECT_EQ(MUSIC, 1);
    EXPECT_EQ(sprite("soundButton").picture(), "sound.png");
    EXPECT_EQ(count(Kind::Sound, "play", "Button.mp3"), 1u) << "the tap that turns it on is silent";
    EXPECT_EQ(game.musicVolume(), 1.0f);
}

TEST_F(MainMenuTest, PressBounceLeavesTheMeanOfTheRatios) {
    launch({1280, 720});
    game.tap(877 * 1.25f, 69 * 0.9375f);
    game.steps(12);
    const float m = (1.25f + 0.9375f) / 2;
    // The mean is 1.09375, so the pressed scale after 12 steps is about 1.039. After 12 more, both
    // axes rest at 1.09375 instead of at their own ratios.
    EXPECT_NEAR(node("soundButton").scaleX(), static_cast<float>(m * 0.95), 1e-6);
    game.steps(12);
    EXPECT_FLOAT_EQ(node("soundButton").scaleX(), m);
    EXPECT_FLOAT_EQ(node("soundButton").scaleY(), m);
}

TEST_F(MainMenuTest, ComingBackResetsTheGameButKeepsTheSoundSwitch) {
    launch();
    game.tap(877, 69); // sound off
    game.steps(1);
    game.set("Day", 5);
    game.set("DoneLevelArrow", 3);
    game.set("isBack", 0);
    ASSERT_TRUE(game.open("HelloWorld"));
    game.steps(1);
    // Only MUSIC keeps its value, 0; isBack, Day and DoneLevelArrow return to 1, 14 and 0. The
    // banner total of 2 is one from the launch and one from reopening the menu.
    EXPECT_EQ(game.state(), (headless::GameState{0, 1, 14, 0}));
    EXPECT_EQ(sprite("soundButton").picture(), "mute.png");
    EXPECT_EQ(count(Kind::Ad, "banner"), 2u);
    EXPECT_EQ(game.musicVolume(), 0.0f);
}

TEST_F(MainMenuTest, BackgroundStopsTheFrameLoopAndTheSound) {
    launch();
    game.steps(10);
    game.clearRecords();
    game.background();
    const long frozen = game.step();
    const stage::Vec2 overlayAt = node("overlay").position();
    game.wait(5);
    EXPECT_EQ(game.step(), frozen);
    EXPECT_EQ(node("overlay").position(), overlayAt);
    EXPECT_EQ(count(Kind::Music, "pause"), 1u);
    EXPECT_EQ(count(Kind::Sound, "pause_all"), 1u);
    game.foreground();
    game.steps(1);
    // Exactly one step has run since the freeze: the time spent waiting in the background is not
    // caught up.
    EXPECT_EQ(game.step(), frozen + 1);
    EXPECT_EQ(count(Kind::Music, "resume"), 1u);
    EXPECT_EQ(count(Kind::Sound, "resume_all"), 1u);
    EXPECT_EQ(game.screen(), "HelloWorld");
}

} // namespace
} // namespace game::testing
