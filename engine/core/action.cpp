/*
 * Changes a node over a number of steps. A parent calls start, then advance with the total steps
 * since that start, then stop; advance turns the steps into a fraction for update, from which
 * simple actions set the node's state. Groups and repeats override advance to share out whole
 * steps among their inner actions, and their update turns a fraction back into steps. Starting
 * values are read in start, so an action can be run again from wherever the node then is.
 */
#include "engine/core/action.h"

#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/core/progress_timer.h"
#include "engine/core/sprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace stage {

void Action::advance(long elapsed) {
    // A zero duration goes straight to the end, which also avoids dividing by zero. Of 60 steps,
    // 30 give 0.5 and 90 are held at 1.
    update(duration_ == 0
               ? 1.0
               : std::min(1.0, static_cast<double>(elapsed) / static_cast<double>(duration_)));
}

ActionPtr DelayTime::create(float seconds) {
    return ActionPtr(new DelayTime(secondsToSteps(seconds)));
}

ActionPtr Show::create() {
    return ActionPtr(new Show());
}
void Show::update(double) {
    target_->setVisible(true);
}

ActionPtr Hide::create() {
    return ActionPtr(new Hide());
}
void Hide::update(double) {
    target_->setVisible(false);
}

ActionPtr MoveTo::create(float seconds, Vec2 destination) {
    return ActionPtr(new MoveTo(secondsToSteps(seconds), destination));
}

void MoveTo::start(Node* target) {
    Action::start(target);
    start_ = previous_ = target->position();
    delta_ = destination_ - start_;
}

void MoveTo::update(double t) {
    // Whatever else moved the node since our last step is kept.
    const Vec2 now = target_->position();
    // With a start of 0 and a delta of 100, a node left at 20 but found at 25 shifts the start to
    // 5, so halfway is 55. The move then ends 5 past its destination.
    start_ = start_ + (now - previous_);
    const Vec2 next{static_cast<float>(start_.x + delta_.x * t),
                    static_cast<float>(start_.y + delta_.y * t)};
    target_->setPosition(next);
    previous_ = next;
}

ActionPtr ScaleTo::create(float seconds, float scaleX, float scaleY) {
    return ActionPtr(new ScaleTo(secondsToSteps(seconds), scaleX, scaleY));
}

void ScaleTo::start(Node* target) {
    Action::start(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

void ScaleTo::update(double t) {
    // Unlike MoveTo, this overwrites whatever else changed the scale since the last step.
    target_->setScaleX(static_cast<float>(startX_ + (endX_ - startX_) * t));
    target_->setScaleY(static_cast<float>(startY_ + (endY_ - startY_) * t));
}

ActionPtr Blink::create(float seconds, int times) {
    // At least one blink, since update divides by the count.
    return ActionPtr(new Blink(secondsToSteps(seconds), std::max(times, 1)));
}

void Blink::start(Node* target) {
    Action::start(target);
    wasVisible_ = target->visible();
}

void Blink::update(double t) {
    // Each slice is hidden first, then shown: with 2 blinks, hidden up to 0.25 and shown until
    // 0.5. At 1 the remainder is 0 and the node is hidden, so stop has to put its visibility back.
    const double slice = 1.0 / times_;
    target_->setVisible(std::fmod(t, slice) > slice / 2);
}

void Blink::stop() {
    target_->setVisible(wasVisible_);
}

ActionPtr FrameAnimation::create(std::vector<std::string> pictures, float secondsPerFrame,
                                 int loops) {
    // Steps are worked out per frame and then multiplied, so every frame lasts equally long. The
    // size must be read before the pictures are moved away below.
    const long total =
        secondsToSteps(secondsPerFrame) * static_cast<long>(pictures.size()) * std::max(loops, 1);
    return ActionPtr(new FrameAnimation(total, std::move(pictures), std::max(loops, 1)));
}

void FrameAnimation::start(Node* target) {
    Action::start(target);
    // Matches no index, so the first update of every run sets a picture.
    shown_ = -1;
}

void FrameAnimation::update(double t) {
    if (pictures_.empty()) return;
    const long frames = static_cast<long>(pictures_.size()) * loops_;
    // With 4 pictures and 2 loops there are 8 frames: 0.5 gives frame 4, picture 0 again. At 1,
    // frame 8 is held at 7, so the animation ends on its last picture instead of wrapping to the
    // first.
    const long index =
        std::clamp(static_cast<long>(t * static_cast<double>(frames)), 0L, frames - 1) %
        static_cast<long>(pictures_.size());
    if (index == shown_) return;
    shown_ = static_cast<int>(index);
    if (auto* sprite = dynamic_cast<Sprite*>(target_))
        sprite->setPicture(pictures_[static_cast<size_t>(index)]);
}

ActionPtr ProgressFromTo::create(float seconds, float from, float to) {
    return ActionPtr(new ProgressFromTo(secondsToSteps(seconds), from, to));
}

void ProgressFromTo::update(double t) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(target_))
        timer->setPercentage(static_cast<float>(from_ + (to_ - from_) * t));
}

namespace {
long fromFraction(double t, long duration) {
    // Rounding recovers the step a fraction came from: 0.29 of 100 computes to just under 29 and
    // would truncate to 28. Fractions outside 0 to 1, which EaseBackInOut's curve gives, are held
    // at the ends.
    return std::clamp(std::lround(t * static_cast<double>(duration)), 0L, duration);
}
} // namespace

ActionGroup::ActionGroup(GroupTiming timing, std::vector<ActionPtr> actions)
    : Action(0), timing_(timing), actions_(std::move(actions)),
      phases_(actions_.size(), Phase::waiting) {
    // Durations 10, 20 and 5 one after another begin at 0, 10 and 30 and last 35; all at once they
    // begin at 0 and last 20.
    long begin = 0;
    for (const auto& action : actions_) {
        begins_.push_back(begin);
        duration_ = std::max(duration_, begin + action->duration());
        if (timing_ == GroupTiming::oneAfterAnother) begin += action->duration();
    }
}

void ActionGroup::start(Node* target) {
    Action::start(target);
    next_ = 0;
    for (size_t i = 0; i < actions_.size(); ++i) {
        // The first one starts with the group, as it would if run on its own.
        phases_[i] = timing_ == GroupTiming::allAtOnce || i == 0 ? Phase::running : Phase::waiting;
        if (phases_[i] == Phase::running) actions_[i]->start(target);
    }
}

void ActionGroup::advance(long elapsed) {
    // One call can finish several actions and start the next, so no steps are lost at a boundary.
    // next_ is the first action not done; when all run at once, later ones may be done before it,
    // hence the phase check.
    for (size_t i = next_; i < actions_.size(); ++i) {
        if (phases_[i] == Phase::done) continue;
        Action& action = *actions_[i];
        if (phases_[i] == Phase::waiting) {
            // Started only now, so that it reads the node as the action before left it.
            action.start(target_);
            phases_[i] = Phase::running;
        }
        const long local = elapsed - begins_[i];
        if (local < action.duration()) {
            action.advance(local);
            if (timing_ == GroupTiming::oneAfterAnother) return; // the next waits for its end
            continue;
        }
        // Given exactly its full duration, the action reaches its end state even when the elapsed
        // steps overshoot.
        action.advance(action.duration());
        action.stop();
        phases_[i] = Phase::done;
        if (i == next_) ++next_;
    }
}

void ActionGroup::update(double t) {
    advance(fromFraction(t, duration_));
}

void ActionGroup::stop() {
    // Finished actions were stopped in advance and waiting ones never started, so each start gets
    // one stop.
    for (size_t i = next_; i < actions_.size(); ++i)
        if (phases_[i] == Phase::running) actions_[i]->stop();
}

ActionPtr Repeat::create(ActionPtr inner, int times) {
    const int n = std::max(times, 1);
    const long total = inner->duration() * n;
    return ActionPtr(new Repeat(total, std::move(inner), n));
}

ActionPtr Repeat::forever(ActionPtr inner) {
    // The 0 stands for no end, not for an instant. A group goes by duration and would stop this
    // action the first time it advances it.
    return ActionPtr(new Repeat(0, std::move(inner), -1));
}

void Repeat::start(Node* target) {
    Action::start(target);
    run_ = 0;
    inner_->start(target);
}

void Repeat::advance(long elapsed) {
    const long each = inner_->duration();
    // Handled apart because the loop below would never leave an endless repeat of zero length.
    if (each == 0) {
        // An instant inner action repeats once per step; it cannot fill a step more often.
        inner_->advance(0);
        inner_->stop();
        inner_->start(target_);
        return;
    }
    while (times_ < 0 || run_ < times_) {
        // With an inner duration of 10 and 25 steps elapsed, two runs are complete and the third
        // is at 5.
        const long local = elapsed - run_ * each;
        if (local < each) {
            inner_->advance(local);
            return;
        }
        inner_->advance(each);
        inner_->stop();
        ++run_;
        // Not started again after the last run, which is why stop leaves the inner action alone by
        // then.
        if (times_ < 0 || run_ < times_) inner_->start(target_);
    }
}

void Repeat::update(double t) {
    advance(fromFraction(t, duration_));
}

void Repeat::stop() {
    if (times_ < 0 || run_ < times_) inner_->stop();
}

void Ease::start(Node* target) {
    Action::start(target);
    inner_->start(target);
}

ActionPtr EaseBackInOut::create(ActionPtr inner) {
    return ActionPtr(new EaseBackInOut(std::move(inner)));
}

// Leaves the range 0 to 1 on purpose: about -0.1 at 0.25 and 1.1 at 0.75. The halves meet at 0.5,
// and both ends are exact.
double EaseBackInOut::curve(double t) const {
    const double overshoot = 1.70158 * 1.525;
    t *= 2;
    if (t < 1) return (t * t * ((overshoot + 1) * t - overshoot)) / 2;
    t -= 2;
    return (t * t * ((overshoot + 1) * t + overshoot)) / 2 + 1;
}

ActionPtr EaseElasticIn::create(ActionPtr inner, float period) {
    return ActionPtr(new EaseElasticIn(std::move(inner), period));
}

double EaseElasticIn::curve(double t) const {
    // The formula gives a small nonzero value at 0, so both ends are returned as they are.
    if (t == 0 || t == 1) return t;
    // A quarter period of shift brings the sine to its peak at the end, where the result nears 1.
    // With a period of 0.3, halfway gives about -0.016.
    const double s = period_ / 4.0;
    t -= 1;
    return -std::pow(2.0, 10 * t) * std::sin((t - s) * 2 * std::numbers::pi / period_);
}

} // namespace stage
