// The X server going away during play. Xlib's own answer is a line of its own and exit(1),
// from inside whichever call noticed; this hands the host that moment instead, to keep
// what it must and end with a status of its own.
#pragma once

#include <functional>

struct SDL_Window;

namespace stage {

// On X11, `lost` runs once the connection to the window's server is gone, and the process
// then ends at once with the status it returns (nothing of the window can be used again,
// not even to tear it down). Elsewhere nothing.
void watchForDisplayLoss(SDL_Window* window, std::function<int()> lost);

} // namespace stage
