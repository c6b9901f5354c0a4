/*
 * Asks the X server directly for the window's width and height, through the display and window
 * handles SDL gives.
 */
#include "engine/platform/sdl2/server_window_size.h"

#include <SDL.h>
#include <SDL_syswm.h>
// Last: Xlib's macros (None, Bool, ...) would clash with the headers above.
#include <X11/Xlib.h>

namespace stage {

std::optional<Size> serverWindowSize(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL checks this version before filling info, so it must be set first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    // Zero means the request failed, and the caller gets no size.
    if (!XGetGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &width, &height,
                      &border, &depth))
        return {};
    return Size{float(width), float(height)};
}

} // namespace stage
