// Turns the real time between a display's frames into whole fixed steps.
//
// A display whose frames come at 60 Hz (within a few per cent: 59.94, 61), or at 30 or
// 120 Hz, is followed frame by frame: each of its frames runs its share of steps (one at
// 60 Hz, two at 30 Hz, one every other frame at 120 Hz) however its timestamps are
// rounded or jittered, so that no frame repeats the last picture and none runs two steps.
// A step is still 1/60 s of game time; the game then keeps the display's pace, a few per
// cent off real time at most. A frame the display dropped runs its missed steps too. At
// other rates (75 Hz, 144 Hz) the real time is counted out in steps as it passes.
//
// After a stall (a debugger, a dragged window) at most `maxCatchUp` steps run at once and
// the rest of the lost time is dropped, so the game slows down instead of racing through
// seconds of play in one frame.
#pragma once

#include "engine/core/clock.h"

#include <array>

namespace stage {

class StepClock {
public:
    explicit StepClock(int maxCatchUp = 6) : maxCatchUp_(maxCatchUp) {}
    // Adds the real seconds since the last frame; returns how many steps are due now.
    int advance(double seconds);
    // Seconds until the next step is due, for a host that waits on its own.
    double untilNextStep() const;
    // Forgets banked time, for a return from the background; the display's rate is kept.
    void reset();

private:
    void remember(double seconds);
    void follow(); // locks to the display's rate, or lets go of it

    static constexpr size_t kWindow = 16; // the latest frame times, for the display's rate
    int maxCatchUp_;
    double banked_ = 0; // real seconds not yet stepped
    std::array<double, kWindow> intervals_{};
    size_t measured_ = 0, next_ = 0;
    int lock_ = -1;         // which rate the clock follows; -1: none, real time
    double period_ = 0;     // the display's frame, as measured, while locked
    double sinceFrame_ = 0; // seconds since the last whole frame, while locked
    long phase_ = 0;        // frames counted towards the next step, at 120 Hz
};

} // namespace stage
