// When the guard watches, and what being caught does: the touch and the work variants,
// the window zone, and the busted screen that follows.
#include "game/tasks/window_zone.h"
#include "task_fixture.h"

#include <cmath>

namespace game::testing {
namespace {

bool policeCalledIn(const TaskRun& run, long step) {
    for (long s : run.soundSteps("play", "Police.mp3"))
        if (s == step) return true;
    return false;
}

// Taps at moments around a look: the guard watches from 1.2 s after the look's row until
// his walk back begins, N + 1.1 s after it. A touch is delivered before the callbacks of
// its step, so a touch in the step where watching begins (ends) still starts work (is
// still caught).
TEST(TaskWatching, ATouchIsACatchExactlyWhileTheGuardWatchesAfterALook) {
    struct Probe {
        const char* moment;
        long (*offset)(const TaskCase&); // steps after the look's row
        bool caught;
    };
    const Probe probes[] = {
        {"1.1 s after the look", [](const TaskCase&) { return 66L; }, false},
        {"in the step watching begins", [](const TaskCase&) { return 72L; }, false},
        {"one step later", [](const TaskCase&) { return 73L; }, true},
        {"in the step the walk back begins",
         [](const TaskCase& t) { return 6L + 60L * t.walkSeconds + 60; }, true},
        {"one step later", [](const TaskCase& t) { return 7L + 60L * t.walkSeconds + 60; }, false},
    };
    for (const TaskCase& task : kTasks) {
        for (const Probe& p : probes) {
            SCOPED_TRACE(std::string(task.scene) + ", " + p.moment);
            TaskRun run(task.scene);
            const long touch = run.call(task.firstLookCall) + p.offset(task);
            run.tapIn(touch);
            run.runTo(touch + 60);
            EXPECT_EQ(policeCalledIn(run, touch), p.caught);
            EXPECT_EQ(run.dayLoweredAt(), p.caught ? touch + 48 : -1);
        }
    }
}

// The map task's watch rows raise the flag while the guard only strolls: from 69.2 s to
// the walk back of the look at 75 s (82.1 s), and from 91.2 s to the end of the day.
TEST(TaskWatching, TheMapTasksWatchRowsMakeEveryTouchACatch) {
    struct Probe {
        const char* moment;
        int call;
        long offset;
        bool caught;
    };
    const Probe probes[] = {
        {"watch at 68 s, in the step watching begins", 136, 72, false},
        {"watch at 68 s, one step later", 136, 73, true},
        {"look at 75 s, 1.1 s in", 150, 66, true},
        {"look at 75 s, as the walk back begins", 150, 426, true},
        {"look at 75 s, one step after", 150, 427, false},
        {"watch at 90 s, one step after watching begins", 180, 73, true},
        {"watch at 90 s, the last step of the day", 180, 599, true},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.moment);
        TaskRun run("TheMapView");
        const long touch = run.call(p.call) + p.offset;
        run.tapIn(touch);
        EXPECT_EQ(policeCalledIn(run, touch), p.caught);
    }
}

TEST(TaskWindowZone, LiesStrictlyBetween330And525LayerUnits) {
    const struct {
        float x;
        bool inside;
    } cases[] = {
        {117, false},
        {330, false},
        {std::nextafter(330.0f, 400.0f), true},
        {492, true},
        {std::nextafter(525.0f, 0.0f), true},
        {525, false},
        {526, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(inWindowZone(c.x), c.inside);
    }
}

// A finger held down from before the guard watches is caught only while he is in the
// window zone, whose bounds are layer units: on a 1920-wide screen it lies at design x
// 176 to 280, where a stroll reaches and a quick walk is already past.
TEST(TaskWindowZone, AHeldFingerIsCaughtWhileTheWatchingGuardIsInTheZone) {
    struct Case {
        const char* what;
        stage::Size size;
        const char* scene;
        double from, to; // seconds the finger is down
        bool caught;
    };
    const Case cases[] = {
        {"map task, first look, ratio 1", {1024, 768}, "TheMapView", 1.0, 8.0, true},
        {"map task, first look, 1920x1080", {1920, 1080}, "TheMapView", 1.0, 8.0, true},
        {"drilling, look at 9 s, ratio 1", {1024, 768}, "ThedrillingScene", 8.5, 14.0, true},
        {"drilling, look at 9 s, 1920x1080", {1920, 1080}, "ThedrillingScene", 8.5, 14.0, false},
        {"map task, watch and stroll at 68 s, ratio 1",
         {1024, 768},
         "TheMapView",
         68.5,
         74.9,
         false},
        {"map task, watch and stroll at 68 s, 1920x1080",
         {1920, 1080},
         "TheMapView",
         68.5,
         74.9,
         true},
        {"hammer, criminal visit at 39 s, ratio 1",
         {1024, 768},
         "TheHammerScene",
         38.5,
         46.0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TaskRun run(c.scene, c.size);
        run.downIn(run.at(c.from));
        const bool caught = run.runUntil([&] { return run.node("alertSign").visible(); },
                                         run.at(c.to) - run.game.step());
        EXPECT_EQ(caught, c.caught);
        // The catch stops the guard where it found him: inside the zone.
        if (caught) {
            EXPECT_TRUE(inWindowZone(run.guardX())) << run.guardX();
        }
    }
}

struct VariantCase {
    TaskCase task;
    bool atTouch;
    bool tapSound; // the touch variant of the drilling tasks clicks first
};

const VariantCase kVariants[] = {
    {kTasks[0], true, false},  {kTasks[1], true, false},  {kTasks[2], true, false},
    {kTasks[3], true, true},   {kTasks[4], true, true},   {kTasks[0], false, false},
    {kTasks[1], false, false}, {kTasks[2], false, false}, {kTasks[3], false, false},
    {kTasks[4], false, false},
};

// Catches the prisoner at the task's first look, at a touch or while he works; returns
// the step of the catch.
long catchAtFirstLook(TaskRun& run, const VariantCase& c) {
    const long look = run.call(c.task.firstLookCall);
    if (c.atTouch) {
        run.tapIn(look + 90);
        return look + 90;
    }
    run.downIn(look - 20);
    run.runUntil([&] { return run.node("alertSign").visible(); }, 60 * 10);
    return run.game.step();
}

TEST(TaskCatch, BothVariantsSoundTheAlarmAndFadeToTheBustedScreen) {
    for (const VariantCase& c : kVariants) {
        SCOPED_TRACE(std::string(c.task.scene) + (c.atTouch ? ", touch" : ", work"));
        TaskRun run(c.task.scene);
        const long caught = catchAtFirstLook(run, c);
        ASSERT_TRUE(policeCalledIn(run, caught));

        EXPECT_EQ(run.guardPicture(), "stop_police_2.png");
        EXPECT_TRUE(run.node("alertSign").visible());
        EXPECT_EQ(run.node("guard").runningActions(), 0u);
        EXPECT_EQ(run.node("prisoner").runningActions(), 0u);
        EXPECT_EQ(run.node("toolShadow").runningActions(), 0u);
        EXPECT_EQ(run.game.state().doneLevelArrow, c.task.index);

        // The looping footsteps of the walk to the cell stop with the catch, and so does
        // the work sound of the work variant.
        const auto footsteps = run.game.find(Kind::Sound, "play", "Footstep of police.mp3");
        ASSERT_FALSE(footsteps.empty());
        std::vector<unsigned> stopped;
        for (const Record& r : run.game.find(Kind::Sound, "stop"))
            if (r.step == caught) stopped.push_back(*r.id);
        EXPECT_NE(std::find(stopped.begin(), stopped.end(), *footsteps.back().id), stopped.end());
        EXPECT_EQ(stopped.size(), c.atTouch ? 1u : 2u);

        const auto clicks = run.soundSteps("play", "Button.mp3");
        EXPECT_EQ(std::find(clicks.begin(), clicks.end(), caught) != clicks.end(), c.tapSound);

        const long due = caught + (c.atTouch ? 48 : 60);
        run.runTo(due - 1);
        EXPECT_EQ(run.game.state().day, 14);
        run.runTo(due);
        EXPECT_EQ(run.game.state().day, 13);
        run.game.steps(1);
        const auto fades = run.game.find(Kind::Transition, "fade");
        ASSERT_EQ(fades.size(), 1u);
        EXPECT_EQ(fades[0].step, due + 1);
        EXPECT_EQ(fades[0].value, 1.0);
        EXPECT_EQ(run.game.screen(), "BustedScene");
        run.game.steps(61);
        EXPECT_EQ(run.game.screen(), "BustedScene");
        EXPECT_EQ(run.game.state().day, 13) << "the busting sequence lowers Day once";
        EXPECT_EQ(run.soundSteps("play", "Police.mp3").size(), 1u);
    }
}

// The hammer's strikes end with the catch.
TEST(TaskCatch, TheHammerStopsStrikingWhenCaught) {
    for (bool atTouch : {true, false}) {
        SCOPED_TRACE(atTouch ? "touch" : "work");
        TaskRun run("TheHammerScene");
        const long look = run.call(18);
        run.downIn(look - 200, kCellX, kCellY, 1); // a second finger makes the touch catch
        const long caught = catchAtFirstLook(run, {kTasks[1], atTouch, false});
        run.runTo(caught + 59);
        const auto strikes = run.soundSteps("play", "Hammer making.mp3");
        ASSERT_FALSE(strikes.empty());
        EXPECT_LT(strikes.back(), caught);
    }
}

// A catch does not cancel a pending stand: with the short walks of the drilling task the
// guard reaches the cell during the fade, turns to his standing picture and stops his
// footsteps once more.
TEST(TaskCatch, AStandThatIsDueStillComesAfterACatch) {
    TaskRun run("ThedrillingScene");
    const long look = run.call(18);
    run.tapIn(look + 73);
    stage::Node* guard = &run.node("guard");
    const long stand = look + 6 + 120;
    run.runTo(stand - 1);
    EXPECT_EQ(run.game.screen(), "BustedScene"); // fading in, the cell still running below
    EXPECT_EQ(dynamic_cast<stage::Sprite*>(guard)->picture(), "stop_police_2.png");
    run.runTo(stand);
    EXPECT_EQ(dynamic_cast<stage::Sprite*>(guard)->picture(), "stop_police_1.png");
    const unsigned footsteps =
        *run.game.find(Kind::Sound, "play", "Footstep of police.mp3").back().id;
    long stops = 0;
    for (const Record& r : run.game.find(Kind::Sound, "stop")) stops += *r.id == footsteps;
    EXPECT_EQ(stops, 2);
}

// The work variant leaves `caught` false: lifting the finger ends the work as usual.
TEST(TaskCatch, LiftingTheFingerAfterAWorkCatchReturnsThePrisonerToIdle) {
    TaskRun run("TheMapView");
    const long caught = catchAtFirstLook(run, {kTasks[0], false, false});
    run.upIn(caught + 10);
    run.runTo(caught + 12);
    EXPECT_EQ(run.sprite("prisoner").picture(), "normal2.png");
    EXPECT_EQ(run.node("toolShadow").scaleX(), 0);
    EXPECT_EQ(run.node("toolShadow").runningActions(), 0u);
    run.runTo(caught + 61);
    EXPECT_EQ(run.game.screen(), "BustedScene");
}

// Caught while working with the bar nearly full: the task completes all the same, and
// the busted screen finds the next task selected.
TEST(TaskCatch, ATaskCompletedAfterAWorkCatchStillEndsOnTheBustedScreen) {
    TaskRun run("TheMapView");
    run.downIn(run.at(8.3));
    ASSERT_TRUE(run.runUntil([&] { return run.game.state().doneLevelArrow == 1; }, 60 * 10));
    const long completed = run.game.step();
    const auto police = run.soundSteps("play", "Police.mp3");
    ASSERT_EQ(police.size(), 1u);
    EXPECT_LT(police[0], completed);
    EXPECT_GT(police[0] + 60, completed);
    run.runTo(police[0] + 62);
    EXPECT_EQ(run.game.screen(), "BustedScene");
    EXPECT_EQ(run.game.state().day, 13);
    EXPECT_EQ(run.game.state().doneLevelArrow, 1);
}

// A touch caught while another finger works leaves the work going, so the bar can fill
// before the scene goes; the completion then ends "Police.mp3" as the task's profile says:
// the grill stops it, the two drilling tasks pause it, the map and the hammer leave it.
// (On a 512-wide screen the guard never reaches the window zone: only the touch is caught.)
TEST(TaskCatch, ACompletionAfterACatchStopsOrPausesThePoliceAsTheTaskSays) {
    const struct {
        TaskCase task;
        double down, caught; // seconds: the working finger, the touch that is caught
        const char* end;     // what the completion does to "Police.mp3", or null
    } cases[] = {
        {kTasks[0], 7.7, 15.7, nullptr}, {kTasks[1], 0.2, 33.2, nullptr},
        {kTasks[2], 0.2, 41.5, "stop"},  {kTasks[3], 10.0, 51.3, "pause"},
        {kTasks[4], 3.0, 43.3, "pause"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.task.scene);
        TaskRun run(c.task.scene, {512, 384});
        run.downIn(run.at(c.down));
        const long caught = run.at(c.caught);
        run.downIn(caught, kCellX / 2, kCellY / 2, 1);
        run.upIn(caught + 1, kCellX / 2, kCellY / 2, 1);
        const auto police = run.game.find(Kind::Sound, "play", "Police.mp3");
        ASSERT_EQ(police.size(), 1u);
        ASSERT_EQ(police[0].step, caught);
        ASSERT_TRUE(
            run.runUntil([&] { return run.game.state().doneLevelArrow == c.task.index + 1; }, 40));
        const long completed = run.game.step();
        run.runTo(caught + 48 + 61);
        EXPECT_EQ(run.game.screen(), "BustedScene");

        std::vector<std::string> ends;
        for (const Record& r : run.game.find(Kind::Sound))
            if (r.op != "play" && r.id == police[0].id) {
                ends.push_back(r.op);
                EXPECT_EQ(r.step, completed);
            }
        EXPECT_EQ(ends, c.end ? std::vector<std::string>{c.end} : std::vector<std::string>{});
    }
}

// Without sound the catch happens all the same, in silence.
TEST(TaskCatch, WithSoundOffNothingIsHeardAndTheCatchStillCounts) {
    for (const VariantCase& c : kVariants) {
        SCOPED_TRACE(std::string(c.task.scene) + (c.atTouch ? ", touch" : ", work"));
        TaskRun run(c.task.scene, {1024, 768}, 0);
        run.tapIn(run.at(0.2));
        const long caught = catchAtFirstLook(run, c);
        run.runTo(caught + 200);
        EXPECT_EQ(run.game.screen(), "BustedScene");
        EXPECT_EQ(run.game.state().day, 13);
        EXPECT_TRUE(run.game.find(Kind::Sound, "play").empty());
        EXPECT_TRUE(run.game.find(Kind::Sound, "volume").empty());
    }
}

} // namespace
} // namespace game::testing
