// The window's size as the display server has it this moment. SDL learns of a resize by
// an event, which can come after the GL driver has already taken the new size.
#pragma once

#include "engine/core/geometry.h"

#include <optional>

struct SDL_Window;

namespace stage {

// On X11, asked of the server; elsewhere nothing.
std::optional<Size> serverWindowSize(SDL_Window* window);

} // namespace stage
