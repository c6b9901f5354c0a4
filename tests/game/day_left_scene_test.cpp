/*
 * Checks the screen that announces the days left and the next task: its pictures follow Day and
 * DoneLevelArrow, its next button opens the matching task, and its parts appear on a fixed
 * schedule. The two globals are set before show(), and the screen must leave both as it found
 * them.
 */
#include "game/shell/game_state.h"
#include "tests/game/screen_test.h"

namespace game::testing {
namespace {

constexpr stage::Vec2 kNext{891, 49};

class DayLeftTest : public ScreenTest {};

TEST_F(DayLeftTest, ShowsTheDayAndTaskAndOpensThatTask) {
    // Below one day the calendar shows its last picture, 0 days: there is none for less.
    const struct {
        // The two values act separately: day picks the calendar picture, while done picks both the
        // caption and the task opened. Days 1 and 0 with done 4 therefore differ only in the
        // calendar.
        int day, done;
        const char* dayPicture;
        const char* taskCaption;
        const char* opens;
    } cases[] = {
        {14, 0, "cal_14.png", "subtitle_0.png", "TheMapView"},
        {12, 1, "cal_12.png", "subtitle_1.png", "TheHammerScene"},
        {7, 2, "cal_7.png", "subtitle_2.png", "GrillScene"},
        {3, 3, "cal_3.png", "subtitle_3.png", "ThedrillingScene"},
        {1, 4, "cal_1.png", "subtitle_4.png", "theMoreDrillingScene"},
        {0, 4, "cal_0.png", "subtitle_4.png", "theMoreDrillingScene"},
        {-1, 2, "cal_0.png", "subtitle_2.png", "GrillScene"},
        {-40, 0, "cal_0.png", "subtitle_0.png", "TheMapView"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        relaunch();
        Day = c.day;
        DoneLevelArrow = c.done;
        show("DayLeftScene");
        EXPECT_EQ(sprite("dayPicture")->picture(), c.dayPicture);
        EXPECT_EQ(sprite("taskCaption")->picture(), c.taskCaption);
        tapAt(3.5, kNext);
        // The press is heard in the step of the tap, 3.5 * 60 = 210, while the screen changes one
        // step later; the exact list also rules out a second sound.
        EXPECT_EQ(played("Button.mp3"), std::vector<long>{stepsOf(3.5)});
        game.steps(1);
        EXPECT_EQ(game.screen(), c.opens);
        EXPECT_EQ(Day, c.day);
        EXPECT_EQ(DoneLevelArrow, c.done);
    }
}

// The next button is visible at scale 0 until 2.0 s, then hidden while it grows to 1.2, and shown
// again by 2.7 s before it shrinks to 1 at 3.2 s. Checking only its scale would miss the hidden
// stretch.
TEST_F(DayLeftTest, Timeline) {
    show("DayLeftScene");
    expectTimeline({
        {"background", 0, true, 1, 1, stage::Vec2{512, 384}},
        {"title", 0, true, 1, 1, stage::Vec2{489, 598}},
        {"calendar", 0, false, 1.2f, 1.2f, stage::Vec2{486, 401}},
        {"dayPicture", 0, false, 1.2f, 1.2f, stage::Vec2{486, 401}},
        {"planBox", 0, true, 0, 0, stage::Vec2{499, 167}},
        {"caption", 0, false, 1.2f, 1.2f, stage::Vec2{379, 167}},
        {"taskCaption", 0, false, 1.2f, 1.2f, stage::Vec2{700, 164}},
        {"nextButton", 0, true, 0, 0, kNext},
        {"calendar", 0.2, true, 1.2f, 1.2f},
        {"dayPicture", 0.2, true, 1.2f, 1.2f},
        {"planBox", 0.5, true, 0, 0},
        {"calendar", 0.7, true, 1, 1},
        {"dayPicture", 0.7, true, 1, 1},
        {"planBox", 0.9, true, 0.1f, 3},
        {"planBox", 1.3, true, 1, 1},
        {"caption", 1.4 - 1 / 60.0, false, 1.2f, 1.2f},
        {"caption", 1.4, true, 1.2f, 1.2f},
        {"taskCaption", 1.4, true, 1.2f, 1.2f},
        {"caption", 1.9, true, 1, 1},
        {"taskCaption", 1.9, true, 1, 1},
        {"nextButton", 2.0 - 1 / 60.0, true, 0, 0},
        {"nextButton", 2.0, false, 0, 0},
        {"nextButton", 2.5, false, 1.2f, 1.2f},
        {"nextButton", 2.7, true, 1.2f, 1.2f},
        {"nextButton", 3.2, true, 1, 1},
    });
}

} // namespace
} // namespace game::testing
