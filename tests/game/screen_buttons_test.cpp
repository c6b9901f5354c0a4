// What the story and menu screens share: buttons that pop up and take taps as soon as
// they have a size, taps that are silent with the sound off, and touches elsewhere that
// are claimed and change nothing.
#include "game/shell/game_state.h"
#include "tests/game/screen_test.h"

namespace game::testing {
namespace {

// The game state a screen is opened with.
struct Opening {
    int back = 1, day = 7, done = 0;
    void apply() const {
        isBack = back;
        Day = day;
        DoneLevelArrow = done;
    }
};

class ScreenButtonsTest : public ScreenTest {
protected:
    void open(const char* screen, const Opening& opening, int music = 1) {
        relaunch();
        MUSIC = music;
        opening.apply();
        show(screen);
    }
};

TEST_F(ScreenButtonsTest, GrowingButtonsTakeTapsOnceTheyHaveASize) {
    // A button grows from scale 0 when its wait ends; that first step of growth still has
    // scale 0, and a touch sees the screen as the step before left it. So the first tap
    // that lands is two steps after the wait, still before the button shows.
    const struct {
        const char* screen;
        Opening opening;
        stage::Vec2 button;
        long growsFrom;
        const char* leadsTo;
        int dayAfter; // once the tap lands
    } cases[] = {
        {"HowToPlayScene", {.back = 0}, {891, 49}, 360, "ThePlanScene", 7},
        {"ThePlanScene", {}, {891, 49}, 60, "DayLeftScene", 7},
        {"DayLeftScene", {.done = 2}, {891, 49}, 120, "GrillScene", 7},
        {"FinalDoneScene", {.done = 5}, {891, 49}, 168, "ThePlanScene", 6},
    };
    for (const auto& c : cases) {
        for (const long offset : {-c.growsFrom / 2, 0L, 1L, 2L, 30L, 120L}) {
            SCOPED_TRACE(std::string(c.screen) + ", " + std::to_string(offset) +
                         " steps after its wait");
            open(c.screen, c.opening);
            tapAtStep(c.growsFrom + offset, c.button);
            game.steps(1);
            const bool lands = offset >= 2;
            EXPECT_EQ(game.screen(), lands ? c.leadsTo : c.screen);
            EXPECT_EQ(played("Button.mp3").size(), lands ? 1u : 0u);
            EXPECT_EQ(Day, lands ? c.dayAfter : 7);
        }
    }
}

TEST_F(ScreenButtonsTest, WithSoundOffButtonsWorkSilently) {
    const struct {
        const char* screen;
        Opening opening;
        stage::Vec2 button;
        const char* leadsTo;
    } cases[] = {
        {"HowToPlayScene", {.back = 1}, {891, 49}, "HelloWorld"},
        {"HowToPlayScene", {.back = 0}, {891, 49}, "ThePlanScene"},
        {"ThePlanScene", {}, {891, 49}, "DayLeftScene"},
        {"ThePlanScene", {.done = 5}, {891, 49}, "NewsPaperScene"},
        {"DayLeftScene", {.done = 3}, {891, 49}, "ThedrillingScene"},
        {"BustedScene", {.day = 3}, {650, 55}, "HelloWorld"},
        {"BustedScene", {.day = 3, .done = 4}, {899, 55}, "theMoreDrillingScene"},
        {"FinalDoneScene", {.done = 5}, {891, 49}, "ThePlanScene"},
    };
    for (const auto& c : cases) {
        for (const int music : {1, 0}) {
            SCOPED_TRACE(std::string(c.screen) + " to " + c.leadsTo + ", MUSIC " +
                         std::to_string(music));
            open(c.screen, c.opening, music);
            tapAt(8.0, c.button);
            game.steps(1);
            EXPECT_EQ(game.screen(), c.leadsTo);
            // With sound off, not a single effect: no tap, no busted sound, no laugh.
            if (music == 0)
                EXPECT_TRUE(game.find(headless::Record::Kind::Sound, "play").empty());
            else
                EXPECT_EQ(played("Button.mp3").size(), 1u);
        }
    }
}

TEST_F(ScreenButtonsTest, TouchesAwayFromTheButtonsAreClaimedAndChangeNothing) {
    // Each touch begins at a point, moves 10 points right and ends there. Three screens
    // log the moves; the other three write nothing.
    const struct {
        const char* screen;
        Opening opening;
        std::vector<stage::Vec2> points;
        const char* moveLog; // for the move to (110, 700), or null
    } cases[] = {
        {"NewsPaperScene", {}, {{100, 700}, {660, 605}, {537, 587}}, nullptr},
        // The steps, hints and hands where they settle.
        {"HowToPlayScene",
         {},
         {{100, 700}, {191, 362}, {527, 362}, {865, 362}, {147, 152}, {291, 154}, {630, 151}},
         nullptr},
        {"ThePlanScene",
         {.done = 5},
         {{100, 700}, {253, 465}, {460, 462}},
         "Point(SCALE_RATIO_X*110,SCALE_RATIO_Y*700)"},
        {"DayLeftScene",
         {},
         {{100, 700}, {486, 401}, {700, 164}},
         "Point(SCALE_RATIO_X*110,SCALE_RATIO_Y*700)"},
        {"BustedScene", {.day = 3}, {{100, 700}, {775, 55}, {458, 598}, {486, 360}}, nullptr},
        {"FinalDoneScene", {}, {{100, 700}, {182, 336}, {660, 480}}, "110 700"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        open(c.screen, c.opening);
        until(8.0);
        for (const stage::Vec2 at : c.points) {
            game.down(at.x, at.y);
            game.steps(1);
            game.move(at.x + 10, at.y);
            game.up(at.x + 10, at.y);
            game.steps(1);
        }
        EXPECT_EQ(game.screen(), c.screen);
        EXPECT_TRUE(played("Button.mp3").empty());
        EXPECT_EQ(DoneLevelArrow, c.opening.done);
        EXPECT_EQ(Day, c.opening.day);
        size_t moveLines = 0;
        for (const std::string& line : game.logLines())
            moveLines += line.rfind("Point(", 0) == 0 ||
                         line.find_first_not_of("0123456789 ") == std::string::npos;
        EXPECT_EQ(moveLines, c.moveLog ? c.points.size() : 0u);
        if (c.moveLog) {
            EXPECT_EQ(logged(c.moveLog), 1u);
        }
    }
}

} // namespace
} // namespace game::testing
