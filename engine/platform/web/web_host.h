// The web host: the game in the page's canvas, with a WebGL 1 context, the browser's
// fingers and mouse as touches, its keys and gamepads through KeyControls, Web Audio, and
// the page's visibility and the player's pause as the game's background and foreground.
//
// The canvas fills the page, its backing store sized to the screen's pixel density by the
// page. The host draws the play area in it, letterboxed and centred (the bars show what the
// backdrops have beyond their edges) or filling it; the game sees one fixed visible size
// whatever the canvas, so a screen built before a rotation or a resize stays right, and
// the same touches give the same game on every screen.
//
// The frame loop is the browser's animation frame, turned into fixed 60 Hz steps; a frame
// draws only when it changes the picture: a step changed what the game shows, or the
// canvas changed.
#pragma once

#include "engine/core/geometry.h"
#include "engine/platform/play_area.h"

#include <string>
#include <vector>

namespace stage {

class Application;
class AudioEngine;
class KeyControls;
class LogSink;

namespace web {

struct WebOptions {
    std::string canvas = "#canvas";
    std::string assets = "/assets"; // in the module's file system
    Size visible;                   // the game's own size, whatever the canvas
    std::string title;              // of the view the canvas shows the game in
    Fit fit = Fit::Letterbox;
    AudioEngine* audio = nullptr;
    LogSink* log = nullptr;
    // The sound effects at whose start the phone vibrates and the gamepads rumble.
    std::vector<std::string> pulseSounds;
};

// Makes the WebGL context, launches the application and hands the frame loop to the
// browser. False when the canvas has no WebGL: the page is told why by the event
// "stage:failed" and nothing runs.
bool run(Application& app, const WebOptions& options);

// For the page's hook: the keys' and gamepads' focus, and whether the player paused.
const KeyControls& keyControls();
bool paused();

// The frames drawn so far, and those left undrawn because they showed what the canvas
// showed already: for the page's test hook.
struct FrameCounts {
    long drawn = 0, unchanged = 0;
};
FrameCounts frameCounts();

} // namespace web
} // namespace stage

// The page holds the game while something covers it (the rotate overlay): as in the
// background, the frame loop and the sound stop until it lets go.
extern "C" void stage_web_hold(int held);
// The player's pause, from the page's pause button (keys and gamepads pause by themselves):
// as in the background, until it ends. The page hears "stage:paused" and "stage:resumed"
// whichever way it starts and ends, and covers the game meanwhile.
extern "C" void stage_web_pause(int paused);
