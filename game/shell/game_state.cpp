/*
 * Holds the progress values as plain globals. The initialisers and restoreStartingState share one
 * set of constants, so a fresh process and a restored one start alike.
 */
#include "game/shell/game_state.h"

#include <climits>

namespace {
constexpr int kMusic = 1, kIsBack = 1, kDay = 14, kDoneLevelArrow = 0;
} // namespace

int MUSIC = kMusic;
int isBack = kIsBack;
int Day = kDay;
int DoneLevelArrow = kDoneLevelArrow;

namespace game {

void restoreStartingState() {
    MUSIC = kMusic;
    isBack = kIsBack;
    Day = kDay;
    DoneLevelArrow = kDoneLevelArrow;
}

void lowerDay() {
    if (Day > INT_MIN) --Day;
}

// The pointer leads to the live global, so a write through it takes effect at the next read.
int* stateNamed(std::string_view name) {
    if (name == "MUSIC") return &MUSIC;
    if (name == "isBack") return &isBack;
    if (name == "Day") return &Day;
    if (name == "DoneLevelArrow") return &DoneLevelArrow;
    return nullptr;
}

} // namespace game
