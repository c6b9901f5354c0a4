// The guard's walks: the look and the criminal's visit, the strolls, the moves that add
// up where the timetable overlaps them, and the halt when the task is done.
#include "task_fixture.h"

namespace game::testing {
namespace {

struct Moment {
    long offset;         // steps after the row's call
    const char* picture; // null: not checked
    float x;             // < 0: not checked
};

// A look from rest at the near end: walk in N s from 0.1 s on, stand 1 s, walk back N s.
TEST(TaskPatrol, ALookWalksToTheCellStandsAndWalksBackWithFootsteps) {
    for (const TaskCase* t : {&kTasks[2], &kTasks[3]}) {
        SCOPED_TRACE(t->scene);
        TaskRun run(t->scene);
        const long look = run.call(t->firstLookCall);
        const long walk = 60L * t->walkSeconds;
        const Moment moments[] = {
            {6, nullptr, 117},
            {7, "inside_police_2.png", -1},
            {6 + 30 + 1, "inside_police_1.png", -1},
            {6 + walk, "stop_police_1.png", 526},
            {6 + walk + 60, "stop_police_1.png", 526},
            {6 + walk + 61, "outside_police_2.png", -1},
            {6 + 2 * walk + 60, "outside_police_1.png", 117},
        };
        for (const Moment& m : moments) {
            SCOPED_TRACE(m.offset);
            run.runTo(look + m.offset);
            if (m.picture) {
                EXPECT_EQ(run.guardPicture(), m.picture);
            }
            if (m.x >= 0) {
                EXPECT_NEAR(run.guardX(), m.x, 1e-3);
            }
        }
        std::vector<Record> steps;
        for (const Record& r : run.game.find(Kind::Sound, "play", "Footstep of police.mp3"))
            if (r.step < look + 6 + 2 * walk + 60) steps.push_back(r);
        ASSERT_EQ(steps.size(), 2u);
        EXPECT_EQ(steps[0].step, look + 6);
        EXPECT_TRUE(*steps[0].loop);
        EXPECT_EQ(steps[1].step, look + 6 + walk + 60);
        EXPECT_FALSE(*steps[1].loop);
        const auto stops = run.game.find(Kind::Sound, "stop");
        ASSERT_EQ(stops.size(), 1u);
        EXPECT_EQ(stops[0].step, look + 6 + walk);
        EXPECT_EQ(stops[0].id, steps[0].id);
    }
}

// The criminal walks the guard's path in silence and leaves the watching flag alone.
TEST(TaskPatrol, TheCriminalsVisitIsSilentAndCatchesNobody) {
    TaskRun run("ThedrillingScene");
    const long visit = run.call(1);
    const Moment moments[] = {
        {1, "inside_police_1.png", 117},          {2, "inside_criminal_2.png", -1},
        {1 + 120, "stop_criminal_2.png", 526},    {1 + 182, "outside_criminal_2.png", -1},
        {1 + 301, "outside_criminal_1.png", 117},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.offset);
        run.runTo(visit + m.offset);
        EXPECT_EQ(run.guardPicture(), m.picture);
        if (m.x >= 0) {
            EXPECT_NEAR(run.guardX(), m.x, 1e-3);
        }
    }
    run.tapIn(run.game.step() + 1);
    run.runTo(run.game.step() + 60);
    EXPECT_TRUE(run.game.find(Kind::Sound, "play", "Footstep of police.mp3").empty());
    EXPECT_TRUE(run.game.find(Kind::Sound, "play", "Police.mp3").empty());
    EXPECT_EQ(run.game.find(Kind::Sound, "play", "Drilling.mp3").size(), 1u);
}

// Where the guard stands at moments of the timetable. A stroll goes from wherever he
// is; where it starts while another move runs, the two displacements add up. A move
// held in a sequence takes its start when the sequence reaches it: a walk's move when
// the walk is started, a stroll's first move after its wait.
TEST(TaskPatrol, StrollsAndOverlappingWalksAddUp) {
    const struct {
        const char* what;
        const char* scene;
        double seconds;
        float x;
    } cases[] = {
        // The look at 13 s starts walking (from 151.08) 30 steps before the walk back of
        // the look at 0.5 s ends, whose last 34.08 are added: 526 - 34.08.
        {"map, looking in at 13 s", "TheMapView", 19.2, 491.92f},
        {"map, S1 at 47 s out", "TheMapView", 50, 190},
        {"map, S1 at 47 s back", "TheMapView", 53, 117},
        // S2 at 87 s sets out from 123.82 with 6.82 of the look at 75 s still to walk
        // back; its quick way back and the out of S1 at 90 s then start together.
        {"map, S2 at 87 s out", "TheMapView", 90, 183.18f},
        {"map, S2 back and S1 out", "TheMapView", 92, 120.41f},
        {"map, S1 at 90 s out", "TheMapView", 93, 123.82f},
        {"map, S1 at 90 s back", "TheMapView", 96, 117},
        {"grill, S3 at 59.5 s out", "GrillScene", 62, 171.75f},
        {"more drilling, S5 at 50.5 s out", "theMoreDrillingScene", 51.5, 190},
        {"more drilling, S5 at 50.5 s waiting", "theMoreDrillingScene", 52.5, 190},
        {"more drilling, S5 at 50.5 s back", "theMoreDrillingScene", 53.5, 117},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TaskRun run(c.scene);
        run.runTo(run.at(c.seconds));
        EXPECT_NEAR(run.guardX(), c.x, 0.01);
        EXPECT_EQ(run.node("guard").position().y, 410);
    }
}

TEST(TaskPatrol, AStrollKeepsTheGuardsPictureAndMakesNoSound) {
    TaskRun run("TheMapView");
    run.runTo(run.at(47.5));
    const std::string picture = run.guardPicture();
    const size_t sounds = run.sounds().size();
    run.runTo(run.at(53));
    EXPECT_EQ(run.guardPicture(), picture);
    EXPECT_EQ(run.sounds().size(), sounds);
}

// Completing the task halts the guard where he is and cancels the looks to come. Where
// the work sound is still on, the halt silences it and the footsteps for good; a stand
// that is due still comes, and with it the walk back.
std::vector<long> stopsFrom(const TaskRun& run, long step) {
    std::vector<long> stops;
    for (long s : run.soundSteps("stop"))
        if (s >= step) stops.push_back(s);
    return stops;
}

TEST(TaskPatrol, CompletionHaltsTheGuard) {
    TaskRun map("TheMapView", {512, 384});
    map.downIn(map.at(0.2));
    ASSERT_TRUE(map.runUntil([&] { return map.game.state().doneLevelArrow == 1; }, 3000));
    long done = map.game.step();
    map.runTo(done + 1);
    const float x = map.guardX();
    EXPECT_EQ(stopsFrom(map, done), (std::vector<long>{done + 1, done + 1}));
    map.runTo(done + 60 * 20);
    EXPECT_EQ(map.guardX(), x);
    EXPECT_LT(map.soundSteps("play", "Footstep of police.mp3").back(), done);

    // The grill's completion ends the work sound itself, so its halt leaves the
    // footsteps owed: the guard, halted on his way in, stands and walks back audibly.
    TaskRun grill("GrillScene", {512, 384});
    grill.downIn(grill.at(0.2));
    ASSERT_TRUE(grill.runUntil([&] { return grill.game.state().doneLevelArrow == 3; }, 3000));
    done = grill.game.step();
    EXPECT_EQ(stopsFrom(grill, done), (std::vector<long>{done}));
    const long stand = grill.call(77) + 6 + 240;
    ASSERT_GT(stand, done);
    grill.runTo(stand);
    EXPECT_EQ(grill.guardPicture(), "stop_police_1.png");
    EXPECT_LT(grill.guardX(), 526 * 0.5f);
    grill.runTo(stand + 60 + 240);
    EXPECT_EQ(grill.guardX(), 117 * 0.5f);
    const auto footsteps = grill.game.find(Kind::Sound, "play", "Footstep of police.mp3");
    EXPECT_EQ(footsteps.back().step, stand + 60);
    EXPECT_FALSE(*footsteps.back().loop);
}

} // namespace
} // namespace game::testing
