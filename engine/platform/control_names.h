// The keys and gamepad buttons every host knows, by one set of names: keys by the names
// browsers give them (KeyboardEvent.code: "ArrowLeft", "Enter", "KeyP"), gamepad buttons
// by the names of SDL's game controller ("a", "start", "dpleft", "righttrigger"). The
// headless runner's scripts use the same names.
//
// Arrows, Tab and the D-pad move the focus (right and down to the next button, left, up and
// Shift+Tab to the one before, as the shoulder buttons do); Enter and A press; the space
// bar and the right trigger hold the finger at the middle; Escape, P and Start pause.
#pragma once

#include "engine/platform/key_controls.h"

#include <optional>
#include <string_view>

namespace stage {

// What a key does: any key not named here is another key, which only ends a pause; none
// for a modifier (Shift, Control, Alt, Meta), which alone is no key press.
std::optional<KeyControls::Control> keyControl(std::string_view code, bool shift = false);
// What a gamepad button does; none for a name that is no button.
std::optional<KeyControls::Control> padControl(std::string_view button);
// The name of a button of the standard gamepad layout browsers report, by its index; null
// past the last. And the way back: a button's index by its name, -1 for none.
const char* standardPadButton(int index);
int standardPadIndex(std::string_view button);

// Numbers that tell keys and buttons apart, as KeyControls::control's `source`: a key by
// its name (never negative), a gamepad's button by the pad's number and the button's
// (always negative).
int keySource(std::string_view code);
int padSource(int pad, int button);

} // namespace stage
