// Working the task: what a finger down starts and a finger up stops, the work rate per
// frame, the completion and what follows it.
#include "engine/core/particle_system.h"
#include "task_fixture.h"

namespace game::testing {
namespace {

// On a 512-wide screen the guard never comes within the window zone (its bounds are
// layer units), so a finger held from before the first look works undisturbed.
constexpr stage::Size kSmall{512, 384};

struct CompletionCase {
    TaskCase task;
    long frames; // frames of work until the bar shows 100
    bool nextButton;
};

// About 500 / 2000 / 2500 / 2500 / 2440 frames. The map task's bar shows the elastic
// action of the frame before, a hair below that frame's work, so it reads 100 two
// frames after the work has reached it.
const CompletionCase kCompletions[] = {
    {kTasks[0], 502, true},  {kTasks[1], 2000, true},  {kTasks[2], 2500, true},
    {kTasks[3], 2500, true}, {kTasks[4], 2440, false},
};

TEST(TaskWork, TheBarFillsByTheTasksRiseEveryFrameUntilTheTaskIsDone) {
    for (const CompletionCase& c : kCompletions) {
        SCOPED_TRACE(c.task.scene);
        TaskRun run(c.task.scene, kSmall);
        const long down = run.at(0.2);
        run.downIn(down);
        ASSERT_TRUE(run.runUntil(
            [&] { return run.game.state().doneLevelArrow == c.task.index + 1; }, 3000));
        const long done = run.game.step();
        EXPECT_EQ(done - down, c.frames);
        EXPECT_EQ(run.percent("workBar"), 100);
        EXPECT_EQ(run.game.screen(), c.task.scene);
        EXPECT_EQ(run.game.state().day, 14);

        // Lifting the finger now changes nothing: the tool picture keeps the size it
        // reached (the map task hides it) and the drilling stays on show.
        run.upIn(done + 5);
        EXPECT_EQ(run.node("toolShadow").visible(), c.task.index != 0);
        EXPECT_GT(run.node("toolShadow").scaleX(), 0);
        if (c.task.index >= 3) {
            EXPECT_EQ(run.sprite("posterSprite").picture(), "poster1.png");
            EXPECT_TRUE(run.node("crackSprite").visible());
        }

        // The day clock stops where it stands and the marks come in.
        const float clock = run.percent("dayClock");
        EXPECT_TRUE(run.node("darkOverlay").visible());
        EXPECT_TRUE(run.node("taskLabel").visible());
        run.runTo(done + 120);
        EXPECT_EQ(run.node("doneBadge").scaleX(), 0.5f);
        EXPECT_LT(run.node("tickMark").scaleX(), 0.5f);
        EXPECT_FALSE(run.node("nextButton").visible());
        const stage::Vec2 next = run.node("nextButton").position();
        if (!c.nextButton) {
            // Where the next button would be, a touch does nothing.
            run.tapIn(done + 150, next.x, next.y);
            run.runTo(done + 180);
            EXPECT_EQ(run.node("tickMark").scaleX(), 0.5f);
            EXPECT_EQ(run.node("nextButton").scaleX(), 0);
            EXPECT_EQ(run.game.screen(), c.task.scene);
            run.runTo(done + 181);
            EXPECT_EQ(run.game.screen(), "FinalDoneScene");
            EXPECT_EQ(run.game.state().day, 14);
            continue;
        }
        run.runTo(done + 180);
        EXPECT_EQ(run.node("tickMark").scaleX(), 0.5f);
        EXPECT_EQ(run.percent("dayClock"), clock);
        run.runTo(done + 210);
        EXPECT_TRUE(run.node("nextButton").visible());
        EXPECT_EQ(run.node("nextButton").scaleX(), 0.5f);
        run.tapIn(done + 211, next.x, next.y);
        EXPECT_EQ(run.soundSteps("play", "Button.mp3").back(), done + 211);
        EXPECT_EQ(run.game.state().day, 13);
        EXPECT_EQ(run.game.state().doneLevelArrow, c.task.index + 1);
        run.game.steps(1);
        EXPECT_EQ(run.game.screen(), "ThePlanScene");
    }
}

// The work and the drilling crack are counted by additions done in double precision and
// stored as float. With these rises that differs, within a few frames, from adding in
// float, so the bar and the crack show the double-precision sums to the last bit.
TEST(TaskWork, TheWorkAndTheCrackAreAddedInDoublePrecisionAndKeptAsFloat) {
    auto inDouble = [](float counter, double amount) {
        return static_cast<float>(static_cast<double>(counter) + amount);
    };
    const struct {
        TaskCase task;
        double rise;
    } cases[] = {{kTasks[2], 0.04}, {kTasks[3], 0.04}, {kTasks[4], 0.041}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.task.scene);
        TaskRun run(c.task.scene, kSmall);
        const long down = run.at(0.2);
        run.downIn(down);
        const bool crackGrows = c.task.index == 3;
        float work = 0, workInFloat = 0, crack = 0, crackInFloat = 0;
        bool workDiffers = false, crackDiffers = false;
        for (long frame = 1; frame <= 60; ++frame) {
            SCOPED_TRACE(frame);
            run.runTo(down + frame);
            work = inDouble(work, c.rise);
            workInFloat += static_cast<float>(c.rise);
            workDiffers |= work != workInFloat;
            ASSERT_EQ(run.percent("workBar"), work);
            if (!crackGrows) continue;
            for (const bool across : {true, false}) {
                crack = inDouble(crack, 0.005);
                crackInFloat += 0.005f;
                crackDiffers |= crack != crackInFloat;
                const stage::Node& sprite = run.node("crackSprite");
                ASSERT_EQ(across ? sprite.scaleX() : sprite.scaleY(), 0.5f * crack);
            }
        }
        EXPECT_TRUE(workDiffers) << "float additions would show the same bar";
        EXPECT_EQ(crackDiffers, crackGrows) << "float additions would grow the same crack";
    }
}

// The map task's bar follows the work through elastic progress actions, so once the
// finger is up it settles at the value before the last frame's rise.
TEST(TaskWork, TheMapBarSettlesJustBelowTheWorkAfterTheFingerLifts) {
    TaskRun run("TheMapView", kSmall);
    run.downIn(run.at(0.2));
    run.upIn(run.at(0.2) + 101); // 100 frames of work
    run.runTo(run.game.step() + 70);
    EXPECT_NEAR(run.percent("workBar"), 19.8, 1e-4);
}

struct WorkSoundCase {
    TaskCase task;
    const char* file;
    bool loops;
    bool click;      // TapSound at work start
    int quietBefore; // -1: effects volume untouched; 0: before the work sound; 1: after
};

const WorkSoundCase kWorkSounds[] = {
    {kTasks[0], "Pencil writng task.mp3", true, false, -1},
    {kTasks[1], "Hammer making.mp3", false, true, -1},
    {kTasks[2], "Drill making.mp3", true, true, -1},
    {kTasks[3], "Drilling.mp3", true, true, 0},
    {kTasks[4], "Drilling.mp3", true, true, 1},
};

TEST(TaskWork, WorkSoundsStartWithTheFingerAndStopWhenItLifts) {
    for (const WorkSoundCase& c : kWorkSounds) {
        SCOPED_TRACE(c.task.scene);
        TaskRun run(c.task.scene, kSmall);
        const long down = run.at(c.task.quiet);
        run.downIn(down);
        const long up = down + 200;
        run.upIn(up);
        run.runTo(up + 120);

        std::vector<std::string> atDown;
        for (const Record& r : run.sounds())
            if (r.step == down) atDown.push_back(r.op + " " + r.text);
        std::vector<std::string> expected;
        if (c.quietBefore == 0) expected.push_back("volume ");
        if (c.loops) expected.push_back(std::string("play ") + c.file);
        if (c.quietBefore == 1) expected.push_back("volume ");
        if (c.click) expected.push_back("play Button.mp3");
        EXPECT_EQ(atDown, expected);

        const auto plays = run.game.find(Kind::Sound, "play", c.file);
        if (c.loops) {
            ASSERT_EQ(plays.size(), 1u);
            EXPECT_TRUE(*plays[0].loop);
            const auto stops = run.soundSteps("stop");
            ASSERT_FALSE(stops.empty());
            EXPECT_EQ(run.game.find(Kind::Sound, "stop").back().id, plays[0].id);
            EXPECT_EQ(stops.back(), up);
        } else {
            // The hammer strikes once a second while the finger is down, and the strike
            // that is playing is left to run out.
            EXPECT_EQ(run.soundSteps("play", c.file),
                      (std::vector<long>{down + 60, down + 120, down + 180}));
            for (const Record& r : plays) EXPECT_FALSE(*r.loop);
            EXPECT_TRUE(run.soundSteps("stop").empty());
        }
        if (c.quietBefore >= 0) {
            const auto volumes = run.game.find(Kind::Sound, "volume");
            ASSERT_EQ(volumes.size(), 1u);
            EXPECT_FLOAT_EQ(float(*volumes[0].value), 0.1f);
        }
    }
}

// The drilling tasks leave every later effect of the run at 0.1, on every screen.
TEST(TaskWork, DrillingQuietensEffectsForTheRestOfTheRun) {
    for (const char* scene : {"ThedrillingScene", "theMoreDrillingScene"}) {
        SCOPED_TRACE(scene);
        TaskRun run(scene);
        EXPECT_FLOAT_EQ(run.game.effectsVolume(), 1);
        run.tapIn(run.at(0.2));
        EXPECT_FLOAT_EQ(run.game.effectsVolume(), 0.1f);
        run.game.open("TheMapView");
        run.game.steps(1);
        run.tapIn(run.game.step() + 5);
        run.game.open("HelloWorld");
        run.game.steps(1);
        EXPECT_FLOAT_EQ(run.game.effectsVolume(), 0.1f);
        EXPECT_EQ(run.game.find(Kind::Sound, "volume").size(), 1u);
    }
}

struct DrillCase {
    const char* scene;
    stage::Vec2 workPlace;
    const char* crack;
};

TEST(TaskWork, DrillingMovesThePrisonerSwapsThePosterAndParksTheStones) {
    const DrillCase cases[] = {
        {"ThedrillingScene", {850, 370}, "crack.png"},
        {"theMoreDrillingScene", {855, 360}, "themorecrack.png"},
    };
    for (const DrillCase& c : cases) {
        SCOPED_TRACE(c.scene);
        TaskRun run(c.scene);
        auto stones = [&] {
            std::vector<stage::Vec2> at;
            for (stage::Node* n : run.node(c.scene).children())
                if (dynamic_cast<stage::ParticleSystem*>(n)) at.push_back(n->position());
            return at;
        };
        EXPECT_EQ(run.sprite("crackSprite").picture(), c.crack);
        for (int touch = 1; touch <= 2; ++touch) {
            SCOPED_TRACE("touch " + std::to_string(touch));
            const long down = run.at(1.0 * touch);
            run.downIn(down);
            run.runTo(down + 2);
            EXPECT_EQ(run.node("prisoner").position(), c.workPlace);
            EXPECT_EQ(run.sprite("posterSprite").picture(), "poster1.png");
            EXPECT_TRUE(run.node("crackSprite").visible());
            auto during = stones();
            ASSERT_EQ(during.size(), size_t(touch));
            EXPECT_EQ(during.back(), (stage::Vec2{991, 323}));
            EXPECT_EQ(run.node("stoneParticles").z(), 100);

            run.upIn(down + 20);
            EXPECT_EQ(run.node("prisoner").position(), (stage::Vec2{751, 296}));
            EXPECT_EQ(run.sprite("posterSprite").picture(), "poster.png");
            EXPECT_FALSE(run.node("crackSprite").visible());
            for (stage::Vec2 at : stones()) EXPECT_EQ(at, (stage::Vec2{1991, 323}));
        }
    }
}

// The drilling crack grows 0.005 across and 0.01 up per frame and stops once a scale,
// which already holds the ratio, passes 1.004999 across or 1.009999 up; it keeps its
// size between touches.
TEST(TaskWork, TheDrillingCrackGrowsUntilItsScalePassesTheLimit) {
    struct Case {
        stage::Size size;
        size_t growthFrames;
        float finalX, finalY;
    };
    const Case cases[] = {
        {{1024, 768}, 101, 1.005f, 1.01f},
        {{2048, 1536}, 51, 1.01f, 1.02f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.width);
        TaskRun run("ThedrillingScene", c.size);
        run.downIn(run.at(0.2));
        run.runTo(run.at(0.2) + 150);
        run.upIn(run.game.step() + 1);
        run.downIn(run.game.step() + 10);
        run.runTo(run.game.step() + 20);
        std::vector<std::string> lines;
        for (const std::string& l : run.game.logLines())
            if (l.rfind("opacity : ", 0) == 0) lines.push_back(l);
        ASSERT_EQ(lines.size(), c.growthFrames);
        const float ratio = c.size.width / 1024;
        EXPECT_EQ(lines.front(), "opacity : " + std::to_string(ratio * 0.005f) + " : " +
                                     std::to_string(ratio * 0.01f));
        EXPECT_NEAR(run.node("crackSprite").scaleX(), c.finalX, 1e-4);
        EXPECT_NEAR(run.node("crackSprite").scaleY(), c.finalY, 1e-4);
    }
}

TEST(TaskWork, TheMoreDrillingCrackIsShownWhileWorkingAndNeverGrows) {
    TaskRun run("theMoreDrillingScene");
    EXPECT_FALSE(run.node("crackSprite").visible());
    EXPECT_EQ(run.node("crackSprite").scaleX(), 1);
    run.downIn(run.at(0.2));
    run.runTo(run.at(3));
    EXPECT_TRUE(run.node("crackSprite").visible());
    EXPECT_EQ(run.node("crackSprite").scaleX(), 1);
    for (const std::string& l : run.game.logLines())
        EXPECT_EQ(l.rfind("opacity", 0), std::string::npos);
}

// A second finger while working starts the work again: one more click, one more tool
// animation and stone system, but the same work sound and the same rate.
TEST(TaskWork, ASecondFingerRestartsTheWorkWithoutDoublingIt) {
    TaskRun run("ThedrillingScene", kSmall);
    const long first = run.at(0.2);
    run.downIn(first);
    run.downIn(first + 30, 400, 200, 1);
    run.runTo(first + 100); // 100 frames of work
    EXPECT_NEAR(run.percent("workBar"), 100 * 0.04, 1e-4);
    EXPECT_EQ(run.soundSteps("play", "Drilling.mp3").size(), 1u);
    EXPECT_EQ(run.soundSteps("play", "Button.mp3"), (std::vector<long>{first, first + 30}));
    EXPECT_EQ(run.node("toolShadow").runningActions(), 2u);
    size_t systems = 0;
    for (stage::Node* n : run.node("ThedrillingScene").children())
        systems += dynamic_cast<stage::ParticleSystem*>(n) != nullptr;
    EXPECT_EQ(systems, 2u);

    run.upIn(first + 102, 400, 200, 1); // the first finger to lift stops the work
    run.runTo(first + 150);
    EXPECT_NEAR(run.percent("workBar"), 101 * 0.04, 1e-4);
    EXPECT_EQ(run.node("toolShadow").scaleX(), 0);
}

// The prisoner idles from 1.5 s on, works from the frame after the touch, and idles
// again from the frame after it lifts.
TEST(TaskWork, ThePrisonerAnimatesTheTasksWorkFramesWhileTheFingerIsDown) {
    const struct {
        TaskCase task;
        const char* first;
        const char* second;
    } cases[] = {
        {kTasks[0], "map2.png", "map1.png"},
        {kTasks[1], "hammer2.png", "hammer1.png"},
        {kTasks[2], "drill2.png", "drill1.png"},
        {kTasks[3], "drilling2.png", "drilling1.png"},
        {kTasks[4], "moredrilling2.png", "moredrilling1.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.task.scene);
        TaskRun run(c.task.scene, kSmall);
        run.runTo(run.at(1.5));
        EXPECT_EQ(run.sprite("prisoner").picture(), "normal1.png");
        run.runTo(run.at(1.5) + 1);
        EXPECT_EQ(run.sprite("prisoner").picture(), "normal2.png");
        const long down = run.at(c.task.quiet);
        run.downIn(down);
        run.runTo(down + 2);
        EXPECT_EQ(run.sprite("prisoner").picture(), c.first);
        run.runTo(down + 32);
        EXPECT_EQ(run.sprite("prisoner").picture(), c.second);
        // The tool picture blinks and grows towards three times the ratio in 20 s.
        EXPECT_NEAR(run.node("toolShadow").scaleX(), 0.5f * 3 * 32 / 1200, 1e-3);
        run.upIn(down + 40);
        run.runTo(down + 42);
        EXPECT_EQ(run.sprite("prisoner").picture(), "normal2.png");
        EXPECT_EQ(run.node("toolShadow").scaleX(), 0);
        EXPECT_TRUE(run.node("toolShadow").visible());
    }
}

// The more-games button asks for an interstitial and the touch goes on to work, or to
// a catch while the guard watches.
TEST(TaskWork, TheMoreGamesButtonAsksForAnAdAndTheTouchStillCounts) {
    for (bool watching : {false, true}) {
        SCOPED_TRACE(watching ? "while watched" : "unwatched");
        TaskRun run("TheMapView");
        const stage::Vec2 button = run.node("moreGamesButton").position();
        const long touch = watching ? run.call(1) + 90 : run.at(0.2);
        run.tapIn(touch, button.x, button.y);
        const auto ads = run.game.find(Kind::Ad, "chartboost");
        ASSERT_EQ(ads.size(), 1u);
        EXPECT_EQ(ads[0].step, touch);
        EXPECT_EQ(run.soundSteps("play", "Button.mp3").size(), 0u);
        EXPECT_EQ(run.soundSteps("play", "Pencil writng task.mp3").size(), watching ? 0u : 1u);
        EXPECT_EQ(run.soundSteps("play", "Police.mp3").size(), watching ? 1u : 0u);
    }
}

TEST(TaskWork, MovesWriteTheirPointToTheLogExceptWhileDrilling) {
    for (const TaskCase& t : kTasks) {
        SCOPED_TRACE(t.scene);
        TaskRun run(t.scene);
        run.downIn(run.at(0.2));
        run.game.move(512, 384);
        run.game.steps(1);
        const auto lines = run.game.logLines();
        const bool logged = std::find(lines.begin(), lines.end(),
                                      "Point(SCALE_RATIO_X*512,SCALE_RATIO_Y*384)") != lines.end();
        EXPECT_EQ(logged, t.index != 3);
    }
}

} // namespace
} // namespace game::testing
