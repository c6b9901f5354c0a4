/*
 * Turns a day count into a picture name: with the format cal_%d.png, 9 gives cal_9.png and -2
 * gives cal_0.png.
 */
#include "game/shell/day_picture.h"

#include <algorithm>
#include <cstdio>

namespace game {

std::string dayPictureFile(const char* format, int day) {
    char name[64];
    std::snprintf(name, sizeof name, format, std::clamp(day, kFirstDayPicture, kLastDayPicture));
    return name;
}

} // namespace game
