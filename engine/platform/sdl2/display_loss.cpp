#include "engine/platform/sdl2/display_loss.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <cstdio>
#include <cstdlib>
// Last: Xlib's macros (None, Bool, ...) would clash with the headers above.
#include <X11/Xlib.h>

namespace stage {

namespace {
std::function<int()>& whenLost() {
    static std::function<int()> lost;
    return lost;
}

// Xlib exits if this returns; the process's destructors would run into a GL driver whose
// server is gone, so it ends here, with what was written flushed.
[[noreturn]] int connectionLost(Display*) {
    const int status = whenLost()();
    std::fflush(nullptr);
    std::_Exit(status);
}
} // namespace

void watchForDisplayLoss(SDL_Window* window, std::function<int()> lost) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    whenLost() = std::move(lost);
    XSetIOErrorHandler(&connectionLost);
}

} // namespace stage
