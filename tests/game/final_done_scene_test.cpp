/*
 * Checks the screen reached when the tasks are done: its next button ends the day and opens the
 * plan board, a laugh plays once on the way, and the pictures follow a fixed schedule. It also
 * checks the line logged for a moving finger.
 */
#include "game/shell/game_state.h"
#include "tests/game/screen_test.h"

namespace game::testing {
namespace {

constexpr stage::Vec2 kNext{891, 49};

class FinalDoneTest : public ScreenTest {};

TEST_F(FinalDoneTest, NextEndsTheDayAndOpensThePlanBoard) {
    Day = 5;
    DoneLevelArrow = 5;
    show("FinalDoneScene");
    tapAt(4.0, kNext);
    EXPECT_EQ(played("Button.mp3"), std::vector<long>{stepsOf(4.0)});
    // The day is lowered in the step of the tap itself, before the plan board replaces this screen
    // in the next one.
    EXPECT_EQ(Day, 4);
    game.steps(1);
    EXPECT_EQ(game.screen(), "ThePlanScene");
    EXPECT_EQ(DoneLevelArrow, 5);
}

TEST_F(FinalDoneTest, TheLaughAtOneAndAHalfSeconds) {
    for (const int music : {1, 0}) {
        SCOPED_TRACE(music);
        relaunch();
        MUSIC = music;
        show("FinalDoneScene");
        // Tapping at 4.0 s also runs the game past 1.5 s, step 90, where the laugh is due. With
        // MUSIC at 0 the button still works but its sound is silenced along with the laugh.
        tapAt(4.0, kNext);
        EXPECT_EQ(played("Laugh after task completing.mp3"),
                  music ? std::vector<long>{90} : std::vector<long>{});
        EXPECT_EQ(played("Button.mp3").size(), music ? 1u : 0u);
    }
}

// The prisoner moves without end between y 322 and 350, one second each way: 336 at 0.5 s, 350 at
// 1.0 s, 322 at 2.0 s. The row at 61.0 s, thirty full rounds and one second on, shows that the
// movement keeps repeating without drifting.
TEST_F(FinalDoneTest, Timeline) {
    show("FinalDoneScene");
    expectTimeline({
        {"background", 0, true, 1, 1, stage::Vec2{512, 384}},
        {"prisoner", 0, true, 1, 1, stage::Vec2{182, 322}},
        {"finalBox", 0, true, 0, 0, stage::Vec2{660, 480}},
        {"finalTitle", 0, false, 1.2f, 1.2f, stage::Vec2{660, 480}},
        {"freedomBox", 0, true, 0, 0, stage::Vec2{660, 300}},
        {"freedomTitle", 0, false, 1.2f, 1.2f, stage::Vec2{660, 300}},
        {"nextButton", 0, true, 0, 0, kNext},
        {"prisoner", 0.5, true, 1, 1, stage::Vec2{182, 336}},
        {"finalBox", 0.5, true, 0, 0},
        {"finalBox", 0.9, true, 0.1f, 4},
        {"prisoner", 1.0, true, 1, 1, stage::Vec2{182, 350}},
        {"finalBox", 1.3, true, 1, 1},
        {"finalTitle", 1.4 - 1 / 60.0, false, 1.2f, 1.2f},
        {"finalTitle", 1.4, true, 1.2f, 1.2f},
        {"freedomBox", 1.5, true, 0, 0},
        {"finalTitle", 1.9, true, 1, 1},
        {"freedomBox", 1.9, true, 0.1f, 4},
        {"prisoner", 2.0, true, 1, 1, stage::Vec2{182, 322}},
        {"freedomBox", 2.3, true, 1, 1},
        {"freedomTitle", 2.3, true, 1.2f, 1.2f},
        {"nextButton", 2.8 - 1 / 60.0, true, 0, 0},
        {"freedomTitle", 2.8, true, 1, 1},
        {"nextButton", 2.8, false, 0, 0},
        {"prisoner", 3.0, true, 1, 1, stage::Vec2{182, 350}},
        {"nextButton", 3.3, false, 1.2f, 1.2f},
        {"nextButton", 3.5, true, 1.2f, 1.2f},
        {"nextButton", 4.0, true, 1, 1},
        {"prisoner", 4.0, true, 1, 1, stage::Vec2{182, 322}},
        {"prisoner", 61.0, true, 1, 1, stage::Vec2{182, 350}},
    });
}

TEST_F(FinalDoneTest, MovingAFingerLogsTheShortLine) {
    show("FinalDoneScene");
    const struct {
        stage::Vec2 at;
        const char* line;
    } cases[] = {{{512, 384}, "512 384"}, {{5.4f, 7.6f}, "  5   8"}, {{1023.6f, 0}, "1024   0"}};
    game.down(300, 600);
    game.steps(1);
    for (const auto& c : cases) game.move(c.at.x, c.at.y);
    game.up(300, 600);
    game.steps(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(logged(c.line), 1u);
    }
    EXPECT_EQ(game.screen(), "FinalDoneScene");
    EXPECT_TRUE(played("Button.mp3").empty());
}

} // namespace
} // namespace game::testing
