#include "engine/platform/step_clock.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace stage {
namespace {

// The rates followed frame by frame, slowest first: steps a frame, frames a step.
struct Rate {
    int steps, frames;
};
constexpr Rate kRates[] = {{2, 1}, {1, 1}, {1, 2}}; // 30, 60 and 120 Hz
// How far the measured frame may be from a rate's: to lock to it, to stay locked.
constexpr double kLockBand = 0.03, kKeepBand = 0.05;
// How far a frame time may stray from a whole number of a rate's frames and still count
// as those frames; and the most frames it may stand for (the display dropped the others).
constexpr double kJitter = 0.25;
constexpr double kMostFrames = 4;
// The rate's own frame, counted in this many times with the measured ones: a first frame
// or two, rounded or late, do not keep the clock from locking to a display at 60 Hz.
constexpr double kPriorFrames = 4;

double frameOf(const Rate& r) {
    return kStepSeconds * r.steps / r.frames;
}

} // namespace

void StepClock::remember(double seconds) {
    intervals_[next_] = seconds;
    next_ = (next_ + 1) % kWindow;
    measured_ = std::min(measured_ + 1, kWindow);
}

// A rate fits when three frame times in four are whole numbers of its frames (the others:
// stalls, a host's own short waits) and their mean frame is within the band.
void StepClock::follow() {
    for (int i = 0; i < int(std::size(kRates)); ++i) {
        const double frame = frameOf(kRates[i]);
        double sum = 0;
        size_t fitting = 0;
        for (size_t k = 0; k < measured_; ++k) {
            const double frames = std::round(intervals_[k] / frame);
            if (frames < 1 || frames > kMostFrames ||
                std::fabs(intervals_[k] / frame - frames) > kJitter)
                continue;
            sum += intervals_[k] / frames;
            ++fitting;
        }
        if (4 * fitting < 3 * measured_) continue;
        const double period =
            (sum + kPriorFrames * frame) / (static_cast<double>(fitting) + kPriorFrames);
        if (std::fabs(period / frame - 1) > (i == lock_ ? kKeepBand : kLockBand)) continue;
        if (i != lock_) {
            lock_ = i;
            sinceFrame_ = 0;
            phase_ = 0;
        }
        period_ = period;
        return;
    }
    lock_ = -1;
}

int StepClock::advance(double seconds) {
    if (!(seconds > 0)) return 0; // a clock that stood still or ran back
    remember(seconds);
    follow();
    banked_ += seconds;
    double due = 0;
    if (lock_ < 0) {
        // A step is due a hundredth of a step early, so that a frame measured a little
        // short still makes its step; the time borrowed stays owed.
        due = std::max(0.0, std::floor(banked_ / kStepSeconds + 0.01));
    } else {
        // Whole frames of the display; a callback that came early counts with the next.
        sinceFrame_ += seconds;
        const double frames = std::round(sinceFrame_ / period_);
        if (frames >= 1) {
            sinceFrame_ = 0;
            const Rate& rate = kRates[lock_];
            const double counted = static_cast<double>(phase_) + frames * rate.steps;
            due = std::floor(counted / rate.frames);
            phase_ = due > maxCatchUp_ ? 0 : long(counted - due * rate.frames);
        }
    }
    if (due > maxCatchUp_) {
        banked_ = 0;
        return maxCatchUp_;
    }
    banked_ -= due * kStepSeconds;
    // Locked, the steps keep the display's pace: what is owed to real time stays within
    // a step either way, for the time the clock lets go.
    if (lock_ >= 0) banked_ = std::clamp(banked_, -kStepSeconds, kStepSeconds);
    return int(due);
}

double StepClock::untilNextStep() const {
    if (lock_ < 0) return kStepSeconds * 0.99 - banked_;
    // Until the display's frame that completes the next step.
    const Rate& rate = kRates[lock_];
    const long frames = (rate.frames - phase_ + rate.steps - 1) / rate.steps;
    return std::max(0.0, static_cast<double>(frames) * period_ - sinceFrame_);
}

void StepClock::reset() {
    banked_ = 0;
    sinceFrame_ = 0;
    phase_ = 0;
}

} // namespace stage
