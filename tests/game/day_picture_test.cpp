/*
 * Checks that a day number outside 0 to 14 is clamped to the nearer end before it goes into a
 * picture name, for both the calendar and the cell patterns.
 */
#include "game/shell/day_picture.h"

#include <gtest/gtest.h>

namespace {

TEST(DayPicture, DaysWithoutAPictureShowTheNearestDrawnDay) {
    const struct {
        // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int.
        int day;
        const char* calendar;
        const char* cell;
    } cases[] = {
        {14, "cal_14.png", "play_cal14.png"}, {13, "cal_13.png", "play_cal13.png"},
        {1, "cal_1.png", "play_cal1.png"},    {0, "cal_0.png", "play_cal0.png"},
        {-1, "cal_0.png", "play_cal0.png"},   {-2147483647 - 1, "cal_0.png", "play_cal0.png"},
        {15, "cal_14.png", "play_cal14.png"}, {2147483647, "cal_14.png", "play_cal14.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(game::dayPictureFile("cal_%d.png", c.day), c.calendar);
        EXPECT_EQ(game::dayPictureFile("play_cal%d.png", c.day), c.cell);
    }
}

} // namespace
