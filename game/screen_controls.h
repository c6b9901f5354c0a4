// The running screen as hosts that play with keys and gamepads see it: its buttons are
// its nodes named ...Button (each after the member that keeps it), and a task is worked
// by a finger held anywhere.
#pragma once

#include "engine/core/screen_controls.h"

namespace game {

stage::ScreenControls runningScreenControls();

} // namespace game
