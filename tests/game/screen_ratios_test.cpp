// Every screen fits a 1024 by 768 design to the visible size through its two ratios: the
// pictures stretch unevenly off 4:3, and buttons are hit where they are drawn.
#include "game/shell/game_state.h"
#include "tests/game/screen_test.h"

#include <cstdio>

namespace game::testing {
namespace {

// Runs each test once per visible size. The visibleSize override is what ScreenTest hands to
// launch, so SetUp and every later relaunch start the game at the size under test, and ratioX and
// ratioY give the expected scales for it.
class ScreenRatiosTest : public ScreenTest, public ::testing::WithParamInterface<stage::Size> {
protected:
    stage::Size visibleSize() const override { return GetParam(); }
    // All the sizes below give ratios that a float holds exactly, such as 1.25 and 0.9375 for
    // 1280x720, so most checks can compare with EXPECT_EQ.
    float ratioX() const { return GetParam().width / 1024; }
    float ratioY() const { return GetParam().height / 768; }
};

struct Button {
    const char* screen;
    const char* node;
    stage::Vec2 at;   // design position
    stage::Size size; // of its stand-in picture
    double settled;   // seconds, once it has reached its full scale
    const char* leadsTo;
};

const Button kButtons[] = {
    {"HowToPlayScene", "exitButton", {891, 49}, {150, 60}, 7.2, "ThePlanScene"},
    {"ThePlanScene", "nextButton", {891, 49}, {150, 60}, 2.2, "DayLeftScene"},
    {"DayLeftScene", "nextButton", {891, 49}, {150, 60}, 3.2, "TheMapView"},
    {"BustedScene", "menuButton", {650, 55}, {180, 70}, 2.9, "HelloWorld"},
    {"BustedScene", "tryAgainButton", {899, 55}, {180, 70}, 3.5, "TheMapView"},
    {"FinalDoneScene", "nextButton", {891, 49}, {150, 60}, 4.0, "ThePlanScene"},
};

TEST_P(ScreenRatiosTest, ButtonsSitAndAreHitWhereTheyAreDrawn) {
    for (const Button& b : kButtons) {
        SCOPED_TRACE(std::string(b.screen) + " " + b.node);
        // Once just inside the box's right edge, once just beyond it.
        for (const bool inside : {true, false}) {
            // A tap that hits leaves the screen, so each case starts afresh. The state is set
            // before show because show builds the screen from it at once.
            relaunch();
            isBack = 0;
            Day = 7;
            show(b.screen);
            until(b.settled);
            const stage::Sprite* s = sprite(b.node);
            ASSERT_NE(s, nullptr);
            const stage::Vec2 centre{b.at.x * ratioX(), b.at.y * ratioY()};
            EXPECT_EQ(s->position(), centre);
            EXPECT_FLOAT_EQ(s->scaleX(), ratioX());
            EXPECT_FLOAT_EQ(s->scaleY(), ratioY());
            EXPECT_TRUE(s->visible());
            const float halfWidth = b.size.width * ratioX() / 2;
            // At 1280x720 the exit button's centre is x 1113.75 and its half width 93.75, so the
            // edge is at 1207.5 and the taps land at 1207 and 1208.
            const float x = centre.x + (inside ? halfWidth - 0.5f : halfWidth + 0.5f);
            // One step ahead of now is the earliest tapAtStep accepts: it runs no further steps
            // before the tap.
            tapAtStep(sinceEntered() + 1, {x, centre.y});
            game.steps(1);
            EXPECT_EQ(game.screen(), inside ? b.leadsTo : b.screen)
                << (inside ? "inside" : "beyond");
        }
    }
}

TEST_P(ScreenRatiosTest, BackgroundsFillTheVisibleAreaAndPopUpsGrowInDoublePrecision) {
    const char* const screens[] = {"NewsPaperScene", "HowToPlayScene", "ThePlanScene",
                                   "DayLeftScene",   "BustedScene",    "FinalDoneScene"};
    for (const char* screen : screens) {
        SCOPED_TRACE(screen);
        Day = 7;
        show(screen);
        const stage::Sprite* background = sprite("background");
        EXPECT_EQ(background->position(),
                  (stage::Vec2{GetParam().width / 2, GetParam().height / 2}));
        EXPECT_EQ(background->scaleX(), ratioX());
        EXPECT_EQ(background->scaleY(), ratioY());
    }
    // The plan board's next button, grown and still unseen at 1.5 s: 1.2 times each
    // ratio, worked out in double precision.
    show("ThePlanScene");
    until(1.5);
    // The comparison is exact, so the precision matters: at 800x600 the double product rounds to
    // 0.9375, while multiplying by 1.2f would give the next float above.
    EXPECT_EQ(sprite("nextButton")->scaleX(), static_cast<float>(ratioX() * 1.2));
    EXPECT_EQ(sprite("nextButton")->scaleY(), static_cast<float>(ratioY() * 1.2));
    EXPECT_EQ(sprite("arrow")->position(), (stage::Vec2{253 * ratioX(), 465 * ratioY()}));
}

// A move is logged at the touch's own screen point, not divided back into design units.
TEST_P(ScreenRatiosTest, MovesAreLoggedAtTheirScreenPoint) {
    // At 1280x720 this is 960, 180, where design units would read 768, 192, so a converted point
    // would not match the line.
    const float x = 0.75f * GetParam().width, y = 0.25f * GetParam().height;
    char point[64], plain[32];
    std::snprintf(point, sizeof point, "Point(SCALE_RATIO_X*%3.0f,SCALE_RATIO_Y*%3.0f)",
                  static_cast<double>(x), static_cast<double>(y));
    std::snprintf(plain, sizeof plain, "%3.0f %3.0f", static_cast<double>(x),
                  static_cast<double>(y));
    const struct {
        const char* screen;
        const char* line;
    } cases[] = {{"ThePlanScene", point}, {"DayLeftScene", point}, {"FinalDoneScene", plain}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        show(c.screen);
        game.down(x, y);
        game.steps(1);
        game.move(x, y);
        game.up(x, y);
        game.steps(1);
        EXPECT_EQ(logged(c.line), 1u);
        // In design units the touch is at 768, 192, outside the next buttons' boxes (x 816 to 966,
        // y 19 to 79), so it must not change the screen.
        EXPECT_EQ(game.screen(), c.screen);
    }
}

INSTANTIATE_TEST_SUITE_P(VisibleSizes, ScreenRatiosTest,
                         ::testing::Values(stage::Size{1024, 768}, stage::Size{2048, 1536},
                                           stage::Size{1280, 720}, stage::Size{1920, 1080},
                                           stage::Size{800, 600}),
                         [](const auto& test) {
                             // The cast drops the decimals to_string would print for a float,
                             // since a test name may not contain a dot.
                             return std::to_string(int(test.param.width)) + "x" +
                                    std::to_string(int(test.param.height));
                         });

} // namespace
} // namespace game::testing
