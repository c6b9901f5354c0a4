// The day clock of each task: its percentage call by call, the calls on which the
// patrol rows run, and the end of the day.
#include "task_fixture.h"

#include <bit>
#include <cstdint>
#include <cstdio>

namespace game::testing {
namespace {

struct ClockCase {
    TaskCase task;
    double step;
    bool doubleArithmetic; // widened to double, step added, rounded back to float
    const char* logPrefix; // null: no debug line
    int endCall;
    std::vector<int> looks, criminalVisits, strolls;
};

const std::vector<int> kHammerLooks{18, 38, 60, 100, 118, 136, 160};
const std::vector<int> kHammerVisits{1, 78, 178};
const std::vector<int> kHammerStrolls{29, 53, 93, 150};

const ClockCase kClocks[] = {
    {kTasks[0], 0.5, false, "", 200, {1, 26, 68, 110, 150}, {}, {50, 94, 136, 174, 180}},
    {kTasks[1], 0.5, false, "no :", 200, kHammerLooks, kHammerVisits, kHammerStrolls},
    {kTasks[2], 0.8, true, "no :", 125, {1, 19, 42, 61, 77}, {102}, {33, 93, 119}},
    {kTasks[3], 0.5, false, nullptr, 200, kHammerLooks, kHammerVisits, kHammerStrolls},
    {kTasks[4], 0.9, true, "no :", 112, {14, 32, 52, 84}, {1, 67}, {28, 47, 80, 101}},
};

std::string clockLine(const char* prefix, float percent) {
    char text[64];
    std::snprintf(text, sizeof text, "%s%f", prefix, double(percent));
    return text;
}

// The day clock's line in a step: the first line of the step, unless it is the plan
// board's row of equals signs.
std::string clockLineAt(const TaskRun& run, long step) {
    for (const Record& r : run.game.find(Kind::Log))
        if (r.step == step && r.tag.empty()) return r.text.starts_with("=") ? "" : r.text;
    return {};
}

TEST(TaskDayClock, AdvancesByItsStepOnEveryCallAndEndsTheDayOnTheCallThatReaches100) {
    for (const ClockCase& c : kClocks) {
        SCOPED_TRACE(c.task.scene);
        TaskRun run(c.task.scene);
        float counter = 0;
        for (int n = 1; n <= c.endCall; ++n) {
            run.runTo(run.call(n) - 1);
            ASSERT_EQ(run.game.screen(), c.task.scene) << "call " << n;
            run.runTo(run.call(n));
            counter =
                c.doubleArithmetic ? float(double(counter) + c.step) : counter + float(c.step);
            const float shown = std::min(counter, 100.0f);
            ASSERT_EQ(run.percent("dayClock"), shown) << "call " << n;
            ASSERT_EQ(clockLineAt(run, run.call(n)),
                      c.logPrefix ? clockLine(c.logPrefix, shown) : "")
                << "call " << n;
        }
        EXPECT_GE(counter, 100.0f);
        EXPECT_EQ(run.dayLoweredAt(), run.call(c.endCall));
        EXPECT_EQ(run.game.state().day, 13);
        EXPECT_EQ(run.game.state().doneLevelArrow, c.task.index);
        run.game.steps(1);
        EXPECT_EQ(run.game.screen(), "ThePlanScene");
        EXPECT_EQ(run.game.find(Kind::Transition).size(), 0u);
    }
}

// The double-precision clocks reach values that are not the decimal multiples of their
// step; the timetables hold them as these bits.
TEST(TaskDayClock, DoublePrecisionClocksReachTheTimetablesBitPatterns) {
    struct Spot {
        TaskCase task;
        int call;
        uint32_t bits;
    };
    const Spot spots[] = {
        {kTasks[2], 1, 0x3F4CCCCD},   {kTasks[2], 19, 0x41733336},  {kTasks[2], 33, 0x41D3332F},
        {kTasks[2], 42, 0x42066663},  {kTasks[2], 61, 0x4243332C},  {kTasks[2], 77, 0x4276665C},
        {kTasks[2], 93, 0x4294CCCC},  {kTasks[2], 102, 0x42A33336}, {kTasks[2], 119, 0x42BE6670},
        {kTasks[4], 1, 0x3F666666},   {kTasks[4], 14, 0x41499998},  {kTasks[4], 28, 0x41C99996},
        {kTasks[4], 32, 0x41E66662},  {kTasks[4], 47, 0x42293335},  {kTasks[4], 52, 0x423B3337},
        {kTasks[4], 67, 0x4271333D},  {kTasks[4], 80, 0x42900007},  {kTasks[4], 84, 0x4297333B},
        {kTasks[4], 101, 0x42B5CCD8},
    };
    for (const Spot& s : spots) {
        SCOPED_TRACE(std::string(s.task.scene) + " call " + std::to_string(s.call));
        TaskRun run(s.task.scene);
        run.runTo(run.call(s.call));
        EXPECT_EQ(std::bit_cast<uint32_t>(run.percent("dayClock")), s.bits);
    }
    // 15.2 written as a decimal float is a different number: such a row would never run.
    EXPECT_NE(std::bit_cast<uint32_t>(15.2f), 0x41733336u);

    TaskRun grill("GrillScene");
    grill.runTo(grill.call(124));
    EXPECT_EQ(clockLineAt(grill, grill.call(124)), "no :99.200089");
    EXPECT_EQ(grill.game.screen(), "GrillScene");
}

// Which rows ran, seen from the guard: a look starts looping footsteps 0.1 s after its
// call, a criminal visit shows the criminal walking on the next step, and a stroll puts
// one more action on the guard in the call's own step.
TEST(TaskDayClock, PatrolRowsRunOnTheCallsOfTheirTimetable) {
    for (const ClockCase& c : kClocks) {
        SCOPED_TRACE(c.task.scene);
        TaskRun run(c.task.scene);
        std::vector<int> visits, strolls;
        size_t actionsBefore = run.node("guard").runningActions();
        std::string pictureBefore = run.guardPicture();
        while (run.game.screen() == c.task.scene) {
            run.game.steps(1);
            if (run.game.screen() != c.task.scene) break;
            const long since = run.game.step() - run.entered;
            const size_t actions = run.node("guard").runningActions();
            const std::string picture = run.guardPicture();
            if (since % 30 == 0 && actions > actionsBefore) strolls.push_back(int(since / 30));
            if (picture == "inside_criminal_2.png" &&
                pictureBefore.find("criminal") == std::string::npos)
                visits.push_back(int((since - 2) / 30));
            actionsBefore = actions;
            pictureBefore = picture;
        }
        std::vector<int> looks;
        for (const Record& r : run.game.find(Kind::Sound, "play", "Footstep of police.mp3"))
            if (r.loop && *r.loop) looks.push_back(int((r.step - 6 - run.entered) / 30));
        EXPECT_EQ(looks, c.looks);
        EXPECT_EQ(visits, c.criminalVisits);
        EXPECT_EQ(strolls, c.strolls);
    }
}

TEST(TaskDayClock, TheEndOfTheDayCallsThePoliceInTheDrillTasksWhileSoundIsOn) {
    struct Case {
        TaskCase task;
        int music;
        bool police;
    };
    const Case cases[] = {
        {kTasks[0], 1, false}, {kTasks[1], 1, false}, {kTasks[2], 1, true},  {kTasks[3], 1, true},
        {kTasks[4], 1, true},  {kTasks[2], 0, false}, {kTasks[4], 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.task.scene) + " MUSIC " + std::to_string(c.music));
        TaskRun run(c.task.scene, {1024, 768}, c.music);
        run.runUntil([&] { return run.game.screen() != c.task.scene; }, 100 * 60 + 10);
        const long end = run.dayLoweredAt();
        EXPECT_EQ(run.soundSteps("play", "Police.mp3"),
                  c.police ? std::vector<long>{end} : std::vector<long>{});
    }
}

// The end of the day keeps the same task selected: the hammer and later tasks store their
// own index again, the map task leaves the value as it found it (0 in a real game).
TEST(TaskDayClock, TheEndOfTheDayKeepsTheTaskToDo) {
    const struct {
        TaskCase task;
        int arrowBefore, arrowAfter;
    } cases[] = {{kTasks[0], 0, 0}, {kTasks[0], 3, 3}, {kTasks[1], 3, 1}, {kTasks[4], 0, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.task.scene) + " from " + std::to_string(c.arrowBefore));
        headless::HeadlessGame game;
        game.launch();
        game.set("DoneLevelArrow", c.arrowBefore);
        game.open(c.task.scene);
        game.wait(101);
        EXPECT_EQ(game.screen(), "ThePlanScene");
        EXPECT_EQ(game.state().doneLevelArrow, c.arrowAfter);
        EXPECT_EQ(game.state().day, 13);
    }
}

// The map task's end of day stops the guard's footsteps, whatever they are.
TEST(TaskDayClock, TheMapTasksEndOfDayStopsTheFootsteps) {
    TaskRun run("TheMapView");
    run.runTo(run.call(200));
    const auto lastFootsteps = run.game.find(Kind::Sound, "play", "Footstep of police.mp3").back();
    const auto stops = run.soundSteps("stop");
    ASSERT_FALSE(stops.empty());
    EXPECT_EQ(stops.back(), run.call(200));
    EXPECT_EQ(run.game.find(Kind::Sound, "stop").back().id, lastFootsteps.id);
}

// A catch in the last second of the map task's day: the day ends first and takes the
// scene with it, so the busted screen never comes and Day drops only once.
TEST(TaskDayClock, ADayThatEndsWhileACatchIsPendingGoesToThePlanBoard) {
    TaskRun run("TheMapView");
    run.tapIn(run.at(99.5));
    EXPECT_EQ(run.soundSteps("play", "Police.mp3").size(), 1u);
    EXPECT_EQ(run.game.state().doneLevelArrow, 0);
    run.runTo(run.at(103));
    EXPECT_EQ(run.game.screen(), "ThePlanScene");
    EXPECT_EQ(run.game.state().day, 13);
    EXPECT_TRUE(run.game.find(Kind::Transition).empty());
}

} // namespace
} // namespace game::testing
