// Real time into fixed steps: what runs in each frame, and the cap after a stall.
#include "engine/platform/step_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace stage;

namespace {

// Frame times as a browser gives them: one every 1/hz s, each moved by up to `jitter`
// either way (a fixed sequence), rounded down to `resolution` (0.1 ms in Chromium, 1 ms
// where timers are coarse); the intervals between them, in seconds.
std::vector<double> frameIntervals(double hz, int count, double resolution = 0, double jitter = 0) {
    uint32_t noise = 12345;
    double last = 0;
    std::vector<double> intervals;
    for (int i = 0; i <= count; ++i) {
        noise = noise * 1664525u + 1013904223u;
        double t = 3.21 + i / hz + jitter * ((noise >> 8) / double(1 << 24) * 2 - 1);
        if (resolution > 0) t = std::floor(t / resolution) * resolution;
        if (i > 0) intervals.push_back(t - last);
        last = t;
    }
    return intervals;
}

std::vector<int> stepsPerFrame(StepClock& clock, const std::vector<double>& intervals) {
    std::vector<int> steps;
    for (double seconds : intervals) steps.push_back(clock.advance(seconds));
    return steps;
}

std::string drawn(const std::vector<int>& steps) {
    std::string s;
    for (int n : steps) s += char('0' + n);
    return s;
}

} // namespace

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

// At 60 Hz, or near it, every frame runs one step: none repeats the last picture and
// none runs two, however the frame times are rounded and jittered.
TEST(StepClock, FollowsADisplayNearSixtyHertzOneStepAFrame) {
    struct Case {
        const char* name;
        double hz, resolution, jitter;
    };
    const Case cases[] = {
        {"60 Hz", 60, 0, 0},
        {"60 Hz in 0.1 ms", 60, 1e-4, 0},
        {"60 Hz in whole milliseconds", 60, 1e-3, 0},
        {"60 Hz jittered by 2 ms, in 0.1 ms", 60, 1e-4, 2e-3},
        {"60 Hz jittered by 1.5 ms, in whole milliseconds", 60, 1e-3, 1.5e-3},
        {"59.94 Hz in 0.1 ms", 59.94, 1e-4, 0},
        {"59.94 Hz in whole milliseconds, jittered", 59.94, 1e-3, 1e-3},
        {"61 Hz in whole milliseconds", 61, 1e-3, 0},
        {"59 Hz jittered", 59, 1e-4, 1e-3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepClock clock;
        EXPECT_EQ(drawn(stepsPerFrame(clock, frameIntervals(c.hz, 600, c.resolution, c.jitter))),
                  std::string(600, '1'));
    }
}

// Animation frames as headless Chromium gave them to the page (in 0.1 ms; the first and the
// third came after a frame the browser dropped). Counted out in real time, with a
// hundredth of a step's grace, 19 of them would run no step and 18 more two.
TEST(StepClock, RunsOneStepForEachDisplayFrameOfARecordedSequence) {
    const double recordedMs[] = {
        33.3, 16.7, 33.4, 16.6, 16.7, 16.6, 16.7, 16.6, 16.7, 16.6, 16.8, 16.6, 16.6, 16.7, 16.7,
        16.7, 16.7, 16.6, 16.7, 16.7, 16.6, 16.7, 16.6, 16.7, 16.6, 16.7, 16.7, 16.6, 16.7, 16.7,
        16.7, 16.6, 16.7, 16.6, 16.7, 16.7, 16.6, 16.8, 16.6, 16.7, 16.6, 16.7, 16.7, 16.6, 16.7,
        16.7, 16.6, 16.7, 16.6, 16.7, 16.7, 16.6, 16.7, 16.6, 16.8, 16.6, 16.6, 16.8, 16.6, 16.7,
        16.7, 16.6, 16.7, 16.6, 16.7, 16.7, 16.6, 16.7, 16.6, 16.8, 16.6, 16.7, 16.6, 16.7, 16.7,
        16.6, 16.7, 16.6, 16.7, 16.7, 16.7, 16.6, 16.7, 16.7, 16.7, 16.5, 16.7, 16.7, 16.7, 16.7,
        16.6, 16.7, 16.6, 16.7, 16.7, 16.7, 16.6, 16.7, 16.6, 16.7, 16.6, 16.7, 16.7, 16.7, 16.6,
        16.8, 16.6, 16.6, 16.7, 16.7, 16.6, 16.7, 16.7, 16.6, 16.7, 16.6, 16.8, 16.6, 16.6, 16.7,
        16.7, 16.7, 16.6, 16.7, 16.7, 16.6, 16.7, 16.7, 16.7, 16.6, 16.7, 16.6, 16.7, 16.7, 16.7,
        16.6, 16.7, 16.7, 16.5, 16.8, 16.6, 16.7, 16.7, 16.7, 16.6, 16.6, 16.7, 16.7, 16.7, 16.6,
        16.7, 16.6, 16.7, 16.6, 16.8, 16.6, 16.6, 16.8, 16.6, 16.7, 16.6, 16.7, 16.7, 16.6, 16.7,
        16.6, 16.7, 16.7, 16.7, 16.7, 16.6, 16.7, 16.7, 16.6, 16.7, 16.6, 16.7, 16.6, 16.7, 16.7,
        16.6, 16.7, 16.7, 16.7, 16.7, 16.6, 16.6, 16.7, 16.7, 16.6, 16.7, 16.7, 16.7, 16.6, 16.7,
        16.6, 16.7, 16.7, 16.6, 16.7, 16.7, 16.7, 16.7, 16.6, 16.6, 16.7, 16.7, 16.7, 16.6, 16.7,
        16.6, 16.7, 16.7, 16.7, 16.6, 16.7, 16.6, 16.7, 16.6, 16.7, 16.7, 16.7, 16.7, 16.6, 16.7,
        16.6, 16.7, 16.7, 16.6, 16.7, 16.6, 16.8, 16.6, 16.7, 16.7, 16.6, 16.6, 16.7, 16.7, 16.6};
    std::vector<double> intervals;
    for (double ms : recordedMs) intervals.push_back(ms / 1000);
    StepClock clock;
    EXPECT_EQ(drawn(stepsPerFrame(clock, intervals)), "212" + std::string(237, '1'));
}

TEST(StepClock, StepsEveryOtherFrameAt120HzAndTwiceAFrameAt30Hz) {
    struct Case {
        const char* name;
        double hz, resolution, jitter;
        std::string pattern; // repeated over every frame
    };
    const Case cases[] = {
        {"120 Hz", 120, 0, 0, "01"},
        {"120 Hz in 0.1 ms, jittered", 120, 1e-4, 0.5e-3, "01"},
        {"120 Hz in whole milliseconds", 120, 1e-3, 0, "01"},
        {"119.88 Hz in 0.1 ms", 119.88, 1e-4, 0, "01"},
        {"30 Hz in whole milliseconds", 30, 1e-3, 1e-3, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepClock clock;
        std::string expected;
        while (expected.size() < 600) expected += c.pattern;
        EXPECT_EQ(drawn(stepsPerFrame(clock, frameIntervals(c.hz, 600, c.resolution, c.jitter))),
                  expected);
    }
}

// Between the rates it follows, the clock counts real time out in steps: never two in a
// frame, and over ten seconds within a step of what the time makes.
TEST(StepClock, CountsRealTimeAtOtherRates) {
    for (double hz : {75.0, 90.0, 100.0, 144.0, 165.0, 50.0}) {
        SCOPED_TRACE(hz);
        const int frames = int(10 * hz);
        for (double resolution : {1e-4, 1e-3}) {
            StepClock clock;
            const std::vector<double> intervals = frameIntervals(hz, frames, resolution, 0.3e-3);
            long steps = 0;
            double seconds = 0;
            for (double interval : intervals) {
                const int due = clock.advance(interval);
                EXPECT_LE(due, hz < 60 ? 2 : 1);
                steps += due;
                seconds += interval;
                ASSERT_NEAR(double(steps), seconds / kStepSeconds, 1.5);
            }
        }
    }
}

TEST(StepClock, CatchesUpAfterAStallAndDroppedFrames) {
    struct Case {
        const char* name;
        double gap;           // one frame comes this late
        std::vector<int> now; // the steps of that frame and the next two
    };
    const Case cases[] = {
        {"one frame dropped", 2 / 60.0, {2, 1, 1}},
        {"three frames dropped", 4 / 60.0, {4, 1, 1}},
        {"a stall of a second: six steps, the rest dropped", 1.0, {6, 1, 1}},
        {"a stall of a minute", 60.0, {6, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepClock clock;
        std::vector<double> intervals = frameIntervals(60, 120, 1e-4);
        intervals[60] = c.gap;
        const std::vector<int> steps = stepsPerFrame(clock, intervals);
        EXPECT_EQ(std::vector<int>(steps.begin() + 60, steps.begin() + 63), c.now);
        EXPECT_EQ(drawn({steps.begin() + 63, steps.end()}), std::string(57, '1'));
    }
}

// A page or window coming back: the host forgets the time away (its first frame back
// only starts the clock) and the frames step as before, at once.
TEST(StepClock, AFrameLoopComingBackStepsAsBefore) {
    struct Case {
        double hz;
        std::string after; // the steps of the first frames back
    };
    for (const Case& c : {Case{60, std::string(60, '1')}, Case{120, "010101010101"}}) {
        SCOPED_TRACE(c.hz);
        StepClock clock;
        stepsPerFrame(clock, frameIntervals(c.hz, 301, 1e-4));
        clock.reset();
        EXPECT_EQ(clock.advance(0), 0);
        const auto back = frameIntervals(c.hz, int(c.after.size()), 1e-4);
        EXPECT_EQ(drawn(stepsPerFrame(clock, back)), c.after);
    }
}

// A host whose swaps do not wait for the display (a virtual X server) waits on its own
// until the next step is due: one step each time it wakes, at real time's pace.
TEST(StepClock, PacesAHostThatWaitsOnItsOwn) {
    for (double late : {0.0, 0.2e-3, 0.9e-3}) {
        SCOPED_TRACE(late);
        StepClock clock;
        long steps = 0;
        double seconds = 0;
        const auto frame = [&](double interval) { // one turn of the host's loop
            const int due = clock.advance(interval);
            EXPECT_LE(due, 1);
            steps += due;
            seconds += interval;
            return due;
        };
        double next = 0.1e-3; // the loop's first turn comes at once
        while (seconds < 10) {
            if (frame(next) > 0) {
                next = 2e-3; // drawing the frame
                continue;
            }
            // The limiter sleeps whole milliseconds when there is more than one to wait,
            // and wakes up `late`; otherwise the loop turns again at once.
            const double wait = clock.untilNextStep();
            next = wait > 1e-3 ? std::floor(wait * 1000) / 1000 + late : 0.05e-3;
        }
        EXPECT_NEAR(double(steps), seconds / kStepSeconds, 1.5);
    }
}

TEST(StepClock, KeepsSixtyStepsASecondOverALongRun) {
    StepClock clock;
    long steps = 0;
    for (int frame = 0; frame < 144 * 100; ++frame) steps += clock.advance(1 / 144.0);
    EXPECT_NEAR(double(steps), 6000, 1);
}

TEST(StepClock, ResetDropsBankedTime) {
    StepClock clock;
    EXPECT_EQ(clock.advance(kStepSeconds * 0.3), 0);
    EXPECT_NEAR(clock.untilNextStep(), kStepSeconds * 0.69, 1e-9);
    clock.reset();
    EXPECT_EQ(clock.advance(kStepSeconds * 0.5), 0);
    EXPECT_NEAR(clock.untilNextStep(), kStepSeconds * 0.49, 1e-9);
}
