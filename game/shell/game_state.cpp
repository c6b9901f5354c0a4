/*
 * Holds the four progress globals and takes their first values and their resets from the same
 * definition, so a relaunch and a fresh process agree.
 */
#include "game/shell/game_state.h"

#include "game/shell/definition.h"

#include <climits>

// These initialisers can run before main, so definition() must not rely on another file's globals
// being ready.
int MUSIC = game::definition().start.music;
int isBack = game::definition().start.isBack;
int Day = game::definition().start.day;
int DoneLevelArrow = game::definition().start.doneLevelArrow;

namespace game {

void restoreStartingState() {
    const StartingState& start = definition().start;
    MUSIC = start.music;
    isBack = start.isBack;
    Day = start.day;
    DoneLevelArrow = start.doneLevelArrow;
}

// MUSIC and isBack are left alone, so the player's sound setting outlives a new game.
void startNewGame() {
    DoneLevelArrow = definition().start.doneLevelArrow;
    Day = definition().start.day;
}

// Deliberate: Day runs below 0 unchecked, held only at the lowest int
// (day_limit_test: EveryDayEndLowersDayByOneAndStopsAtTheLowestInt).
void lowerDay() {
    if (Day > INT_MIN) --Day;
}

// The pointer is to the live global: a write through it takes effect at once, with no range check.
int* stateNamed(std::string_view name) {
    if (name == "MUSIC") return &MUSIC;
    if (name == "isBack") return &isBack;
    if (name == "Day") return &Day;
    if (name == "DoneLevelArrow") return &DoneLevelArrow;
    return nullptr;
}

} // namespace game
