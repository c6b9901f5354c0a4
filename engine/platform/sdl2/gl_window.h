// An SDL2 window with a GL ES 2.0 context of the attributes the game asks for. The
// window starts hidden, so that it first appears with the title the game gives it.
#pragma once

#include "engine/core/application.h"
#include "engine/core/geometry.h"
#include "engine/render/gl/gl_api.h"

#include <string>

struct SDL_Window;

namespace stage {

class GlWindow {
public:
    // Opens the window and its context; false with the reason when neither the asked
    // attributes nor the fallbacks can be had.
    bool open(Size size, const ContextAttributes& attributes, bool fullscreen, std::string* why);
    // Fills the GL table through SDL's loader.
    bool loadGl(gl::Api& api, std::string* why) const;
    void setTitle(const std::string& title);
    void show();
    void toggleFullscreen();
    void swap();

    Size windowSize() const;      // points, in which mouse and fingers are counted
    Size framebufferSize() const; // pixels
    SDL_Window* handle() const { return window_; }
    // How the context came out, for the log: "GL ES 2.0 through EGL, vsync on".
    const std::string& description() const { return description_; }

private:
    // Tries each set of context attributes in turn; false with every failure added.
    bool openWith(Size size, const ContextAttributes& attributes, bool fullscreen,
                  std::string* failures);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string description_;
};

} // namespace stage
