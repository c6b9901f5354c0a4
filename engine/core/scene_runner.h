// Keeps the one scene on stage. A replacement asked for during a step takes effect at
// the start of the next step: the old scene leaves the stage and is freed then.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/scene.h"

#include <functional>

namespace stage {

class Transition;

class SceneRunner {
public:
    struct Observer {
        std::function<void(Scene*)> sceneEntered;           // a new screen is on stage
        std::function<void(Transition*)> transitionStarted; // before its scene enters
    };

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* running() const { return running_.get(); }
    Scene* pending() const { return pending_.get(); }
    // The scene of the screen on stage: the incoming one during a transition.
    Scene* screen() const;
    // Called by a transition at its end: its incoming scene, already on stage, takes over.
    void finishTransition(Transition* transition, Scene* incoming);
    void applyPending(); // the first part of a step
    void setObserver(Observer observer) { observer_ = std::move(observer); }
    // How many scenes have come on stage: another number for every new screen.
    long scenesEntered() const { return entered_; }
    void clear();

private:
    void enter(Scene* scene);
    RefPtr<Scene> running_;
    RefPtr<Scene> pending_;
    bool pendingAlreadyOnStage_ = false;
    long entered_ = 0;
    Observer observer_;
};

} // namespace stage
