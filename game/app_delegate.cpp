#include "game/app_delegate.h"

#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"
#include "engine/core/stage.h"
#include "game/screen_controls.h"
#include "game/screens/hello_world.h"
#include "game/shell/definition.h"
#include "game/shell/game_state.h"

namespace game {

AppDelegate::~AppDelegate() = default;

void AppDelegate::setContextAttributes() {
    stage::View::setDefaultAttributes(definition().contextAttributes);
}

void AppDelegate::restoreStartingState() {
    game::restoreStartingState();
}

stage::ScreenControls AppDelegate::screenControls() const {
    return runningScreenControls();
}

bool AppDelegate::onLaunch() {
    stage::Stage& stage = stage::Stage::shared();
    // Hosts with a window make their view, titled, before launch; this is for one that has
    // none (the headless host).
    if (!stage.view()) stage.setView({"My Game"});
    // The engine draws no frame statistics on screen: there are none to switch off.
    stage.runWithScene(HelloWorld::scene());
    stage.audio().preloadMusic("Main screen.mp3");
    stage.audio().playMusic("Main screen.mp3", true);
    return true;
}

void AppDelegate::onEnterBackground() {
    stage::Stage& stage = stage::Stage::shared();
    stage.stopFrameLoop();
    stage.audio().pauseMusic();
    stage.audio().pauseAllEffects();
}

void AppDelegate::onEnterForeground() {
    stage::Stage& stage = stage::Stage::shared();
    stage.startFrameLoop();
    stage.audio().resumeMusic();
    stage.audio().resumeAllEffects();
}

stage::Application& nativeMain() {
    stage::systemLog("main", "Fourteen Days starting");
    static AppDelegate app;
    return app;
}

} // namespace game
