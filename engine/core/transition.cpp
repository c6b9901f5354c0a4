/*
 * Holds two scenes during a hand-over and decides which of them leaves with it. begin() takes the
 * old scene and schedules finish(), which ends that scene, turns touches on and gives the new one
 * to the runner. From then on handedOver_ keeps onExit() and cleanupScenes() from stopping a scene
 * that plays on without the transition. The fade works out its look from the steps since begin().
 */
#include "engine/core/transition.h"

#include "engine/core/clock.h"
#include "engine/core/picture.h"
#include "engine/core/stage.h"
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

namespace stage {

Transition::Transition(float seconds, Scene* incoming) : seconds_(seconds) {
    incoming_.reset(incoming);
}

std::string Transition::screenName() const {
    return incoming_ ? incoming_->screenName() : std::string();
}

void Transition::begin(Scene* outgoing) {
    outgoing_.reset(outgoing);
    begunAt_ = Stage::shared().step();
    scheduleOnce(&Transition::finish, seconds_);
}

void Transition::finish(float) {
    // Set first, so that if the runner takes this transition off the stage below, the new scene is
    // left running.
    handedOver_ = true;
    if (outgoing_) {
        // The old scene must leave the stage and be cleaned up before the reference to it is let
        // go.
        if (outgoing_->running()) outgoing_->onExit();
        outgoing_->cleanup();
        outgoing_.reset();
    }
    Stage::shared().touches().setEnabled(true);
    Stage::shared().runner().finishTransition(this, incoming_.get());
}

void Transition::onEnter() {
    Scene::onEnter();
    // The check keeps a scene that is already running from entering twice.
    if (incoming_ && !incoming_->running()) incoming_->onEnter();
}

void Transition::onExit() {
    // Leaving the stage before the hand-over takes both scenes along.
    if (outgoing_ && outgoing_->running()) outgoing_->onExit();
    if (!handedOver_ && incoming_ && incoming_->running()) incoming_->onExit();
    Scene::onExit();
}

void Transition::cleanupScenes() {
    if (outgoing_) outgoing_->cleanup();
    if (!handedOver_ && incoming_) incoming_->cleanup();
    outgoing_.reset();
    incoming_.reset();
}

long Transition::elapsedSteps() const {
    return Stage::shared().step() - begunAt_;
}

FadeTransition* FadeTransition::create(float seconds, Scene* incoming) {
    auto* fade = new FadeTransition(seconds, incoming);
    fade->autorelease();
    return fade;
}

void FadeTransition::draw(DrawList& list, const Affine& world) {
    // At least one step, so a fade of zero seconds does not divide by zero.
    const double total = std::max(1.0, seconds_ * double(kStepsPerSecond));
    const double t = std::clamp(static_cast<double>(elapsedSteps()) / total, 0.0, 1.0);
    Scene* shown = t < 0.5 ? outgoing_.get() : incoming_.get();
    if (shown) shown->visit(list, world);
    // Darkness peaks at t = 0.5, where the scenes swap, so the change is hidden behind full black.
    // At step 15 of 60, t is 0.25, dark is 0.5 and the alpha is 128, over the old scene.
    const double dark = t < 0.5 ? t * 2 : (1 - t) * 2;
    const Size size = Stage::shared().visibleSize();
    const auto a = static_cast<uint8_t>(std::lround(255 * dark));
    const Vertex quad[4] = {{0, 0, 0, 0, 0, 0, 0, a},
                            {size.width, 0, 0, 0, 0, 0, 0, a},
                            {0, size.height, 0, 0, 0, 0, 0, a},
                            {size.width, size.height, 0, 0, 0, 0, 0, a}};
    list.quad(nullptr, Blend::Alpha, quad);
    // The bars around a play area fade with it, however far they reach.
    const Rect everywhere{{-64 * size.width, -64 * size.height},
                          {129 * size.width, 129 * size.height}};
    quadBeyond(list, everywhere, size, nullptr, {}, {}, {0, 0, 0, a});
}

} // namespace stage
