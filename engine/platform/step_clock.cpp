#include "engine/platform/step_clock.h"

#include <cmath>

namespace stage {

int StepClock::advance(double seconds) {
    if (!(seconds > 0)) return 0; // a clock that stood still or ran back
    banked_ += seconds;
    // A step is due a hundredth of a step early, so that a 60 Hz frame measured a little
    // short still makes its step; the time borrowed stays owed.
    const double due = std::floor(banked_ / kStepSeconds + 0.01);
    if (due > maxCatchUp_) {
        banked_ = 0;
        return maxCatchUp_;
    }
    banked_ -= due * kStepSeconds;
    return int(due);
}

} // namespace stage
