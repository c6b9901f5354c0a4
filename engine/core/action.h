// Timed actions. Durations are counted in whole steps, so sequences meet their
// boundaries exactly. An action starts (captures its start state) when it is run, or
// when the sequence that holds it reaches it.
#pragma once

#include "engine/core/geometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace stage {

class Node;

class Action {
public:
    virtual ~Action() = default;
    virtual void start(Node* target) { target_ = target; }
    // t runs from 0 to 1 over the duration.
    virtual void update(double t) = 0;
    virtual void stop() {}
    // Brings the action to `elapsed` steps after its start.
    virtual void advance(long elapsed);
    long duration() const { return duration_; }
    virtual bool forever() const { return false; }
    Node* target() const { return target_; }

protected:
    explicit Action(long duration) : duration_(duration) {}
    Node* target_ = nullptr;
    long duration_;
};

using ActionPtr = std::unique_ptr<Action>;

class DelayTime : public Action {
public:
    static ActionPtr create(float seconds);
    void update(double) override {}

private:
    using Action::Action;
};

class Show : public Action {
public:
    static ActionPtr create();
    void update(double) override;

private:
    Show() : Action(0) {}
};

class Hide : public Action {
public:
    static ActionPtr create();
    void update(double) override;

private:
    Hide() : Action(0) {}
};

// Fixes its displacement at start, then adds its own progress to wherever the node is,
// so several moves on one node add up.
class MoveTo : public Action {
public:
    static ActionPtr create(float seconds, Vec2 destination);
    void start(Node* target) override;
    void update(double t) override;

private:
    MoveTo(long duration, Vec2 destination) : Action(duration), destination_(destination) {}
    Vec2 destination_, delta_, start_, previous_;
};

class ScaleTo : public Action {
public:
    static ActionPtr create(float seconds, float scale) { return create(seconds, scale, scale); }
    static ActionPtr create(float seconds, float scaleX, float scaleY);
    void start(Node* target) override;
    void update(double t) override;

private:
    ScaleTo(long duration, float sx, float sy) : Action(duration), endX_(sx), endY_(sy) {}
    float endX_, endY_, startX_ = 0, startY_ = 0;
};

// Toggles visibility `times` times over its duration; restores the visibility it found.
class Blink : public Action {
public:
    static ActionPtr create(float seconds, int times);
    void start(Node* target) override;
    void update(double t) override;
    void stop() override;

private:
    Blink(long duration, int times) : Action(duration), times_(times) {}
    int times_;
    bool wasVisible_ = true;
};

// Shows the pictures in turn, `seconds` each, `loops` times; leaves the last one.
class FrameAnimation : public Action {
public:
    static ActionPtr create(std::vector<std::string> pictures, float secondsPerFrame,
                            int loops = 1);
    void start(Node* target) override;
    void update(double t) override;

private:
    FrameAnimation(long duration, std::vector<std::string> pictures, int loops)
        : Action(duration), pictures_(std::move(pictures)), loops_(loops) {}
    std::vector<std::string> pictures_;
    int loops_;
    int shown_ = -1;
};

// Sets a progress timer's percentage from `from` to `to`.
class ProgressFromTo : public Action {
public:
    static ActionPtr create(float seconds, float from, float to);
    void update(double t) override;

private:
    ProgressFromTo(long duration, float from, float to) : Action(duration), from_(from), to_(to) {}
    float from_, to_;
};

// The actions given one by one, as a list.
template <class... A> std::vector<ActionPtr> listOf(A... actions) {
    std::vector<ActionPtr> list;
    (list.push_back(std::move(actions)), ...);
    return list;
}

enum class GroupTiming { oneAfterAnother, allAtOnce };

// Runs a list of actions as one. One after another (a Sequence), each starts when the one
// before it ends and the first with the group; all at once (a Spawn), all start with it.
class ActionGroup : public Action {
public:
    void start(Node* target) override;
    void update(double t) override;
    void advance(long elapsed) override;
    void stop() override;

protected:
    ActionGroup(GroupTiming timing, std::vector<ActionPtr> actions);

private:
    enum class Phase : uint8_t { waiting, running, done };
    GroupTiming timing_;
    std::vector<ActionPtr> actions_;
    std::vector<long> begins_; // steps from the group's start to each action's
    std::vector<Phase> phases_;
    size_t next_ = 0; // every action before it is done
};

// A group of one timing, made from a list or from the actions one by one.
template <GroupTiming timing> class TimedGroup : public ActionGroup {
public:
    static ActionPtr create(std::vector<ActionPtr> actions) {
        return ActionPtr(new TimedGroup(std::move(actions)));
    }
    template <class... A> static ActionPtr create(ActionPtr first, A... rest) {
        return create(listOf(std::move(first), std::move(rest)...));
    }

private:
    explicit TimedGroup(std::vector<ActionPtr> actions) : ActionGroup(timing, std::move(actions)) {}
};

using Sequence = TimedGroup<GroupTiming::oneAfterAnother>;
using Spawn = TimedGroup<GroupTiming::allAtOnce>;

// Runs the inner action `times` times (or forever), starting it afresh for each run.
class Repeat : public Action {
public:
    static ActionPtr create(ActionPtr inner, int times);
    static ActionPtr forever(ActionPtr inner);
    void start(Node* target) override;
    void update(double t) override;
    void advance(long elapsed) override;
    void stop() override;
    bool forever() const override { return times_ < 0; }

private:
    Repeat(long duration, ActionPtr inner, int times)
        : Action(duration), inner_(std::move(inner)), times_(times) {}
    ActionPtr inner_;
    int times_; // negative: forever
    long run_ = 0;
};

class Ease : public Action {
public:
    void start(Node* target) override;
    void update(double t) override { inner_->update(curve(t)); }
    void stop() override { inner_->stop(); }

protected:
    explicit Ease(ActionPtr inner) : Action(inner->duration()), inner_(std::move(inner)) {}
    virtual double curve(double t) const = 0;
    ActionPtr inner_;
};

// Pulls back a little, then overshoots the end a little and settles.
class EaseBackInOut : public Ease {
public:
    static ActionPtr create(ActionPtr inner);
    double curve(double t) const override;

private:
    using Ease::Ease;
};

class EaseElasticIn : public Ease {
public:
    static ActionPtr create(ActionPtr inner, float period = 0.3f);
    double curve(double t) const override;

private:
    EaseElasticIn(ActionPtr inner, float period) : Ease(std::move(inner)), period_(period) {}
    float period_;
};

} // namespace stage
