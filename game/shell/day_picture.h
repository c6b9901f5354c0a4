// The calendar pictures carry the days left. They are drawn for 0 to 14, the days a game
// counts down through; `Day` can still run below 0 when the clock ends a day after the
// last, and then the nearest picture, 0 days, stands in for it (deliberate;
// day_picture_test: DaysWithoutAPictureShowTheNearestDrawnDay).
#pragma once

#include <string>

namespace game {

constexpr int kFirstDayPicture = 0;
constexpr int kLastDayPicture = 14;

// `format` holds one %d, filled with `day` held to the days that have a picture.
std::string dayPictureFile(const char* format, int day);

} // namespace game
