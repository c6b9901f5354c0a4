/*
 * Follows NewsPaperScene through its two pages: the news appears piece by piece, a next button
 * turns the page, planAction brings in the plan, and a second button at the same spot leaves for
 * HowToPlayScene. Much of the checking is step-exact, at 60 steps a second counted from the
 * scene's opening, because a tap one step earlier or later can have a different result. Tests of
 * the second page reach it through turnPage or by tapping at the same step themselves.
 */
#include "game/shell/game_state.h"
#include "tests/game/screen_test.h"

namespace game::testing {
namespace {

// newsNextButton and planNextButton share this position, so one point serves both pages, and the
// locks and scales decide which button answers.
constexpr stage::Vec2 kNext{891, 89};
// The news next button unlocks in the scheduler pass of this step, after its touches.
constexpr long kUnlocked = 360;
// planAction runs this many steps after the news next tap.
constexpr long kTurn = 12;

// SetUp leaves the scene open at its start. A test that calls relaunch has to show the scene again
// itself.
class NewsPaperTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        show("NewsPaperScene");
    }
    // Turning the page sets the button's scale to 0. Before that it is never near 0: it waits
    // hidden at 1.2, then settles to 1 and pulses down to 0.95.
    bool pageTurned() const { return sprite("newsNextButton")->scaleX() == 0; }
    // Turns the page with a tap at `n` steps; returns the step planAction ran in.
    long turnPage(long n = kUnlocked + 1) {
        tapAtStep(n, kNext);
        untilStep(n + kTurn);
        return n + kTurn;
    }
};

TEST_F(NewsPaperTest, FirstPageTimeline) {
    // Each news box grows in 0.8 s, narrow and tall on the way: the first starts at 0.5 s, is 0.1
    // by 4 at 0.9 s and full at 1.3 s. The others start at 2.0, 3.0 and 4.0 s. The last two rows
    // show that the plan does not start to grow while the page is unturned.
    expectTimeline({
        {"background", 0, true, 1, 1, stage::Vec2{512, 384}},
        {"firstNewsBox", 0, true, 0, 0, stage::Vec2{660, 605}},
        {"firstNews", 0, false, 1.2f, 1.2f, stage::Vec2{660, 605}},
        {"newsNextButton", 0, false, 1.2f, 1.2f, stage::Vec2{891, 89}},
        {"planNextButton", 0, false, 0, 0, stage::Vec2{891, 89}},
        {"planMessage", 0, false, 1.2f, 1.2f, stage::Vec2{537, 587}},
        {"planBox", 0, true, 0, 0, stage::Vec2{537, 587}},
        {"firstNewsBox", 0.5, true, 0, 0},
        {"firstNewsBox", 0.7, true, 0.05f, 2},
        {"firstNewsBox", 0.9, true, 0.1f, 4},
        {"firstNewsBox", 1.3, true, 1, 1},
        {"firstNews", 1.4 - 1 / 60.0, false, 1.2f, 1.2f},
        {"firstNews", 1.4, true, 1.2f, 1.2f},
        {"firstNews", 1.9, true, 1, 1},
        {"secondNewsBox", 2.0, true, 0, 0, stage::Vec2{383, 483}},
        {"secondNewsBox", 2.8, true, 1, 1},
        {"secondNews", 2.8, true, 1.2f, 1.2f, stage::Vec2{383, 483}},
        {"thirdNewsBox", 3.0, true, 0, 0, stage::Vec2{607, 325}},
        {"thirdNewsBox", 3.4, true, 0.1f, 4},
        {"thirdNews", 3.8, true, 1.2f, 1.2f, stage::Vec2{607, 325}},
        {"fourthNewsBox", 4.0, true, 0, 0, stage::Vec2{381, 150}},
        {"fourthNews", 4.8 - 1 / 60.0, false, 1.2f, 1.2f},
        {"fourthNewsBox", 4.8, true, 1, 1},
        {"fourthNews", 4.8, true, 1.2f, 1.2f, stage::Vec2{381, 150}},
        {"newsNextButton", 5.2 - 1 / 60.0, false, 1.2f, 1.2f},
        {"newsNextButton", 5.2, true, 1.2f, 1.2f},
        {"newsNextButton", 5.7, true, 1, 1},
        // The pulse starts with the unlock at 6.0 s: 0.95 in 0.5 s, back to 1 in 1 s.
        {"newsNextButton", 6.5, true, 0.95f, 0.95f},
        {"newsNextButton", 7.5, true, 1, 1},
        {"newsNextButton", 8.0, true, 0.95f, 0.95f},
        {"planBox", 8.0, true, 0, 0},
        {"planNextButton", 8.0, false, 0, 0},
    });
}

TEST_F(NewsPaperTest, NewsNextTakesTapsOnlyOnceUnlocked) {
    const struct {
        const char* when;
        long step;
        bool turns;
    } cases[] = {
        {"shown, still settling", stepsOf(5.5), false},
        {"settled, still locked", kUnlocked - 1, false},
        {"the unlock's own step: touches come before it", kUnlocked, false},
        {"the step after the unlock", kUnlocked + 1, true},
        {"well after", stepsOf(6.5), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        relaunch();
        show("NewsPaperScene");
        // The tap's effects are complete within its own step, so the checks follow without another
        // one. Step 360 must still fail and step 361 must turn the page.
        tapAtStep(c.step, kNext);
        EXPECT_EQ(pageTurned(), c.turns);
        EXPECT_EQ(played("Button.mp3"), c.turns ? std::vector<long>{c.step} : std::vector<long>{});
        EXPECT_EQ(sprite("firstNews")->visible(), !c.turns);
    }
}

TEST_F(NewsPaperTest, TurningThePageHidesTheNewsThenShowsThePlan) {
    const long tap = kUnlocked + 1;
    tapAtStep(tap, kNext);
    for (const char* name :
         {"background", "firstNewsBox", "firstNews", "secondNewsBox", "secondNews", "thirdNewsBox",
          "thirdNews", "fourthNewsBox", "fourthNews"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(sprite(name)->visible());
    }
    EXPECT_EQ(sprite("newsNextButton")->scaleY(), 0);
    // No action may be left on the button: a pulse still running would scale it up again from 0.
    EXPECT_EQ(sprite("newsNextButton")->runningActions(), 0u);

    // A second tap during the turn: the button is locked and has no size.
    tapAtStep(tap + 5, kNext);
    EXPECT_EQ(played("Button.mp3"), std::vector<long>{tap});

    // With the tap at step 361, the background is still hidden at step 372 and returns with the
    // plan picture at step 373.
    untilStep(tap + kTurn - 1);
    EXPECT_FALSE(sprite("background")->visible());
    untilStep(tap + kTurn);
    EXPECT_TRUE(sprite("background")->visible());
    EXPECT_EQ(sprite("background")->picture(), "gotPlan_bg.png");
    EXPECT_FALSE(sprite("firstNews")->visible());
}

TEST_F(NewsPaperTest, TheLocksLetTwoFingersAtOnceFireEachButtonOnce) {
    // Both touches begin in the same step, before the first one's effects take hold.
    auto twoFingersAt = [&](long n) {
        // Stopping one step short lets both touches be delivered together in step n. The fingers
        // need different ids, 0 and 1, to count as two touches.
        untilStep(n - 1);
        game.down(kNext.x, kNext.y, 0);
        game.down(kNext.x, kNext.y, 1);
        game.steps(1);
        game.up(kNext.x, kNext.y, 0);
        game.up(kNext.x, kNext.y, 1);
    };
    twoFingersAt(kUnlocked + 1);
    EXPECT_EQ(played("Button.mp3").size(), 1u);
    const long plan = kUnlocked + 1 + kTurn;
    untilStep(plan);
    EXPECT_EQ(sprite("background")->picture(), "gotPlan_bg.png");

    // 200 steps after planAction the plan button has settled, which takes 3.2 s or 192 steps. The
    // sound total then rises by one, to 2, and the single Done line shows that the second finger
    // did not leave again.
    twoFingersAt(plan + 200);
    EXPECT_EQ(played("Button.mp3").size(), 2u);
    EXPECT_EQ(logged("Done"), 1u);
    game.steps(1);
    EXPECT_EQ(game.screen(), "HowToPlayScene");
}

TEST_F(NewsPaperTest, SecondPageTimeline) {
    // This repeats turnPage's default: 361 + 12 = 373 steps, about 6.22 s. If that default
    // changes, this has to change with it, or every row below is off.
    const double plan = (kUnlocked + 1 + kTurn) / 60.0; // planAction, in seconds
    turnPage();
    expectTimeline({
        {"planBox", plan + 0.8, true, 0, 0},
        {"planBox", plan + 1.2, true, 0.1f, 4},
        {"planBox", plan + 1.6, true, 1, 1},
        {"planMessage", plan + 1.7 - 1 / 60.0, false, 1.2f, 1.2f},
        {"planMessage", plan + 1.7, true, 1.2f, 1.2f},
        {"planNextButton", plan + 2.0, false, 0, 0},
        {"planMessage", plan + 2.2, true, 1, 1},
        {"planNextButton", plan + 2.5, false, 1.2f, 1.2f},
        {"planNextButton", plan + 2.7 - 1 / 60.0, false, 1.2f, 1.2f},
        {"planNextButton", plan + 2.7, true, 1.2f, 1.2f},
        {"planNextButton", plan + 3.2, true, 1, 1},
        {"newsNextButton", plan + 3.2, true, 0, 0},
    });
}

TEST_F(NewsPaperTest, PlanNextTakesTapsOnceItHasASize) {
    // The plan next button grows from 2.0 s after planAction: its first step of growth
    // still has scale 0, and a touch sees the step before.
    const struct {
        // Steps from planAction to the tap. Growth starts at 120, so a tap at 121 still meets
        // scale 0 and one at 122 lands. The button is not shown until 162, so the taps at 122 and
        // 150 work while it is unseen.
        long afterPlan;
        bool leaves;
    } cases[] = {{60, false}, {121, false}, {122, true}, {150, true}, {200, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.afterPlan);
        relaunch();
        show("NewsPaperScene");
        const long plan = turnPage();
        tapAtStep(plan + c.afterPlan, kNext);
        game.steps(1);
        EXPECT_EQ(game.screen(), c.leaves ? "HowToPlayScene" : "NewsPaperScene");
        EXPECT_EQ(logged("Done"), c.leaves ? 1u : 0u);
        EXPECT_EQ(played("Button.mp3").size(), c.leaves ? 2u : 1u);
    }
}

TEST_F(NewsPaperTest, LeavingAlwaysSetsIsBackToZero) {
    for (const int before : {1, 0}) {
        SCOPED_TRACE(before);
        relaunch();
        isBack = before;
        show("NewsPaperScene");
        const long plan = turnPage();
        tapAtStep(plan + 200, kNext);
        // HowToPlayScene picks its exit by isBack, so 0 makes it lead on to ThePlanScene instead
        // of back to the menu.
        EXPECT_EQ(isBack, 0);
        // The log line follows the request; the new screen comes on at the next step.
        EXPECT_EQ(logged("Done"), 1u);
        EXPECT_EQ(game.screen(), "NewsPaperScene");
        game.steps(1);
        EXPECT_EQ(game.screen(), "HowToPlayScene");
    }
}

TEST_F(NewsPaperTest, WithSoundOffBothButtonsWorkSilently) {
    // The scene is already open here, so the silence shows that the switch is consulted at the
    // tap, not when the scene is built.
    MUSIC = 0;
    const long plan = turnPage();
    tapAtStep(plan + 200, kNext);
    game.steps(1);
    EXPECT_EQ(game.screen(), "HowToPlayScene");
    EXPECT_TRUE(played("Button.mp3").empty());
}

} // namespace
} // namespace game::testing
