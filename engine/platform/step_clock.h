// Turns real time into whole fixed steps for a host with a display. Time left over
// waits for the next frame; after a stall (a debugger, a dragged window) at most
// `maxCatchUp` steps run at once and the rest of the lost time is dropped, so the game
// slows down instead of racing through seconds of play in one frame.
#pragma once

#include "engine/core/clock.h"

namespace stage {

class StepClock {
public:
    explicit StepClock(int maxCatchUp = 6) : maxCatchUp_(maxCatchUp) {}
    // Adds real seconds; returns how many steps are due now.
    int advance(double seconds);
    // Seconds until the next step is due.
    double untilNextStep() const { return kStepSeconds * 0.99 - banked_; }
    // Forgets banked time, for a return from the background.
    void reset() { banked_ = 0; }

private:
    int maxCatchUp_;
    double banked_ = 0;
};

} // namespace stage
