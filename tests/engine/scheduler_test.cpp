/*
 * Checks when scheduled methods run, counted in whole steps of the stage and not in real time. The
 * fixture resets the shared stage before each test, so the step counter starts afresh and the
 * tests can expect absolute step numbers. A test schedules a method of a node, advances the stage
 * with steps() and compares what the node recorded with the expected runs. A second is 60 steps,
 * so a method scheduled for 0.5 s during step n first runs at n + 30. The later tests cover
 * cancelling, rescheduling, the order of calls, and nodes that enter or leave the stage.
 */
#include "stage_fixture.h"

namespace stage::testing {
namespace {

using SchedulerTest = StageTest;

TEST_F(SchedulerTest, HalfSecondMethodRunsOnExactStepsOverTwoHundredCalls) {
    Probe* probe = Probe::create();
    stageScene()->addChild(probe);
    probe->schedule(&Probe::tick, 0.5f);
    steps(200 * 30);
    ASSERT_EQ(probe->runs.size(), 200u);
    for (size_t i = 0; i < probe->runs.size(); ++i) {
        EXPECT_EQ(probe->runs[i], long(30 * (i + 1))) << "call " << i + 1;
        // The callback is handed its full interval, not the length of the step it runs in.
        EXPECT_FLOAT_EQ(probe->elapsed[i], 0.5f);
    }
}

TEST_F(SchedulerTest, FirstRunComesIntervalStepsAfterScheduling) {
    struct Case {
        float seconds;
        bool once;
        long firstRun; // scheduled during step 5
        size_t runsBy100;
    };
    // Each case ends at step 100. The last one runs at 35, 65 and 95, hence 3 runs; the every-step
    // case runs at 6 to 100, hence 95.
    const Case cases[] = {
        {1.2f, true, 77, 1},  // a one-shot 72 steps later
        {0.0f, true, 6, 1},   // no delay: the next step
        {0.0f, false, 6, 95}, // every step from the next
        {0.5f, false, 35, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.seconds << (c.once ? " once" : " repeating"));
        Stage::shared().reset();
        Probe* probe = Probe::create();
        stageScene()->addChild(probe);
        steps(5);
        if (c.once)
            probe->scheduleOnce(&Probe::tick, c.seconds);
        else
            probe->schedule(&Probe::tick, c.seconds);
        steps(95);
        // Stops the test here when nothing ran, because front() on an empty vector is undefined.
        ASSERT_FALSE(probe->runs.empty());
        EXPECT_EQ(probe->runs.front(), c.firstRun);
        EXPECT_EQ(probe->runs.size(), c.runsBy100);
    }
}

TEST_F(SchedulerTest, SchedulingAgainOnlyUpdatesTheInterval) {
    Probe* probe = Probe::create();
    stageScene()->addChild(probe);
    probe->scheduleOnce(&Probe::tick, 1.0f); // due at step 60
    steps(30);
    probe->scheduleOnce(&Probe::tick, 1.0f); // pending: keeps its due step
    steps(60);
    EXPECT_EQ(probe->runs, (std::vector<long>{60}));

    Probe* repeating = Probe::create();
    Stage::shared().runningScene()->addChild(repeating);
    repeating->schedule(&Probe::tick, 0.5f); // step 90: due 120
    steps(1);
    repeating->schedule(&Probe::tick, 1.0f); // still due at 120, then every 60 steps
    // Ends at step 241, just past the third run.
    steps(150);
    EXPECT_EQ(repeating->runs, (std::vector<long>{120, 180, 240}));
}

TEST_F(SchedulerTest, CancellingIsSafeWhetherOrNotScheduled) {
    Probe* probe = Probe::create();
    stageScene()->addChild(probe);
    probe->unschedule(&Probe::tick); // never scheduled: nothing happens
    probe->schedule(&Probe::tick, 0);
    steps(3);
    probe->unschedule(&Probe::tick);
    probe->unschedule(&Probe::tick);
    steps(3);
    EXPECT_EQ(probe->runs.size(), 3u);
    EXPECT_FALSE(probe->isScheduled(&Probe::tick));
}

// Cancels itself on its first run and comes back at another interval.
class Rescheduler : public Node {
public:
    static Rescheduler* create() {
        auto* r = new Rescheduler();
        r->autorelease();
        return r;
    }
    void tick(float) {
        runs.push_back(Stage::shared().step());
        if (runs.size() > 1) return;
        // The cancel must come first: schedule() on a method that is still scheduled would only
        // change its interval. Run 1 comes at step 1, and the new entry counts 30 steps from
        // there, to 31 and then 61.
        unschedule(&Rescheduler::tick);
        schedule(&Rescheduler::tick, 0.5f);
    }
    std::vector<long> runs;
};

TEST_F(SchedulerTest, ACallbackMayCancelAndRescheduleItself) {
    Rescheduler* node = Rescheduler::create();
    stageScene()->addChild(node);
    node->schedule(&Rescheduler::tick, 0); // due at step 1
    steps(61);
    EXPECT_EQ(node->runs, (std::vector<long>{1, 31, 61}));
    EXPECT_EQ(Stage::shared().scheduler().size(), 1u);
}

TEST_F(SchedulerTest, MethodsRunInTheOrderTheyWereScheduled) {
    Probe* probe = Probe::create();
    stageScene()->addChild(probe);
    // All three fall due at step 30, so only the order of these calls can decide. It differs from
    // both the alphabetical order and the order of declaration in Probe.
    probe->scheduleOnce(&Probe::second, 0.5f);
    probe->scheduleOnce(&Probe::first, 0.5f);
    probe->scheduleOnce(&Probe::other, 0.5f);
    steps(30);
    EXPECT_EQ(probe->order, (std::vector<std::string>{"second", "first", "other"}));
}

TEST_F(SchedulerTest, NodeOffStageCountsFromWhenItEnters) {
    Scene* scene = stageScene();
    Probe* probe = Probe::create();
    // The node has no parent during the first ten steps, so the test holds a reference of its own
    // and gives it up once the scene has the node.
    probe->retain();
    probe->scheduleOnce(&Probe::tick, 1.0f);
    steps(10);
    EXPECT_TRUE(probe->runs.empty());
    scene->addChild(probe); // enters during step 10
    probe->release();
    steps(60);
    EXPECT_EQ(probe->runs, (std::vector<long>{70}));
}

TEST_F(SchedulerTest, CallbacksDieWithTheirNode) {
    Probe* probe = Probe::create();
    stageScene()->addChild(probe);
    probe->schedule(&Probe::tick, 0);
    probe->removeFromParent(); // the last reference: freed here
    steps(5);
    EXPECT_EQ(Stage::shared().scheduler().size(), 0u);
}

} // namespace
} // namespace stage::testing
