// The fixed step every host runs at, and exact conversion of seconds to steps.
#pragma once

#include <cmath>

namespace stage {

constexpr int kStepsPerSecond = 60;
constexpr double kStepSeconds = 1.0 / kStepsPerSecond;

inline long secondsToSteps(double seconds) {
    return seconds <= 0 ? 0 : std::lround(seconds * kStepsPerSecond);
}

} // namespace stage
