// What the hosts with a display share: when a frame runs steps and when it draws, and
// what the game's going away from the player and coming back do.
//
// The game is away while any reason holds (the page hidden, the window minimised or
// unfocused, the page held under a cover, the player's pause): the first reason sends it
// to the background, with every touch lifted first, and the last one gone brings it back,
// with no catching up on the time away and a fresh frame drawn.
#pragma once

#include "engine/platform/step_clock.h"

#include <functional>

namespace stage {

class FramePacer {
public:
    enum Reason : unsigned {
        Hidden = 1u << 0,
        Minimised = 1u << 1,
        Unfocused = 1u << 2,
        Held = 1u << 3,
        Paused = 1u << 4,
    };
    enum class Turn { None, WentAway, CameBack };

    // `releaseTouches` lifts every touch that is down, where it last was.
    explicit FramePacer(std::function<void()> releaseTouches)
        : releaseTouches_(std::move(releaseTouches)) {}

    // One reason starts or ends; returns whether the game went away or came back with it.
    Turn setAway(Reason reason, bool holds);
    bool away() const { return reasons_ != 0; }
    bool holds(Reason reason) const { return (reasons_ & reason) != 0; }

    // The steps due after `seconds` of real time; none while the frame loop is stopped.
    long due(double seconds);
    double untilNextStep() const { return clock_.untilNextStep(); }

    // Something besides a step changed what the frame shows (a resize, a window shown).
    void redraw() { redraw_ = true; }
    bool redrawWanted() const { return redraw_; }
    void drawn() { redraw_ = false; }

private:
    std::function<void()> releaseTouches_;
    StepClock clock_;
    unsigned reasons_ = 0;
    bool redraw_ = true;
};

} // namespace stage
