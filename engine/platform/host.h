// What every host does with the game: launch it at a visible size, hand it touches,
// step it at 60 steps a second, and send it to the background and back.
#pragma once

#include "engine/core/geometry.h"
#include "engine/core/scene_runner.h"
#include "engine/core/screen_controls.h"
#include "engine/core/texture_cache.h"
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
    // A host with a surface shows the game in a view of this title, made before launch.
    std::string title;
    // How the host has its pictures made (see TextureCache): pixels decoded only when a
    // renderer needs them, or textures made by the host itself.
    bool deferPixels = false;
    TextureCache::TextureMaker textureMaker;
    // Hears every screen and transition that comes on stage.
    SceneRunner::Observer sceneObserver;
};

namespace host {

// Starts the process's state afresh (resetProcessState), asks the application for its
// context attributes, has the host make its surface and view, then launches the
// application. Returns the launch handler's answer (false without a surface).
bool launch(Application& app, const HostConfig& config);
// Screen coordinates, origin bottom-left; delivered at the next step.
void touch(TouchPhase phase, int id, Vec2 location);
// One step, unless the frame loop is stopped. Returns whether a step ran.
bool step();
void enterBackground();
void enterForeground();
// The running screen's buttons and how it is played, as the application answers, with the
// number of the screen on stage: for keys, gamepads and a page that keeps clear of buttons.
ScreenControls screenControls();
// At the end of a host's run: drops every scene and callback, and lets go of what the
// host handed in at launch.
void shutdown();

} // namespace host
} // namespace stage
