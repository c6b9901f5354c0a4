// The game's progress, shared by every screen for the life of the process.
#pragma once

#include <string_view>

extern int MUSIC;          // 1 sound on, 0 sound off
extern int isBack;         // 1 how-to-play was reached from the menu, 0 from the story
extern int Day;            // days left
extern int DoneLevelArrow; // the next task, 0 to 4; 5 when all five are done

namespace game {

// Sets the four to the values every process starts with (the game's definition), at
// every launch, so that a launch in a process that has run the game before is a fresh one.
void restoreStartingState();
// A new game: fourteen days again, the first task next. The main menu and the plan board
// after the last task both start one.
void startNewGame();
// A day ends: `Day` goes down by one, and stays at the lowest value an int holds (where
// only a host's script can have set it) instead of overflowing.
void lowerDay();
// One of the four by its name, for hosts that set them from a script; null for any other.
int* stateNamed(std::string_view name);

} // namespace game
