#include "engine/platform/sdl2/video_drivers.h"

namespace stage {

namespace {
bool set(const Environment& environment, const char* name) {
    const char* value = environment(name);
    return value && *value;
}

bool canShow(std::string_view driver, const Environment& environment) {
    if (!onAScreen(driver)) return false;
    if (driver == "x11") return set(environment, "DISPLAY");
    if (driver == "wayland") {
        // Without a runtime folder the client library can only reach a socket named by
        // an absolute path, and says so on standard error when it cannot.
        const char* display = environment("WAYLAND_DISPLAY");
        return set(environment, "WAYLAND_SOCKET") || (display && *display == '/') ||
               set(environment, "XDG_RUNTIME_DIR");
    }
    return true;
}
} // namespace

bool onAScreen(std::string_view driver) {
    return driver != "offscreen" && driver != "dummy" && driver != "evdev";
}

std::string videoDrivers(const std::vector<std::string>& available,
                         const Environment& environment) {
    if (set(environment, "SDL_VIDEODRIVER")) return environment("SDL_VIDEODRIVER");
    std::string drivers;
    for (const std::string& driver : available) {
        if (!canShow(driver, environment)) continue;
        drivers += (drivers.empty() ? "" : ",") + driver;
    }
    return drivers;
}

} // namespace stage
