/*
 * Starts the process with sound on, fourteen days left and the first task next.
 */
#include "app/game_state.h"

int MUSIC = 1;
int isBack = 1;
int Day = 14;
int DoneLevelArrow = 0;
