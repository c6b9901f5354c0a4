/*
 * Checks the plan screen through two globals, DoneLevelArrow and Day. Tests that need particular
 * values set them before show(), then read sprite positions or tap the next button and look at the
 * screen that opens. The remaining tests follow the screen over time: the button's entrance, the
 * arrow's blink, and the ad requests and log lines.
 */
#include "game/shell/definition.h"
#include "game/shell/game_state.h"
#include "tests/game/screen_test.h"

#include <set>
#include <utility>

namespace game::testing {
namespace {

constexpr stage::Vec2 kNext{891, 49};
// Marks of tasks not yet done all share this point, 1000 to the right of the first row's mark and
// so off a 1024-wide screen.
constexpr stage::Vec2 kParked{1460, 462};
const std::string kEquals(53, '=');

class ThePlanTest : public ScreenTest {};

TEST_F(ThePlanTest, ArrowAndMarksFollowTheTasksDone) {
    const stage::Vec2 marks[5] = {{460, 462}, {460, 399}, {460, 328}, {460, 261}, {460, 192}};
    const struct {
        int done;
        stage::Vec2 arrow;
        const char* nextOpens;
    } cases[] = {
        {0, {253, 465}, "DayLeftScene"}, {1, {253, 405}, "DayLeftScene"},
        {2, {253, 340}, "DayLeftScene"}, {3, {253, 265}, "DayLeftScene"},
        {4, {253, 210}, "DayLeftScene"}, {5, {1253, 210}, "NewsPaperScene"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.done);
        relaunch();
        DoneLevelArrow = c.done;
        // Nine differs from a new game's 14, so a reset cannot pass for an untouched day.
        Day = 9;
        show("ThePlanScene");
        EXPECT_EQ(sprite("arrow")->position(), c.arrow);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE("mark " + std::to_string(i));
            // With two tasks done, marks 0 and 1 stand on their rows and marks 2 to 4 are parked.
            EXPECT_EQ(sprite("doneMark" + std::to_string(i))->position(),
                      i < c.done ? marks[i] : kParked);
        }
        tapAt(2.5, kNext);
        game.steps(1);
        EXPECT_EQ(game.screen(), c.nextOpens);
        // Only the tap after the last task starts a new game.
        const bool newGame = c.done == 5;
        EXPECT_EQ(DoneLevelArrow, newGame ? 0 : c.done);
        EXPECT_EQ(Day, newGame ? 14 : 9);
    }
}

// The board's rows are its own table; the tasks are the game's. Every task needs a row.
TEST_F(ThePlanTest, TheBoardHasAMarkOnItForEveryTaskOfTheGame) {
    const int tasks = taskCount();
    DoneLevelArrow = tasks;
    show("ThePlanScene");
    std::set<std::pair<float, float>> places;
    for (int i = 0; i < tasks; ++i) {
        const stage::Sprite* mark = sprite("doneMark" + std::to_string(i));
        ASSERT_NE(mark, nullptr) << "no row for task " << i;
        EXPECT_NE(mark->position(), kParked) << "task " << i << " has no place on the board";
        places.insert({mark->position().x, mark->position().y});
    }
    // The set drops duplicates, so two tasks sharing one row would make it smaller than the task
    // count.
    EXPECT_EQ(places.size(), static_cast<size_t>(tasks));
    EXPECT_EQ(game.node("doneMark" + std::to_string(tasks)), nullptr);
}

TEST_F(ThePlanTest, EveryVisitAsksForOneInterstitialAndDrawsTheLine) {
    for (int visit = 1; visit <= 3; ++visit) {
        show("ThePlanScene");
        EXPECT_EQ(ads("admob"), 1u);
        EXPECT_EQ(logged(kEquals), 1u);
        // The 53-sign line contains 52 signs, so zero here also shows that logged() does not count
        // partial matches.
        EXPECT_EQ(logged(std::string(52, '=')), 0u);
    }
}

TEST_F(ThePlanTest, TheScreenDoesNotLookAtDay) {
    Day = -3;
    DoneLevelArrow = 2;
    show("ThePlanScene");
    tapAt(2.5, kNext);
    game.steps(1);
    EXPECT_EQ(game.screen(), "DayLeftScene");
    EXPECT_EQ(Day, -3);
}

TEST_F(ThePlanTest, NextTimeline) {
    show("ThePlanScene");
    // The button grows unseen from 0 at 1.0 s to 1.2 at 1.5 s, appears at 1.7 s and has shrunk to
    // 1 by 2.2 s. The taps at 2.5 s elsewhere come after that.
    expectTimeline({
        {"background", 0, true, 1, 1, stage::Vec2{512, 384}},
        {"title", 0, true, 1, 1, stage::Vec2{489, 598}},
        {"nextButton", 0, false, 0, 0, kNext},
        {"nextButton", 1.0, false, 0, 0},
        {"nextButton", 1.25, false, 0.6f, 0.6f},
        {"nextButton", 1.5, false, 1.2f, 1.2f},
        {"nextButton", 1.7 - 1 / 60.0, false, 1.2f, 1.2f},
        {"nextButton", 1.7, true, 1.2f, 1.2f},
        {"nextButton", 2.2, true, 1, 1},
        {"nextButton", 5.0, true, 1, 1},
    });
}

TEST_F(ThePlanTest, TheArrowBlinksOnceEverySevenTenthsOfASecond) {
    DoneLevelArrow = 2;
    show("ThePlanScene");
    // 0.7 s at 60 steps a second.
    const long period = 42;
    std::vector<bool> seen;
    for (long n = 0; n < 5 * period; ++n) {
        untilStep(n);
        seen.push_back(sprite("arrow")->visible());
    }
    int shown = 0, changes = 0;
    for (long n = 0; n < period; ++n) shown += seen[size_t(n)];
    for (long n = 1; n < period; ++n) changes += seen[size_t(n)] != seen[size_t(n - 1)];
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, period);
    // The window may open in mid-blink, so a single blink shows up as one or two changes.
    EXPECT_LE(changes, 2) << "one blink a period";
    // Matching each step with the one 42 earlier proves the repeat without fixing the blink's
    // phase.
    for (long n = period; n < long(seen.size()); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(seen[size_t(n)], seen[size_t(n - period)]);
    }
    EXPECT_EQ(sprite("arrow")->position(), (stage::Vec2{253, 340}));
}

TEST_F(ThePlanTest, MovingAFingerLogsTheRawPoint) {
    show("ThePlanScene");
    game.down(100, 100);
    game.steps(1);
    game.move(512, 384);
    game.move(12.4f, 700.6f);
    game.up(12.4f, 700.6f);
    game.steps(1);
    EXPECT_EQ(logged("Point(SCALE_RATIO_X*512,SCALE_RATIO_Y*384)"), 1u);
    // Coordinates are rounded and padded to three places: 12.4 becomes " 12" and 700.6 becomes
    // "701".
    EXPECT_EQ(logged("Point(SCALE_RATIO_X* 12,SCALE_RATIO_Y*701)"), 1u);
    EXPECT_EQ(game.screen(), "ThePlanScene");
}

} // namespace
} // namespace game::testing
