// Which of SDL's video drivers may open the window. Left to itself, SDL falls back to its
// offscreen and dummy drivers when no display answers, and the game runs in a window
// nobody sees; those count only when SDL_VIDEODRIVER names them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace stage {

// Whether the driver shows its windows on a screen at all (not offscreen or dummy).
bool onAScreen(std::string_view driver);

using Environment = std::function<const char*(const char*)>;

// The drivers SDL may try, as its driver hint takes them: SDL_VIDEODRIVER where it is
// set; else those of `available` (SDL's, in its order) that can show a person a window
// here, joined by commas, leaving out any that has nothing to connect to (so that its
// probe writes nothing). Empty when none can.
std::string videoDrivers(const std::vector<std::string>& available, const Environment& environment);

} // namespace stage
