// Real time into fixed steps: what runs in each frame, and the cap after a stall.
#include "engine/platform/step_clock.h"

#include <gtest/gtest.h>
#include <vector>

using namespace stage;

TEST(StepClock, TurnsFrameTimesIntoWholeSteps) {
    struct Case {
        const char* name;
        std::vector<double> frames; // seconds between frames
        std::vector<int> steps;     // steps due after each
    };
    const double s = kStepSeconds;
    const Case cases[] = {
        {"60 Hz display: one step a frame", {s, s, s, s}, {1, 1, 1, 1}},
        {"a frame measured a hair short still steps", {0.016666, 0.016666}, {1, 1}},
        {"144 Hz display: a step every 2 or 3 frames",
         {1 / 144.0, 1 / 144.0, 1 / 144.0, 1 / 144.0, 1 / 144.0, 1 / 144.0},
         {0, 0, 1, 0, 1, 0}},
        {"30 Hz display: two steps a frame", {2 * s, 2 * s}, {2, 2}},
        {"a short stall catches up", {5 * s}, {5}},
        {"a long stall is capped and forgotten", {3.0, s}, {6, 1}},
        {"time that stands still or runs back does nothing", {0, -1, s}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepClock clock(6);
        std::vector<int> got;
        for (double f : c.frames) got.push_back(clock.advance(f));
        EXPECT_EQ(got, c.steps);
    }
}

TEST(StepClock, KeepsSixtyStepsASecondOverALongRun) {
    StepClock clock;
    long steps = 0;
    for (int frame = 0; frame < 144 * 100; ++frame) steps += clock.advance(1 / 144.0);
    EXPECT_NEAR(steps, 6000, 1);
}

TEST(StepClock, ResetDropsBankedTime) {
    StepClock clock;
    EXPECT_EQ(clock.advance(kStepSeconds * 0.9), 0);
    EXPECT_NEAR(clock.untilNextStep(), kStepSeconds * 0.09, 1e-9);
    clock.reset();
    EXPECT_EQ(clock.advance(kStepSeconds * 0.5), 0);
    EXPECT_NEAR(clock.untilNextStep(), kStepSeconds * 0.49, 1e-9);
}
