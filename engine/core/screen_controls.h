// What a host that plays the game with keys and gamepads asks of the running screen: its
// buttons, where they are, and whether the screen is played by holding a finger down.
#pragma once

#include "engine/core/geometry.h"

#include <string>
#include <vector>

namespace stage {

struct ScreenButton {
    std::string name;
    Rect box;           // where it is drawn now, in visible-area coordinates (origin bottom-left)
    Rect place;         // the larger of that and its box at its own size: where it is while it
                        // grows in or bounces, even unseen
    bool shown = false; // drawn, at a size: a player can see it and press it
};

struct ScreenControls {
    std::vector<ScreenButton> buttons; // in reading order (inReadingOrder)
    // Played by holding a finger down anywhere on it, not only through its buttons.
    bool holdAnywhere = false;
    // Another number whenever another screen comes on stage; the host fills it in.
    long screen = 0;
};

// Rows from the top, each from left to right, by the buttons' places: a button whose
// middle lies within the height of a row's first button is of that row.
void inReadingOrder(std::vector<ScreenButton>& buttons);

} // namespace stage
