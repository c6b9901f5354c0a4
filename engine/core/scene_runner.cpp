/*
 * Passes scenes through one pending slot: replaceScene and finishTransition fill it, and
 * applyPending empties it into running_, ending a scene that leaves with onExit before cleanup. A
 * transition runs as a scene itself, and its incoming scene is queued when it ends.
 * pendingAlreadyOnStage_ goes with the slot so that such a scene is not entered a second time.
 */
#include "engine/core/scene_runner.h"

#include "engine/core/stage.h"
#include "engine/core/transition.h"

namespace stage {

void SceneRunner::runWithScene(Scene* scene) {
    if (!scene || running_) return;
    running_.reset(scene);
    enter(scene);
}

void SceneRunner::replaceScene(Scene* scene) {
    if (!scene) return;
    pending_.reset(scene);
    pendingAlreadyOnStage_ = false;
}

Scene* SceneRunner::screen() const {
    if (auto* t = dynamic_cast<Transition*>(running_.get())) return t->incoming();
    return running_.get();
}

void SceneRunner::finishTransition(Transition* transition, Scene* incoming) {
    if (running_.get() != transition || pending_) return; // replaced meanwhile
    pending_.reset(incoming);
    pendingAlreadyOnStage_ = true;
}

void SceneRunner::enter(Scene* scene) {
    auto* transition = dynamic_cast<Transition*>(scene);
    if (transition && observer_.transitionStarted) observer_.transitionStarted(transition);
    ++entered_;
    scene->onEnter();
    if (observer_.sceneEntered) observer_.sceneEntered(scene);
}

void SceneRunner::applyPending() {
    if (!pending_) return;
    RefPtr<Scene> next = pending_;
    const bool onStage = pendingAlreadyOnStage_;
    // The slot is emptied before any scene code runs, so a replaceScene call made from onExit or
    // onEnter stays queued for the next applyPending.
    pending_.reset();
    // This reference keeps the old scene alive through onExit and cleanup once running_ has moved
    // on.
    RefPtr<Scene> old = running_;
    running_ = next;
    auto* transition = dynamic_cast<Transition*>(next.get());
    // A transition keeps a plain old scene running a while longer; anything else leaves now.
    const bool keepOld = transition && old && !dynamic_cast<Transition*>(old.get());
    if (transition) transition->begin(keepOld ? old.get() : nullptr);
    Stage::shared().touches().setEnabled(!transition);
    if (old && !keepOld) {
        if (old->running()) old->onExit();
        old->cleanup();
        if (auto* t = dynamic_cast<Transition*>(old.get())) t->cleanupScenes();
    }
    if (!onStage) enter(next.get());
}

void SceneRunner::clear() {
    pending_.reset();
    if (running_) {
        if (running_->running()) running_->onExit();
        running_->cleanup();
        if (auto* t = dynamic_cast<Transition*>(running_.get())) t->cleanupScenes();
    }
    running_.reset();
}

} // namespace stage
