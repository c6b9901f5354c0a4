/*
 * Moves the game on by one step at a time across the services the stage owns; its step counter is
 * the one source of time, copied to the scheduler and the actions before anything runs.
 */
#include "engine/core/stage.h"

#include "engine/audio/audio_engine.h"
#include "engine/core/clock.h"
#include "engine/core/ref.h"
#include "engine/render/draw_list.h"

namespace stage {

Stage& Stage::shared() {
    static Stage stage;
    return stage;
}

AudioEngine& Stage::audio() {
    static SilentAudio silent;
    return audio_ ? *audio_ : silent;
}

void Stage::queueTouch(TouchPhase phase, int id, Vec2 location) {
    queued_.push_back({phase, id, location});
}

double Stage::seconds() const {
    return static_cast<double>(step_) * kStepSeconds;
}

void Stage::advance() {
    ++step_;
    scheduler_.setStep(step_);
    actions_.setStep(step_);
    runner_.applyPending();
    while (!queued_.empty()) {
        // Copied and popped before delivery, so a listener may queue another touch meanwhile; the
        // loop then delivers that one in this same step.
        const QueuedTouch t = queued_.front();
        queued_.pop_front();
        touches_.dispatch(runner_.running(), t.phase, t.id, t.location);
    }
    actions_.update();
    scheduler_.update();
    AutoreleasePool::shared().drain();
}

void Stage::draw(DrawList& list) {
    list.clear();
    if (Scene* scene = runner_.running()) scene->visit(list, Affine{});
}

void Stage::reset() {
    runner_.clear();
    queued_.clear();
    AutoreleasePool::shared().drain();
    touches_.setEnabled(true);
    step_ = 0;
    scheduler_.setStep(0);
    actions_.setStep(0);
    looping_ = true;
}

} // namespace stage
