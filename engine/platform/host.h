// What every host does with the game: launch it at a visible size, hand it touches,
// step it at 60 steps a second, and send it to the background and back.
#pragma once

#include "engine/core/geometry.h"
#include "engine/core/touch.h"

#include <string>

namespace stage {

class Application;
class AudioEngine;
class LogSink;

struct HostConfig {
    Size visibleSize{1024, 768};
    std::string assets;           // folder of the game's pictures and sounds
    AudioEngine* audio = nullptr; // null: silent
    LogSink* log = nullptr;       // null: standard error
};

namespace host {

// Asks the application for its context attributes, then launches it. A launch from
// another asset folder than the last forgets every picture and file read before.
void launch(Application& app, const HostConfig& config);
// Screen coordinates, origin bottom-left; delivered at the next step.
void touch(TouchPhase phase, int id, Vec2 location);
// One step, unless the frame loop is stopped. Returns whether a step ran.
bool step();
void enterBackground();
void enterForeground();
// Drops every scene and callback, for a host that launches again in one process.
void shutdown();

} // namespace host
} // namespace stage
