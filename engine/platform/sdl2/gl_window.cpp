#include "engine/platform/sdl2/gl_window.h"

#include "engine/platform/sdl2/server_window_size.h"
#include "engine/platform/sdl2/video_drivers.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace stage {

namespace {

struct ContextTry {
    const char* name;
    int profile; // 0: whatever the driver gives
    bool exact;  // with the game's colour, depth and stencil bits
};

// GL ES 2.0 first: it is what the shaders are written for. A desktop context also takes
// GLSL 100 where the driver supports ES 2 compatibility, as Mesa does.
const ContextTry kTries[] = {
    {"GL ES 2.0", SDL_GL_CONTEXT_PROFILE_ES, true},
    {"GL (compatibility)", 0, true},
    {"GL ES 2.0 with fewer bits", SDL_GL_CONTEXT_PROFILE_ES, false},
    {"GL with fewer bits", 0, false},
};

void setAttributes(const ContextTry& t, const ContextAttributes& a) {
    SDL_GL_ResetAttributes();
    if (t.profile) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, t.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, t.exact ? a.red : 5);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, t.exact ? a.green : 6);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, t.exact ? a.blue : 5);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, t.exact ? a.alpha : 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, t.exact ? a.depth : 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, t.exact ? a.stencil : 0);
}

// On X11, SDL reaches the driver through GLX unless told to use EGL. With the same
// driver, EGL reaches the first frame 20-30 ms sooner under Xvfb; GLX is the fallback for
// systems without EGL. Other video drivers use EGL whatever the hint says.
bool onX11() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string_view(driver) == "x11";
}

// Closing SDL's video closed its connection to the X server; a server left without
// clients starts over and refuses connections until it is ready again (Xvfb, or an X
// session that runs the game alone), which under load takes a second or more.
bool restartVideo() {
    for (int tries = 0; tries < 60; ++tries) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        SDL_Delay(50);
    }
    return false;
}

} // namespace

// The game's size, made smaller in its own shape where the screen's usable area (or the
// largest window) is smaller.
void GlWindow::fitToScreen(Size size) {
    const int w = int(std::lround(size.width)), h = int(std::lround(size.height));
    SDL_Rect usable{0, 0, kMaxWindowSide, kMaxWindowSide};
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && onAScreen(driver) && SDL_GetDisplayUsableBounds(0, &usable) != 0)
        usable = {0, 0, kMaxWindowSide, kMaxWindowSide};
    const int roomW = std::min(usable.w, kMaxWindowSide),
              roomH = std::min(usable.h, kMaxWindowSide);
    windowed_ = {int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED), w, h};
    if (w <= roomW && h <= roomH) return;
    const double scale = std::min(double(roomW) / w, double(roomH) / h);
    windowed_.width = std::max(1, int(std::floor(w * scale)));
    windowed_.height = std::max(1, int(std::floor(h * scale)));
    fitNote_ = "a " + std::to_string(w) + "x" + std::to_string(h) + " window does not fit the " +
               std::to_string(usable.w) + "x" + std::to_string(usable.h) + " screen: it opens at " +
               std::to_string(windowed_.width) + "x" + std::to_string(windowed_.height) +
               ", the game keeps its size";
}

bool GlWindow::openWith(const ContextAttributes& attributes, bool fullscreen,
                        std::string* failures) {
    Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    for (const ContextTry& t : kTries) {
        setAttributes(t, attributes);
        window_ = SDL_CreateWindow("", windowed_.x, windowed_.y, windowed_.width, windowed_.height,
                                   flags);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            description_ = t.name;
            SDL_SetWindowMaximumSize(window_, kMaxWindowSide, kMaxWindowSide);
            return true;
        }
        *failures += std::string(failures->empty() ? "" : "; ") + t.name + ": " + SDL_GetError();
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    return false;
}

bool GlWindow::open(Size size, const ContextAttributes& attributes, bool fullscreen,
                    std::string* why) {
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // The game reads no typed text, so the compose table that Xlib parses as SDL opens its
    // input method (some 16 ms of a start) may as well be empty.
    ::setenv("XCOMPOSEFILE", "/dev/null", 1);
    std::vector<std::string> available;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
        available.emplace_back(SDL_GetVideoDriver(i));
    const std::string drivers = videoDrivers(available, ::getenv);
    if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    if (drivers.empty() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *why = drivers.empty() ? "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"
                               : "no display (tried " + drivers + ": " + SDL_GetError() + ")";
        return false;
    }
    fitToScreen(size);
    std::string failures;
    bool opened = openWith(attributes, fullscreen, &failures);
    if (opened) {
        description_ += onX11() ? " through EGL" : "";
    } else if (onX11()) {
        // Once asked for EGL, SDL keeps to it until its video starts again.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "0");
        std::string glx;
        opened = restartVideo() && openWith(attributes, fullscreen, &glx);
        if (!opened && glx.empty()) glx = SDL_GetError();
        failures = "EGL: " + failures + "; GLX: " + glx;
        if (opened) description_ += " through GLX";
    }
    if (!opened) {
        *why = "no GL context (" + failures + ")";
        return false;
    }
    // Vsync where the driver honours it; the host limits its frame rate itself as well.
    const bool vsync = SDL_GL_SetSwapInterval(1) == 0;
    description_ += vsync ? ", vsync on" : ", no vsync";
    return true;
}

bool GlWindow::loadGl(gl::Api& api, std::string* why) const {
    std::string missing;
    if (!gl::load(
            api, [](const char* name) { return SDL_GL_GetProcAddress(name); }, &missing)) {
        *why = "the GL driver lacks " + missing;
        return false;
    }
    return true;
}

void GlWindow::setTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}
void GlWindow::show() {
    SDL_ShowWindow(window_);
}
void GlWindow::swap() {
    SDL_GL_SwapWindow(window_);
}

// Without a window manager, asking for full screen changes SDL's idea of the window and
// not the window: it is moved over the screen first, and put back after.
void GlWindow::toggleFullscreen() {
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) {
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        return;
    }
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) == 0) {
        SDL_SetWindowPosition(window_, screen.x, screen.y);
        SDL_SetWindowSize(window_, screen.w, screen.h);
    }
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool GlWindow::holdToMaximum() {
    const Size size = serverWindowSize(window_).value_or(windowSize());
    if (size.width <= kMaxWindowSide && size.height <= kMaxWindowSide) return false;
    SDL_SetWindowSize(window_, std::min(int(size.width), kMaxWindowSide),
                      std::min(int(size.height), kMaxWindowSide));
    return true;
}

Size GlWindow::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {float(w), float(h)};
}

Size GlWindow::framebufferSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {float(w), float(h)};
}

} // namespace stage
