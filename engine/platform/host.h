// What every host does with the game: launch it at a visible size, hand it touches,
// step it at 60 steps a second, and send it to the background and back.
#pragma once

#include "engine/core/geometry.h"
#include "engine/core/touch.h"

#include <functional>
#include <string>

namespace stage {

class Application;
struct ContextAttributes;
class AudioEngine;
class LogSink;

struct HostConfig {
    Size visibleSize;
    std::string assets;           // folder of the game's pictures and sounds
    AudioEngine* audio = nullptr; // null: silent
    LogSink* log = nullptr;       // null: standard error
    // Makes the GL surface with the attributes the application asked for, between
    // asking and launching; false stops the launch. Null: a host without a display.
    std::function<bool(const ContextAttributes&)> createSurface;
};

namespace host {

// Asks the application for its context attributes, has the host make its surface, then
// launches the application. Returns the launch handler's answer (false without a surface).
// A launch from another asset folder than the last forgets every picture and file read.
bool launch(Application& app, const HostConfig& config);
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
