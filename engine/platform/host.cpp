/*
 * Passes a host's calls on to the shared Stage and the current Application. launch clears the
 * process state and wires in what the host supplies, step and touch then drive the stage, and
 * shutdown takes the host's audio, observer and log out again.
 */
#include "engine/platform/host.h"

#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/stage.h"
#include "engine/platform/process_state.h"

namespace stage::host {

bool launch(Application& app, const HostConfig& config) {
    // Goes first, because it also resets the file root, the visible size and the view's default
    // attributes, which are set below.
    resetProcessState(&app);
    Stage& s = Stage::shared();
    setLogSink(config.log);
    if (!config.assets.empty()) Files::setRoot(config.assets);
    TextureCache& pictures = TextureCache::shared();
    pictures.setDeferPixels(config.deferPixels);
    pictures.setTextureMaker(config.textureMaker);
    s.runner().setObserver(config.sceneObserver);
    s.setAudio(config.audio);
    s.setVisibleSize(config.visibleSize);
    app.setContextAttributes();
    if (config.createSurface) {
        // Reads the default attributes, so setContextAttributes must have run by now.
        if (!config.createSurface(View::defaultAttributes())) return false;
        s.setView({config.title});
    }
    return app.onLaunch();
}

void touch(TouchPhase phase, int id, Vec2 location) {
    Stage::shared().queueTouch(phase, id, location);
}

bool step() {
    Stage& s = Stage::shared();
    if (!s.frameLoopRunning()) return false;
    s.advance();
    return true;
}

void enterBackground() {
    if (Application* app = Application::shared()) app->onEnterBackground();
}

void enterForeground() {
    if (Application* app = Application::shared()) app->onEnterForeground();
}

ScreenControls screenControls() {
    const Application* app = Application::shared();
    ScreenControls controls = app ? app->screenControls() : ScreenControls{};
    // Overwrites whatever number the application gave, so that KeyControls notices a new screen
    // even when its buttons have the same names.
    controls.screen = Stage::shared().runner().scenesEntered();
    return controls;
}

void shutdown() {
    Stage& s = Stage::shared();
    s.reset();
    s.dropView();
    s.setAudio(nullptr);
    s.runner().setObserver({});
    setLogSink(nullptr);
}

} // namespace stage::host
