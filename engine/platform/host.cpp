/*
 * Passes a host's calls on to the shared Stage and the current Application; launch wires up the
 * shared state that the other calls rely on, and shutdown unhooks it.
 */
#include "engine/platform/host.h"

#include "engine/audio/audio_engine.h"
#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/particle_system.h"
#include "engine/core/stage.h"
#include "engine/core/texture_cache.h"
#include "engine/platform/sound_files.h"

namespace stage::host {

bool launch(Application& app, const HostConfig& config) {
    Stage& s = Stage::shared();
    setLogSink(config.log);
    // What was read from one asset folder stays good; another folder starts afresh.
    const std::string assets = config.assets.empty() ? "." : config.assets;
    // Has to come before setRoot, which replaces the folder compared against here.
    if (assets != Files::root()) {
        TextureCache::shared().clear();
        ParticleSystem::forgetFiles();
        forgetSoundChecks();
    }
    Files::setRoot(assets);
    s.setAudio(config.audio);
    s.setVisibleSize(config.visibleSize);
    // The order matters: createSurface is handed the attributes set here, and onLaunch runs only
    // once the surface exists.
    app.setContextAttributes();
    if (config.createSurface && !config.createSurface(View::defaultAttributes())) return false;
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

void shutdown() {
    Stage& s = Stage::shared();
    s.reset();
    // The stage and the log were given plain pointers at launch. They are cleared here so that the
    // host can then destroy what it lent, as DesktopHost does with its audio.
    s.setView(nullptr);
    s.setAudio(nullptr);
    setLogSink(nullptr);
}

} // namespace stage::host
