/*
 * Checks how HowToPlayScene brings in its steps and hints over time, and where its exit button
 * leads. The timeline test samples sprites at chosen times after the scene opens; the exit test
 * reopens the scene for both values of isBack and taps the button. isBack has to be set before the
 * scene opens, because the button's picture is already chosen when show returns.
 */
#include "game/shell/game_state.h"
#include "tests/game/screen_test.h"

namespace game::testing {
namespace {

constexpr stage::Vec2 kExit{891, 49};

class HowToPlayTest : public ScreenTest {};

TEST_F(HowToPlayTest, Timeline) {
    show("HowToPlayScene");
    // Rows run in time order: sprite, seconds, visibility, two scales and sometimes a position.
    // Pairs 1 / 60.0 apart pin a change to one step: firstHint is hidden one step before 1.6 s and
    // shown at 1.6 s, as hintBox0 reaches full size. exitButton grows unseen from 6.0 s, shows at
    // 6.7 s at scale 1.2 and settles by 7.2 s.
    expectTimeline({
        {"background", 0, true, 1, 1, stage::Vec2{512, 384}},
        {"title", 0, true, 1, 1, stage::Vec2{489, 598}},
        {"firstStep", 0, true, 1, 1, stage::Vec2{-191, 362}},
        {"secondStep", 0, true, 1, 1, stage::Vec2{527, 1062}},
        {"thirdStep", 0, true, 1, 1, stage::Vec2{1856, 362}},
        {"hintBox0", 0, true, 0, 0, stage::Vec2{185, 152}},
        {"hintBox1", 0, true, 0, 0, stage::Vec2{529, 152}},
        {"hintBox2", 0, true, 0, 0, stage::Vec2{861, 152}},
        {"firstHint", 0, false, 1.2f, 1.2f, stage::Vec2{147, 152}},
        {"firstHand", 0, false, 1.2f, 1.2f, stage::Vec2{291, 154}},
        {"secondHint", 0, false, 1.2f, 1.2f, stage::Vec2{529, 152}},
        {"secondHand", 0, false, 1.2f, 1.2f, stage::Vec2{630, 151}},
        {"thirdHint", 0, false, 1.2f, 1.2f, stage::Vec2{861, 152}},
        {"exitButton", 0, true, 0, 0, stage::Vec2{891, 49}},
        {"firstStep", 1.0, true, 1, 1, stage::Vec2{191, 362}},
        {"hintBox0", 1.0, true, 0, 0},
        {"hintBox0", 1.3, true, 0.1f, 3},
        {"firstHint", 1.6 - 1 / 60.0, false, 1.2f, 1.2f},
        {"hintBox0", 1.6, true, 1, 1},
        {"firstHint", 1.6, true, 1.2f, 1.2f},
        {"firstHand", 1.6, true, 1.2f, 1.2f},
        {"secondStep", 1.9, true, 1, 1, stage::Vec2{527, 1062}},
        {"firstHint", 2.1, true, 1, 1},
        {"firstHand", 2.1, true, 1, 1},
        {"secondStep", 2.9, true, 1, 1, stage::Vec2{527, 362}},
        {"hintBox1", 2.9, true, 0, 0},
        {"hintBox1", 3.2, true, 0.1f, 3},
        {"secondHint", 3.4, true, 1.2f, 1.2f},
        {"secondHand", 3.4, true, 1.2f, 1.2f},
        {"hintBox1", 3.5, true, 1, 1},
        {"secondHint", 3.9, true, 1, 1},
        {"thirdStep", 4.0, true, 1, 1, stage::Vec2{1856, 362}},
        {"hintBox2", 4.9, true, 0, 0},
        {"thirdStep", 5.0, true, 1, 1, stage::Vec2{865, 362}},
        {"hintBox2", 5.2, true, 0.1f, 3},
        {"thirdHint", 5.5 - 1 / 60.0, false, 1.2f, 1.2f},
        {"hintBox2", 5.5, true, 1, 1},
        {"thirdHint", 5.5, true, 1.2f, 1.2f},
        {"exitButton", 6.0 - 1 / 60.0, true, 0, 0},
        {"thirdHint", 6.0, true, 1, 1},
        {"exitButton", 6.0, false, 0, 0},
        {"exitButton", 6.5, false, 1.2f, 1.2f},
        {"exitButton", 6.7 - 1 / 60.0, false, 1.2f, 1.2f},
        {"exitButton", 6.7, true, 1.2f, 1.2f},
        {"exitButton", 7.2, true, 1, 1},
    });
}

TEST_F(HowToPlayTest, TheWayInDecidesTheExit) {
    const struct {
        int isBack;
        const char* picture;
        const char* leadsTo;
    } cases[] = {{1, "back.png", "HelloWorld"}, {0, "next.png", "ThePlanScene"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.isBack);
        relaunch();
        isBack = c.isBack;
        show("HowToPlayScene");
        EXPECT_EQ(sprite("exitButton")->picture(), c.picture);
        // At 7.5 s the button has been at its full scale since 7.2 s. The tap only requests the
        // next screen, so one more step has to run before the screen name changes.
        tapAt(7.5, kExit);
        game.steps(1);
        EXPECT_EQ(game.screen(), c.leadsTo);
        EXPECT_EQ(played("Button.mp3").size(), 1u);
    }
}

} // namespace
} // namespace game::testing
