// An SDL2 window with a GL ES 2.0 context of the attributes the game asks for. The
// window starts hidden, so that it first appears with the title the game gives it.
#pragma once

#include "engine/core/application.h"
#include "engine/core/geometry.h"
#include "engine/render/gl/gl_api.h"

#include <string>

struct SDL_Window;

namespace stage {

// No window side beyond this many points: X servers and GL drivers fail on windows of
// some 30000 pixels a side, and a screen of more than this is yet to be made.
inline constexpr int kMaxWindowSide = 8192;

class GlWindow {
public:
    // Opens the window and its context; false with the reason when there is no display,
    // or when neither the asked attributes nor the fallbacks can be had. A window larger
    // than the screen's usable area is made smaller, in the same shape (see fitNote).
    bool open(Size size, const ContextAttributes& attributes, bool fullscreen, std::string* why);
    // Fills the GL table through SDL's loader.
    bool loadGl(gl::Api& api, std::string* why) const;
    void setTitle(const std::string& title);
    void show();
    // SDL's desktop full screen, on and off; off gives the window back its place and size.
    void toggleFullscreen();
    // Brings a window that something made larger than kMaxWindowSide back within it;
    // true when it had to.
    bool holdToMaximum();
    void swap();

    Size windowSize() const;      // points, in which mouse and fingers are counted
    Size framebufferSize() const; // pixels
    SDL_Window* handle() const { return window_; }
    // How the context came out, for the log: "GL ES 2.0 through EGL, vsync on".
    const std::string& description() const { return description_; }
    // What open changed of the asked size, for the log; empty when nothing.
    const std::string& fitNote() const { return fitNote_; }

private:
    // Tries each set of context attributes in turn; false with every failure added.
    bool openWith(const ContextAttributes& attributes, bool fullscreen, std::string* failures);
    void fitToScreen(Size size);

    struct Placing {
        int x, y, width, height;
    };
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    Placing windowed_{}; // where the window goes when full screen ends
    std::string description_, fitNote_;
};

} // namespace stage
