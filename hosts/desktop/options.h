// The desktop game's command line.
#pragma once

#include "engine/platform/sdl2/desktop_host.h"

#include <string>
#include <vector>

namespace desktop {

// A window's size, and the game's, a side at a time, from --size or a played script.
inline constexpr int kMinGameSide = 64, kMaxGameSide = 16384;
inline bool isGameSize(double width, double height) {
    return width >= kMinGameSide && height >= kMinGameSide && width <= kMaxGameSide &&
           height <= kMaxGameSide;
}

struct Options {
    stage::DesktopOptions host;
    bool sizeGiven = false;
    bool stretch = false;  // the game's size is the window's
    std::string record;    // where to write the play as a headless script
    std::string play;      // a headless script to play in the window
    std::string moreGames; // the page "more games" opens; none when empty
    bool quitAfterPlay = false;
    bool help = false;
};

struct Parsed {
    Options options;
    std::string error; // set when the command line cannot be used
};

Parsed parseOptions(const std::vector<std::string>& args);
extern const char* const kUsage;

} // namespace desktop
