// The engine's hub: the visible size, the scene runner, the scheduler, the actions, the
// touch dispatcher and the audio engine, and the step that drives them all.
//
// One step: (1) a pending scene replacement takes effect; (2) queued touches are
// delivered in order; (3) actions step, then scheduled callbacks run; (4) the
// autorelease pool drains. A host with a display then draws.
#pragma once

#include "engine/core/action_manager.h"
#include "engine/core/application.h"
#include "engine/core/scene_runner.h"
#include "engine/core/scheduler.h"
#include "engine/core/touch.h"

#include <deque>
#include <optional>

namespace stage {

class AudioEngine;
class DrawList;

class Stage {
public:
    static Stage& shared();

    Size visibleSize() const { return visibleSize_; }
    void setVisibleSize(Size size) { visibleSize_ = size; }

    SceneRunner& runner() { return runner_; }
    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actions() { return actions_; }
    TouchDispatcher& touches() { return touches_; }
    AudioEngine& audio();
    void setAudio(AudioEngine* audio) { audio_ = audio; }
    // The view the host shows the game in; null until one is made.
    const View* view() const { return view_ ? &*view_ : nullptr; }
    void setView(View view) { view_ = std::move(view); }
    void dropView() { view_.reset(); }

    void runWithScene(Scene* scene) { runner_.runWithScene(scene); }
    void replaceScene(Scene* scene) { runner_.replaceScene(scene); }
    Scene* runningScene() const { return runner_.running(); }

    // The frame loop: while stopped, hosts run no steps.
    void stopFrameLoop() { looping_ = false; }
    void startFrameLoop() { looping_ = true; }
    bool frameLoopRunning() const { return looping_; }

    // Touches are queued by the host and delivered at the next step.
    void queueTouch(TouchPhase phase, int id, Vec2 location);
    void advance();
    long step() const { return step_; }
    double seconds() const;
    void draw(DrawList& list);

    // Drops every scene, callback and queued touch; the step counter starts again.
    void reset();

private:
    struct QueuedTouch {
        TouchPhase phase;
        int id;
        Vec2 location;
    };
    Size visibleSize_;
    Scheduler scheduler_;
    ActionManager actions_;
    TouchDispatcher touches_;
    SceneRunner runner_; // last, so its scenes go before the services their nodes leave
    AudioEngine* audio_ = nullptr;
    std::optional<View> view_;
    std::deque<QueuedTouch> queued_;
    long step_ = 0;
    bool looping_ = true;
};

} // namespace stage
