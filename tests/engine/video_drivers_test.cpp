// Which video drivers the desktop host lets SDL try: the ones that can show a person a
// window here, unless SDL_VIDEODRIVER names one.
#include "engine/platform/sdl2/video_drivers.h"

#include <gtest/gtest.h>
#include <map>

namespace {

TEST(VideoDrivers, OnlyThoseThatShowAWindowUnlessOneIsNamed) {
    const std::vector<std::string> sdl = {"x11",       "wayland", "KMSDRM",
                                          "offscreen", "dummy",   "evdev"};
    struct Case {
        const char* what;
        std::map<std::string, std::string> environment;
        const char* drivers;
    };
    // Without a request, x11 needs DISPLAY, and wayland needs a runtime folder or a socket given
    // by its full path. KMSDRM stays in each time, while offscreen, dummy and evdev stay out. An
    // empty request counts as none. The names keep the order of SDL's list.
    const Case cases[] = {
        {"an X display",
         {{"DISPLAY", ":0"}, {"XDG_RUNTIME_DIR", "/run/user/1"}},
         "x11,wayland,KMSDRM"},
        {"X alone, no runtime folder", {{"DISPLAY", ":0"}}, "x11,KMSDRM"},
        {"a Wayland socket by its path", {{"WAYLAND_DISPLAY", "/run/w-0"}}, "wayland,KMSDRM"},
        {"a Wayland socket by its name alone", {{"WAYLAND_DISPLAY", "wayland-0"}}, "KMSDRM"},
        {"nothing to show on", {}, "KMSDRM"},
        {"offscreen asked for", {{"SDL_VIDEODRIVER", "offscreen"}}, "offscreen"},
        {"dummy asked for, with a display",
         {{"SDL_VIDEODRIVER", "dummy"}, {"DISPLAY", ":0"}},
         "dummy"},
        {"an empty request", {{"SDL_VIDEODRIVER", ""}}, "KMSDRM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Answers as getenv does: null for an unset variable, which differs from one set to an
        // empty string. The pointer stays valid because it points into the case's own map.
        const auto environment = [&](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(stage::videoDrivers(sdl, environment), c.drivers);
    }
    // When no driver in the list can show a window, the answer is an empty string.
    EXPECT_EQ(stage::videoDrivers({"offscreen", "dummy"}, [](const char*) { return nullptr; }), "");
}

} // namespace
