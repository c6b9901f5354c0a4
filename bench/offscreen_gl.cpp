/*
 * Sets up the window, context and function table once, in a static initialiser, so a failure is
 * kept as well and later calls give the same answer without another try.
 */
#include "bench/offscreen_gl.h"

#include <SDL.h>
#include <cstdlib>

namespace bench {

const stage::gl::Api* offscreenGl(std::string* why) {
    static stage::gl::Api api;
    static std::string failure;
    static const bool made = [] {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        // SDL reads these attributes when it makes the window and context, so they come first.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_Window* window =
            SDL_CreateWindow("", 0, 0, 2048, 1536, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window || !SDL_GL_CreateContext(window)) {
            failure = std::string("no GL context: ") + SDL_GetError();
            return false;
        }
        std::string missing;
        // Runs after the context is made, which also makes it current for the lookups.
        if (!stage::gl::load(
                api, [](const char* name) { return SDL_GL_GetProcAddress(name); }, &missing)) {
            failure = "no GL entry " + missing;
            return false;
        }
        return true;
    }();
    if (!made && why) *why = failure;
    return made ? &api : nullptr;
}

} // namespace bench
