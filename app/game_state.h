// The game's progress, shared by every screen for the life of the process.
#pragma once

extern int MUSIC;          // 1 sound on, 0 sound off
extern int isBack;         // 1 how-to-play was reached from the menu, 0 from the story
extern int Day;            // days left
extern int DoneLevelArrow; // the next task, 0 to 4; 5 when all five are done
